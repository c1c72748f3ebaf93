/*
 * A progress bar that paints two levels at once. value() (0 to 100) is a highlight filled from the
 * left, and done_ of total_ is a raised frame drawn over it. SetTotal and AddDone only store the
 * amounts and schedule a repaint. paintEvent composes the picture off-screen at the device pixel
 * ratio and copies it in one step. The two width helpers are static.
 */
#include "fileops/ui/CMyProgressCtrl.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace tp {

CMyProgressCtrl::CMyProgressCtrl(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
    // Every pixel is painted here, through an off-screen picture: no background erase, no flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CMyProgressCtrl::SetTotal(uint64_t total) {
    total_ = total;
    done_ = 0;
    update();
}

void CMyProgressCtrl::AddDone(uint64_t amount) {
    done_ += amount;
    update();
}

// Out-of-range positions are clamped first, and the product is taken in 64 bits. For example, 50
// percent of 300 px gives 150.
int CMyProgressCtrl::FillWidth(int position, int width) {
    position = std::clamp(position, 0, 100);
    return static_cast<int>(static_cast<int64_t>(position) * width / 100);
}

// done is clamped to the total, and the 128-bit product cannot overflow for any 64-bit amount. For
// example, 2,500 of 10,000 across 400 px gives 100.
int CMyProgressCtrl::FrameWidth(uint64_t done, uint64_t total, int width) {
    if (total == 0 || width <= 0) return 0;
    unsigned __int128 w =
        static_cast<unsigned __int128>(std::min(done, total)) * static_cast<unsigned>(width);
    return static_cast<int>(w / total);
}

QSize CMyProgressCtrl::sizeHint() const { return {200, fontMetrics().height() + 4}; }

QSize CMyProgressCtrl::minimumSizeHint() const { return {40, fontMetrics().height() + 4}; }

void CMyProgressCtrl::paintEvent(QPaintEvent*) {
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0) return;
    // Sized in device pixels so the picture stays sharp on high-DPI screens.
    QPixmap picture(size() * devicePixelRatioF());
    picture.setDevicePixelRatio(devicePixelRatioF());
    QPainter p(&picture);
    const QPalette& pal = palette();
    const int filled = FillWidth(value(), w);
    p.fillRect(0, 0, filled, h, pal.color(QPalette::Highlight));
    p.fillRect(filled, 0, w - filled, h, pal.color(QPalette::Button));
    const int frame = FrameWidth(done_, total_, w);
    // Nothing is drawn until the frame is at least one pixel wide. Its right edge sits at frame -
    // 1.
    if (frame > 0) {
        // A raised frame: light at the top and left, shadow at the bottom and right.
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(0, 0, frame - 1, 0);
        p.drawLine(0, 0, 0, h - 1);
        p.setPen(pal.color(QPalette::Dark));
        p.drawLine(0, h - 1, frame - 1, h - 1);
        p.drawLine(frame - 1, 0, frame - 1, h - 1);
    }
    p.end();
    QPainter(this).drawPixmap(0, 0, picture);
}

}  // namespace tp
