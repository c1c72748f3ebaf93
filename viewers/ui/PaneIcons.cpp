/*
 * Draws the pane's button icons in code as 16 by 16 line art instead of loading images. PaneIcon
 * accepts only the five ids that Draw knows. For the active and disabled palette groups, it paints
 * onto a transparent pixmap with an antialiased 1.3-wide pen in that group's window-text colour
 * and lets Draw pick the shape. ArrowHead supplies the arrow tips several shapes share.
 */
#include "viewers/ui/PaneIcons.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

#include "res/ids.h"

namespace tp {
namespace {

// An arrow head at `tip`, pointing along (dx, dy).
void ArrowHead(QPainter& p, QPointF tip, qreal dx, qreal dy) {
    // The two strokes run 3 units back against the direction and 2.5 to either side, making a V.
    // For example, a tip at (5, 12.5) pointing (-1, 0) gets back (3, 0) and side (0, -2.5), so the
    // strokes end at (8, 10) and (8, 15).
    const QPointF back(-dx * 3, -dy * 3), side(-dy * 2.5, dx * 2.5);
    p.drawLine(tip, tip + back + side);
    p.drawLine(tip, tip + back - side);
}

void Draw(QPainter& p, unsigned id) {
    switch (id) {
        case ids::kPaneWrap: {  // lines of text, the last one turning back
            p.drawLine(QPointF(2, 3.5), QPointF(14, 3.5));
            p.drawLine(QPointF(2, 7.5), QPointF(12, 7.5));
            QPainterPath hook;
            hook.moveTo(12, 7.5);
            hook.cubicTo(15.5, 7.5, 15.5, 12.5, 12, 12.5);
            hook.lineTo(6, 12.5);
            p.drawPath(hook);
            ArrowHead(p, QPointF(5, 12.5), -1, 0);
            break;
        }
        case ids::kPaneFitToWindow: {  // a frame with arrows to its corners
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            p.drawLine(QPointF(5, 5), QPointF(11, 11));
            p.drawLine(QPointF(11, 5), QPointF(5, 11));
            // Diagonal directions use 0.7 on each axis, about unit length, so these heads come out
            // the same size as straight ones.
            ArrowHead(p, QPointF(4, 4), -0.7, -0.7);
            ArrowHead(p, QPointF(12, 12), 0.7, 0.7);
            ArrowHead(p, QPointF(12, 4), 0.7, -0.7);
            ArrowHead(p, QPointF(4, 12), -0.7, 0.7);
            break;
        }
        case ids::kPaneAutoScroll: {  // down to the end
            p.drawLine(QPointF(8, 1.5), QPointF(8, 11));
            ArrowHead(p, QPointF(8, 11.5), 0, 1);
            p.drawLine(QPointF(2.5, 14.5), QPointF(13.5, 14.5));
            break;
        }
        case ids::kPaneAutoReload: {  // a turning arrow
            QPainterPath arc;
            arc.arcMoveTo(QRectF(2.5, 2.5, 11, 11), 90);
            // The arc starts at the top of the circle and sweeps 300 degrees anticlockwise,
            // leaving a gap; the head sits at that top point, (8, 2.5).
            arc.arcTo(QRectF(2.5, 2.5, 11, 11), 90, 300);
            p.drawPath(arc);
            ArrowHead(p, QPointF(8, 2.5), 1, 0);
            break;
        }
        case ids::kPaneCheckChanges: {  // an eye
            QPainterPath eye;
            eye.moveTo(1.5, 8);
            eye.quadTo(8, 1, 14.5, 8);
            eye.quadTo(8, 15, 1.5, 8);
            p.drawPath(eye);
            // The brush is set only after the outline is stroked, so only the pupil is filled.
            p.setBrush(p.pen().color());
            p.drawEllipse(QPointF(8, 8), 2.2, 2.2);
            break;
        }
        default: break;
    }
}

}  // namespace

QIcon PaneIcon(unsigned id) {
    // Any other id gets a null icon rather than an empty pixmap.
    if (id != ids::kPaneWrap && id != ids::kPaneFitToWindow && id != ids::kPaneAutoScroll &&
        id != ids::kPaneAutoReload && id != ids::kPaneCheckChanges)
        return {};
    QIcon icon;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled}) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QApplication::palette().color(group, QPalette::WindowText), 1.3));
        Draw(painter, id);
        painter.end();
        // The active-colour drawing becomes the Normal mode, and the disabled-colour drawing
        // becomes Disabled.
        icon.addPixmap(pixmap, group == QPalette::Active ? QIcon::Normal : QIcon::Disabled);
    }
    return icon;
}

}  // namespace tp
