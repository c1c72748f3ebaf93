#pragma once
// A viewer window's scroll requests carried out on a scroll area's bars.

#include <QAbstractScrollArea>

#include "viewers/ui/ViewerView.h"

namespace tp {

// With `pageBackFromRightEnd`, a scroll to the right end goes a page back to the left after it, as the
// text views do. True when the request was a vertical one.
bool ScrollBars(QAbstractScrollArea& area, ScrollRequest request, bool pageBackFromRightEnd);

}  // namespace tp
