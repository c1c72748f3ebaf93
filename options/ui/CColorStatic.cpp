/*
 * Draws a label's text in the colours and font of one entry, or of the palette when it has none,
 * with an optional one-pixel border, a shadow drawn one pixel down and right, and an optional
 * ellipsis. The sizes come from one text measure that includes the border inset and the shadow's
 * extra pixel. Each setter stores its value and asks for a repaint, and also for a new layout when
 * the size changes. Wheel turns can be sent on to another widget as if they had happened over it.
 */
#include "options/ui/CColorStatic.h"

#include <QApplication>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "options/ui/AppearanceQt.h"

namespace tp {

CColorStatic::CColorStatic(QWidget* parent, Qt::WindowFlags flags) : QLabel(parent, flags) {
    // Names and paths are shown here; they must never be taken as markup.
    setTextFormat(Qt::PlainText);
}

void CColorStatic::SetAppearance(const Appearance* entry) {
    entry_ = entry;
    // The font follows the entry at once so that the size hints measured from font() match what is
    // painted.
    setFont(entry ? AppearanceFont(*entry) : QFont());
    updateGeometry();
    update();
}

void CColorStatic::SetTransparent(bool transparent) {
    transparent_ = transparent;
    setAttribute(Qt::WA_TranslucentBackground, transparent);
    update();
}

void CColorStatic::SetElideMode(Qt::TextElideMode mode) {
    elide_ = mode;
    update();
}

void CColorStatic::SetBorder(bool border) {
    border_ = border;
    updateGeometry();
    update();
}

// Example: with a border the inset is 2, so text 50 pixels wide and 14 high gives 50 + 1 + 4 = 55
// by 14 + 1 + 4 = 19.
QSize CColorStatic::TextSize() const {
    QFontMetrics fm(font());
    // One pixel more each way leaves room for the shadow.
    return QSize(fm.horizontalAdvance(text()) + 1 + 2 * Inset(), fm.height() + 1 + 2 * Inset());
}

QSize CColorStatic::sizeHint() const { return TextSize(); }

// When an elide mode is set the label may shrink down to the width of "...", because painting then
// shortens the text to fit.
QSize CColorStatic::minimumSizeHint() const {
    QSize s = TextSize();
    return elide_ == Qt::ElideNone
               ? s
               : QSize(QFontMetrics(font()).horizontalAdvance(QStringLiteral("...")), s.height());
}

void CColorStatic::SizeToText(int maxWidth) {
    QSize s = TextSize();
    if (maxWidth > 0) s.setWidth(std::min(s.width(), maxWidth));
    resize(s);
}

void CColorStatic::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    if (!transparent_) {
        QColor back =
            entry_ ? ColorOr(entry_->background, pal.color(QPalette::Button)) : pal.color(QPalette::Button);
        p.fillRect(rect(), back);
    }
    if (border_) {
        p.setPen(pal.color(QPalette::WindowText));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // The drawing area leaves out the inset on all sides, plus the pixel the shadow needs at the
    // right and bottom.
    QRect area = rect().adjusted(Inset(), Inset(), -Inset() - 1, -Inset() - 1);
    QColor textColor = entry_ ? ToQColor(entry_->text) : pal.color(QPalette::WindowText);
    QColor shadow = entry_ ? ToQColor(entry_->shadow) : QColor();
    // A disabled label ignores the entry's colours and uses the palette's light colour as a shadow
    // under the disabled text colour.
    if (!isEnabled()) {
        shadow = pal.color(QPalette::Light);
        textColor = pal.color(QPalette::Disabled, QPalette::Text);
    }
    if (!textColor.isValid()) textColor = pal.color(QPalette::WindowText);
    QString t = text();
    int flags = int(alignment());
    if (wordWrap()) {
        flags |= Qt::TextWordWrap;
    } else {
        flags |= Qt::TextSingleLine;
        // Eliding is done only on single-line text, and only to the area's width, so a wrapped
        // label is never cut short.
        if (elide_ != Qt::ElideNone) t = p.fontMetrics().elidedText(t, elide_, area.width());
    }
    p.setFont(font());
    if (shadow.isValid()) {
        p.setPen(shadow);
        p.drawText(area.translated(1, 1), flags, t);
    }
    p.setPen(textColor);
    p.drawText(area, flags, t);
}

void CColorStatic::wheelEvent(QWheelEvent* event) {
    if (!wheelTarget_) {
        QLabel::wheelEvent(event);
        return;
    }
    // The position is mapped into the target's own coordinates, so the target handles the turn as
    // if the pointer were over it.
    QPointF pos = wheelTarget_->mapFromGlobal(event->globalPosition());
    QWheelEvent forwarded(pos, event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                          event->buttons(), event->modifiers(), event->phase(), event->inverted(),
                          event->source());
    QApplication::sendEvent(wheelTarget_, &forwarded);
    event->accept();
}

}  // namespace tp
