#pragma once
// The editor for files without an editor association when Settings\DefaultEditor is empty ("auto"): the
// desktop's default application for text/plain, else $VISUAL or $EDITOR in a terminal, else xdg-open. A
// step that cannot run here (no such entry, program or terminal) passes to the next.

#include <optional>
#include <string>
#include <vector>

#include "platform/Desktop.h"

namespace tp {

// What the choice depends on.
struct EditorContext {
    DesktopEnvironment env;
    std::optional<std::string> terminal;  // the terminal of the command prompt, none when there is none
    ProgramFinder find;                   // whether a program can be started
};

struct AutoEditor {
    enum class Kind { DesktopEntry, EnvironmentEditor, XdgOpen };
    Kind kind = Kind::XdgOpen;
    std::vector<std::string> execWords;  // DesktopEntry: its Exec, split
    std::string terminal;                // the terminal it runs in; empty: none
    std::string variable;                // EnvironmentEditor: "VISUAL" or "EDITOR"
    std::string description;             // what the options show for "auto"
};

AutoEditor ResolveAutoEditor(const EditorContext& context);

// argv that edits `path` with the resolved editor. The name only ever fills one argument: an editor from
// the environment runs as sh -c 'exec $VISUAL "$1"' sh PATH, so its words split but the name is no script.
std::vector<std::string> AutoEditorCommand(const AutoEditor& editor, const std::string& path);

// The program a failure to start names.
std::string AutoEditorProgram(const AutoEditor& editor);

}  // namespace tp
