#pragma once
// The programs the main window starts for the user: a terminal in the active folder and the browser
// with the program's web site.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tp {

class SettingsStore;

// Finds a program by name (ProcessLauncher::FindProgram in the program).
using ProgramFinder = std::function<std::optional<std::string>(const std::string& name)>;

// The terminal for the command prompt: Settings\Terminal when set (used as it is, so that a wrong
// setting is reported when it fails to start); else the first that is found of $TERMINAL (given as
// `environmentTerminal`, empty when unset), x-terminal-emulator and xterm. None when none is found.
std::optional<std::string> ChooseTerminal(const SettingsStore& store, std::string_view environmentTerminal,
                                          const ProgramFinder& find);

// The program's web site: Settings\WebSite (for the language "Magyar", Settings\WebSiteMagyar), with a
// built-in default. Only http and https addresses without blanks or control characters are given out:
// anything else gives none, as a setting must not make the browser open other kinds of links.
std::optional<std::string> WebSiteAddress(const SettingsStore& store, std::string_view language);

}  // namespace tp
