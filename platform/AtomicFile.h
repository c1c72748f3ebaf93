#pragma once
// Replacing a file so that readers see either the old or the new contents, never a mix or nothing.

#include <string>
#include <string_view>

namespace tp {

struct WriteResult {
    bool ok = true;
    int error = 0;     // errno of the failing step
    std::string step;  // the failing call, for the log
};

// Writes `data` to a fresh temporary file beside `path`, syncs it, optionally keeps the current file as
// `path` + ".bak", then renames the temporary file over `path` and syncs the folder. On any failure the
// temporary file is removed and `path` is left exactly as it was.
WriteResult WriteFileAtomically(const std::string& path, std::string_view data, bool keepBackup);

// Replaces the contents of a user's file the same way, keeping its permission bits; a file that does not
// exist yet is made with the usual mode (the umask applies), and removed again when writing it fails.
WriteResult ReplaceFileContents(const std::string& path, std::string_view data);

// Reads a whole file. Returns false with errno-style `error` when it cannot.
bool ReadWholeFile(const std::string& path, std::string& out, int& error);

}  // namespace tp
