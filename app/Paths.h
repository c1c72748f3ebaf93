#pragma once
// The kind of location a path names. The lexical path rules are in base/PathRules.h; this one looks at
// the file system (an existing file may be a list file).

#include <cstdint>
#include <string>

namespace tp {

// The kind of location a path names, one of the kLocationXxx bits of base/LocationKinds.h, 0 for none:
// an existing absolute path of a file is a list file when its extension is ".lst" in any case, else of no
// kind; "/..." is a local path, "smb://host/share..." a share folder, "smb://" and "smb://host" the
// network, "ftp://host/share..." an ftp location. A relative name is of no kind (the panel takes it as
// relative to its folder).
uint32_t ClassifyPath(const std::string& path);

}  // namespace tp
