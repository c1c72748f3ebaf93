#include "platform/FileCopy.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace tp::fs {
namespace {

constexpr uint64_t kRangeChunk = 8 << 20;  // one copy_file_range call; bounds the time between Stop checks
constexpr size_t kBufferSize = 1 << 20;    // the read/write loop's buffer
constexpr uint64_t kWriteBackStep = 16 << 20;  // hand the copy's pages to write-back in steps this large

// Errors that say the copy (not the source) could not take the data.
bool IsWriteSideError(int err) { return err == ENOSPC || err == EDQUOT || err == EFBIG || err == EROFS; }

}  // namespace

FileCopy::~FileCopy() {
    if (src_ >= 0) ::close(src_);
    if (dst_ >= 0) ::close(dst_);
    if (!copyPath_.empty()) ::unlink(copyPath_.c_str());
}

int FileCopy::OpenSource(const std::string& source) {
    // A link put in the source's place since it was looked at is refused, never followed.
    int fd = -1;
    if (int err = fs::OpenRegularFile(source, false, fd)) return err;
    src_ = fd;
    sourceStat_ = FileStat{};
    if (int err = StatFd(fd, sourceStat_)) return err;
    // Fewer allocated blocks than the size needs: there are holes worth keeping.
    struct stat st;
    if (::fstat(fd, &st) != 0) return errno;
    sparse_ = st.st_size > 0 && static_cast<uint64_t>(st.st_blocks) * 512 < static_cast<uint64_t>(st.st_size);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return 0;
}

int FileCopy::CreateCopy(const std::string& folder) {
    std::string pattern = folder + ".twinpane-XXXXXX";
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    dst_ = fd;
    copyPath_ = std::move(pattern);
    struct stat st;
    if (::fstat(fd, &st) != 0) return errno;
    copyDevice_ = st.st_dev;
    return 0;
}

int FileCopy::CopyChunk(uint64_t& advanced, bool& done, Side& side) {
    done = false;
    if (method_ == Method::Clone) {
        method_ = Method::Range;
        // A reflink shares the source's blocks: instant, and holes stay holes.
        if (sourceStat_.size > 0 && ::ioctl(dst_, FICLONE, src_) == 0) {
            struct stat st;
            if (::fstat(dst_, &st) == 0) {
                offset_ = static_cast<uint64_t>(st.st_size);
                advanced += offset_;
                done = true;
                return 0;
            }
            if (::ftruncate(dst_, 0) != 0) {
                side = Side::Write;
                return errno;
            }
        }
    }

    uint64_t start = offset_;
    uint64_t length = kRangeChunk;
    if (sparse_) {
        off_t data = ::lseek(src_, static_cast<off_t>(offset_), SEEK_DATA);
        if (data < 0) {
            int err = errno;
            if (err != ENXIO) {
                side = Side::Read;
                return err;
            }
            // No data after here: the rest is one hole, which the size alone makes.
            struct stat st;
            if (::fstat(src_, &st) != 0) {
                side = Side::Read;
                return errno;
            }
            uint64_t size = static_cast<uint64_t>(st.st_size);
            if (size > offset_) advanced += size - offset_;
            offset_ = std::max(offset_, size);
            if (::ftruncate(dst_, static_cast<off_t>(offset_)) != 0) {
                side = Side::Write;
                return errno;
            }
            done = true;
            return 0;
        }
        off_t hole = ::lseek(src_, data, SEEK_HOLE);
        if (hole < 0) {
            side = Side::Read;
            return errno;
        }
        advanced += static_cast<uint64_t>(data) - offset_;
        start = static_cast<uint64_t>(data);
        length = std::min<uint64_t>(static_cast<uint64_t>(hole - data), kRangeChunk);
        offset_ = start;
        if (length == 0) length = kRangeChunk;  // the file changed under us: read on to its end
    }

    uint64_t copied = 0;
    int err = method_ == Method::Range ? CopyRange(start, length, copied, side)
                                       : CopyReadWrite(start, length, copied, side);
    if (err) return err;
    offset_ = start + copied;
    advanced += copied;
    if (copied == 0) {
        // The end of the source. A sparse source that ends in a hole needs its full size.
        if (sparse_ && ::ftruncate(dst_, static_cast<off_t>(offset_)) != 0) {
            side = Side::Write;
            return errno;
        }
        done = true;
        return 0;
    }
    StartWriteBack(offset_);
    return 0;
}

int FileCopy::CopyRange(uint64_t offset, uint64_t length, uint64_t& copied, Side& side) {
    loff_t in = static_cast<loff_t>(offset);
    loff_t out = static_cast<loff_t>(offset);
    ssize_t n = ::copy_file_range(src_, &in, dst_, &out, static_cast<size_t>(length), 0);
    if (n >= 0) {
        copied = static_cast<uint64_t>(n);
        return 0;
    }
    int err = errno;
    if (IsWriteSideError(err)) {
        side = Side::Write;
        return err;
    }
    // Not offered between these files (other file systems, old kernels), or an error that does not say
    // which file failed: the read/write loop continues from here and tells the sides apart.
    method_ = Method::ReadWrite;
    return CopyReadWrite(offset, length, copied, side);
}

int FileCopy::CopyReadWrite(uint64_t offset, uint64_t length, uint64_t& copied, Side& side) {
    if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferSize);
    size_t want = static_cast<size_t>(std::min<uint64_t>(length, kBufferSize));
    ssize_t got;
    do {
        got = ::pread(src_, buffer_.get(), want, static_cast<off_t>(offset));
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        side = Side::Read;
        return errno;
    }
    size_t written = 0;
    while (written < static_cast<size_t>(got)) {
        ssize_t n = ::pwrite(dst_, buffer_.get() + written, static_cast<size_t>(got) - written,
                             static_cast<off_t>(offset + written));
        if (n < 0) {
            if (errno == EINTR) continue;
            side = Side::Write;
            return errno;
        }
        if (n == 0) {
            side = Side::Write;
            return ENOSPC;
        }
        written += static_cast<size_t>(n);
    }
    copied = static_cast<uint64_t>(got);
    return 0;
}

void FileCopy::StartWriteBack(uint64_t end) {
    // Writing back while copying keeps the final sync short and the dirty page cache small.
    if (end - writtenBack_ < kWriteBackStep) return;
    ::sync_file_range(dst_, static_cast<off_t>(writtenBack_), static_cast<off_t>(end - writtenBack_),
                      SYNC_FILE_RANGE_WRITE);
    writtenBack_ = end;
}

int FileCopy::Finish(uint32_t mode) {
    if (::fchmod(dst_, mode) != 0) return errno;
    struct timespec ts[2] = {detail::ToTimespec(sourceStat_.atime), detail::ToTimespec(sourceStat_.mtime)};
    if (::futimens(dst_, ts) != 0) return errno;
    int fd = dst_;
    dst_ = -1;
    // Linux releases the descriptor even when close() fails.
    if (::close(fd) != 0) return errno;
    ::close(src_);
    src_ = -1;
    return 0;
}

FileSystemSync::~FileSystemSync() { Close(); }

int FileSystemSync::Open(const std::string& folder) {
    Close();
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    fd_ = fd;
    return 0;
}

int FileSystemSync::Sync() { return ::syncfs(fd_) == 0 ? 0 : errno; }

void FileSystemSync::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

int SyncFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return errno;
    int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

}  // namespace tp::fs
