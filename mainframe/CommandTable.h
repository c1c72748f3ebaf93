#pragma once
// The command table of the main window: every command of menu 99 and accelerator table 99 with the
// place that handles it. The frame routes each command by this table alone.

#include <optional>
#include <span>

namespace tp {

enum class CommandTarget {
    Frame,   // the main window handles it
    Left,    // the left panel, as its own command `panelCommand`
    Right,   // the right panel, likewise
    Active,  // the active panel
    App,     // the application object
};

struct CommandInfo {
    unsigned id;
    CommandTarget target;
    // For Left and Right: the active-panel command the panel runs; otherwise the id itself.
    unsigned panelCommand;
    // A focused text field (the label editor, the command line) takes the command first.
    bool editFieldFirst;
    // Belongs to a part of the program this version does not have: a frame or application command is
    // disabled, and a disabled panel command says so in its prompt.
    bool notAvailable;
};

// The fixed commands, in id order (the dynamic ranges below are not listed one by one).
std::span<const CommandInfo> Commands();

// The command with this id, the dynamic ranges included; none for an id outside the table.
std::optional<CommandInfo> FindCommand(unsigned id);

// The dynamic ranges: one command per list entry, handled by the frame.
enum class DynamicList { Favorites, FolderHistory, EditHistory, ViewHistory };
struct DynamicRange {
    DynamicList list;
    unsigned first;
    unsigned last;  // inclusive
};
std::span<const DynamicRange> DynamicRanges();
// The range holding id, if any.
std::optional<DynamicRange> FindDynamicRange(unsigned id);

}  // namespace tp
