#pragma once
// How the function-key bar shares its width: the items alternate button, separator, button ..., every
// button gets the same share less 4 pixels, and the remainder button takes what is left, so that the
// buttons and separators fill the bar exactly.

#include <vector>

namespace tp {

struct BarItemGeometry {
    bool separator;
    int x;
    int width;
};

// `itemCount` items (buttons at even positions, `separatorWidth`-pixel separators between them) across
// `barWidth` pixels; `remainderIndex` is the item that takes the rest (-1: none). Empty for a zero width.
std::vector<BarItemGeometry> ShareButtonBarWidth(int barWidth, int itemCount, int remainderIndex,
                                                 int separatorWidth = 4);

}  // namespace tp
