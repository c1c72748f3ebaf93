/*
 * Paints a flat button that shows either an icon or its text. It fills its background, draws a
 * sunken frame while pressed and a raised one while hovered, and switches to the pressed icon
 * while down. Enter and leave events repaint it so the hover frame follows the mouse.
 */
#include "app/ui/CMyButton.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace tp {
namespace {

constexpr int kIconSize = 16;

}  // namespace

CMyButton::CMyButton(QWidget* parent) : QAbstractButton(parent) {
    setAttribute(Qt::WA_Hover);
    // The button takes focus by both tab and click, so the focus rectangle drawn in paintEvent can
    // appear either way.
    setFocusPolicy(Qt::StrongFocus);
}

void CMyButton::SetIcons(const QIcon& normal, const QIcon& pressed) {
    setIcon(normal);
    pressed_ = pressed;
    update();
}

void CMyButton::SetBackgroundColor(const QColor& color) {
    background_ = color;
    update();
}

QSize CMyButton::sizeHint() const {
    // An icon button is a fixed 24 by 24 square: the 16-pixel icon plus 4 pixels on each side.
    if (!icon().isNull()) return {kIconSize + 8, kIconSize + 8};
    const QSize label = fontMetrics().size(Qt::TextShowMnemonic, text());
    // Text buttons get 6 pixels on each side and are never lower than icon buttons.
    return {label.width() + 12, std::max(label.height() + 8, kIconSize + 8)};
}

void CMyButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    update();
}

void CMyButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    update();
}

void CMyButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), background_.isValid() ? background_ : pal.color(QPalette::Button));

    const bool down = isDown();
    if (down)
        qDrawShadePanel(&p, rect(), pal, true, 1);
    else if (underMouse() && isEnabled())
        qDrawShadePanel(&p, rect(), pal, false, 1);

    QRect content = rect().adjusted(2, 2, -2, -2);
    // While pressed, the content moves one pixel down and right, along with the sunken frame.
    if (down) content.translate(1, 1);
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    if (!icon().isNull()) {
        // The pressed icon is shown only when one was given.
        const QIcon& shown = down && !pressed_.isNull() ? pressed_ : icon();
        // For a 24 by 24 button the content is (2,2) 20 by 20 with centre (11,11), so the icon is
        // placed at (4,4), leaving 4 pixels on each side.
        const QRect target(content.center() - QPoint(kIconSize / 2 - 1, kIconSize / 2 - 1),
                           QSize(kIconSize, kIconSize));
        shown.paint(&p, target, Qt::AlignCenter, mode);
    } else {
        style()->drawItemText(&p, content, Qt::AlignCenter | Qt::TextShowMnemonic, pal, isEnabled(), text(),
                              QPalette::ButtonText);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus rectangle sits one pixel inside the content area.
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

}  // namespace tp
