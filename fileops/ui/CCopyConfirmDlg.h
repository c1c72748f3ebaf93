#pragma once
// The Copy/Move dialog (dialog 313): the operation's title line, the target to edit with a folder
// browser, and the two boxes "&Check free disk space on target drive" and "&Remove READONLY flag".
// Ends with kIdOk or kIdCancel.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "app/ui/CLangDialog.h"
#include "fileops/FileOpRequest.h"

namespace tp {

class CCopyConfirmDlg : public CLangDialog {
    Q_OBJECT
public:
    // `target` is the folder given (ending with "/"); a single item's `itemName` follows it in the field.
    CCopyConfirmDlg(const std::string& title, FileOpKind kind, const std::string& target,
                    const std::string& itemName, bool checkFreeSpace, bool removeReadOnly, QWidget* parent);

    // The target as edited, trimmed of blanks at both ends (bytes of the given target kept).
    std::string Target() const;
    bool CheckFreeSpace() const { return checkFreeSpace_->isChecked(); }
    bool RemoveReadOnly() const { return removeReadOnly_->isChecked(); }

    QLineEdit* TargetEdit() const { return edit_; }
    QPushButton* TreeButton() const { return tree_; }

private:
    void OnTree();

    std::string folder_;
    std::string itemName_;
    QLineEdit* edit_;
    QPushButton* tree_;
    QCheckBox* checkFreeSpace_;
    QCheckBox* removeReadOnly_;
};

}  // namespace tp
