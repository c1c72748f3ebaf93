#pragma once
// Printing a file hands it to the print spooler's client, `lp`, when it is installed.

#include <string>
#include <vector>

namespace tp {

// Whether the print command can run here.
bool PrinterAvailable();
// The command that prints `path`.
std::vector<std::string> PrintCommand(const std::string& path);

}  // namespace tp
