#pragma once
// The small pictures of the picture buttons of dialogs and option pages (Add, Del, Edit, the "..." browse
// button), by their resource numbers: the desktop theme's action icons, else a drawn sign.

#include <QIcon>
#include <initializer_list>

namespace tp {

// The icon with resource number `iconId` (ids::kIconAddItem, kIconDeleteItem, kIconEditItem,
// kIconBrowse and their pressed forms, kIconBold, kIconItalic, kIconUnderline, and the list check's
// kIconListProblem and kIconListDuplicate); a null icon for other numbers.
QIcon PictureIcon(unsigned iconId);
// The first of the theme's action icons `names`, else `sign` drawn in the palette's text colour.
QIcon ThemedIcon(std::initializer_list<const char*> names, const QString& sign);

}  // namespace tp
