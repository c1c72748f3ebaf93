#include "platform/TempFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace tp {

TempFileResult MakeTempFile(const std::string& folder, const std::string& prefix, const std::string& suffix) {
    std::string pattern = folder + prefix + "XXXXXX" + suffix;
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    // mkstemps creates with mode 0600 and O_EXCL, so nobody can have prepared the name for us.
    int fd = ::mkstemps(buf.data(), static_cast<int>(suffix.size()));
    if (fd < 0) return {{}, errno};
    ::close(fd);
    return {std::string(buf.data()), 0};
}

int RemoveFile(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return 0;
    return errno;
}

}  // namespace tp
