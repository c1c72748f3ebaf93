#pragma once
// The exit question: "Are you sure you want to quit?" with Yes, No and Minimize. The dialog ends with
// the number of the button chosen (6, 7 or 1011); closing it otherwise means No.

#include "app/ui/CLangDialog.h"

namespace tp {

class CExitDlg : public CLangDialog {
    Q_OBJECT
public:
    explicit CExitDlg(QWidget* parent);
};

}  // namespace tp
