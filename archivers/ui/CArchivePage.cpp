/*
 * Edits copies of the packers, held in entries_, and touches the shared table only in Apply.
 * shown_ is the index of the entry whose fields are in the edits. Each path that changes it first
 * calls StoreEntry, so typed but unapplied text survives switching, renaming and creating. FillBox
 * refills the combo box with filling_ set, so the box's own index signals do not store the fields
 * into the wrong entry. The default packer name is likewise a copy until Apply hands it to the
 * options.
 */
#include "archivers/ui/CArchivePage.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "app/AppCore.h"
#include "app/COptions.h"
#include "app/PanelUpdateFlags.h"
#include "app/ui/CLangDialog.h"
#include "app/ui/CMyButton.h"
#include "app/ui/ChooseProgram.h"
#include "base/Ascii.h"
#include "fileops/ui/CNameDlg.h"
#include "fileops/ui/DialogText.h"
#include "items/FileInfo.h"
#include "platform/SettingsStore.h"
#include "platform/ui/IconRegistry.h"
#include "platform/ui/VisibleText.h"
#include "res/ids.h"

namespace tp {
namespace {

// Characters refused in a new or renamed name. A backslash would nest the packer's settings key,
// and "|" would split the settings text.
constexpr const char* kForbiddenInNames = "\\/<>:*?\"|";

// The edits in the order of the page's two columns, with the controls whose texts label them.
struct FieldControl {
    CPacker::Field field;
    unsigned id;
};
// Left column, top to bottom.
constexpr FieldControl kCommands[] = {
    {CPacker::kAdd, ids::kCtlPackerAdd},
    {CPacker::kMove, ids::kCtlPackerMove},
    {CPacker::kDelete, ids::kCtlPackerDelete},
    {CPacker::kExtract, ids::kCtlPackerExtract},
    {CPacker::kExtractWithPath, ids::kCtlPackerExtractWithPath},
    {CPacker::kTest, ids::kCtlPackerTest},
    {CPacker::kListChar, ids::kCtlPackerListChar},
};
// Right column; its rows line up with the left column's first six.
constexpr FieldControl kSwitches[] = {
    {CPacker::kFast, ids::kCtlPackerFast},         {CPacker::kMaximum, ids::kCtlPackerMaximum},
    {CPacker::kVolume, ids::kCtlPackerVolume},     {CPacker::kSfx, ids::kCtlPackerSfx},
    {CPacker::kPassword, ids::kCtlPackerPassword}, {CPacker::kSpecial, ids::kCtlPackerSpecial},
};

// Only spaces are stripped, and only at the end: "a -r  " becomes "a -r", while leading spaces and
// tabs stay.
std::string WithoutTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The id tags the button for translation. The theme icon falls back to the style's pixmap, and the
// control's text serves as both label and tooltip.
CMyButton* PictureButton(QWidget* parent, unsigned id, const char* theme, QStyle::StandardPixmap fallback) {
    auto* button = CLangDialog::Tag(new CMyButton(parent), id);
    button->SetIcons(QIcon::fromTheme(QString::fromLatin1(theme), parent->style()->standardIcon(fallback)));
    button->setText(ControlText(id));
    button->setToolTip(ControlText(id));
    return button;
}

}  // namespace

CArchivePage::CArchivePage(PackerTable& packers, COptions& options, QWidget* parent)
    : QWidget(parent), packers_(packers), options_(options), defaultPacker_(options.DefaultPacker()) {
    setObjectName(QString("page%1").arg(ids::kDlgPackersPage));
    // The map yields names in sorted order, which is the same order FillBoxSorted restores after a
    // new name or a rename.
    for (const auto& [name, packer] : packers.Packers()) entries_.emplace_back(name, packer);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    packerBox_ = CLangDialog::Tag(new QComboBox(this), ids::kCtlPackerCombo);
    packerBox_->setMinimumWidth(160);
    top->addWidget(packerBox_, 1);
    new_ = PictureButton(this, ids::kCtlAddItem, "list-add", QStyle::SP_FileDialogNewFolder);
    edit_ = PictureButton(this, ids::kCtlEditItem, "document-edit", QStyle::SP_FileDialogDetailedView);
    delete_ = PictureButton(this, ids::kCtlDeleteItem, "list-remove", QStyle::SP_TrashIcon);
    for (CMyButton* b : {new_, edit_, delete_}) top->addWidget(b);
    default_ =
        CLangDialog::Tag(new QCheckBox(ControlText(ids::kCtlDefaultPacker), this), ids::kCtlDefaultPacker);
    default_->setToolTip(TextOf(ids::kStrSetDefault));
    top->addWidget(default_);
    layout->addLayout(top);

    auto* archiver =
        CLangDialog::Tag(new QGroupBox(ControlText(ids::kCtlArchiverGroup), this), ids::kCtlArchiverGroup);
    auto* programRow = new QHBoxLayout(archiver);
    // The program edit sits in the group box, not in the grid, and has no validator, unlike the
    // field edits.
    edits_[CPacker::kProgram] = CLangDialog::Tag(new QLineEdit(archiver), ids::kCtlPackerProgram);
    programRow->addWidget(edits_[CPacker::kProgram], 1);
    browse_ = PictureButton(archiver, ids::kCtlBrowse, "document-open", QStyle::SP_DirOpenIcon);
    // The registry's folder-open icon replaces the theme icon that PictureButton set.
    browse_->SetIcons(IconRegistry::Instance().Icon(IconRegistry::Instance().FolderOpenIcon()));
    programRow->addWidget(browse_);
    layout->addWidget(archiver);

    auto* fields = new QGridLayout;
    // Labels go in `column` and edits in `column + 1`. Rows restart at 0 for each column, so the
    // two columns share rows.
    auto addColumn = [&](const auto& controls, int column) {
        int row = 0;
        for (const FieldControl& c : controls) {
            auto* edit = new QLineEdit(this);
            edit->setObjectName(QString("field%1").arg(c.id));
            // A "|" would split the packer's settings text.
            edit->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^|]*")), edit));
            auto* label = CLangDialog::Tag(new QLabel(ControlText(c.id), this), c.id);
            label->setBuddy(edit);
            // edits_ is indexed by field, and fields without a control stay null, so every loop
            // over it checks for null.
            edits_[c.field] = edit;
            fields->addWidget(label, row, column);
            fields->addWidget(edit, row, column + 1);
            ++row;
        }
    };
    addColumn(kCommands, 0);
    addColumn(kSwitches, 2);
    // Only the two edit columns take extra width.
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    layout->addLayout(fields);
    terminal_ =
        CLangDialog::Tag(new QCheckBox(ControlText(ids::kCtlRunInTerminal), this), ids::kCtlRunInTerminal);
    layout->addWidget(terminal_);
    layout->addStretch();

