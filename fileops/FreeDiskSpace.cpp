#include "fileops/FreeDiskSpace.h"

#include <filesystem>
#include <system_error>

#include "platform/FileSystem.h"
#include "platform/MountTable.h"

namespace tp {

uint64_t FreeDiskSpace(const std::string& root, uint64_t* total) {
    fs::SpaceInfo info;
    if (fs::FreeSpace(root, info) != 0) info = fs::SpaceInfo{};
    if (total) *total = info.total;
    return info.free;
}

std::string VolumeRootOf(const std::string& path) {
    MountTable table;
    if (MountTable::ReadCurrent(table) != 0) return "/";
    // Links in the path lead to the volume their target is on; the part that does not exist yet is
    // taken as written.
    std::error_code ec;
    std::filesystem::path real = std::filesystem::weakly_canonical(std::filesystem::path(path), ec);
    return table.VolumeRoot(ec ? path : real.native());
}

}  // namespace tp
