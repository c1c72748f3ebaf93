/*
 * Maps each scroll request to a step, page or end move on the area's vertical or horizontal bar.
 * The result is true only for the six vertical requests, so callers can move the caret after
 * those.
 */
#include "viewers/ui/ScrollBars.h"

#include <QScrollBar>

namespace tp {

bool ScrollBars(QAbstractScrollArea& area, ScrollRequest request, bool pageBackFromRightEnd) {
    QScrollBar* v = area.verticalScrollBar();
    QScrollBar* h = area.horizontalScrollBar();
    switch (request) {
        case ScrollRequest::LineUp: v->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
        case ScrollRequest::LineDown: v->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
        case ScrollRequest::PageUp: v->triggerAction(QAbstractSlider::SliderPageStepSub); return true;
        case ScrollRequest::PageDown: v->triggerAction(QAbstractSlider::SliderPageStepAdd); return true;
        case ScrollRequest::Top: v->setValue(v->minimum()); return true;
        case ScrollRequest::Bottom: v->setValue(v->maximum()); return true;
        case ScrollRequest::LineLeft: h->triggerAction(QAbstractSlider::SliderSingleStepSub); return false;
        case ScrollRequest::LineRight: h->triggerAction(QAbstractSlider::SliderSingleStepAdd); return false;
        case ScrollRequest::LeftEnd: h->setValue(h->minimum()); return false;
        case ScrollRequest::RightEnd:
            h->setValue(h->maximum());
            // Paging back from the maximum leaves the last page of width in view from its left;
            // e.g. a maximum of 500 and a page step of 200 end at 300.
            if (pageBackFromRightEnd) h->triggerAction(QAbstractSlider::SliderPageStepSub);
            return false;
    }
    // Reached only for a value outside the enum.
    return false;
}

}  // namespace tp
