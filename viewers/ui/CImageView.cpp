/*
 * Shows the picture in a scroll area. zoom_ scales the picture's size, SetZoom sets the scroll
 * ranges to how far the scaled picture overflows, and PictureRect centres a smaller picture or
 * offsets a larger one by the scroll values. With fit on, each load and resize recomputes the zoom
 * from the viewport; with fit off, FitToClient keeps the current zoom and only refreshes the
 * ranges.
 */
#include "viewers/ui/CImageView.h"

#include <QPainter>
#include <QScrollBar>
#include <cmath>

#include "options/ui/AppearanceQt.h"
#include "res/ids.h"
#include "viewers/ui/CViewerFrame.h"
#include "viewers/ui/ScrollBars.h"

namespace tp {

using namespace ids;

CImageView::CImageView(CViewerFrame& frame, CImageDoc& doc) : frame_(frame), doc_(doc) {
    setObjectName("imageView");
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    // As small as a picture is: the window's client follows the picture, not the scroll area's hint.
    setMinimumSize(1, 1);
}

void CImageView::OnLoadReady() {
    const QSize size = doc_.Picture().Size();
    // The size appears in the pane as, for example, "640 x 480".
    frame_.SetPaneText(kPanePictureSize, QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()));
    frame_.EnablePane(kPaneFitToWindow, fit_);
    // Only the first load sizes the window; a reload leaves the window as it is.
    if (!shown_) {
        // The first showing: a client as large as the picture, within the screen, centred.
        shown_ = true;
        SetZoom(1.0);
        frame_.ShowSized(size);
    }
    FitToClient();
    viewport()->update();
}

void CImageView::SetZoom(double zoom) {
    zoom_ = zoom;
    // The percentage is truncated: a zoom of 0.666 shows "66%".
    frame_.SetPaneText(kPaneZoom, QStringLiteral("%1%").arg(static_cast<int>(zoom * 100)));
    const QSize size = doc_.Picture().Size();
    const int width = static_cast<int>(size.width() * zoom), height = static_cast<int>(size.height() * zoom);
    // The range is the overflow, or 0 when the picture fits: a picture 1000 px wide at zoom 1.5 in
    // an 800 px viewport gives 1500 - 800 = 700.
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    viewport()->update();
}

void CImageView::FitToClient() {
    const QSize size = doc_.Picture().Size();
    // A picture without a size is never fitted.
    if (!fit_ || size.width() <= 0 || size.height() <= 0) {
        SetZoom(zoom_);
        return;
    }
    // The smaller ratio fits both sides: a 1000 by 500 picture in an 800 by 600 viewport gives
    // min(1.2, 0.8) = 0.8.
    SetZoom(
        std::min(double(viewport()->height()) / size.height(), double(viewport()->width()) / size.width()));
}

void CImageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Runs after the base resize, so the viewport size is already current.
    FitToClient();
}

// The deltas are ignored because PictureRect reads the scroll values when painting.
void CImageView::scrollContentsBy(int, int) { viewport()->update(); }

QRect CImageView::PictureRect() const {
    const QSize size = doc_.Picture().Size();
    const int width = static_cast<int>(size.width() * zoom_),
              height = static_cast<int>(size.height() * zoom_);
    const int x =
        width < viewport()->width() ? (viewport()->width() - width) / 2 : -horizontalScrollBar()->value();
    const int y =
        height < viewport()->height() ? (viewport()->height() - height) / 2 : -verticalScrollBar()->value();
    return QRect(x, y, width, height);
}

void CImageView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const Appearance& look = frame_.Settings().look;
    painter.fillRect(viewport()->rect(), ColorOr(look.background, palette().color(QPalette::Base)));
    if (doc_.Picture().IsNull()) return;
    // Smoothing is used only below 4 times magnification, so large zooms show crisp pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ < 4);
    doc_.Picture().Draw(painter, PictureRect());
}

void CImageView::Scroll(ScrollRequest request) { ScrollBars(*this, request, false); }

bool CImageView::HandlesCommand(unsigned id) const { return id == kCmdFitToWindow || id == kPaneFitToWindow; }

bool CImageView::IsCommandChecked(unsigned id) const { return HandlesCommand(id) && fit_; }

void CImageView::RunCommand(unsigned id) {
    if (!HandlesCommand(id)) return;
    fit_ = !fit_;
    frame_.EnablePane(kPaneFitToWindow, fit_);
    // Turning fit off returns the zoom to 100%; turning it on refits through FitToClient.
    if (!fit_) SetZoom(1.0);
    FitToClient();
}

}  // namespace tp
