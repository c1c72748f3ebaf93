/*
 * Builds the error box: a critical icon beside the wrapped, selectable error text, and a row of
 * buttons that each end the dialog with their onerror answer. Retry appears only when canRetry is
 * set. Skip is the default and has the focus. reject maps Esc and closing to Cancel.
 */
#include "fileops/ui/CErrorDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "fileops/OperationHost.h"
#include "fileops/ui/DialogText.h"
#include "res/ids.h"

namespace tp {

CErrorDlg::CErrorDlg(const std::string& text, bool canRetry, QWidget* parent)
    : CLangDialog(ids::kStrError, parent, ids::kStrError) {
    setObjectName("operationError");
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    row->addWidget(icon);
    auto* label = new QLabel(DisplayText(text), this);
    label->setObjectName("error");
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    label->setMinimumWidth(420);
    row->addWidget(label, 1);
    layout->addLayout(row);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Each button is tagged with its id for translation. The answer is captured by value because
    // the click lambda outlives this constructor.
    auto add = [&](unsigned id, int answer) {
        auto* b = Tag(new QPushButton(ControlText(id), this), id);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, answer] { done(answer); });
        return b;
    };
    if (canRetry) add(ids::kStrRetry, onerror::kRetry);
    // Enter skips: retrying what failed for a reason that stays would only ask again.
    QPushButton* skip = add(ids::kStrSkip, onerror::kSkip);
    skip->setDefault(true);
    skip->setFocus();  // a focused button would take Enter
    add(ids::kStrSkipAll, onerror::kSkipAll);
    add(ids::kCtlCancel, onerror::kCancel);
    layout->addLayout(buttons);
}

// Esc and the close box end the dialog as Cancel, never as a plain rejection code.
void CErrorDlg::reject() { done(onerror::kCancel); }

}  // namespace tp
