/*
 * Paints the splash window and closes it on the first key or mouse press anywhere in the program.
 * The constructor installs the window as an event filter on the whole application, so eventFilter
 * sees presses aimed at every object before their targets do. While the window is visible, such a
 * press closes it and is consumed. CloseSplash and the destructor both remove the filter.
 * paintEvent redraws everything each time: a gradient, a border, two drawn panels from DrawPanel,
 * the program name and the formatted version text.
 */
#include "app/ui/CSplashWnd.h"

#include <QApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "app/AppCore.h"
#include "res/Version.h"
#include "res/ids.h"

namespace tp {
namespace {

// One panel of the picture: a caption, rows of names and a highlighted row.
void DrawPanel(QPainter& p, const QRectF& r, int highlighted) {
    // The rounded frame is both the panel's fill and, below, the clip for the header bar, so the
    // bar's top corners follow the rounding.
    QPainterPath frame;
    frame.addRoundedRect(r, 6, 6);
    p.fillPath(frame, QColor(245, 247, 250));
    // save and restore limit the clip to the header bar, so the outline drawn at the end is not
    // cut in half by it.
    p.save();
    p.setClipPath(frame);
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 18), QColor(58, 110, 165));
    p.restore();
    const qreal rowHeight = 13;
    // Eight rows of 13 pixels start 26 pixels down, below the 18-pixel header; in a 140-pixel
    // panel the last row starts at 26+7*13=117 and ends at 130.
    for (int i = 0; i < 8; ++i) {
        qreal y = r.top() + 26 + i * rowHeight;
        if (i == highlighted)
            p.fillRect(QRectF(r.left() + 4, y - 2, r.width() - 8, rowHeight), QColor(255, 214, 102));
        // A fixed spread of widths with no randomness: row 0 gives 40, row 1 gives 40+37=77, and
        // row 2 gives 40+74%55=59.
        qreal nameWidth = 40 + ((i * 37) % 55);
        // The first three rows get a marker colour of their own.
        p.fillRect(QRectF(r.left() + 10, y + 2, 8, 7), i < 3 ? QColor(230, 180, 60) : QColor(120, 140, 170));
        p.fillRect(QRectF(r.left() + 24, y + 4, nameWidth, 3), QColor(70, 80, 100));
        p.fillRect(QRectF(r.right() - 38, y + 4, 26, 3), QColor(150, 160, 175));
    }
    p.setPen(QPen(QColor(30, 50, 80), 1));
    p.drawPath(frame);
}

}  // namespace

CSplashWnd::CSplashWnd() {
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The splash is shown without taking the focus from other windows.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kWidth, kHeight);
    // Filtering the application object lets a key or click on any window reach eventFilter.
    qApp->installEventFilter(this);
}

CSplashWnd::~CSplashWnd() { qApp->removeEventFilter(this); }

void CSplashWnd::ShowCentred() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        move(area.center() - QPoint(kWidth / 2, kHeight / 2));
    }
    show();
    // repaint paints synchronously instead of queuing an update, so the picture appears before the
    // event loop runs again.
    repaint();
}

void CSplashWnd::CloseSplash() {
    // Removing the filter first sends later input straight to its targets; the destructor removes
    // it again.
    qApp->removeEventFilter(this);
    close();
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(22, 44, 78));
    sky.setColorAt(1, QColor(8, 18, 36));
    p.fillRect(rect(), sky);

    p.setPen(QPen(QColor(90, 120, 160), 1));
    // The -1 adjustment keeps the 1-pixel border's right and bottom edges inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    DrawPanel(p, QRectF(30, 52, 170, 140), 2);
    DrawPanel(p, QRectF(220, 52, 170, 140), 5);

    const std::string name = TheApp().Strings().Get(ids::kStrProgramName);
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(34);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(235, 240, 250));
    // Right-aligned with a 30-pixel right margin, below the panels, which end at y 192 (52+140).
    p.drawText(QRect(0, 198, kWidth - 30, 50), Qt::AlignRight | Qt::AlignVCenter,
               QString::fromStdString(name));

    QFont version(QStringLiteral("Arial"));
    version.setPixelSize(18);
    version.setBold(true);
    version.setItalic(true);
    p.setFont(version);
    p.setPen(QColor(245, 230, 30));
    const std::string text = FormatText(TheApp().LoadText(ids::kStrVersionFormat, "s"), kProductVersionText);
    p.drawText(QRect(15, 15, kWidth - 30, 30), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text));
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
            // Only while visible: once closed, input passes through unchanged even if the filter
            // is still installed. Returning true consumes the event, so the closing click does not
            // also act on the window beneath.
            if (isVisible()) {
                CloseSplash();
                return true;
            }
            break;
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tp
