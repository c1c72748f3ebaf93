#pragma once
// The plain yes/no question (dialog 330) with an icon: 0 question, 1 into the trash, 2 delete for good.
// Results kIdYes (6) and kIdNo (7); Esc and closing answer No.

#include <QPushButton>
#include <string>

#include "app/ui/CLangDialog.h"

namespace tp {

class CYesNoDlg : public CLangDialog {
    Q_OBJECT
public:
    CYesNoDlg(const std::string& text, int iconKind, QWidget* parent);

    QPushButton* YesButton() const { return yes_; }
    QPushButton* NoButton() const { return no_; }

    void reject() override;

private:
    QPushButton* yes_;
    QPushButton* no_;
};

// Runs the question modally; kIdYes or kIdNo.
int AskYesNo(const std::string& text, int iconKind, QWidget* parent);

}  // namespace tp
