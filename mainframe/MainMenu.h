#pragma once
// Menu 99, the main window's menu bar, as data: its pop-ups and items with their built-in texts. An
// item's text may hold an "&" before its access key and, after a tab, the name of its key.

#include <span>
#include <string_view>

namespace tp {

struct MenuEntry {
    enum class Kind { Command, Separator, Popup };
    Kind kind;
    // A command's id; a pop-up's number (the key of its text in a language file); 0 for a separator.
    unsigned id;
    std::string_view text;
    std::span<const MenuEntry> items;  // a pop-up's entries
};

// The pop-ups of the menu bar, left to right. The Favorites pop-up is the fourth; its favorites are put
// before its fixed entries when the menu is built. The View and Edit history pop-ups are filled when
// they open.
std::span<const MenuEntry> MainMenu();

// The pop-up with this number anywhere in menu 99, or null.
const MenuEntry* FindPopup(unsigned popupId);
// The item of this command anywhere in menu 99, or null.
const MenuEntry* FindMenuItem(unsigned command);

}  // namespace tp