    // With no packers, -1 shows an empty packer and disables Edit, Del and Default.
    FillBox(entries_.empty() ? -1 : 0);
    connect(packerBox_, &QComboBox::currentIndexChanged, this, &CArchivePage::OnEntryChosen);
    connect(new_, &CMyButton::clicked, this, &CArchivePage::OnNew);
    connect(edit_, &CMyButton::clicked, this, &CArchivePage::OnEdit);
    connect(delete_, &CMyButton::clicked, this, &CArchivePage::OnDelete);
    connect(default_, &QCheckBox::clicked, this, &CArchivePage::OnDefault);
    connect(browse_, &CMyButton::clicked, this, &CArchivePage::OnBrowseProgram);
    // textEdited fires on typing but not on setText, so ShowEntry filling the edits does not mark
    // the page modified.
    for (QLineEdit* edit : edits_)
        if (edit) connect(edit, &QLineEdit::textEdited, this, &CArchivePage::SetModified);
    connect(terminal_, &QCheckBox::clicked, this, &CArchivePage::SetModified);
}

unsigned CArchivePage::PageId() const { return ids::kDlgPackersPage; }

void CArchivePage::showEvent(QShowEvent* event) {
    // Translation runs once, on the first show, not on every show.
    if (!translated_) {
        translated_ = true;
        TranslateDialog(this, 0, {{ids::kCtlDefaultPacker, ids::kStrSetDefault}});
    }
    QWidget::showEvent(event);
}

// Clearing and adding items changes the current index and emits currentIndexChanged; filling_
// makes OnEntryChosen ignore those signals. ShowEntry is then called directly for the wanted
// index.
void CArchivePage::FillBox(int current) {
    filling_ = true;
    packerBox_->clear();
    for (const auto& entry : entries_) packerBox_->addItem(VisibleText(entry.first));
    packerBox_->setCurrentIndex(current);
    filling_ = false;
    ShowEntry(current);
}

void CArchivePage::FillBoxSorted(const std::string& name) {
    // Sorting uses plain byte order, as std::map does, so the box order matches the table's order
    // after Apply.
    std::sort(entries_.begin(), entries_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto at =
        std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; });
    FillBox(static_cast<int>(at - entries_.begin()));
}

void CArchivePage::ShowEntry(int index) {
    // shown_ changes here, after StoreEntry has saved the previous entry, which is why callers
    // store first.
    shown_ = index;
    const CPacker shownPacker = index >= 0 ? entries_[static_cast<size_t>(index)].second : CPacker();
    for (size_t f = 0; f < edits_.size(); ++f)
        if (edits_[f]) edits_[f]->setText(QString::fromUtf8(shownPacker.fields[f]));
    terminal_->setChecked(shownPacker.terminal);
    // Default is checked only when the shown entry's exact name equals the remembered default
    // name.
    default_->setChecked(index >= 0 && entries_[static_cast<size_t>(index)].first == defaultPacker_);
    for (QWidget* w : std::initializer_list<QWidget*>{edit_, delete_, default_}) w->setEnabled(index >= 0);
}

