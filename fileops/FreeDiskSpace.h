#pragma once
// Free space of a volume, shared by the copy engine's check, the drive line and the drive list.

#include <cstdint>
#include <string>

namespace tp {

// The bytes available to this user on the volume whose root is `root`; `total` (when given) receives the
// volume's size. Both are 0 when the query fails. May block on a dead network server: call it off the
// UI thread for remote volumes.
uint64_t FreeDiskSpace(const std::string& root, uint64_t* total = nullptr);

// The root of the volume holding `path` ("/media/usb/" for "/media/usb/docs/a"), from the mount table,
// links followed; "/" when the table cannot be read.
std::string VolumeRootOf(const std::string& path);

}  // namespace tp
