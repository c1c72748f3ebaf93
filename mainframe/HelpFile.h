#pragma once
// Where the help page is: <Name>.html beside the language file of the language in use (the user's
// language folder first, then the program's), else the program's help/twinpane.html.

#include <functional>
#include <string>

namespace tp {

// `exists` tells whether a file is there; `userData` and `programData` are the data folders (with "/").
std::string HelpFilePath(const std::string& language, const std::string& userData,
                         const std::string& programData,
                         const std::function<bool(const std::string&)>& exists);

}  // namespace tp
