/*
 * Picks the help page path: the language's page in the user's data folder, then in the program's,
 * and otherwise the generic page.
 */
#include "mainframe/HelpFile.h"

namespace tp {

std::string HelpFilePath(const std::string& language, const std::string& userData,
                         const std::string& programData,
                         const std::function<bool(const std::string&)>& exists) {
    // With no language set, both lookups are skipped and the program's help page is given without
    // calling exists.
    if (!language.empty()) {
        for (const std::string& folder : {userData, programData}) {
            std::string path = folder + "language/" + language + ".html";
            if (exists(path)) return path;
        }
    }
    return programData + "help/twinpane.html";
}

}  // namespace tp
