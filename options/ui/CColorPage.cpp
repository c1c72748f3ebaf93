/*
 * Edits the colour scheme on a working copy held in two CColorLists: the parts list, one fixed row
 * per program part, and the types list with its empty last row. Focus entering a list sets
 * typesActive_, which decides through EditedList, EditedRow and EditedEntry which entry the colour
 * buttons, style buttons and font box edit. ShowEntry copies that entry into the controls, and
 * each control change writes into the entry and goes through EntryChanged to redraw the row and
 * mark the page modified. Scheme rebuilds a PageScheme from the lists, used for saving palettes
 * and, on Apply, for writing back into the program's scheme. The colour dialog's custom colours
 * are loaded with the page and stored when it is destroyed.
 */
#include "options/ui/CColorPage.h"

#include <QColorDialog>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/AppCore.h"
#include "app/PanelUpdateFlags.h"
#include "app/ui/CLangDialog.h"
#include "app/ui/CMyButton.h"
#include "app/ui/PictureIcons.h"
#include "options/ui/AppearanceQt.h"
#include "options/ui/CColorButton.h"
#include "options/ui/CColorList.h"
#include "options/ui/COptionSheet.h"
#include "options/ui/PageControls.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "res/ids.h"

namespace tp {
namespace {

// A program text, looked up by id, as a QString.
QString Text(unsigned id) { return QString::fromStdString(TheApp().Strings().Get(id)); }

// Display name of a part from the page text of its program entry; part must index kPartEntries.
std::string PartName(int part) {
    return TheApp().Strings().Get(ProgramEntry(kPartEntries[static_cast<size_t>(part)]).pageTextId);
}

// A checkable, icon-only tool button tagged with its control id and named after it.
QToolButton* StyleButton(QWidget* parent, unsigned controlId, unsigned iconId) {
    auto* button = CLangDialog::Tag(new QToolButton(parent), controlId);
    button->setObjectName(QString("ctl%1").arg(controlId));
    button->setCheckable(true);
    button->setIcon(PictureIcon(iconId));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return button;
}

bool IsFolder(const std::string& path) {
    fs::FileStat st;
    // A failing Stat counts as no folder.
    return fs::Stat(path, st) == 0 && st.isDir;
}

// Turns the dialog's chosen name into a byte path in the file system's encoding.
std::string PathOf(const QString& chosen) {
    const QByteArray bytes = QFile::encodeName(chosen);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace

CColorPage::CColorPage(COptionSheet& sheet, Appearances& scheme, SettingsStore& store, QWidget* parent)
    : CMyPropPage(ids::kDlgAppearancePage, parent),
      sheet_(sheet),
      scheme_(scheme),
      store_(store),
      customColors_(LoadCustomColors(store)) {
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QGridLayout;
    auto* partsLabel = CLangDialog::Tag(new QLabel(this), ids::kCtlPartsList);
    // The parts list has fixed names; the types list, built with true, lets names be edited.
    parts_ = new CColorList(false, this);
    parts_->setObjectName("ctl1046");
    partsLabel->setBuddy(parts_);
    auto* typesLabel = CLangDialog::Tag(new QLabel(this), ids::kCtlTypesList);
    types_ = new CColorList(true, this);
    types_->setObjectName("ctl1047");
    typesLabel->setBuddy(types_);
    // A type named in the empty last row starts in Default's text colour.
    types_->SetNewEntry([this] {
        Appearance entry;
        if (const Appearance* def = parts_->Entry(kDefaultPart)) entry.text = def->text;
        return entry;
    });
    add_ = NewPictureButton(this, ids::kCtlAddItem, ids::kIconAddItem, ids::kIconAddItemPressed);
    edit_ = NewPictureButton(this, ids::kCtlEditItem, ids::kIconEditItem);
    delete_ = NewPictureButton(this, ids::kCtlDeleteItem, ids::kIconDeleteItem, ids::kIconDeleteItemPressed);
    auto* typesHeader = new QHBoxLayout;
    typesHeader->addWidget(typesLabel, 1);
    typesHeader->addWidget(add_);
    typesHeader->addWidget(edit_);
    typesHeader->addWidget(delete_);
    lists->addWidget(partsLabel, 0, 0);
    lists->addLayout(typesHeader, 0, 1);
    lists->addWidget(parts_, 1, 0);
    lists->addWidget(types_, 1, 1);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(1, 1);
    layout->addLayout(lists, 1);

    auto* controls = new QGridLayout;
    auto* textLabel = CLangDialog::Tag(new QLabel(this), ids::kCtlTextColor);
    text_ = new CColorButton(this);
    text_->setObjectName("ctl1020");
    textLabel->setBuddy(text_);
    auto* backgroundLabel = CLangDialog::Tag(new QLabel(this), ids::kCtlBackgroundColor);
    background_ = new CColorButton(this);
    background_->setObjectName("ctl1021");
    backgroundLabel->setBuddy(background_);
    bold_ = StyleButton(this, ids::kCtlBold, ids::kIconBold);
    italic_ = StyleButton(this, ids::kCtlItalic, ids::kIconItalic);
    underline_ = StyleButton(this, ids::kCtlUnderline, ids::kIconUnderline);
    // Bold, italic and underline use their own control ids as the ids of their tooltip texts.
    for (unsigned id : {ids::kCtlBold, ids::kCtlItalic, ids::kCtlUnderline}) SetControlTip(id, id);
    auto* faceLabel = CLangDialog::Tag(new QLabel(this), ids::kStrFontLabel);
    face_ = new QComboBox(this);
    face_->setObjectName("ctl1173");
    // Installed font families, sorted; ShowEntry adds a face that is not installed when an entry
    // uses one.
    face_->addItems(QFontDatabase::families());
    face_->model()->sort(0);
    faceLabel->setBuddy(face_);
    controls->addWidget(textLabel, 0, 0);
    controls->addWidget(text_, 0, 1);
    controls->addWidget(backgroundLabel, 0, 2);
    controls->addWidget(background_, 0, 3);
    auto* styles = new QHBoxLayout;
    styles->addWidget(bold_);
    styles->addWidget(italic_);
    styles->addWidget(underline_);
    styles->addStretch(1);
    controls->addLayout(styles, 0, 4);
    controls->addWidget(faceLabel, 1, 0);
    controls->addWidget(face_, 1, 1, 1, 4);
    controls->setColumnStretch(4, 1);
    layout->addLayout(controls);

    auto* files = new QHBoxLayout;
    auto* save = CLangDialog::Tag(new QPushButton(this), ids::kCtlSavePalette);
    save->setObjectName("ctl1171");
    auto* load = CLangDialog::Tag(new QPushButton(this), ids::kCtlLoadPalette);
    load->setObjectName("ctl1172");
    files->addStretch(1);
    files->addWidget(save);
    files->addWidget(load);
    layout->addLayout(files);

    // The lists start from the page's copy of the scheme; Default's background then colours both
    // lists, and the first part takes focus so the controls show it.
    FillLists(PageScheme::From(scheme));
    SetListBackgrounds();
    parts_->FocusRow(0, true);
    setFocusProxy(parts_);
    ShowEntry();

    // The filter sees focus entering either list and switches which list the controls edit.
    parts_->installEventFilter(this);
    types_->installEventFilter(this);
    connect(parts_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // Row changes made while FillLists or ShowEntry runs are ignored; others show the new
        // row's entry.
        if (!showing_) ShowEntry();
    });
    connect(types_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!showing_) ShowEntry();
    });
    connect(types_, &CListCtrlEx::RowsEdited, this, [this] {
        // An edit in the types list changes the scheme, and the focused row may have become or
        // stopped being a real entry, so the controls are refreshed.
        SetModified();
        ShowEntry();
    });
    // Add starts editing the empty last row, so a type is created by naming it.
    connect(add_, &CMyButton::clicked, types_, &CListCtrlEx::EditLastRow);
    connect(edit_, &CMyButton::clicked, types_, &CListCtrlEx::EditFocusedRow);
    connect(delete_, &CMyButton::clicked, this, [this] {
        // Only a successful removal marks the page modified; focus returns to the types list
        // either way.
        if (types_->RemoveRow(-1)) SetModified();
        types_->setFocus();
        ShowEntry();
    });
    connect(text_, &CColorButton::clicked, this, [this] { ChooseColor(false); });
    connect(background_, &CColorButton::clicked, this, [this] { ChooseColor(true); });
    connect(bold_, &QToolButton::clicked, this, [this](bool on) {
        // On sets weight 700 and off sets 400, so any other weight is replaced whichever way Bold
        // is clicked; with no edited entry EntryChanged returns at once.
        if (Appearance* e = EditedEntry()) e->weight = on ? 700 : 400;
        EntryChanged();
    });
    connect(italic_, &QToolButton::clicked, this, [this](bool on) {
        if (Appearance* e = EditedEntry()) e->italic = on;
        EntryChanged();
    });
    connect(underline_, &QToolButton::clicked, this, [this](bool on) {
        if (Appearance* e = EditedEntry()) e->underline = on;
        EntryChanged();
    });
    // activated fires only on the user's choice, not when ShowEntry sets the current index, so
    // showing an entry never rewrites its face.
    connect(face_, &QComboBox::activated, this, [this] {
        if (Appearance* e = EditedEntry()) e->face = ToBytes(face_->currentText());
        EntryChanged();
    });
    connect(save, &QPushButton::clicked, this, [this] { SavePalette(); });
    connect(load, &QPushButton::clicked, this, [this] { LoadPalette(); });
}

