#pragma once
// What the desktop offers for starting programs: the terminal, the default application of a MIME type
// (mimeapps.list and desktop entries, as freedesktop.org describes them) and the command line a desktop
// entry's Exec key makes for one file. Plain C++ on byte strings; nothing here runs a program.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

class SettingsStore;

// Finds a program by name (ProcessLauncher::FindProgram in the program).
using ProgramFinder = std::function<std::optional<std::string>(const std::string& name)>;

// The terminal: Settings\Terminal when set (used as it is, so that a wrong setting is reported when it
// fails to start); else the first that is found of $TERMINAL (given as `environmentTerminal`, empty when
// unset), x-terminal-emulator and xterm. None when none is found.
std::optional<std::string> ChooseTerminal(const SettingsStore& store, std::string_view environmentTerminal,
                                          const ProgramFinder& find);

// argv that runs `command` in `terminal`: x-terminal-emulator, xterm and most others take "-e" followed by
// the program and its arguments.
std::vector<std::string> TerminalCommand(const std::string& terminal, std::vector<std::string> command);

// The environment the lookups below depend on, read once so that tests can give their own.
struct DesktopEnvironment {
    std::string configHome;               // $XDG_CONFIG_HOME/, default ~/.config/
    std::vector<std::string> configDirs;  // $XDG_CONFIG_DIRS, default /etc/xdg/
    std::string dataHome;                 // $XDG_DATA_HOME/, default ~/.local/share/
    std::vector<std::string> dataDirs;    // $XDG_DATA_DIRS, default /usr/local/share/ and /usr/share/
    std::vector<std::string> desktops;    // $XDG_CURRENT_DESKTOP, lower case, in its order
    std::string visual;                   // $VISUAL
    std::string editor;                   // $EDITOR
    std::string terminal;                 // $TERMINAL

    static DesktopEnvironment FromProcess();
};

// The keys of a desktop entry's [Desktop Entry] group that starting a program needs; string escapes
// (\s \n \t \r \\) are already resolved.
struct DesktopEntry {
    std::string id;  // the desktop-file id, "org.example.Editor.desktop"
    std::string name;
    std::string exec;
    std::string tryExec;
    bool terminal = false;
};

// Parses the text of a .desktop file; none when it has no [Desktop Entry] group, is not of type
// Application, is hidden (deleted) or has no Exec.
std::optional<DesktopEntry> ParseDesktopEntry(std::string_view text);

// The file of a desktop-file id: in the "applications" folder of the data home, then of each data
// folder; a "-" of the id may stand for a subfolder ("kde-x.desktop" is kde/x.desktop).
std::optional<std::string> FindDesktopFile(const std::string& id, const DesktopEnvironment& env);

// The desktop's default application for a MIME type: the [Default Applications] of the mimeapps.list
// files (desktop-specific ones first; the config folders, then the data folders' "applications"), the
// first listed entry that is installed and can be used.
std::optional<DesktopEntry> DefaultApplication(std::string_view mimeType, const DesktopEnvironment& env);

// Splits an Exec value into its words by the desktop-entry quoting rules: blanks separate, double quotes
// group, and inside quotes a backslash makes the next character literal. None for an unterminated quote
// or an empty command.
std::optional<std::vector<std::string>> SplitExec(std::string_view exec);

// The command for one file: each word of `words` with %f and %F replaced by `path` and %u and %U by its
// file:// URI (an argument stays one element whatever the name holds), %i, %c, %k and the deprecated codes
// dropped, and %% as "%". A command that names no file gets the path at its end.
std::vector<std::string> ExpandExec(const std::vector<std::string>& words, const std::string& path);

// The file:// URI of an absolute path: every byte but the unreserved ones and "/" percent-encoded.
std::string FileUri(std::string_view path);

}  // namespace tp
