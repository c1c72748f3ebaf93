#include "app/Paths.h"

#include <string_view>

#include "base/Ascii.h"
#include "base/LocationKinds.h"
#include "platform/FileSystem.h"

namespace tp {
namespace {

constexpr std::string_view kSmb = "smb://";
constexpr std::string_view kFtp = "ftp://";

bool EndsWithLst(std::string_view name) {
    return name.size() >= 4 && SameName(name.substr(name.size() - 4), ".lst");
}

}  // namespace

uint32_t ClassifyPath(const std::string& path) {
    if (!path.empty() && path[0] == '/') {
        fs::FileStat st;
        // A path that cannot be stat'ed, such as a missing one, still counts as a local path; only
        // an existing non-folder is tested for ".lst".
        if (fs::Stat(path, st) == 0 && !st.isDir) return EndsWithLst(path) ? kLocationListFile : 0;
        return kLocationDrivePath;
    }
    std::string_view p = path;
    if (p.starts_with(kSmb)) {
        std::string_view rest = p.substr(kSmb.size());
        auto hostEnd = rest.find('/');
        if (hostEnd == std::string_view::npos || hostEnd + 1 == rest.size()) return kLocationNetwork;
        return hostEnd == 0 ? 0 : kLocationShareFolder;
    }
    if (p.starts_with(kFtp)) {
        std::string_view rest = p.substr(kFtp.size());
        auto hostEnd = rest.find('/');
        const bool share = hostEnd != std::string_view::npos && hostEnd > 0 && hostEnd + 1 < rest.size();
        if (share) return kLocationFtp;
    }
    return 0;
}

}  // namespace tp
