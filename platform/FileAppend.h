#pragma once
// Appending text to a file that other writers may append to as well (the program's log).

#include <string>
#include <string_view>

namespace tp {

// Opens `path` for appending (created with mode 0600 when missing, never truncated) and writes `text`
// whole. Returns 0, or the errno of the failing call.
int AppendToFile(const std::string& path, std::string_view text);

}  // namespace tp
