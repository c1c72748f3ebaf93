/*
 * Paints the swatch button by hand: the style's push-button panel, then either a filled face or a
 * crossed circle, then the drop-down triangle and, when focused, the style's focus frame. SetColor
 * never re-enables the button, so a disabled button keeps showing the crossed circle even after a
 * real colour is set, until setEnabled(true) is called.
 */
#include "options/ui/CColorButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "options/Appearance.h"
#include "options/ui/AppearanceQt.h"

namespace tp {
namespace {

constexpr int kTriangleWidth = 7;
// Inset of all content from the button edge, also used as the gap between the face and the
// triangle.
constexpr int kMargin = 4;

}  // namespace

CColorButton::CColorButton(QWidget* parent) : QAbstractButton(parent), color_(kNoColor) {
    setFocusPolicy(Qt::StrongFocus);
    setEnabled(false);
}

void CColorButton::SetColor(uint32_t color) {
    color_ = color;
    if (color == kNoColor) setEnabled(false);
    update();
}

// Width is fixed at 64; height is one text line plus the margin on both sides plus 4, e.g. a
// 16-pixel font gives 16 + 8 + 4 = 28.
QSize CColorButton::sizeHint() const { return {64, fontMetrics().height() + 2 * kMargin + 4}; }

void CColorButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton frame;
    frame.initFrom(this);
    frame.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    p.drawPrimitive(QStyle::PE_PanelButtonCommand, frame);

    // While pressed, all content moves one pixel right and down to match the sunken frame.
    const int shift = isDown() ? 1 : 0;
    const QRect inner = rect().adjusted(kMargin + shift, kMargin + shift, -kMargin + shift, -kMargin + shift);
    const QRect face = inner.adjusted(0, 0, -(kTriangleWidth + kMargin), 0);
    const QColor text =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    p.setRenderHint(QPainter::Antialiasing);
    if (color_ == kNoColor || !isEnabled()) {
        // No colour to choose here.
        const int d = std::min(face.width(), face.height()) - 2;
        const QRect circle(face.center().x() - d / 2, face.center().y() - d / 2, d, d);
        p.setPen(QPen(text, 1.5));
        p.drawEllipse(circle);
        p.drawLine(circle.topRight() + QPoint(-d / 7, d / 7), circle.bottomLeft() + QPoint(d / 7, -d / 7));
    } else {
        p.fillRect(face, ToQColor(color_));
        p.setPen(text);
        p.drawRect(face.adjusted(0, 0, -1, -1));
    }
    QPainterPath triangle;
    // The triangle's top edge ends at the content's right edge, 2 pixels above the centre, and its
    // tip lies 4 pixels lower, pointing down.
    const int tx = inner.right() - kTriangleWidth;
    const int ty = inner.center().y() - 2;
    triangle.moveTo(tx, ty);
    triangle.lineTo(tx + kTriangleWidth, ty);
    triangle.lineTo(tx + kTriangleWidth / 2.0, ty + 4);
    triangle.closeSubpath();
    p.fillPath(triangle, text);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace tp
