#pragma once
// The texts of the main window's menus and status bar: menu 99's items in the current language, the
// items of the favorites and history menus, and the commands' status-bar prompts and tool tips.

#include <string>
#include <string_view>

#include "mainframe/CommandTable.h"

namespace tp {

class Texts;
struct MenuEntry;

// The language's text for an item or pop-up of menu 99, else the built-in one.
std::string MenuItemText(const Texts& texts, const MenuEntry& entry);

// A favorite's item: its name (whose "&" marks the access key) and, for the first ten, a tab and
// "Alt+<index>".
std::string FavoriteMenuText(std::string_view name, size_t index);

// A history entry's item: the path shortened to `displayLength` characters (the end of its folder part
// gives way to "...", and the middle of a last name that is still too long), every "&" doubled so that it
// shows as itself.
std::string HistoryMenuText(const std::string& path, size_t displayLength);

std::string DoubleAmpersands(std::string_view text);

struct CommandPromptText {
    std::string prompt;  // for the status bar
    std::string tip;     // for a tool tip
};

// The number of the prompt text of a command whose own number has no text; 0 for a command without one.
unsigned PromptTextId(unsigned id);

// The text with the command's number, else its prompt text, split at its first newline (prompt before,
// tip after); empty parts when the command has neither. With `whyDisabled` (a text number) the command
// is greyed and that text says why instead.
CommandPromptText CommandPrompt(const Texts& texts, unsigned id, unsigned whyDisabled = 0);

// The prompt of a favorites or history item: "Open '%s'", "Edit '%s'" or "View '%s'" with the entry.
std::string DynamicPrompt(const Texts& texts, DynamicList list, std::string_view entry);

}  // namespace tp
