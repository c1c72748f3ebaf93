#pragma once
// The naming rules of the volume a path is on, read from the mount table when asked.

#include <string>

namespace tp {

// The characters a new name in `folder` may not hold ("/" on most volumes, the Windows set on FAT, NTFS
// and SMB), NUL included.
std::string ForbiddenNameCharsAt(const std::string& folder);
// Whether names differing only in case are different files in `folder`.
bool NamesCaseSensitiveAt(const std::string& folder);

}  // namespace tp