// Custom colours picked during the page's life are kept for the next time.
CColorPage::~CColorPage() { SaveCustomColors(store_, customColors_); }

void CColorPage::FillLists(const PageScheme& scheme) {
    // showing_ stays set while both lists are rebuilt, so row changes do not run ShowEntry on
    // half-filled lists.
    showing_ = true;
    parts_->ClearRows();
    for (int p = 0; p < kPartCount; ++p) parts_->AddEntry(PartName(p), scheme.parts[static_cast<size_t>(p)]);
    types_->ClearRows();
    // The empty last row comes first; AddEntry inserts each type before it.
    types_->AddNewRow(false);
    for (const Appearance& type : scheme.types) types_->AddEntry(type.name, type);
    showing_ = false;
}

PageScheme CColorPage::Scheme() const {
    PageScheme scheme;
    // Parts are taken by row index, so parts_ must hold kPartCount rows with entries, as FillLists
    // makes it.
    for (int p = 0; p < kPartCount; ++p) scheme.parts[static_cast<size_t>(p)] = *parts_->Entry(p);
    for (int row = 0; row < types_->RowCount(); ++row) {
        // The empty last row and rows whose name was cleared are left out; each type's name is its
        // row text, which the user may have edited.
        if (types_->IsNewEntryRow(row) || types_->RowText(row).empty()) continue;
        Appearance type = *types_->Entry(row);
        type.name = types_->RowText(row);
        scheme.types.push_back(std::move(type));
    }
    return scheme;
}

