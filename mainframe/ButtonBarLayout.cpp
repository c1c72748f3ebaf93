/*
 * Lays out the function-key bar left to right, giving each button an equal share less 4 pixels and
 * letting one chosen item take what rounding leaves.
 */
#include "mainframe/ButtonBarLayout.h"

namespace tp {

std::vector<BarItemGeometry> ShareButtonBarWidth(int barWidth, int itemCount, int remainderIndex,
                                                 int separatorWidth) {
    std::vector<BarItemGeometry> items;
    if (barWidth <= 0 || itemCount <= 0) return items;
    const int buttons = itemCount / 2 + 1;
    const int share = barWidth / buttons;
    int x = 0;
    for (int i = 0; i < itemCount; ++i) {
        const bool separator = i % 2 == 1;
        int width = separator ? separatorWidth : share - 4;
        // With 4-pixel separators this fills the bar: width 100 with five items and remainder
        // index 4 gives share 33 and widths 29, 4, 29, 4 and 34.
        if (i == remainderIndex) width = barWidth - (itemCount / 2) * share;
        items.push_back({separator, x, width});
        x += width;
    }
    return items;
}

}  // namespace tp
