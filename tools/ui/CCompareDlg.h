#pragma once
// The Compare dialog: which properties of two items of one name to compare ("Name with ..."), which rows
// to select (the differences or the matches) and whether names pair with case. Every box starts empty,
// "Difference" chosen: nothing is remembered between uses.

#include "app/ui/CLangDialog.h"
#include "tools/ComparePanels.h"

class QButtonGroup;
class QCheckBox;

namespace tp {

class CCompareDlg : public CLangDialog {
    Q_OBJECT
public:
    explicit CCompareDlg(QWidget* parent);

    // What the boxes and the radio group say now.
    CompareChoice Choice() const;

private:
    QCheckBox* size_;
    QCheckBox* modifiedTime_;
    QCheckBox* content_;
    QCheckBox* accessTime_;
    QCheckBox* creationTime_;
    QCheckBox* attributes_;
    QCheckBox* caseSensitive_;
    QButtonGroup* select_;
};

}  // namespace tp
