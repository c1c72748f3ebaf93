/*
 * Builds the Make File List dialog and turns its fields into the values the list writer needs.
 * folder_ is the panel folder that relative names are resolved against, and shownName_ holds the
 * bytes behind the name field's text so that a name which is not UTF-8 survives. Browse and
 * TakeChosenFile replace both the field's text and shownName_ together. The check boxes and the
 * prefix and suffix fields are read by plain getters.
 */
#include "tools/ui/CFileListDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/PictureIcons.h"
#include "base/PathRules.h"
#include "fileops/ui/DialogText.h"
#include "platform/Paths.h"
#include "res/ids.h"

namespace tp {
namespace {

QLabel* FieldLabel(QWidget* parent, unsigned id, QWidget* buddy) {
    auto* label = CLangDialog::Tag(new QLabel(ControlText(id), parent), id);
    // The buddy lets the label's mnemonic move focus to its field.
    label->setBuddy(buddy);
    return label;
}

std::string BytesOf(const QString& chosen) {
    // encodeName gives the local file-name bytes, and the string takes the array's explicit size.
    const QByteArray bytes = QFile::encodeName(chosen);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace

// folder_ keeps a trailing slash, so FilePath can append a name directly.
CFileListDlg::CFileListDlg(QWidget* parent, std::string folder, std::string name)
    : CLangDialog(ids::kDlgMakeFileList, parent),
      folder_(WithTrailingSlash(std::move(folder))),
      shownName_(std::move(name)),
      name_(new QLineEdit(QString::fromUtf8(shownName_), this)),
      browse_(Tag(new QPushButton(this), ids::kCtlBrowse)),
      recursive_(
          Tag(new QCheckBox(ControlText(ids::kCtlRecursive, ids::kStrRecursive), this), ids::kCtlRecursive)),
      append_(Tag(new QCheckBox(ControlText(ids::kCtlAppend), this), ids::kCtlAppend)),
      fullPaths_(Tag(new QCheckBox(ControlText(ids::kCtlStoreFullPath), this), ids::kCtlStoreFullPath)),
      prefix_(new QLineEdit(this)),
      suffix_(new QLineEdit(this)) {
    setObjectName("makeFileList");
    name_->setObjectName("fileName");
    name_->setMinimumWidth(360);
    prefix_->setObjectName("prefix");
    suffix_->setObjectName("suffix");
    browse_->setIcon(PictureIcon(ids::kIconBrowse));
    browse_->setToolTip(ControlText(ids::kCtlBrowse));
    browse_->setAccessibleName(ControlText(ids::kCtlBrowse));
    connect(browse_, &QPushButton::clicked, this, &CFileListDlg::Browse);

    auto* grid = new QGridLayout;
    grid->addWidget(FieldLabel(this, ids::kCtlListFileName, name_), 0, 0);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(browse_, 0, 2);
    auto* checks = new QVBoxLayout;
    checks->addWidget(recursive_);
    checks->addWidget(append_);
    checks->addWidget(fullPaths_);
    grid->addLayout(checks, 1, 1, 1, 2);
    grid->addWidget(FieldLabel(this, ids::kCtlPrefix, prefix_), 2, 0);
    grid->addWidget(prefix_, 2, 1, 1, 2);
    grid->addWidget(FieldLabel(this, ids::kCtlSuffix, suffix_), 3, 0);
    grid->addWidget(suffix_, 3, 1, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Tag(buttons->button(QDialogButtonBox::Ok), ids::kCtlOk)->setDefault(true);
    Tag(buttons->button(QDialogButtonBox::Cancel), ids::kCtlCancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CFileListDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CFileListDlg::reject);
    layout->addWidget(buttons);
    // Selecting the whole proposed name means typing replaces it.
    name_->setFocus();
    name_->selectAll();
}

std::string CFileListDlg::FilePath() const {
    // A name that is not UTF-8 keeps its bytes while its text stands unchanged.
    const std::string name = BytesFromField(name_->text(), shownName_);
    // An empty field yields an empty path.
    if (name.empty()) return {};
    if (name.starts_with('/')) return NormalizePath(name);
    // substr(2) drops the "~/", so "~/l.txt" resolves to HomeFolder() followed by "l.txt".
    if (name.starts_with("~/")) return NormalizePath(HomeFolder() + name.substr(2));
    // Any other name is relative to the panel folder: "list.txt" with folder_ "/home/a/" becomes
    // "/home/a/list.txt".
    return NormalizePath(folder_ + name);
}

bool CFileListDlg::Recursive() const { return recursive_->isChecked(); }
bool CFileListDlg::Append() const { return append_->isChecked(); }
bool CFileListDlg::FullPaths() const { return fullPaths_->isChecked(); }
// Unlike the file name, the prefix and suffix are taken as UTF-8 text, not as kept bytes.
std::string CFileListDlg::Prefix() const { return prefix_->text().toUtf8().toStdString(); }
std::string CFileListDlg::Suffix() const { return suffix_->text().toUtf8().toStdString(); }

void CFileListDlg::TakeChosenFile(const std::string& path) {
    std::string parent, name;
    SplitPath(path, parent, name);
    // The name alone is shown only when the split parent equals folder_ exactly, trailing slash
    // included; otherwise the full path is shown. shownName_ is set before the field, so that
    // BytesFromField finds the text unchanged and returns these bytes.
    shownName_ = parent == folder_ ? name : path;
    name_->setText(QString::fromUtf8(shownName_));
}

void CFileListDlg::Browse() {
    QFileDialog dialog(this, TextOf(ids::kStrSelectListFile));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile allows only an existing file to be chosen.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({TextOf(ids::kStrListFilesFilter), TextOf(ids::kStrAllFilesFilter)});
    // decodeName turns folder_'s bytes back into a QString for the starting directory.
    dialog.setDirectory(QFile::decodeName(folder_.c_str()));
    // Cancelling leaves the field and shownName_ untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    TakeChosenFile(BytesOf(dialog.selectedFiles().front()));
}

}  // namespace tp
