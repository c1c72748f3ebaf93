/*
 * Thin wrappers over POSIX file calls that return 0 or an errno instead of leaving it in errno.
 * File facts go into FileStat through statx. Once statx reports ENOSYS, a process-wide flag
 * switches every later call to fstatat, which has no creation time. Stats meant for display follow
 * links but still mark the entry as a link, and mark a link whose target cannot be reached as
 * broken. File owns one descriptor: it can be moved but not copied, and it closes the descriptor
 * when destroyed.
 */
#include "platform/FileSystem.h"

#include "platform/FileSystemInternal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace tp::fs {

// The portable mode constants must equal the system's bits, so modes pass between FileStat and
// chmod or open without translation.
static_assert(mode::kTypeMask == S_IFMT && mode::kFolder == S_IFDIR && mode::kRegular == S_IFREG &&
              mode::kLink == S_IFLNK && mode::kFifo == S_IFIFO && mode::kSocket == S_IFSOCK &&
              mode::kCharDevice == S_IFCHR && mode::kBlockDevice == S_IFBLK);
static_assert(mode::kSetUid == S_ISUID && mode::kSetGid == S_ISGID && mode::kSticky == S_ISVTX &&
              mode::kOwnerWrite == S_IWUSR && mode::kAnyExec == (S_IXUSR | S_IXGRP | S_IXOTH) &&
              mode::kOthersRead == S_IROTH);

namespace {

// Kernels or sandboxes without statx fall back to fstatat, which knows no creation time.
std::atomic<bool> statxMissing{false};

// Nanoseconds since 1970 in 64 bits: tv_sec 2 and tv_nsec 5 give 2000000005, which covers about
// 292 years on either side.
FileTime FromStatx(const struct statx_timestamp& t) {
    return FileTime{static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec, true};
}

FileTime FromTimespec(const struct timespec& t) {
    return FileTime{static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec, true};
}

// With `followed`, isLink keeps what the caller set beforehand, so a target's stat still records
// that it was reached through a link.
void SetType(FileStat& out, bool followed) {
    out.isDir = S_ISDIR(out.mode);
    out.isRegular = S_ISREG(out.mode);
    if (!followed) out.isLink = S_ISLNK(out.mode);
}

// Fills `out` from the entry `name` relative to `dirFd` (an empty name: `dirFd` itself); `followed` keeps
// `isLink` as it was.
int StatOne(int dirFd, const char* name, bool follow, FileStat& out, bool followed) {
    // AT_NO_AUTOMOUNT keeps the stat from mounting an automount point. An empty name with
    // AT_EMPTY_PATH stats dirFd itself, which StatFd relies on.
    int flags = AT_NO_AUTOMOUNT | (follow ? 0 : AT_SYMLINK_NOFOLLOW) | (name[0] == 0 ? AT_EMPTY_PATH : 0);
    if (!statxMissing.load(std::memory_order_relaxed)) {
        struct statx sx;
        if (::statx(dirFd, name, flags, STATX_BASIC_STATS | STATX_BTIME, &sx) == 0) {
            out.mode = sx.stx_mode;
            out.uid = sx.stx_uid;
            out.gid = sx.stx_gid;
            out.size = sx.stx_size;
            out.dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
            out.ino = sx.stx_ino;
            out.nlink = sx.stx_nlink;
            out.blocks = sx.stx_blocks;
            out.mtime = FromStatx(sx.stx_mtime);
            out.atime = FromStatx(sx.stx_atime);
            // Creation time is kept only when the file system reported it in stx_mask; otherwise
            // it stays a default FileTime.
            out.btime = (sx.stx_mask & STATX_BTIME) ? FromStatx(sx.stx_btime) : FileTime{};
            out.compressed = (sx.stx_attributes & STATX_ATTR_COMPRESSED) != 0;
            SetType(out, followed);
            return 0;
        }
        // Only ENOSYS switches to fstatat for good. Any other error belongs to the entry and is
        // returned.
        if (errno != ENOSYS) return errno;
        statxMissing.store(true, std::memory_order_relaxed);
    }
    struct stat st;
    if (::fstatat(dirFd, name, &st, flags) != 0) return errno;
    out.mode = st.st_mode;
    out.uid = st.st_uid;
    out.gid = st.st_gid;
    out.size = static_cast<uint64_t>(st.st_size);
    out.dev = st.st_dev;
    out.ino = st.st_ino;
    out.nlink = st.st_nlink;
    out.blocks = static_cast<uint64_t>(st.st_blocks);
    out.mtime = FromTimespec(st.st_mtim);
    out.atime = FromTimespec(st.st_atim);
    out.btime = FileTime{};
    out.compressed = false;
    SetType(out, followed);
    return 0;
}

// The entry itself, then its target when it is a link.
int StatFollowingLinks(int dirFd, const char* name, FileStat& out) {
    // Reset first because callers reuse one FileStat for many entries, as ListFolder does.
    out.linkBroken = false;
    if (int err = StatOne(dirFd, name, false, out, false)) return err;
    if (!out.isLink) return 0;
    FileStat target;
    target.isLink = true;
    // If the target cannot be reached, `out` keeps the link's own stat and is marked broken, and
    // the call still succeeds.
    if (StatOne(dirFd, name, true, target, true) != 0) {
        out.linkBroken = true;  // dangling, a loop or no permission: show the link itself
        return 0;
    }
    // Replaced whole, so size, dev and ino are the target's, while isLink stays true from the line
    // above.
    out = target;
    return 0;
}

// Used when an entry exists but cannot be stat'ed. Everything is reset, and only the type from
// d_type remains; DT_UNKNOWN leaves every type flag false.
void SetTypeFromDirent(FileStat& out, unsigned char type) {
    out = FileStat{};
    out.isDir = type == DT_DIR;
    out.isRegular = type == DT_REG;
    out.isLink = type == DT_LNK;
}

}  // namespace

