/*
 * Holds two widgets side by side and keeps the left one at a stored share of the width. The nested
 * Handle passes left-button presses, moves and releases on the bar to the splitter. The splitter
 * opens a top-level percentage tip on a press, moves and relabels it during the drag, then stores
 * the bar's new share and deletes the tip on release. ApplyRatio turns ratio_ into pixel sizes
 * after every resize, swap or SetRatio, and does nothing unless exactly two widgets are held.
 */
#include "mainframe/ui/CMySplitterCtrl.h"

#include <QMouseEvent>
#include <QSplitterHandle>

#include "options/Appearance.h"
#include "options/ui/CColorStatic.h"

namespace tp {

class CMySplitterCtrl::Handle : public QSplitterHandle {
public:
    Handle(CMySplitterCtrl* splitter) : QSplitterHandle(Qt::Horizontal, splitter), splitter_(splitter) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        QSplitterHandle::mousePressEvent(event);
        if (event->button() != Qt::LeftButton) return;
        splitter_->StartTracking();
        splitter_->ShowTrackingTip(event->globalPosition().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        QSplitterHandle::mouseMoveEvent(event);
        // The tip exists only between a left press and its release, so mouse moves outside a drag
        // never show it.
        if (splitter_->tip_) splitter_->ShowTrackingTip(event->globalPosition().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QSplitterHandle::mouseReleaseEvent(event);
        if (event->button() != Qt::LeftButton || !splitter_->tip_) return;
        // The drag is over: the bar's place becomes the share kept from now on.
        if (splitter_->width() > 0) splitter_->ratio_ = double(x()) / splitter_->width();
        splitter_->EndTracking();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        splitter_->EndTracking();
        // Any open tip is closed first, and then both columns go back to equal halves.
        splitter_->SetRatio(0.5);
    }

private:
    CMySplitterCtrl* splitter_;
};

CMySplitterCtrl::CMySplitterCtrl(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {
    // Neither column can be dragged down to nothing.
    setChildrenCollapsible(false);
}

// The tip has no parent, so the splitter has to delete it itself.
CMySplitterCtrl::~CMySplitterCtrl() { EndTracking(); }

QSplitterHandle* CMySplitterCtrl::createHandle() { return new Handle(this); }

void CMySplitterCtrl::SetRatio(double ratio) {
    ratio_ = ratio;
    ApplyRatio();
}

void CMySplitterCtrl::SwapColumns() {
    if (count() != 2) return;
    // Moving the right widget to index 0 puts it first; the stored share then goes to it, not to
    // the widget that had it before.
    insertWidget(0, widget(1));
    ApplyRatio();
}

void CMySplitterCtrl::resizeEvent(QResizeEvent* event) {
    QSplitter::resizeEvent(event);
    ApplyRatio();
}

void CMySplitterCtrl::ApplyRatio() {
    const int available = width() - handleWidth();
    if (count() != 2 || width() <= 0 || available <= 0) return;
    // For example, a width of 805 with a 5-pixel bar leaves 800; a ratio of 0.25 gives 200 pixels
    // on the left and 600 on the right.
    const int left = static_cast<int>(available * ratio_);
    setSizes({left, available - left});
}

void CMySplitterCtrl::StartTracking() {
    // A second press during a drag keeps the tip that is already open.
    if (tip_) return;
    // A top-level tip above everything, so that it may stand outside the window.
    tip_ = new CColorStatic(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    tip_->setAttribute(Qt::WA_ShowWithoutActivating);
    tip_->SetAppearance(&TheAppearances().Entry(appearance::kTooltip));
    tip_->SetBorder(true);
}

void CMySplitterCtrl::ShowTrackingTip(QPoint globalPos) {
    if (!tip_ || count() != 2 || width() <= 0) return;
    // handle(1) is the bar between the two widgets; its x over the whole width, such as 200 of
    // 800, reads "25%".
    const double percent = 100.0 * handle(1)->x() / width();
    tip_->setText(QString::asprintf("%.0f%%", percent));
    tip_->SizeToText();
    tip_->move(globalPos + QPoint(5, 5));
    tip_->show();
}

// QPointer becomes null once the widget is deleted, which is how the handle knows tracking has
// ended; deleting a null tip does nothing.
void CMySplitterCtrl::EndTracking() { delete tip_.data(); }

}  // namespace tp
