#pragma once
// Private temporary files (list files handed to other programs) and their removal.

#include <string>

namespace tp {

struct TempFileResult {
    std::string path;  // empty on failure
    int error = 0;     // errno of the failing call
};

// Creates a new, empty file `folder` + `prefix` + six random characters + `suffix`, mode 0600, that did
// not exist before (mkstemps), and closes it.
TempFileResult MakeTempFile(const std::string& folder, const std::string& prefix, const std::string& suffix);

// Removes a file (not a folder). Returns 0, or the errno; a file that is already gone counts as removed.
int RemoveFile(const std::string& path);

}  // namespace tp