namespace detail {

int StatAt(int dirFd, const char* name, bool shown, FileStat& out) {
    if (shown) return StatFollowingLinks(dirFd, name, out);
    out.linkBroken = false;
    return StatOne(dirFd, name, false, out, false);
}

struct timespec ToTimespec(FileTime t) {
    struct timespec ts;
    if (!t.valid) {
        ts.tv_sec = 0;
        // UTIME_OMIT leaves that time unchanged in utimensat and futimens.
        ts.tv_nsec = UTIME_OMIT;
        return ts;
    }
    // Division truncates towards zero, so a negative remainder is carried down. For example, ns =
    // -1 gives sec 0 and nsec -1, which becomes sec -1 and nsec 999999999.
    ts.tv_sec = static_cast<time_t>(t.ns / 1000000000);
    long nsec = static_cast<long>(t.ns % 1000000000);
    if (nsec < 0) {  // times before 1970 round towards minus infinity
        nsec += 1000000000;
        --ts.tv_sec;
    }
    ts.tv_nsec = nsec;
    return ts;
}

}  // namespace detail

// The link itself is described; its target is never consulted.
int LStat(const std::string& path, FileStat& out) {
    out.linkBroken = false;
    return StatOne(AT_FDCWD, path.c_str(), false, out, false);
}

int Stat(const std::string& path, FileStat& out) { return StatFollowingLinks(AT_FDCWD, path.c_str(), out); }

int ListFolder(const std::string& folder, const std::function<bool(const DirEntry&)>& onEntry) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    // Once fdopendir succeeds, the DIR owns fd and closedir closes it; only on failure is fd
    // closed by hand.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        int err = errno;
        ::close(fd);
        return err;
    }
    FileStat st;
    int result = 0;
    for (;;) {
        // readdir returns null both at the end and on error, and only errno tells them apart, so
        // it is cleared before each call.
        errno = 0;
        struct dirent* d = ::readdir(dir);
        if (!d) {
            result = errno;
            break;
        }
        const char* name = d->d_name;
        // Skips "." and "..".
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        // Stat relative to the open folder's descriptor, so each name is resolved in the folder
        // that was listed.
        int err = StatFollowingLinks(fd, name, st);
        if (err == ENOENT) continue;  // removed since readdir returned it
        if (err) SetTypeFromDirent(st, d->d_type);
        // The callback returns false to stop early; the listing still returns 0.
        if (!onEntry(DirEntry{name, st, err})) break;
    }
    ::closedir(dir);
    return result;
}

