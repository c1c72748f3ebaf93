#include "platform/FileCompare.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace tp {
namespace {

constexpr size_t kBlock = 4096;

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path) {
        do {
            fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0) error_ = errno;
    }
    ~ReadOnlyFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    int error() const { return error_; }
    // Fills `buf` as far as the file allows; a short count means the end. -1 on a read error.
    ssize_t ReadBlock(char* buf) {
        size_t got = 0;
        while (got < kBlock) {
            ssize_t n = ::read(fd_, buf + got, kBlock - got);
            if (n < 0) {
                if (errno == EINTR) continue;
                error_ = errno;
                return -1;
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        return static_cast<ssize_t>(got);
    }

private:
    int fd_ = -1;
    int error_ = 0;
};

}  // namespace

FileCompareResult CompareFiles(const std::string& a, const std::string& b) {
    using O = FileCompareResult::Outcome;
    ReadOnlyFile fa(a);
    if (fa.error()) return {O::Error, fa.error(), a};
    ReadOnlyFile fb(b);
    if (fb.error()) return {O::Error, fb.error(), b};
    char ba[kBlock];
    char bb[kBlock];
    for (;;) {
        ssize_t na = fa.ReadBlock(ba);
        if (na < 0) return {O::Error, fa.error(), a};
        ssize_t nb = fb.ReadBlock(bb);
        if (nb < 0) return {O::Error, fb.error(), b};
        if (na != nb || std::memcmp(ba, bb, static_cast<size_t>(na)) != 0) return {O::Different, 0, {}};
        if (static_cast<size_t>(na) < kBlock) return {O::Same, 0, {}};
    }
}

}  // namespace tp
