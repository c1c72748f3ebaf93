/*
 * Asks where to copy or move. It shows the title line, an editable target filled with folder plus
 * item name, a browse button and the two option boxes. Target returns the edited text as bytes
 * with spaces trimmed from both ends. OnTree replaces the text with the chosen folder followed by
 * the same item name.
 */
#include "fileops/ui/CCopyConfirmDlg.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "fileops/ui/DialogText.h"
#include "options/ui/CColorStatic.h"
#include "platform/Questions.h"
#include "platform/ui/IconRegistry.h"
#include "res/ids.h"

namespace tp {

CCopyConfirmDlg::CCopyConfirmDlg(const std::string& title, FileOpKind kind, const std::string& target,
                                 const std::string& itemName, bool checkFreeSpace, bool removeReadOnly,
                                 QWidget* parent)
    : CLangDialog(ids::kDlgCopyConfirm, parent, kind == FileOpKind::Move ? ids::kStrMoveCaption : 0),
      folder_(target),
      itemName_(itemName) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(OperationTitleLine(this, title));

    auto* targetRow = new QHBoxLayout;
    // Folder and name are joined as they are: "/home/u/" and "a.txt" give "/home/u/a.txt".
    edit_ = new QLineEdit(QString::fromUtf8(folder_ + itemName_), this);
    edit_->setObjectName("target");
    edit_->setMinimumWidth(420);
    tree_ = Tag(new QPushButton(this), ids::kCtlBrowse);
    tree_->setIcon(IconRegistry::Instance().Icon(IconRegistry::Instance().FolderOpenIcon()));
    tree_->setToolTip(ControlText(ids::kCtlBrowse));
    targetRow->addWidget(edit_, 1);
    targetRow->addWidget(tree_);
    layout->addLayout(targetRow);

    checkFreeSpace_ = Tag(new QCheckBox(ControlText(ids::kCtlCheckFreeSpace), this), ids::kCtlCheckFreeSpace);
    checkFreeSpace_->setChecked(checkFreeSpace);
    removeReadOnly_ = Tag(new QCheckBox(ControlText(ids::kCtlRemoveReadOnly), this), ids::kCtlRemoveReadOnly);
    removeReadOnly_->setChecked(removeReadOnly);
    layout->addWidget(checkFreeSpace_);
    layout->addWidget(removeReadOnly_);

    AddOkCancel(*this, layout);
    connect(tree_, &QPushButton::clicked, this, &CCopyConfirmDlg::OnTree);
    // Focus starts in the target, so typing edits it at once.
    edit_->setFocus();
}

std::string CCopyConfirmDlg::Target() const {
    std::string text = BytesFromField(edit_->text(), folder_ + itemName_);
    size_t start = text.find_first_not_of(' ');
    // An empty or all-space field gives an empty target.
    if (start == std::string::npos) return {};
    // For "  /tmp/x ", start is 2 and the last non-space is 7, so 6 characters give "/tmp/x".
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

void CCopyConfirmDlg::OnTree() {
    // A relative target ("./") leaves the start to the browser.
    const QString start = folder_.starts_with('/') ? QString::fromUtf8(folder_) : QString();
    QString chosen = QFileDialog::getExistingDirectory(this, TextOf(ids::kStrSelectFolder), start,
                                                       QFileDialog::ShowDirsOnly);
    // Cancelling the browser returns an empty string and leaves the field unchanged.
    if (chosen.isEmpty()) return;
    // The slash makes the item name a child of the chosen folder: "/mnt" becomes "/mnt/a.txt".
    if (!chosen.endsWith('/')) chosen += '/';
    edit_->setText(chosen + QString::fromUtf8(itemName_));
}

}  // namespace tp
