#pragma once
// The icons of the toolbar and button bar commands, from the desktop's icon theme with the style's own
// pictures where the theme has none.

#include <QIcon>

namespace tp {

QIcon CommandIcon(unsigned command);

}  // namespace tp
