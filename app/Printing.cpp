#include "app/Printing.h"

#include "platform/ProcessLauncher.h"

namespace tp {
namespace {
constexpr const char* kSpoolerClient = "lp";
}  // namespace

bool PrinterAvailable() { return ProcessLauncher::FindProgram(kSpoolerClient).has_value(); }

std::vector<std::string> PrintCommand(const std::string& path) {
    // "--" ends the options: a name starting with "-" is still a file.
    return {kSpoolerClient, "--", path};
}

}  // namespace tp
