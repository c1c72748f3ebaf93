#pragma once
// The panel's pop-up menus: 205 for the information lines, 206 for the caption bar and 207 for the column
// header. Their items are data here; a language file may give other texts (menu 205, 206 or 207 of its
// menu sections).

#include <string>
#include <vector>

namespace tp {

struct PanelMenuItem {
    unsigned command;
    std::string text;  // with its "&" access key
};

// The items of menu 205, 206 or 207 in their order, with the loaded language's texts.
std::vector<PanelMenuItem> PanelMenuItems(unsigned menu);

}  // namespace tp
