#pragma once
// The overwrite question (dialog 317): the existing target and the source with their sizes, times and
// icons. Beyond its base's results: Older 6 (7 with "Apply &for all"), and after Rename and a name,
// 33009 ("&Rename target") or 33010 ("&Use different name") with the name in NewName().

#include <string>

#include "fileops/ui/CConfirmDlg.h"

class QMenu;

namespace tp {

class COverwriteDlg : public CConfirmDlg {
    Q_OBJECT
public:
    COverwriteDlg(const OverwriteQuestion& question, QWidget* parent);

    const std::string& NewName() const { return newName_; }
    QPushButton* OlderButton() const { return older_; }
    QPushButton* RenameButton() const { return rename_; }

private:
    void OnRename();

    OverwriteQuestion question_;
    QPushButton* older_;
    QPushButton* rename_;
    std::string newName_;
};

}  // namespace tp
