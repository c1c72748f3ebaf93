/*
 * Turns an errno from a call on a path into the error box's codes, and gives the system's text for
 * an errno. Where the errno alone is ambiguous, the file system is asked: ENOENT depends on
 * whether the parent folder exists, and EPERM on whether the file carries the immutable or
 * append-only flag.
 */
#include "platform/ErrorCode.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace tp {
namespace {

// Trailing slashes are dropped first, so "/x/y//" looks at "/x" and "/y" looks at "/". A parent
// that is missing or is no folder gives false.
bool ParentExists(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    auto slash = p.rfind('/');
    if (slash == std::string::npos) return true;  // relative name: the current folder exists
    std::string parent = slash == 0 ? "/" : p.substr(0, slash);
    struct stat st;
    return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// O_NOFOLLOW leaves a link unopened, and O_NONBLOCK keeps a FIFO from blocking the open. Any
// failure of open or ioctl gives false, so EPERM falls back to the system's text.
bool IsImmutable(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    int flags = 0;
    bool immutable = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL));
    ::close(fd);
    return immutable;
}

}  // namespace

ErrorCode ErrorFromErrno(int err, const std::string& path, bool inCopyEngine) {
    switch (err) {
        case 0: return ErrorCode::None();
        case ENOENT:
            return ErrorCode::Fixed(ParentExists(path) ? ErrorCode::kFileNotFound : ErrorCode::kPathNotFound);
        case ENOTDIR: return ErrorCode::Fixed(ErrorCode::kPathNotFound);
        case EBUSY:
        case ETXTBSY: return ErrorCode::Fixed(ErrorCode::kSharingViolation);
        case EROFS: return ErrorCode::Fixed(ErrorCode::kWriteProtected);
        case EPERM:
            if (IsImmutable(path)) return ErrorCode::Fixed(ErrorCode::kWriteProtected);
            return ErrorCode::System(err);
        case EEXIST:
            // Only the copy engine shows an existing target as write-protected; elsewhere EEXIST
            // keeps the system's text.
            if (inCopyEngine) return ErrorCode::Fixed(ErrorCode::kWriteProtected);
            return ErrorCode::System(err);
        default: return ErrorCode::System(err);
    }
}

std::string SystemErrorText(int err) {
    char buf[256];
    // GNU strerror_r may return a static string instead of filling the buffer.
    const char* text = ::strerror_r(err, buf, sizeof buf);
    return text ? std::string(text) : std::string();
}

}  // namespace tp
