/*
 * Builds the Search dialog from three history combo boxes (masks, folders, text) and four check
 * boxes, laid out in a file group and a text group. The histories are loaded in the constructor
 * and saved only in accept. accept also copies the three texts into masks_, folders_ and findText_
 * for the getters, so Cancel saves nothing. Browse appends the chosen folder to the folder field,
 * with ";" as the separator.
 */
#include "tools/ui/CSearchDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/ComboHistoryBox.h"
#include "fileops/ui/DialogText.h"
#include "panels/ui/BrowseForFolder.h"
#include "platform/ui/IconRegistry.h"
#include "res/ids.h"

namespace tp {
namespace {

// Settings keys shared by LoadCombo and SaveCombo, so that a saved entry comes back the next time
// the dialog opens.
constexpr const char* kMaskHistory = "Filters";
constexpr const char* kFolderHistory = "SearchPathes";
constexpr const char* kTextHistory = "TextFilters";

// Each text field is an editable history combo, tagged with its control id and at least 320 pixels
// wide.
QComboBox* EditableCombo(QWidget* parent, unsigned id) {
    auto* box = CLangDialog::Tag(NewHistoryCombo(parent), id);
    box->setMinimumWidth(320);
    return box;
}

// With the buddy set, the label's mnemonic moves the focus to its field.
QLabel* BuddyLabel(QWidget* parent, unsigned id, QWidget* buddy) {
    auto* label = CLangDialog::Tag(new QLabel(ControlText(id), parent), id);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

CSearchDlg::CSearchDlg(QWidget* parent, const std::string& folder)
    : CLangDialog(ids::kDlgSearch, parent),
      startFolder_(folder),
      maskBox_(EditableCombo(this, ids::kCtlSearchMask)),
      folderBox_(EditableCombo(this, ids::kCtlSearchIn)),
      browse_(Tag(new QPushButton(this), ids::kCtlBrowse)),
      recursive_(
          Tag(new QCheckBox(ControlText(ids::kCtlRecursive, ids::kStrRecursive), this), ids::kCtlRecursive)),
      foldersAlso_(Tag(new QCheckBox(ControlText(ids::kCtlFoldersAlso), this), ids::kCtlFoldersAlso)),
      textBox_(EditableCombo(this, ids::kCtlFindText)),
      caseSensitive_(Tag(new QCheckBox(ControlText(ids::kCtlMatchCase), this), ids::kCtlMatchCase)),
      wholeWords_(Tag(new QCheckBox(ControlText(ids::kCtlWholeWord), this), ids::kCtlWholeWord)) {
    // Only the mask field is loaded with "*|" and the true flag; the other two fields start from
    // an empty text.
    LoadCombo(maskBox_, kMaskHistory, "*|", true);
    LoadCombo(folderBox_, kFolderHistory, "", false);
    // This replaces whatever text loading the history left, so the field opens on the panel's
    // folder.
    folderBox_->setEditText(QString::fromUtf8(folder));
    LoadCombo(textBox_, kTextHistory, "", false);
    // The text field opens empty even when its history holds entries.
    textBox_->setEditText({});
    // Recursive starts checked; the other three boxes start unchecked.
    recursive_->setChecked(true);
    browse_->setIcon(IconRegistry::Instance().Icon(IconRegistry::Instance().FolderOpenIcon()));
    browse_->setToolTip(ControlText(ids::kCtlBrowse));
    connect(browse_, &QPushButton::clicked, this, &CSearchDlg::Browse);

    auto* fileGroup =
        Tag(new QGroupBox(ControlText(ids::kCtlSearchFileGroup), this), ids::kCtlSearchFileGroup);
    auto* fileGrid = new QGridLayout(fileGroup);
    fileGrid->addWidget(BuddyLabel(fileGroup, ids::kCtlSearchMask, maskBox_), 0, 0);
    // The mask spans two columns so that it lines up with the folder field and the browse button
    // below it.
    fileGrid->addWidget(maskBox_, 0, 1, 1, 2);
    fileGrid->addWidget(BuddyLabel(fileGroup, ids::kCtlSearchIn, folderBox_), 1, 0);
    fileGrid->addWidget(folderBox_, 1, 1);
    fileGrid->addWidget(browse_, 1, 2);
    auto* fileChecks = new QHBoxLayout;
    fileChecks->addWidget(recursive_);
    fileChecks->addWidget(foldersAlso_);
    fileChecks->addStretch(1);
    fileGrid->addLayout(fileChecks, 2, 1, 1, 2);

    auto* textGroup =
        Tag(new QGroupBox(ControlText(ids::kCtlSearchTextGroup), this), ids::kCtlSearchTextGroup);
    auto* textGrid = new QGridLayout(textGroup);
    textGrid->addWidget(BuddyLabel(textGroup, ids::kCtlFindText, textBox_), 0, 0);
    textGrid->addWidget(textBox_, 0, 1);
    auto* textChecks = new QHBoxLayout;
    textChecks->addWidget(caseSensitive_);
    textChecks->addWidget(wholeWords_);
    textChecks->addStretch(1);
    textGrid->addLayout(textChecks, 1, 1);

    auto* buttons = new QDialogButtonBox(this);
    // Start has the accept role, so clicking it emits accepted and runs the overridden accept.
    QPushButton* start =
        Tag(buttons->addButton(ControlText(ids::kCtlStart), QDialogButtonBox::AcceptRole), ids::kCtlStart);
    start->setDefault(true);
    Tag(buttons->addButton(QDialogButtonBox::Cancel), ids::kCtlCancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSearchDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSearchDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileGroup);
    layout->addWidget(textGroup);
    layout->addWidget(buttons);
    maskBox_->setFocus();
    // With the text selected, typing replaces the mask instead of adding to it.
    if (QLineEdit* edit = maskBox_->lineEdit()) edit->selectAll();
}

bool CSearchDlg::Recursive() const { return recursive_->isChecked(); }
bool CSearchDlg::FoldersAlso() const { return foldersAlso_->isChecked(); }
bool CSearchDlg::CaseSensitive() const { return caseSensitive_->isChecked(); }
bool CSearchDlg::WholeWords() const { return wholeWords_->isChecked(); }

void CSearchDlg::AppendFolder(const std::string& folder) {
    QString text = folderBox_->currentText();
    // Example: "/a" or "/a;" followed by "/b" both give "/a;/b"; an empty field gives ";/b".
    if (!text.endsWith(QLatin1Char(';'))) text += QLatin1Char(';');
    folderBox_->setEditText(text + QString::fromUtf8(folder));
}

void CSearchDlg::Browse() {
    std::string folder;
    // The folder chooser starts at startFolder_; if it returns false, the field stays as it was.
    if (BrowseForFolder(this, folder, startFolder_)) AppendFolder(folder);
}

void CSearchDlg::accept() {
    masks_ = SaveCombo(maskBox_, kMaskHistory);
    // The typed text is taken before SaveCombo, for BytesFromField to match against the start
    // folder.
    const QString typedFolders = folderBox_->currentText();
    SaveCombo(folderBox_, kFolderHistory);
    // A start folder whose name is not UTF-8 keeps its bytes while its text stands unchanged.
    folders_ = BytesFromField(typedFolders, startFolder_);
    findText_ = SaveCombo(textBox_, kTextHistory);
    // The three texts are stored before the dialog closes, so the getters hold them once exec
    // returns Accepted.
    CLangDialog::accept();
}

}  // namespace tp
