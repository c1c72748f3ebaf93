#pragma once
// The permissions dialog of the Attributes command (dialog 314): nine boxes, read, write and execute for
// the owner, the group and the others; "R&ecursive"; and the modification and access times. For several
// items or a folder the boxes start undetermined (a box left so changes nothing) and Recursive is
// offered; for one file they show its bits. Ends with kIdOk or kIdCancel.

#include <QCheckBox>
#include <QDateTimeEdit>
#include <array>
#include <cstdint>

#include "app/ui/CLangDialog.h"
#include "items/CFinder.h"

namespace tp {

class CAttribDlg : public CLangDialog {
    Q_OBJECT
public:
    // `item`: the focused item, whose bits and times are shown; `several`: more than that one file.
    CAttribDlg(const FileInfo& item, bool several, QWidget* parent);

    // The bits whose box is checked, and those whose box is unchecked.
    uint32_t SetMode() const;
    uint32_t ClearMode() const;
    bool Recursive() const { return recursive_->isChecked(); }
    // The times whose box is checked; the others invalid (left as they are).
    ItemTimes Times() const;

    // The box of one permission bit (0400 owner read ... 01 others execute).
    QCheckBox* ModeBox(uint32_t bit) const;
    QCheckBox* RecursiveBox() const { return recursive_; }
    QCheckBox* ModifiedBox() const { return setModified_; }
    QCheckBox* AccessedBox() const { return setAccessed_; }
    QDateTimeEdit* ModifiedEdit() const { return modified_; }
    QDateTimeEdit* AccessedEdit() const { return accessed_; }

private:
    std::array<QCheckBox*, 9> boxes_{};  // bit 0400 first
    QCheckBox* recursive_;
    QCheckBox* setModified_;
    QCheckBox* setAccessed_;
    QDateTimeEdit* modified_;
    QDateTimeEdit* accessed_;
};

}  // namespace tp
