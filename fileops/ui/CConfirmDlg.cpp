/*
 * Lays out a question as a bold path line elided in the middle, the wrapped question text, a body
 * layout that variants fill, and a button row. The row holds the Apply-for-all box, Yes, No and
 * Abort. Yes and No end the dialog with their confirm:: code, switched to the to-all code when the
 * box is checked. Abort, Esc and closing all go through reject and end it with kAbort.
 */
#include "fileops/ui/CConfirmDlg.h"

#include <QLabel>

#include "fileops/ui/DialogText.h"
#include "options/ui/CColorStatic.h"
#include "platform/ui/VisibleText.h"
#include "res/ids.h"

namespace tp {

CConfirmDlg::CConfirmDlg(const ConfirmQuestion& question, QWidget* parent)
    : CConfirmDlg(ids::kDlgConfirm, question, parent) {}

CConfirmDlg::CConfirmDlg(unsigned dialogId, const ConfirmQuestion& question, QWidget* parent)
    : CLangDialog(dialogId, parent) {
    auto* layout = new QVBoxLayout(this);
    path_ = new CColorStatic(this);
    path_->setObjectName("highlightedPath");
    QFont bold = path_->font();
    bold.setWeight(QFont::Bold);
    path_->setFont(bold);
    path_->setAlignment(Qt::AlignCenter);
    path_->SetElideMode(Qt::ElideMiddle);
    path_->SetTransparent(true);
    path_->setText(VisibleText(question.path));
    // The tooltip keeps the whole path, which the line may elide.
    path_->setToolTip(path_->text());
    path_->setMinimumWidth(360);
    // The Ignored policy lets a long path shrink to the dialog's width and be elided instead of
    // widening the dialog; 360 is its floor.
    path_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    layout->addWidget(path_);

    question_ = new QLabel(DisplayText(question.text), this);
    question_->setObjectName("question");
    // Plain text, so markup characters in the question show as they are.
    question_->setTextFormat(Qt::PlainText);
    question_->setAlignment(Qt::AlignCenter);
    question_->setWordWrap(true);
    layout->addWidget(question_);

    body_ = new QVBoxLayout;
    layout->addLayout(body_);

    buttons_ = new QHBoxLayout;
    applyForAll_ = Tag(new QCheckBox(ControlText(ids::kCtlApplyForAll), this), ids::kCtlApplyForAll);
    // When disabled, the box stays unchecked, so Yes and No give only the single answers.
    applyForAll_->setEnabled(question.applyForAllEnabled);
    buttons_->addWidget(applyForAll_);
    buttons_->addStretch();
    yes_ = Tag(new QPushButton(ControlText(ids::kCtlYes), this), ids::kCtlYes);
    no_ = Tag(new QPushButton(ControlText(ids::kCtlNo), this), ids::kCtlNo);
    abort_ = Tag(new QPushButton(ControlText(ids::kCtlAbort), this), ids::kCtlAbort);
    yes_->setDefault(true);
    for (QPushButton* b : {yes_, no_, abort_}) buttons_->addWidget(b);
    layout->addLayout(buttons_);

    connect(yes_, &QPushButton::clicked, this,
            [this] { done(ApplyToAll() ? confirm::kYesToAll : confirm::kYes); });
    connect(no_, &QPushButton::clicked, this,
            [this] { done(ApplyToAll() ? confirm::kNoToAll : confirm::kNo); });
    connect(abort_, &QPushButton::clicked, this, &CConfirmDlg::reject);
}

// Esc and closing the window end with kAbort instead of QDialog's usual rejected code.
void CConfirmDlg::reject() { done(confirm::kAbort); }

}  // namespace tp
