/*
 * Property page for the viewer and editor associations: two tabs share one list control, and the
 * page edits copies_, one AssociationList per tab. Switching tabs stores the list into the shown
 * tab's copy (StoreTab) before filling it from the other (ShowTab). The Program field is the
 * list's edit field for the focused row's program. OnApply stores the shown tab, refuses when a
 * tab holds equal extension lists, and otherwise writes both copies and the default editor back.
 * Nothing reaches viewers_, editors_ or options_ before OnApply.
 */
#include "options/ui/CAssocPage.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/AppCore.h"
#include "app/COptions.h"
#include "app/ui/CLangDialog.h"
#include "app/ui/CMyButton.h"
#include "app/ui/ChooseProgram.h"
#include "app/ui/PictureIcons.h"
#include "options/ui/PageControls.h"
#include "panels/ui/CListCtrlEx.h"
#include "res/ids.h"

namespace tp {
namespace {

// The text is trimmed and returned as its UTF-8 bytes.
std::string TrimmedBytes(const QString& text) {
    const QByteArray bytes = text.trimmed().toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// With a pressedIcon of 0, the button gets an empty pressed icon.
CMyButton* PictureButton(QWidget* parent, unsigned controlId, unsigned icon, unsigned pressedIcon) {
    auto* button = CLangDialog::Tag(new CMyButton(parent), controlId);
    button->SetIcons(PictureIcon(icon), pressedIcon ? PictureIcon(pressedIcon) : QIcon());
    return button;
}

// A tab's text as a message names it: without its access key mark.
QString PlainText(QString text) {
    // "&&" stands for a literal ampersand, so it is parked as \x01 while single marks are removed:
    // "&View && Edit" becomes "View & Edit".
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

}  // namespace

CAssocPage::CAssocPage(AssociationList& viewers, AssociationList& editors, COptions& options,
                       const std::string& automaticEditor, QWidget* parent)
    : CMyPropPage(ids::kDlgAssociationsPage, parent),
      viewers_(viewers),
      editors_(editors),
      options_(options),
      copies_{viewers, editors} {
    auto* layout = new QVBoxLayout(this);
    tabs_ = CLangDialog::Tag(new QTabBar(this), ids::kCtlAssociationTabs);
    tabs_->setObjectName("associationTabs");
    tabs_->setExpanding(false);
    // The tabs start with empty text; Translate sets it, so it must run after both tabs exist.
    tabs_->addTab({});
    tabs_->addTab({});
    layout->addWidget(tabs_);

    auto* box = new QFrame(this);
    box->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(box, 1);
    auto* grid = new QGridLayout(box);

    auto* typesLabel = CLangDialog::Tag(new QLabel(box), ids::kCtlItemList);
    list_ = new CListCtrlEx(true, 0, box);
    list_->setObjectName("fileTypes");
    list_->SetEditable(true);
    list_->SetAlwaysShowSelection(true);
    list_->setMinimumSize(380, 180);
    // The list is where the keyboard starts on this page.
    setFocusProxy(list_);
    typesLabel->setBuddy(list_);
    auto* add = PictureButton(box, ids::kCtlAddItem, ids::kIconAddItem, ids::kIconAddItemPressed);
    auto* edit = PictureButton(box, ids::kCtlEditItem, ids::kIconEditItem, 0);
    auto* del = PictureButton(box, ids::kCtlDeleteItem, ids::kIconDeleteItem, ids::kIconDeleteItemPressed);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(typesLabel, 1);
    listButtons->addWidget(add);
    listButtons->addWidget(edit);
    listButtons->addWidget(del);
    grid->addLayout(listButtons, 0, 0, 1, 3);
    grid->addWidget(list_, 1, 0, 1, 3);

    systemDefault_ = CLangDialog::Tag(new QRadioButton(box), ids::kCtlSystemDefault);
    ownDefined_ = CLangDialog::Tag(new QRadioButton(box), ids::kCtlOwnDefined);
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(systemDefault_);
    kinds->addButton(ownDefined_);
    auto* radios = new QHBoxLayout;
    radios->addWidget(systemDefault_);
    radios->addWidget(ownDefined_);
    radios->addStretch(1);
    grid->addLayout(radios, 2, 0, 1, 3);

    auto* programLabel = CLangDialog::Tag(new QLabel(box), ids::kCtlProgram);
    program_ = new QLineEdit(box);
    program_->setObjectName("program");
    programLabel->setBuddy(program_);
    // Edits in this field go to the focused row's data through CommitEditField in OnProgramEdited.
    list_->SetEditField(program_);
    browseProgram_ = PictureButton(box, ids::kCtlBrowse, ids::kIconBrowse, 0);
    grid->addWidget(programLabel, 3, 0);
    grid->addWidget(program_, 3, 1);
    grid->addWidget(browseProgram_, 3, 2);

    defaultEditorLabel_ = CLangDialog::Tag(new QLabel(box), ids::kCtlDefaultEditorLabel);
    defaultEditor_ = new QLineEdit(FromBytes(options.DefaultEditor()), box);
    defaultEditor_->setObjectName("defaultEditor");
    // The placeholder names the automatic editor that is used while the field is empty.
    defaultEditor_->setPlaceholderText(QString::fromStdString(
        FormatText(TheApp().LoadText(ids::kStrAutomaticEditor, "s"), automaticEditor)));
    defaultEditorLabel_->setBuddy(defaultEditor_);
    browseEditor_ = PictureButton(box, ids::kCtlBrowseEditor, ids::kIconBrowse, 0);
    SetControlTip(ids::kCtlBrowseEditor, ids::kCtlBrowse);
    grid->addWidget(defaultEditorLabel_, 4, 0);
    grid->addWidget(defaultEditor_, 4, 1);
    grid->addWidget(browseEditor_, 4, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    Translate();

    connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) {
        // OnApply's setCurrentIndex also comes through here, so the shown tab is stored before the
        // other is shown. Reselecting the shown tab, or an empty bar's -1, would otherwise store
        // or show the wrong list.
        if (tab == shownTab_ || tab < 0) return;
        StoreTab();
        ShowTab(tab);
    });
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CAssocPage::UpdateControls);
    connect(list_, &CListCtrlEx::RowsEdited, this, [this] {
        SetModified();
        UpdateControls();
    });
    connect(add, &CMyButton::clicked, list_, &CListCtrlEx::EditLastRow);
    connect(edit, &CMyButton::clicked, list_, &CListCtrlEx::EditFocusedRow);
    connect(del, &CMyButton::clicked, this, &CAssocPage::OnDelete);
    connect(systemDefault_, &QRadioButton::clicked, this, &CAssocPage::OnSystemDefault);
    connect(ownDefined_, &QRadioButton::clicked, this, &CAssocPage::OnOwnDefined);
    connect(program_, &QLineEdit::textEdited, this, &CAssocPage::OnProgramEdited);
    connect(browseProgram_, &CMyButton::clicked, this, &CAssocPage::OnBrowseProgram);
    connect(defaultEditor_, &QLineEdit::textEdited, this, [this] { SetModified(); });
    connect(browseEditor_, &CMyButton::clicked, this, &CAssocPage::OnBrowseEditor);
    // The first tab is shown only after the signals are connected, so the controls start in step
    // with the list.
    ShowTab(kViewTab);
}

void CAssocPage::Translate() {
    CMyPropPage::Translate();
    const Texts& texts = TheApp().Strings();
    tabs_->setTabText(kViewTab, QString::fromStdString(texts.Get(ids::kStrViewTab)));
    tabs_->setTabText(kEditTab, QString::fromStdString(texts.Get(ids::kStrEditTab)));
}

void CAssocPage::ShowTab(int tab) {
    shownTab_ = tab;
    list_->ClearRows();
    // The new-entry row is added first; StoreTab skips it when it copies rows back.
    list_->AddNewRow(false);
    for (const Association& a : copies_[static_cast<size_t>(tab)]) list_->AddText(a.extensions, a.program);
    list_->FocusRow(0, true);
    // The default editor belongs to editing.
    const bool editing = tab == kEditTab;
    defaultEditorLabel_->setVisible(editing);
    defaultEditor_->setVisible(editing);
    browseEditor_->setVisible(editing);
    UpdateControls();
}

// This must run before ShowTab clears the list, or the shown tab's edits would be lost. A row's
// text is its extensions and its data is its program.
void CAssocPage::StoreTab() {
    AssociationList& copy = copies_[static_cast<size_t>(shownTab_)];
    copy.clear();
    for (int row = 0; row < list_->RowCount(); ++row)
        if (!list_->IsNewEntryRow(row)) copy.push_back({list_->RowText(row), list_->GetRowData(row)});
}

void CAssocPage::UpdateControls() {
    // updating_ is raised while the controls are refilled, so OnProgramEdited commits nothing
    // during the refill.
    updating_ = true;
    const int row = list_->FocusedRow();
    const bool entry = row >= 0 && !list_->IsNewEntryRow(row);
    const std::string program = list_->GetRowData(row);
    program_->setText(FromBytes(program));
    (program.empty() ? systemDefault_ : ownDefined_)->setChecked(true);
    systemDefault_->setEnabled(entry);
    ownDefined_->setEnabled(entry);
    program_->setEnabled(entry && !program.empty());
    browseProgram_->setEnabled(entry && !program.empty());
    updating_ = false;
}

void CAssocPage::OnSystemDefault() {
    ListRowData* data = list_->RowData(list_->FocusedRow());
    if (!data) return;
    // The page is marked modified only when a program was actually cleared.
    if (!data->text.empty()) SetModified();
    data->text.clear();
    program_->clear();
    program_->setEnabled(false);
    browseProgram_->setEnabled(false);
}

// Only editing is enabled here; the row keeps an empty program, and so still reads as the system
// default, until text is typed.
void CAssocPage::OnOwnDefined() {
    const int row = list_->FocusedRow();
    if (row < 0 || list_->IsNewEntryRow(row)) return;
    program_->setEnabled(true);
    browseProgram_->setEnabled(true);
    program_->setText(FromBytes(list_->GetRowData(row)));
    program_->setFocus();
}

void CAssocPage::OnProgramEdited() {
    // SetModified only when the commit reports a change.
    if (!updating_ && list_->CommitEditField(-1)) SetModified();
}

void CAssocPage::OnBrowseProgram() {
    const int row = list_->FocusedRow();
    if (row < 0 || list_->IsNewEntryRow(row)) return;
    std::string path = TrimmedBytes(program_->text());
    // The dialog starts from the field's path; cancelling leaves the field and the row as they
    // were.
    if (!ChooseProgram(this, path)) return;
    program_->setText(FromBytes(path));
    // setText does not emit textEdited, so the commit is made here by hand.
    OnProgramEdited();
}

void CAssocPage::OnBrowseEditor() {
    std::string path = TrimmedBytes(defaultEditor_->text());
    if (!ChooseProgram(this, path)) return;
    defaultEditor_->setText(FromBytes(path));
    // setText does not emit textEdited, so the change is marked here.
    SetModified();
}

void CAssocPage::OnDelete() {
    // SetModified only when a row was actually removed.
    if (list_->RemoveRow(-1)) SetModified();
    UpdateControls();
    list_->setFocus();
}

bool CAssocPage::OnApply() {
    // The shown tab is stored first, so its unsaved edits are checked and applied too.
    StoreTab();
    for (int tab : {kViewTab, kEditTab}) {
        const auto same = FindEqualExtensionLists(copies_[static_cast<size_t>(tab)]);
        if (!same) continue;
        const std::string extensions = copies_[static_cast<size_t>(tab)][same->second].extensions;
        // Switching tabs refills the list through the tab handler, so the row index then refers to
        // rows of that tab.
        tabs_->setCurrentIndex(tab);
        list_->FocusRow(static_cast<int>(same->second), true);
        list_->setFocus();
        const std::string text = FormatText(TheApp().LoadText(ids::kStrSameFileTypes, "ss"), extensions,
                                            PlainText(tabs_->tabText(tab)).toStdString());
        TheApp().Ask().MessageBox(text, TheApp().Strings().Get(ids::kStrProgramName),
                                  mb::kOk | mb::kIconWarning);
        // Returning false writes nothing back and keeps the page open on the row that has to be
        // changed.
        return false;
    }
    // The copies are written back only after both tabs pass the check.
    viewers_ = copies_[kViewTab];
    editors_ = copies_[kEditTab];
    options_.SetDefaultEditor(TrimmedBytes(defaultEditor_->text()));
    return CMyPropPage::OnApply();
}

}  // namespace tp
