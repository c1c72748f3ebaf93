/*
 * A yes/no question box. An icon chosen by iconKind sits beside the wrapped question text, which
 * is sized to fit up to half the screen, and Yes (the default) and No are centered below. Esc and
 * closing answer No. AskYesNo runs the box modally and returns its result.
 */
#include "fileops/ui/CYesNoDlg.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "fileops/ui/DialogText.h"
#include "platform/Questions.h"
#include "res/ids.h"

namespace tp {
namespace {

// Kind 1 tries the themed full trash, then the empty trash, then the style's trash icon. Kind 2
// tries the themed delete icon, then the warning icon. Any other kind shows the question icon.
QIcon KindIcon(int iconKind, const QStyle* style) {
    switch (iconKind) {
        case 1:
            return QIcon::fromTheme(
                "user-trash-full", QIcon::fromTheme("user-trash", style->standardIcon(QStyle::SP_TrashIcon)));
        case 2: return QIcon::fromTheme("edit-delete", style->standardIcon(QStyle::SP_MessageBoxWarning));
        default: return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    }
}

}  // namespace

CYesNoDlg::CYesNoDlg(const std::string& text, int iconKind, QWidget* parent)
    : CLangDialog(ids::kDlgYesNo, parent) {
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(this);
    // Named, not tagged, so no table text replaces the icon.
    icon->setObjectName(QString("ctl%1").arg(ids::kCtlQuestionIcon));
    icon->setPixmap(KindIcon(iconKind, style()).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    row->addWidget(icon);
    auto* label = new QLabel(DisplayText(text), this);
    label->setObjectName("question");
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    // As wide as the text needs, up to half the screen; longer texts wrap.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int maxWidth = screen ? screen->availableGeometry().width() / 2 : 600;
    // Measuring in a very tall box gives the width the wrapped text needs. For example, text
    // needing 300 px on a 1920-pixel-wide screen gets a minimum of 302 and a maximum of 960.
    const QRect needed =
        label->fontMetrics().boundingRect(QRect(0, 0, maxWidth, 100000), Qt::TextWordWrap, label->text());
    label->setMinimumWidth(std::min(needed.width() + 2, maxWidth));
    label->setMaximumWidth(maxWidth);
    row->addWidget(label, 1);
    layout->addLayout(row);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    yes_ = Tag(new QPushButton(ControlText(ids::kCtlYes), this), ids::kCtlYes);
    no_ = Tag(new QPushButton(ControlText(ids::kCtlNo), this), ids::kCtlNo);
    yes_->setDefault(true);
    buttons->addWidget(yes_);
    buttons->addWidget(no_);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(yes_, &QPushButton::clicked, this, [this] { done(kIdYes); });
    connect(no_, &QPushButton::clicked, this, [this] { done(kIdNo); });
}

// Esc and the close box count as No.
void CYesNoDlg::reject() { done(kIdNo); }

int AskYesNo(const std::string& text, int iconKind, QWidget* parent) {
    // Runs modally on the stack, so the dialog is destroyed as soon as the answer is returned.
    CYesNoDlg dialog(text, iconKind, parent);
    return dialog.exec();
}

}  // namespace tp
