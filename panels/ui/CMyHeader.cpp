/*
 * Draws a horizontal header whose sections look like raised buttons, with a small triangle after
 * the text of any section carrying a sort mark. While the left button is held on a section, that
 * section's contents shift by one pixel. Sort marks live in a vector indexed by section that grows
 * on demand; sections past its end count as unmarked. Presses set the pressed section and releases
 * clear it, both passing on to the base header. Every release emits Released, and a right click
 * emits MenuRequested with its global position.
 */
#include "panels/ui/CMyHeader.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>

namespace tp {
namespace {

// Padding on both sides of each section, between its edges and the text or triangle.
constexpr int kInset = 3;
constexpr int kTriangleWidth = 8;
constexpr int kTriangleHeight = 7;
constexpr int kTriangleGap = 6;

// A raised-looking triangle in the button highlight and shadow colours.
void DrawTriangle(QPainter* p, int x, int centreY, bool up, const QPalette& pal) {
    // For example, centreY 10 and x 0 give top 7, bottom 13, right 7 and apex 4 (integer halves).
    const int top = centreY - kTriangleHeight / 2, bottom = top + kTriangleHeight - 1;
    const int right = x + kTriangleWidth - 1, apexX = x + kTriangleWidth / 2;
    const QColor dark = pal.color(QPalette::Dark);
    QColor light = pal.color(QPalette::Light);
    // On light desktops the highlight edges vanish into the face; the triangle must still show.
    if (std::abs(qGray(light.rgb()) - qGray(pal.color(QPalette::Button).rgb())) < 32) light = dark;
    // Pointing up, the left edge is dark and the right edge and base are light; pointing down, the
    // top and left edges are dark and the right edge is light.
    if (up) {
        p->setPen(dark);
        p->drawLine(apexX, top, x, bottom);
        p->setPen(light);
        p->drawLine(apexX, top, right, bottom);
        p->drawLine(x, bottom, right, bottom);
    } else {
        p->setPen(dark);
        p->drawLine(x, top, right, top);
        p->drawLine(x, top, apexX, bottom);
        p->setPen(light);
        p->drawLine(right, top, apexX, bottom);
    }
}

}  // namespace

CMyHeader::CMyHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setHighlightSections(false);
    setSortIndicatorShown(false);
    setStretchLastSection(false);
    setSectionsMovable(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void CMyHeader::SetSortMark(int section, int mark) {
    if (section < 0) return;
    // Marking section 3 in an empty vector gives four entries, the first three kMarkNone.
    if (size_t(section) >= marks_.size()) marks_.resize(size_t(section) + 1, kMarkNone);
    marks_[size_t(section)] = mark;
    viewport()->update();
}

int CMyHeader::SortMark(int section) const {
    return section >= 0 && size_t(section) < marks_.size() ? marks_[size_t(section)] : kMarkNone;
}

void CMyHeader::ClearSortMarks() {
    marks_.clear();
    viewport()->update();
}

void CMyHeader::paintSection(QPainter* p, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid()) return;
    const QPalette& pal = palette();
    p->save();
    p->fillRect(rect, pal.color(QPalette::Button));
    p->setPen(pal.color(QPalette::Light));
    p->drawLine(rect.topLeft(), rect.topRight());
    p->drawLine(rect.topLeft(), rect.bottomLeft());
    p->setPen(pal.color(QPalette::Dark));
    p->drawLine(rect.topRight(), rect.bottomRight());
    p->drawLine(rect.bottomLeft(), rect.bottomRight());

    QRect inner = rect.adjusted(kInset, 0, -kInset, 0);
    // A pressed section's text and triangle move right and down by one pixel, like a pushed
    // button.
    if (logicalIndex == pressed_) inner.translate(1, 1);
    const QString text =
        model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
    Qt::Alignment align = Qt::AlignLeft;
    if (model()) {
        QVariant a = model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole);
        // Only the horizontal part of the model's alignment is kept; vertical centring is added
        // when the text is drawn.
        if (a.isValid()) align = a.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
    }
    const int mark = SortMark(logicalIndex);
    QRect textArea = inner;
    // The text gives up 14 pixels for the triangle and its gap.
    if (mark != kMarkNone) textArea.setRight(inner.right() - kTriangleWidth - kTriangleGap);
    const QFontMetrics fm(font());
    const QString shown = fm.elidedText(text, Qt::ElideRight, std::max(0, textArea.width()));
    p->setPen(pal.color(QPalette::ButtonText));
    p->drawText(textArea, int(align | Qt::AlignVCenter | Qt::TextSingleLine), shown);
    if (mark != kMarkNone) {
        // The width of the text actually drawn after eliding, never more than its area.
        const int w = std::min(fm.horizontalAdvance(shown), std::max(0, textArea.width()));
        int textRight = textArea.left() + w;
        if (align & Qt::AlignRight)
            textRight = textArea.right() + 1;
        else if (align & Qt::AlignHCenter)
            textRight = textArea.left() + (textArea.width() + w) / 2;
        // The triangle follows the text, or sits at the right edge when the text leaves no room.
        int x = std::min(textRight + kTriangleGap, inner.right() - kTriangleWidth + 1);
        // In a section narrower than the triangle, the triangle starts at the inner left edge
        // rather than before it.
        x = std::max(x, inner.left());
        DrawTriangle(p, x, inner.center().y(), mark == kMarkDescending, pal);
    }
    p->restore();
}

void CMyHeader::contextMenuEvent(QContextMenuEvent* event) {
    emit MenuRequested(event->globalPos());
    event->accept();
}

void CMyHeader::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        int section = logicalIndexAt(event->position().toPoint());
        // Presses on a section's resize handle are not clicks.
        const int pos = int(event->position().x());
        const int edge = section >= 0 ? sectionViewportPosition(section) + sectionSize(section) : 0;
        // A section ending at 120 pressed at 118 is within 3 pixels of its edge, so pressed_
        // becomes -1 and the section draws unpressed.
        pressed_ = section >= 0 && std::abs(edge - pos) > 3 ? section : -1;
        viewport()->update();
    }
    // The base header still gets every press, so sorting clicks and resizing work as usual.
    QHeaderView::mousePressEvent(event);
}

void CMyHeader::mouseReleaseEvent(QMouseEvent* event) {
    QHeaderView::mouseReleaseEvent(event);
    if (pressed_ >= 0) {
        pressed_ = -1;
        viewport()->update();
    }
    // Emitted after the base header has handled the release, for any button and whether or not a
    // section was pressed.
    emit Released();
}

}  // namespace tp
