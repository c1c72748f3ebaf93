#pragma once
// The question of a running operation with the box "Apply &for all" (dialog 309): the item's path as a
// bold line, the question, Yes, No and Abort. Results: Yes 5 (4 with the box), No 1 (3 with the box),
// Abort, Esc and closing 2 (confirm:: numbers).

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/CLangDialog.h"
#include "fileops/OperationHost.h"

class QLabel;

namespace tp {

class CColorStatic;

class CConfirmDlg : public CLangDialog {
    Q_OBJECT
public:
    CConfirmDlg(const ConfirmQuestion& question, QWidget* parent);

    QCheckBox* ApplyForAll() const { return applyForAll_; }
    QPushButton* YesButton() const { return yes_; }
    QPushButton* NoButton() const { return no_; }
    QPushButton* AbortButton() const { return abort_; }

    void reject() override;

protected:
    // For the overwrite question: its own template number; the caller fills Body() and adds buttons.
    CConfirmDlg(unsigned dialogId, const ConfirmQuestion& question, QWidget* parent);
    // Where a variant adds its rows, between the question and the buttons.
    QVBoxLayout* Body() const { return body_; }
    // Adds a button before Abort.
    void AddButton(QPushButton* button) { buttons_->insertWidget(buttons_->indexOf(abort_), button); }
    bool ApplyToAll() const { return applyForAll_->isChecked(); }

private:
    CColorStatic* path_;
    QLabel* question_;
    QVBoxLayout* body_;
    QHBoxLayout* buttons_;
    QCheckBox* applyForAll_;
    QPushButton* yes_;
    QPushButton* no_;
    QPushButton* abort_;
};

}  // namespace tp
