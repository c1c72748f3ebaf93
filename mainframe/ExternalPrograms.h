#pragma once
// The programs the main window starts for the user: a terminal in the active folder (chosen by the
// desktop's rule, ChooseTerminal) and the browser with the program's web site.

#include <optional>
#include <string>
#include <string_view>

#include "platform/Desktop.h"

namespace tp {

class SettingsStore;

// The program's web site: Settings\WebSite (for the language "Magyar", Settings\WebSiteMagyar), with a
// built-in default. Only http and https addresses without blanks or control characters are given out:
// anything else gives none, as a setting must not make the browser open other kinds of links.
std::optional<std::string> WebSiteAddress(const SettingsStore& store, std::string_view language);

}  // namespace tp
