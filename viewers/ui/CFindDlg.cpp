/*
 * Builds the modeless find dialog on a grid and keeps its state in the widgets themselves. Request
 * reads the combo text and the two boxes into a FindRequest, and SetRequest writes one back and
 * selects the text. Find Next saves the history before signalling, so the text being searched is
 * already recorded.
 */
#include "viewers/ui/CFindDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/ui/ComboHistoryBox.h"
#include "res/ids.h"

namespace tp {
namespace {
// The history name the combo is loaded from and saved under.
constexpr const char* kHistory = "TextFilters";
}  // namespace

CFindDlg::CFindDlg(const FindRequest& start, QWidget* parent)
    : CLangDialog(ids::kDlgFind, parent),
      text_(new QComboBox(this)),
      matchCase_(Tag(new QCheckBox(QStringLiteral("&Case sensitive"), this), ids::kCtlMatchCase)),
      wholeWord_(Tag(new QCheckBox(QStringLiteral("&Whole word only"), this), ids::kCtlWholeWord)),
      findNext_(Tag(new QPushButton(QStringLiteral("Find Next"), this), ids::kCtlFindNext)) {
    // Closing the dialog also deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    text_->setObjectName(QStringLiteral("ctl%1").arg(ids::kCtlFindText));
    text_->setEditable(true);
    // Enter does not add typed text to the list; the history changes only through SaveCombo on
    // Find Next.
    text_->setInsertPolicy(QComboBox::NoInsert);
    text_->setMinimumWidth(260);
    LoadCombo(text_, kHistory, {}, false);
    auto* label = Tag(new QLabel(QStringLiteral("&Find text:"), this), ids::kCtlFindText);
    label->setBuddy(text_);
    auto* cancel = Tag(new QPushButton(QStringLiteral("Cancel"), this), ids::kCtlCancel);
    // As the default button, Find Next runs when Enter is pressed in the text box.
    findNext_->setDefault(true);
    connect(findNext_, &QPushButton::clicked, this, [this] {
        SaveCombo(text_, kHistory);
        emit FindNextClicked();
    });
    connect(cancel, &QPushButton::clicked, this, &CFindDlg::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(text_, 0, 1);
    grid->addWidget(findNext_, 0, 2);
    grid->addWidget(matchCase_, 1, 0, 1, 2);
    grid->addWidget(cancel, 1, 2);
    grid->addWidget(wholeWord_, 2, 0, 1, 2);
    // Fills in the starting request and selects its text, so typing replaces it.
    SetRequest(start);
    text_->setFocus();
}

FindRequest CFindDlg::Request() const {
    return {text_->currentText().toStdString(), matchCase_->isChecked(), wholeWord_->isChecked()};
}

void CFindDlg::SetRequest(const FindRequest& request) {
    text_->setEditText(QString::fromStdString(request.text));
    matchCase_->setChecked(request.matchCase);
    wholeWord_->setChecked(request.wholeWord);
    if (QLineEdit* edit = text_->lineEdit()) edit->selectAll();
}

void CFindDlg::reject() {
    // Modeless: Cancel and Esc end it.
    CLangDialog::reject();
    // The base reject sets the result; close then ends the window, which deletes it because of
    // WA_DeleteOnClose.
    close();
}

}  // namespace tp
