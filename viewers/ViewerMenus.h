#pragma once
// The menus of the viewer windows as data: the menu bar of each kind (menus 208 text, 209 AVI, 210
// image) and the items of menu 203, which every viewer adds to its second-to-last pop-up. An item's
// text may hold an "&" before its access key and, after a tab, the name of its key.

#include <span>
#include <string>
#include <string_view>

namespace tp {

class Texts;

struct ViewerMenuItem {
    unsigned id;  // a command, or 0 for a separator
    std::string_view text;
};

struct ViewerPopup {
    unsigned id;  // a pop-up's number, or the command of an item that sits on the bar itself
    std::string_view text;
    std::span<const ViewerMenuItem> items;  // empty for an item on the bar
};

// The bar of menu 208, 209 or 210; empty for another number.
std::span<const ViewerPopup> ViewerMenuBar(unsigned menu);
// Menu 203: check changes and auto reload.
std::span<const ViewerMenuItem> TrackingMenuItems();

// The language's text for an entry of `menu`, else `builtIn`.
std::string ViewerMenuText(const Texts& texts, unsigned menu, unsigned id, std::string_view builtIn);

}  // namespace tp
