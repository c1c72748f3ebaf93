#pragma once
// The archive a pack proposes, and the extension rule of the pack dialog's target.

#include <string>
#include <vector>

#include "items/FileInfo.h"

namespace tp {

// For one item its name, less its extension when it is a file; for several the name of `folder` itself.
std::string ProposeArchiveName(const std::vector<const FileInfo*>& items, const std::string& folder);

// The target with `extension`: an extension it has (a period after the first character of its last
// name) is replaced, else appended.
std::string WithArchiveExtension(const std::string& target, const std::string& extension);

}  // namespace tp
