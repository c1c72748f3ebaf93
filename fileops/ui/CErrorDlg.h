#pragma once
// The error box of a running operation: what failed, naming the item, with Retry (where trying again
// can help), Skip, Skip all and Cancel; Esc and closing cancel. Ends with an onerror:: answer.

#include <QPushButton>
#include <string>

#include "app/ui/CLangDialog.h"

namespace tp {

class CErrorDlg : public CLangDialog {
    Q_OBJECT
public:
    CErrorDlg(const std::string& text, bool canRetry, QWidget* parent);

    void reject() override;
};

}  // namespace tp
