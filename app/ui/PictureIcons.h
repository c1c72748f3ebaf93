#pragma once
// The small pictures of the picture buttons of dialogs and option pages (Add, Del, Edit, the "..." browse
// button), by their resource numbers: the desktop theme's action icons, else a drawn sign.

#include <QIcon>

namespace tp {

// The icon with resource number `iconId` (ids::kIconAddItem, kIconDeleteItem, kIconEditItem,
// kIconBrowse and their pressed forms); a null icon for other numbers.
QIcon PictureIcon(unsigned iconId);

}  // namespace tp