void CArchivePage::StoreEntry() {
    // With nothing shown, for example after a delete or with an empty list, there is no entry to
    // write into.
    if (shown_ < 0) return;
    auto& [name, packer] = entries_[static_cast<size_t>(shown_)];
    for (size_t f = 0; f < edits_.size(); ++f)
        if (edits_[f])
            packer.fields[f] = WithoutTrailingBlanks(BytesFromField(edits_[f]->text(), packer.fields[f]));
    packer.terminal = terminal_->isChecked();
    // Unchecking is undone by OnDefault, so a checked box only ever moves the default to this
    // entry, at the next store.
    if (default_->isChecked()) defaultPacker_ = name;
}

void CArchivePage::OnEntryChosen(int index) {
    // Stores the entry being left before showing the new one; ignored while FillBox is refilling.
    if (filling_) return;
    StoreEntry();
    ShowEntry(index);
}

bool CArchivePage::NameTaken(const std::string& name, int except) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (static_cast<int>(i) != except && SameName(entries_[i].first, name)) return true;
    return false;
}

void CArchivePage::OnNew() {
    CNameDlg dialog(ids::kStrArchiveNamePrompt, ids::kStrNewArchive, this, false, true, kForbiddenInNames);
    // A name already taken, compared without case, is dropped without a message.
    if (dialog.exec() != kIdOk || NameTaken(dialog.Name(), -1)) return;
    // StoreEntry runs first so the copy below includes text typed but not yet applied.
    StoreEntry();
    // The new packer starts with what the page shows.
    CPacker packer = shown_ >= 0 ? entries_[static_cast<size_t>(shown_)].second : CPacker();
    entries_.emplace_back(dialog.Name(), packer);
    shown_ = -1;  // stored above; the sort moves the entries
    FillBoxSorted(dialog.Name());
    SetModified();
}

void CArchivePage::OnEdit() {
    if (shown_ < 0) return;
    const std::string old = entries_[static_cast<size_t>(shown_)].first;
    CNameDlg dialog(ids::kStrArchiveNamePrompt, ids::kStrChangeArchiveName, this, false, true,
                    kForbiddenInNames);
    dialog.SetName(old);
    // A rename that only changes case, or keeps the name, does nothing: SameName matches it, so
    // "zip" cannot become "ZIP" here.
    if (dialog.exec() != kIdOk || SameName(dialog.Name(), old) || NameTaken(dialog.Name(), shown_)) return;
    StoreEntry();
    // The default follows its packer's new name.
    if (defaultPacker_ == old) defaultPacker_ = dialog.Name();
    entries_[static_cast<size_t>(shown_)].first = dialog.Name();
    shown_ = -1;  // stored above; the sort moves the entries
    FillBoxSorted(dialog.Name());
    SetModified();
}

void CArchivePage::OnDelete() {
    if (shown_ < 0) return;
    entries_.erase(entries_.begin() + shown_);
    // The entry before the deleted one is shown, or the first when index 0 went. For example,
    // deleting index 0 of three shows the new index 0.
    const int next = entries_.empty() ? -1 : std::max(shown_ - 1, 0);
    shown_ = -1;  // gone: nothing to store
    FillBox(next);
    SetModified();
}

void CArchivePage::OnDefault() {
    // A checked box stays checked: some packer is always the default.
    if (!default_->isChecked()) {
        default_->setChecked(true);
        return;
    }
    SetModified();
}

void CArchivePage::OnBrowseProgram() {
    // The dialog starts from the program currently typed.
    std::string path = BytesFromField(edits_[CPacker::kProgram]->text(), {});
    if (!ChooseProgram(this, path)) return;
    // setText does not emit textEdited, so the page is marked modified explicitly.
    edits_[CPacker::kProgram]->setText(QFile::decodeName(QByteArray::fromStdString(path)));
    SetModified();
}

void CArchivePage::SetModified() {
    // ModifiedChanged(true) is emitted only on the change from unmodified, not on every edit.
    if (modified_) return;
    modified_ = true;
    emit ModifiedChanged(true);
}

uint32_t CArchivePage::Apply() {
    // Stores the shown entry first so the fields on screen are applied too.
    StoreEntry();
    std::map<std::string, CPacker> table;
    // Names are unique because NameTaken refused duplicates, so no entry overwrites another.
    for (const auto& [name, packer] : entries_) table[name] = packer;
    packers_.SetPackers(std::move(table));
    // Which files are archives follows the names at once; volume letters only from the next start.
    SetArchiveExtensions(packers_.Names(), packers_.VolumeLetters());
    options_.SetDefaultPacker(defaultPacker_);
    modified_ = false;
    emit ModifiedChanged(false);
    // The panels must resolve their icons again, since which files count as archives may have
    // changed.
    return upd::kIcons;
}

}  // namespace tp
