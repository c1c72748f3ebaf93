#include "platform/FileCompare.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/FileSystem.h"

namespace tp {
namespace {

// Large blocks keep the system calls few; the page cache serves them as fast as it can copy.
constexpr size_t kBlock = size_t{1} << 20;

std::atomic<uint64_t> g_readCalls{0};

class ComparedFile {
public:
    explicit ComparedFile(const std::string& path) : path_(path) {}
    ~ComparedFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    ComparedFile(const ComparedFile&) = delete;
    ComparedFile& operator=(const ComparedFile&) = delete;

    // 0, or the errno of opening or examining it; EISDIR and EINVAL say it is no regular file.
    int Open() {
        int err = fs::OpenRegularFile(path_, true, fd_);
        if (!err) err = fs::StatFd(fd_, stat_);
        if (!err) ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
        return err;
    }
    const fs::FileStat& Stat() const { return stat_; }
    const std::string& Path() const { return path_; }

    // Fills `buffer` as far as the file allows: `got` short of `size` means the end. 0 or the errno.
    int ReadBlock(char* buffer, size_t size, size_t& got) {
        got = 0;
        while (got < size) {
            const ssize_t n = ::read(fd_, buffer + got, size - got);
            g_readCalls.fetch_add(1, std::memory_order_relaxed);
            if (n < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        return 0;
    }

private:
    const std::string& path_;
    int fd_ = -1;
    fs::FileStat stat_;
};

bool NotARegularFile(int err) { return err == EISDIR || err == EINVAL; }

}  // namespace

FileCompareResult CompareFiles(const std::string& a, const std::string& b, std::stop_token stop) {
    using O = FileCompareResult::Outcome;
    ComparedFile fa(a), fb(b);
    for (ComparedFile* f : {&fa, &fb})
        if (int err = f->Open()) {
            if (NotARegularFile(err)) return {O::Different, 0, {}};
            return {O::Error, err, f->Path()};
        }
    if (fs::SameFile(fa.Stat(), fb.Stat())) return {O::Same, 0, {}};
    const uint64_t size = fa.Stat().size;
    if (fb.Stat().size != size) return {O::Different, 0, {}};

    // One byte more than the size: a file that grew shows at once.
    const size_t blockSize = static_cast<size_t>(std::min<uint64_t>(kBlock, size + 1));
    auto ba = std::make_unique_for_overwrite<char[]>(blockSize);
    auto bb = std::make_unique_for_overwrite<char[]>(blockSize);
    uint64_t total = 0;
    for (;;) {
        if (stop.stop_requested()) return {O::Stopped, 0, {}};
        size_t na = 0, nb = 0;
        if (int err = fa.ReadBlock(ba.get(), blockSize, na)) return {O::Error, err, a};
        if (int err = fb.ReadBlock(bb.get(), blockSize, nb)) return {O::Error, err, b};
        if (na != nb || std::memcmp(ba.get(), bb.get(), na) != 0) return {O::Different, 0, {}};
        total += na;
        if (na < blockSize) break;
    }
    return {total == size ? O::Same : O::Different, 0, {}};
}

uint64_t CompareFilesReadCalls() { return g_readCalls.load(std::memory_order_relaxed); }

}  // namespace tp
