#pragma once
// Appending text to a file: one that other writers may append to as well (the program's log), or a
// user's file that must stay as it was when the append fails.

#include <string>
#include <string_view>

#include "platform/AtomicFile.h"

namespace tp {

// Opens `path` for appending (created with mode 0600 when missing, never truncated) and writes `text`
// whole. Returns 0, or the errno of the failing call.
int AppendToFile(const std::string& path, std::string_view text);

// Appends `text` to `path` (made with the usual mode when missing) and syncs it; with `onNewLine` a "\n"
// goes first when the file does not end with one. On any failure the file is cut back to its old length
// (and removed when this call made it).
WriteResult AppendOrRollBack(const std::string& path, std::string_view text, bool onNewLine);

}  // namespace tp
