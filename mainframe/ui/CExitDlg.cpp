/*
 * Builds the quit confirmation: a standard question icon beside the question text, above a centred
 * row of three buttons. Each button ends the dialog with its own control id as the result, so the
 * caller compares the value from exec() against those ids.
 */
#include "mainframe/ui/CExitDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "res/ids.h"

namespace tp {

CExitDlg::CExitDlg(QWidget* parent) : CLangDialog(ids::kDlgExit, parent) {
    auto* icon = new QLabel(this);
    // The icon is sized by the style's message-box metric, so it matches the style's own message
    // boxes.
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(size, size));
    auto* question = Tag(new QLabel(this), ids::kStrConfirmQuit);
    // Plain text, so a translated question is never read as rich text.
    question->setTextFormat(Qt::PlainText);

    auto* text = new QHBoxLayout;
    text->addWidget(icon, 0, Qt::AlignTop);
    text->addWidget(question, 1, Qt::AlignVCenter);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (unsigned id : {ids::kCtlYes, ids::kCtlNo, ids::kCtlMinimize}) {
        auto* button = Tag(new QPushButton(this), id);
        // Auto-default is off on every button, so moving the focus between them never changes
        // which one Enter presses; Yes alone is the default.
        button->setAutoDefault(false);
        if (id == ids::kCtlYes) button->setDefault(true);
        // The id becomes the exec() result; ConfirmExit compares it with kCtlYes and kCtlMinimize.
        connect(button, &QPushButton::clicked, this, [this, id] { done(static_cast<int>(id)); });
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(text);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace tp