int CColorPage::SelectedPart() const { return parts_->FocusedRow(); }

CColorList* CColorPage::EditedList() const { return typesActive_ ? types_ : parts_; }

int CColorPage::EditedRow() const {
    if (!typesActive_) return SelectedPart();
    const int row = types_->FocusedRow();
    // The empty last row and no focused row both mean nothing to edit.
    return row >= 0 && !types_->IsNewEntryRow(row) ? row : -1;
}

Appearance* CColorPage::EditedEntry() const { return EditedList()->Entry(EditedRow()); }

void CColorPage::ShowEntry() {
    showing_ = true;
    const Appearance* entry = EditedEntry();
    const Appearance* def = parts_->Entry(kDefaultPart);
    bool fontEditable = false;
    if (typesActive_) {
        // Types are drawn on Default's background.
        text_->setEnabled(entry != nullptr);
        // setEnabled comes before SetColor because SetColor can only disable: an entry without a
        // text colour leaves the button disabled.
        text_->SetColor(entry ? entry->text : kNoColor);
        background_->setEnabled(false);
        background_->SetColor(def->background);
        fontEditable = entry != nullptr;
        const int row = types_->FocusedRow();
        delete_->setEnabled(entry != nullptr);
        // Edit needs only a focused row, so it works on the empty last row too, while Delete needs
        // a real entry.
        edit_->setEnabled(row >= 0);
    } else {
        const int part = SelectedPart();
        text_->setEnabled(entry != nullptr);
        text_->SetColor(entry ? entry->text : kNoColor);
        // A part that does not show its own background displays Default's; whether the button may
        // change it is the separate PartBackgroundEditable rule.
        const uint32_t shown = entry && PartShowsOwnBackground(part) ? entry->background : def->background;
        background_->setEnabled(entry && PartBackgroundEditable(part));
        background_->SetColor(shown);
        fontEditable = entry && PartFontEditable(part);
        delete_->setEnabled(false);
        // Edit stays available whenever the types list has a focused row, even while a part is
        // edited.
        edit_->setEnabled(types_->FocusedRow() >= 0);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{bold_, italic_, underline_, face_})
        w->setEnabled(fontEditable);
    // With no entry the style buttons and face box keep their last state, only disabled.
    if (entry) {
        // Only 700 counts as bold; another weight stays until Bold is clicked.
        bold_->setChecked(entry->weight == 700);
        italic_->setChecked(entry->italic);
        underline_->setChecked(entry->underline);
        const QString face = FromBytes(entry->face);
        // A face missing from the box is added and the box re-sorted; findText is asked again
        // because sorting moves the indices.
        if (face_->findText(face) < 0) {
            face_->addItem(face);
            face_->model()->sort(0);
        }
        face_->setCurrentIndex(face_->findText(face));
    }
    showing_ = false;
}

