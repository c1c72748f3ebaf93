#pragma once
// The list check (dialog 222): after a list file was read, the lines it could not use, by category. Three
// boxes choose the categories shown ("Containing bad characters", "Duplicates" as "line > count", "Not
// existing"); "All" checks them all. Lines show as plain text, with marks for control characters.

#include "app/ui/CLangDialog.h"
#include "items/CListFileFinder.h"

class QCheckBox;

namespace tp {

class CListCtrlEx;

class CListFileLogDlg : public CLangDialog {
    Q_OBJECT
public:
    // `problems` must outlive the dialog.
    CListFileLogDlg(const ListFileProblems& problems, QWidget* parent);

    CListCtrlEx* List() const { return list_; }
    QCheckBox* BadCharsBox() const { return badChars_; }
    QCheckBox* DuplicatesBox() const { return duplicates_; }
    QCheckBox* NotExistingBox() const { return notExisting_; }

    // Checks the three boxes and fills the list.
    void ShowAll();

private:
    // A box was checked (its lines go at the end) or unchecked (the list is filled again).
    void BoxToggled(QCheckBox* box, bool checked);
    void Fill();
    void AddCategory(const QCheckBox* box);

    const ListFileProblems& problems_;
    QCheckBox* badChars_;
    QCheckBox* duplicates_;
    QCheckBox* notExisting_;
    CListCtrlEx* list_;
    bool filling_ = false;
};

}  // namespace tp
