#pragma once
// The pictures of the viewers' icon panes (wrap, fit to window, auto scroll, auto reload, check
// changes), drawn in the palette's text colour so that they suit light and dark desktops.

#include <QIcon>

namespace tp {

// The icon of pane `id`; null for a pane without one.
QIcon PaneIcon(unsigned id);

}  // namespace tp