void CColorPage::EntryChanged() {
    const int row = EditedRow();
    if (row < 0) return;
    EditedList()->EntryChanged(row);
    // Changing Default's background recolours both lists, since rows without their own background
    // are drawn on the list's.
    if (!typesActive_ && row == kDefaultPart) SetListBackgrounds();
    SetModified();
}

void CColorPage::SetListBackgrounds() {
    const QColor background =
        ColorOr(parts_->Entry(kDefaultPart)->background, palette().color(QPalette::Base));
    parts_->SetBkColor(background);
    types_->SetBkColor(background);
}

void CColorPage::ChooseColor(bool background) {
    Appearance* entry = EditedEntry();
    if (!entry) return;
    uint32_t& value = background ? entry->background : entry->text;
    // The dialog's custom colours are loaded from customColors_ before and copied back after, even
    // when it is cancelled, so colours added there are kept.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, ToQColor(customColors_[static_cast<size_t>(i)]));
    const QColor chosen = QColorDialog::getColor(ToQColor(value), this);
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        customColors_[static_cast<size_t>(i)] = ToColorRef(QColorDialog::customColor(i));
    // A cancelled dialog or an unchanged colour changes nothing and leaves the page unmodified.
    if (!chosen.isValid() || ToColorRef(chosen) == value) return;
    value = ToColorRef(chosen);
    (background ? background_ : text_)->SetColor(value);
    EntryChanged();
}

bool CColorPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == types_) {
            typesActive_ = true;
            // Entering the types list with no focused row focuses its last row, the empty one,
            // which leaves no entry to edit.
            if (types_->FocusedRow() < 0) types_->FocusRow(types_->RowCount() - 1, true);
            ShowEntry();
        } else if (watched == parts_) {
            typesActive_ = false;
            ShowEntry();
        }
    }
    // The event is always passed on; the filter only watches.
    return CMyPropPage::eventFilter(watched, event);
}

std::string CColorPage::PaletteFolder() {
    const std::string own = DataHomeFolder() + "colors/";
    // The user's own colors folder wins when it exists, else the one in the program's data folder.
    return IsFolder(own) ? own : DataFolder() + "colors/";
}