// New folders get 0777 less the process umask.
int Mkdir(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0 ? 0 : errno; }
int Rmdir(const std::string& path) { return ::rmdir(path.c_str()) == 0 ? 0 : errno; }
int Unlink(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

int Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int RenameNoReplace(const std::string& from, const std::string& to) {
    return detail::RenameNoReplaceAt(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str());
}

namespace detail {

int RenameNoReplaceAt(int fromDir, const char* from, int toDir, const char* to) {
    if (::renameat2(fromDir, from, toDir, to, RENAME_NOREPLACE) == 0) return 0;
    int err = errno;
    // EINVAL or ENOSYS means the kernel or file system lacks RENAME_NOREPLACE, so the fallback is
    // used. Every other error, EEXIST included, is returned as it is.
    if (err != EINVAL && err != ENOSYS) return err;
    return RenameNoReplaceFallbackAt(fromDir, from, toDir, to);
}

int RenameNoReplaceFallbackAt(int fromDir, const char* from, int toDir, const char* to) {
    struct stat st;
    if (::fstatat(fromDir, from, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) {
        // link() fails when `to` exists, so nothing can be replaced between the check and the move.
        if (::linkat(fromDir, from, toDir, to, 0) == 0) {
            // After linkat both names refer to the file, and removing the old one completes the
            // move. If that removal fails, the new name is removed again so the file keeps only
            // its first name.
            if (::unlinkat(fromDir, from, 0) == 0) return 0;
            int err = errno;
            ::unlinkat(toDir, to, 0);
            return err;
        }
        int err = errno;
        // These errors mean hard links are not available here, so the code falls through to
        // checking and then renaming. Other errors, such as EEXIST, are final.
        if (err != EPERM && err != EOPNOTSUPP && err != ENOSYS && err != EMLINK) return err;
    }
    // No hard links here (or a folder): the best left is to look before renaming.
    if (::fstatat(toDir, to, &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
    return ::renameat(fromDir, from, toDir, to) == 0 ? 0 : errno;
}

int RenameNoReplaceFallback(const std::string& from, const std::string& to) {
    return RenameNoReplaceFallbackAt(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str());
}

}  // namespace detail

int Chmod(const std::string& path, uint32_t mode) {
    return ::fchmodat(AT_FDCWD, path.c_str(), mode, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

int SetTimes(const std::string& path, FileTime atime, FileTime mtime) {
    struct timespec ts[2] = {detail::ToTimespec(atime), detail::ToTimespec(mtime)};
    return ::utimensat(AT_FDCWD, path.c_str(), ts, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

int Symlink(const std::string& target, const std::string& linkPath) {
    return ::symlink(target.c_str(), linkPath.c_str()) == 0 ? 0 : errno;
}

int ReadLink(const std::string& path, std::string& target) {
    std::string buf(256, '\0');
    for (;;) {
        // readlink writes no terminator and returns the byte count. A result that fills the whole
        // buffer may be cut off, so the size doubles (256, 512, …) until the result is shorter.
        ssize_t n = ::readlink(path.c_str(), buf.data(), buf.size());
        if (n < 0) return errno;
        if (static_cast<size_t>(n) < buf.size()) {
            buf.resize(static_cast<size_t>(n));
            target = std::move(buf);
            return 0;
        }
        buf.resize(buf.size() * 2);  // possibly cut off: try again with more room
    }
}

int FreeSpace(const std::string& path, SpaceInfo& out) {
    struct statvfs sv;
    if (::statvfs(path.c_str(), &sv) != 0) return errno;
    // f_bavail counts the blocks available to unprivileged users; for example, 1000 blocks at an
    // f_frsize of 4096 give 4096000 bytes.
    out.free = static_cast<uint64_t>(sv.f_bavail) * sv.f_frsize;
    out.total = static_cast<uint64_t>(sv.f_blocks) * sv.f_frsize;
    return 0;
}

// AT_EACCESS checks with the effective IDs, not the real ones.
bool MayWrite(const std::string& path) { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

bool SameFile(const FileStat& a, const FileStat& b) { return a.dev == b.dev && a.ino == b.ino; }

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    // stat follows links. A path that cannot be stat'ed makes the answer false rather than an
    // error.
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// File

File::~File() {
    if (fd_ >= 0) ::close(fd_);
}

// The source is left holding -1, so only one of the two objects ever closes the descriptor.
File::File(File&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

File& File::operator=(File&& other) noexcept {
    // Without this check, a self-move would close its own descriptor and then keep the dead
    // number.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

int OpenRegularFile(const std::string& path, bool followLinks, int& fd) {
    // O_NONBLOCK keeps a FIFO without a writer from blocking the open; regular files ignore it.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) return errno;
    struct stat st;
    int err = 0;
    if (::fstat(fd, &st) != 0) {
        err = errno;
    } else if (S_ISDIR(st.st_mode)) {
        err = EISDIR;
    } else if (!S_ISREG(st.st_mode)) {
        err = EINVAL;
    }
    if (err) {
        ::close(fd);
        fd = -1;
    }
    return err;
}

int File::OpenRead(const std::string& path, File& out) {
    int fd = -1;
    if (int err = OpenRegularFile(path, true, fd)) return err;
    out = File(fd);
    return 0;
}

int File::CreateExclusive(const std::string& path, File& out, uint32_t mode) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    if (fd < 0) return errno;
    out = File(fd);
    return 0;
}

int File::CreateTemp(const std::string& folder, const std::string& prefix, File& out, std::string& path) {
    // The folder is joined without a separator, so it must end with '/'. mkostemp replaces the six
    // X's in place, and the pattern becomes the new file's path.
    std::string pattern = folder + prefix + "XXXXXX";
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    out = File(fd);
    path = std::move(pattern);
    return 0;
}

int File::Read(void* buffer, size_t size, size_t& got) {
    for (;;) {
        // A single read: `got` may fall short of `size`, and 0 means the end of the file.
        ssize_t n = ::read(fd_, buffer, size);
        if (n >= 0) {
            got = static_cast<size_t>(n);
            return 0;
        }
        if (errno != EINTR) return errno;
    }
}

int File::ReadAt(uint64_t offset, void* buffer, size_t size, size_t& got) const {
    char* p = static_cast<char*>(buffer);
    got = 0;
    // Loops until `size` bytes are read or the end is reached, without moving the descriptor's
    // file offset.
    while (got < size) {
        ssize_t n = ::pread(fd_, p + got, size - got, static_cast<off_t>(offset + got));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return 0;
}

int File::Write(const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd_, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write of zero bytes is taken as ENOSPC, so the loop cannot spin without progress.
        if (n == 0) return ENOSPC;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

int File::Sync() { return ::fsync(fd_) == 0 ? 0 : errno; }

int StatFd(int fd, FileStat& out) {
    out.linkBroken = false;
    return StatOne(fd, "", false, out, false);
}

int File::GetStat(FileStat& out) { return StatFd(fd_, out); }

int File::SetTimes(FileTime atime, FileTime mtime) {
    struct timespec ts[2] = {detail::ToTimespec(atime), detail::ToTimespec(mtime)};
    return ::futimens(fd_, ts) == 0 ? 0 : errno;
}

int File::Chmod(uint32_t mode) { return ::fchmod(fd_, mode) == 0 ? 0 : errno; }

int File::Close() {
    // Returns EBADF for a File that was never opened or is already closed.
    if (fd_ < 0) return EBADF;
    int fd = fd_;
    // Cleared before close, so the destructor never closes this number again, whatever close
    // returns.
    fd_ = -1;
    // Linux releases the descriptor even when close() fails; retrying would close another file.
    return ::close(fd) == 0 ? 0 : errno;
}

}  // namespace tp::fs
