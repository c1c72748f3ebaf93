#pragma once
// The pictures of the caption bar's buttons, by their number in the program's small image list (the
// numbers the sources' views give their buttons): theme icons, the style's own pictures where the theme
// has none.

#include <QIcon>

namespace tp {

QIcon CaptionImage(int image);

}  // namespace tp