bool CColorPage::SavePalette(std::string path) {
    AppCore& app = TheApp();
    // An empty path asks for one; a given path is written without any question.
    if (path.empty()) {
        QFileDialog dialog(this, Text(ids::kStrSelectPalette));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters({Text(ids::kStrPaletteFilter), Text(ids::kStrAllFilesFilter)});
        dialog.setDirectory(QFile::decodeName(PaletteFolder().c_str()));
        dialog.selectFile(QStringLiteral("Default.pal"));
        // The question comes from the program's texts, once ".pal" has been added.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
        path = PathOf(dialog.selectedFiles().front());
        const size_t slash = path.rfind('/');
        // ".pal" is added only when the name after the last slash has no dot, e.g.
        // "/x/my.dir/night" becomes "/x/my.dir/night.pal" while "night.v2" stays.
        if (path.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos) path += ".pal";
        fs::FileStat st;
        // Anything already at the final path needs a Yes before it is replaced; any other answer
        // cancels the save.
        if (fs::Stat(path, st) == 0) {
            const std::string question = FormatText(app.LoadText(ids::kStrExists, "s"), path) + "\n" +
                                         app.Strings().Get(ids::kStrReplaceQuestion);
            if (app.Ask().MessageBox(question, app.Strings().Get(ids::kStrProgramName),
                                     mb::kYesNo | mb::kIconQuestion) != kIdYes)
                return false;
        }
    }
    // The palette is written from the lists as they are now, applied or not.
    const WriteResult r = SavePaletteFile(path, Scheme());
    if (!r.ok) {
        // A failed write is reported with its errno for that path.
        app.ShowErrorMessage(path, ErrorFromErrno(r.error, path));
        return false;
    }
    return true;
}

bool CColorPage::LoadPalette(std::string path) {
    AppCore& app = TheApp();
    // As with saving, only an empty path opens the dialog.
    if (path.empty()) {
        QFileDialog dialog(this, Text(ids::kStrSelectPalette));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters({Text(ids::kStrPaletteFilter), Text(ids::kStrAllFilesFilter)});
        dialog.setDirectory(QFile::decodeName(PaletteFolder().c_str()));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
        path = PathOf(dialog.selectedFiles().front());
    }
    // The file is read into a copy of the current scheme, with the palette's button-face colour
    // given to the loader; the lists change only after a successful load.
    PageScheme scheme = Scheme();
    const PaletteLoadResult r = LoadPaletteFile(path, scheme, SystemColorsFromPalette(palette()).buttonFace);
    using S = PaletteLoadResult::Status;
    if (r.status == S::CannotRead) {
        app.ShowErrorMessage(path, ErrorFromErrno(r.error, path));
        return false;
    }
    if (r.status != S::Loaded) {
        // Apart from HasNul, every remaining failure gets the too-large message.
        const unsigned textId = r.status == S::HasNul ? ids::kStrPaletteHasNul : ids::kStrPaletteTooLarge;
        app.Ask().MessageBox(FormatText(app.LoadText(textId, "s"), path),
                             app.Strings().Get(ids::kStrProgramName), mb::kOk | mb::kIconWarning);
        return false;
    }
    // The focused part is kept across the refill, the first part when none was focused, and the
    // parts list becomes the edited one again.
    const int part = std::max(SelectedPart(), 0);
    FillLists(scheme);
    SetListBackgrounds();
    typesActive_ = false;
    parts_->FocusRow(part, true);
    ShowEntry();
    SetModified();
    return true;
}

void CColorPage::Translate() {
    CMyPropPage::Translate();
    // Only part names come from program texts; type names are the user's and stay. EntryChanged
    // after each rename lets the row fit the new text.
    for (int p = 0; p < parts_->RowCount() && p < kPartCount; ++p) {
        parts_->SetRowText(p, 0, PartName(p));
        parts_->EntryChanged(p);
    }
}

bool CColorPage::OnApply() {
    // Without changes Apply leaves the program's scheme alone; otherwise the page's scheme is
    // written into it and the sheet is told the colours changed.
    if (IsModified()) {
        Scheme().ApplyTo(scheme_);
        sheet_.AddUpdateFlags(upd::kColors);
    }
    return CMyPropPage::OnApply();
}

}  // namespace tp
