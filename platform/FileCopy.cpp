#include "platform/FileCopy.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/FileSystemInternal.h"

namespace tp::fs {
namespace {

constexpr uint64_t kRangeChunk = 8 << 20;  // one copy_file_range call; bounds the time between Stop checks
constexpr size_t kBufferSize = 1 << 20;    // the read/write loop's buffer
constexpr uint64_t kWriteBackStep = 16 << 20;  // hand the copy's pages to write-back in steps this large
constexpr uint64_t kSequentialHint = 8 << 20;  // files this large are announced as read in sequence
constexpr uint32_t kUnknownMode = ~0u;

// Errors that say the copy (not the source) could not take the data.
bool IsWriteSideError(int err) { return err == ENOSPC || err == EDQUOT || err == EFBIG || err == EROFS; }

// The process's umask as /proc tells it (reading it with umask() would change it for other threads);
// where it cannot be read, every bit counts as masked, so modes are always set.
uint32_t ReadUmask() {
    FILE* f = std::fopen("/proc/self/status", "re");
    if (!f) return 0777;
    uint32_t mask = 0777;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "Umask:", 6) == 0) {
            mask = static_cast<uint32_t>(std::strtoul(line + 6, nullptr, 8)) & 0777;
            break;
        }
    }
    std::fclose(f);
    return mask;
}

}  // namespace

CopyRefusals::CopyRefusals() : umask_(ReadUmask()) {}

FileCopy::~FileCopy() { Discard(); }

void FileCopy::Discard() {
    if (copyDir_ && !copyName_.empty()) {
        dst_ = File();
        (void)copyDir_->Remove(copyName_);  // an unfinished copy: nothing more can be done if this fails
        copyName_.clear();
    }
}

int FileCopy::OpenSource(const Dir& folder, std::string_view name) {
    sourceStat_ = FileStat{};
    if (int err = folder.OpenFile(name, src_, sourceStat_)) return err;
    // Fewer allocated blocks than the size needs: there are holes worth keeping.
    sparse_ = sourceStat_.size > 0 && sourceStat_.blocks * 512 < sourceStat_.size;
    if (sourceStat_.size >= kSequentialHint) ::posix_fadvise(src_.fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    return 0;
}

int FileCopy::CreateCopy(const Dir& folder, uint32_t mode, TempJournal* journal,
                         const std::string& folderPath) {
    // The copy is made with its final mode, so most files need no chmod later: the umask takes bits
    // from it, or a default ACL of the folder decides (then the mode is always set).
    std::function<void(const std::string&)> recordName;
    if (journal) recordName = [&](const std::string& name) { journal->Creating(folder, folderPath, name); };
    if (int err = folder.CreateTemp(kHiddenCopyPrefix, mode, dst_, copyName_, recordName)) return err;
    if (journal) {
        // Recorded with its identity before any data goes in, so the clean-up can tell it for sure.
        FileStat st;
        if (detail::StatAt(dst_.fd_, "", false, st) == 0) journal->Created(folder, folderPath, copyName_, st);
    }
    copyDir_ = &folder;
    createdMode_ = folder.HasDefaultAcl() ? kUnknownMode : mode & ~refusals_.Umask();
    return 0;
}

int FileCopy::CopyChunk(uint64_t& advanced, bool& done, Side& side) {
    done = false;
    if (method_ == Method::Clone) {
        method_ = refusals_.noRange_.count(Devices()) ? Method::ReadWrite : Method::Range;
        // A reflink shares the source's blocks: instant, and holes stay holes.
        if (sourceStat_.size > 0 && !refusals_.noClone_.count(Devices())) {
            if (::ioctl(dst_.fd_, FICLONE, src_.fd_) == 0) {
                offset_ = sourceStat_.size;
                advanced += offset_;
                done = true;
                return 0;
            }
            refusals_.noClone_.insert(Devices());
        }
    }
    // A file no longer than it was when opened is done without one more call to find its end.
    if (offset_ >= sourceStat_.size && sourceStat_.size > 0 && !sparse_) {
        done = true;
        return 0;
    }

    uint64_t start = offset_;
    uint64_t length = kRangeChunk;
    if (sparse_) {
        off_t data = ::lseek(src_.fd_, static_cast<off_t>(offset_), SEEK_DATA);
        if (data < 0) {
            int err = errno;
            if (err != ENXIO) {
                side = Side::Read;
                return err;
            }
            // No data after here: the rest is one hole, which the size alone makes.
            FileStat st;
            if (int e = detail::StatAt(src_.fd_, "", false, st)) {
                side = Side::Read;
                return e;
            }
            if (st.size > offset_) advanced += st.size - offset_;
            offset_ = std::max(offset_, st.size);
            if (::ftruncate(dst_.fd_, static_cast<off_t>(offset_)) != 0) {
                side = Side::Write;
                return errno;
            }
            done = true;
            return 0;
        }
        off_t hole = ::lseek(src_.fd_, data, SEEK_HOLE);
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
        if (sparse_ && ::ftruncate(dst_.fd_, static_cast<off_t>(offset_)) != 0) {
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
    ssize_t n = ::copy_file_range(src_.fd_, &in, dst_.fd_, &out, static_cast<size_t>(length), 0);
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
    if (err == EXDEV || err == EOPNOTSUPP || err == ENOSYS || err == EINVAL)
        refusals_.noRange_.insert(Devices());
    return CopyReadWrite(offset, length, copied, side);
}

int FileCopy::CopyReadWrite(uint64_t offset, uint64_t length, uint64_t& copied, Side& side) {
    if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferSize);
    size_t want = static_cast<size_t>(std::min<uint64_t>(length, kBufferSize));
    ssize_t got;
    do {
        got = ::pread(src_.fd_, buffer_.get(), want, static_cast<off_t>(offset));
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        side = Side::Read;
        return errno;
    }
    size_t written = 0;
    while (written < static_cast<size_t>(got)) {
        ssize_t n = ::pwrite(dst_.fd_, buffer_.get() + written, static_cast<size_t>(got) - written,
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
    ::sync_file_range(dst_.fd_, static_cast<off_t>(writtenBack_), static_cast<off_t>(end - writtenBack_),
                      SYNC_FILE_RANGE_WRITE);
    writtenBack_ = end;
}

int FileCopy::Finish(std::optional<uint32_t> mode) {
    if (mode && *mode != createdMode_ && ::fchmod(dst_.fd_, static_cast<mode_t>(*mode)) != 0) return errno;
    struct timespec ts[2] = {detail::ToTimespec(sourceStat_.atime), detail::ToTimespec(sourceStat_.mtime)};
    if (::futimens(dst_.fd_, ts) != 0) return errno;
    if (int err = dst_.Close()) return err;
    src_ = File();
    return 0;
}

}  // namespace tp::fs
