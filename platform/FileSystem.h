#pragma once
// File-system calls on byte-string paths (any bytes a name holds survive).
//
// Every function that can fail returns 0 on success or the errno of the system call that failed, taken
// at the failure site; turn it into what the user sees with ErrorFromErrno (platform/ErrorCode.h).
// All functions are safe to call from any thread.

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace tp::fs {

// The type and permission bits of a mode word (FileStat::mode), with the values st_mode gives them, so
// that no caller needs a system header.
namespace mode {
constexpr uint32_t kTypeMask = 0170000;
constexpr uint32_t kFolder = 0040000;
constexpr uint32_t kRegular = 0100000;
constexpr uint32_t kLink = 0120000;
constexpr uint32_t kFifo = 0010000;
constexpr uint32_t kSocket = 0140000;
constexpr uint32_t kCharDevice = 0020000;
constexpr uint32_t kBlockDevice = 0060000;
constexpr uint32_t kSetUid = 04000;
constexpr uint32_t kSetGid = 02000;
constexpr uint32_t kSticky = 01000;
constexpr uint32_t kOwnerRead = 0400;
constexpr uint32_t kOwnerWrite = 0200;
constexpr uint32_t kOwnerExec = 0100;
constexpr uint32_t kGroupRead = 040;
constexpr uint32_t kGroupWrite = 020;
constexpr uint32_t kGroupExec = 010;
constexpr uint32_t kOthersRead = 04;
constexpr uint32_t kOthersWrite = 02;
constexpr uint32_t kOthersExec = 01;
constexpr uint32_t kAnyExec = kOwnerExec | kGroupExec | kOthersExec;
constexpr uint32_t kPermissions = 07777;  // the permission bits with set-id and sticky

constexpr bool IsFolder(uint32_t m) { return (m & kTypeMask) == kFolder; }
constexpr bool IsRegular(uint32_t m) { return (m & kTypeMask) == kRegular; }
constexpr bool IsLink(uint32_t m) { return (m & kTypeMask) == kLink; }
}  // namespace mode

// A point in time; `valid` is false where the file system keeps no such time.
struct FileTime {
    int64_t ns = 0;  // nanoseconds since 1970-01-01 00:00 UTC
    bool valid = false;
};

// What one directory entry is. For a symbolic link whose target can be reached, Stat and ListFolder
// describe the target (type, mode, owner, size, times, device and inode) with `isLink` set, so a link to
// a folder is a folder for the panel; LStat always describes the entry itself.
struct FileStat {
    uint32_t mode = 0;  // type and permission bits, as st_mode
    uint32_t uid = 0;
    uint32_t gid = 0;
    uint64_t size = 0;
    uint64_t dev = 0;
    uint64_t ino = 0;
    uint64_t nlink = 0;
    uint64_t blocks = 0;  // 512-byte blocks allocated (fewer than the size needs: the file has holes)
    FileTime mtime;
    FileTime atime;
    FileTime btime;           // creation time: valid only when the file system reported one
    bool compressed = false;  // the file system stores it compressed
    bool isLink = false;      // the entry itself is a symbolic link
    bool isDir = false;       // a folder (after following a link, except in LStat)
    bool isRegular = false;   // a regular file (after following a link, except in LStat)
    bool linkBroken = false;  // a link whose target cannot be reached; the other fields describe the link
};

// The entry itself, never following a link (for walks, deletes and copies).
[[nodiscard]] int LStat(const std::string& path, FileStat& out);
// The entry as the panel shows it: a link is followed (see FileStat); a link whose target is missing or
// unreachable still succeeds, describing the link with `linkBroken` set.
[[nodiscard]] int Stat(const std::string& path, FileStat& out);

// One entry of a folder listing. `name` and `stat` are valid only during the callback.
struct DirEntry {
    std::string_view name;
    const FileStat& stat;  // as Stat gives it
    int statError;         // 0, or the errno when the entry could not be examined (for example EACCES in
                           // a folder without search permission); then only the type bits are known
};

// Lists `folder` without "." and "..", in the order the file system returns the entries, calling
// `onEntry` for each until it returns false. An entry removed while the folder is read is left out.
// Returns 0 (also when stopped early) or the errno of opening or reading the folder.
[[nodiscard]] int ListFolder(const std::string& folder, const std::function<bool(const DirEntry&)>& onEntry);

[[nodiscard]] int Mkdir(const std::string& path);  // mode 0777, less the umask
[[nodiscard]] int Rmdir(const std::string& path);
[[nodiscard]] int Unlink(const std::string& path);
[[nodiscard]] int Rename(const std::string& from,
                         const std::string& to);  // replaces a target the system allows to

// Renames without ever replacing an existing `to` (EEXIST then). Uses renameat2(RENAME_NOREPLACE); where
// the file system does not support it, a file or link is moved with link() + unlink(), which is just as
// safe. Where neither exists (no hard links) and for folders there, an existing target is checked first;
// a target appearing between that check and the rename can be replaced only as rename() allows: a file or
// link by a file or link, an empty folder by a folder. A change of letter case alone on a case-insensitive
// volume also gives EEXIST (the "target" is the source itself): check SameFile and use Rename for that.
[[nodiscard]] int RenameNoReplace(const std::string& from, const std::string& to);

// Changes the permission bits of `path`, never following a link: a link gives EOPNOTSUPP and nothing
// changes, so callers skip links and their targets stay untouched.
[[nodiscard]] int Chmod(const std::string& path, uint32_t mode);

// Sets the access and modification times of `path` itself (a link's own times, never its target's).
// An invalid FileTime leaves that time unchanged. Creation times cannot be set.
[[nodiscard]] int SetTimes(const std::string& path, FileTime atime, FileTime mtime);

// Creates the link `linkPath` holding `target`; never replaces anything (EEXIST).
[[nodiscard]] int Symlink(const std::string& target, const std::string& linkPath);
// The text of the link `path` (ENOENT when missing, EINVAL when not a link).
[[nodiscard]] int ReadLink(const std::string& path, std::string& target);

// Whether this user may write `path` (its effective ids, as the system would decide for an open).
bool MayWrite(const std::string& path);

struct SpaceInfo {
    uint64_t free = 0;   // bytes available to this user (f_bavail x f_frsize)
    uint64_t total = 0;  // size of the file system (f_blocks x f_frsize)
};
// Free and total space of the file system holding `path`. A dead network server may block this call.
[[nodiscard]] int FreeSpace(const std::string& path, SpaceInfo& out);

// Whether two stats describe one file (device and inode, whatever the names).
bool SameFile(const FileStat& a, const FileStat& b);
// Whether two paths name one file, links followed; false when either cannot be examined.
[[nodiscard]] bool SameFile(const std::string& a, const std::string& b);

// Opens a regular file for reading into `fd` without ever blocking on a FIFO or device: a folder gives
// EISDIR, anything but a regular file EINVAL; without `followLinks` a link in its place gives ELOOP.
[[nodiscard]] int OpenRegularFile(const std::string& path, bool followLinks, int& fd);

// Describes an open file.
[[nodiscard]] int StatFd(int fd, FileStat& out);

// An open file; closes itself when destroyed. Moves, never copies.
class File {
public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Opens a regular file for reading, following links. Never blocks on a FIFO or device: anything but a
    // regular file fails, a folder with EISDIR and every other type with EINVAL.
    [[nodiscard]] static int OpenRead(const std::string& path, File& out);
    // Creates `path` for writing; any existing entry of that name, a dangling link included, gives EEXIST.
    // The mode is `mode` less the umask.
    [[nodiscard]] static int CreateExclusive(const std::string& path, File& out, uint32_t mode = 0666);
    // Creates a new file named `prefix` plus six random characters in `folder` (which ends with "/"),
    // mode 0600; its full path goes to `path`.
    [[nodiscard]] static int CreateTemp(const std::string& folder, const std::string& prefix, File& out,
                                        std::string& path);

    bool IsOpen() const { return fd_ >= 0; }
    // Reads up to `size` bytes; `got` is 0 at the end of the file.
    [[nodiscard]] int Read(void* buffer, size_t size, size_t& got);
    // Reads `size` bytes at `offset` without moving the file position, so threads may share the file;
    // `got` is less than `size` only at the end of the file.
    [[nodiscard]] int ReadAt(uint64_t offset, void* buffer, size_t size, size_t& got) const;
    // Writes all `size` bytes (ENOSPC when the device takes none).
    [[nodiscard]] int Write(const void* data, size_t size);
    [[nodiscard]] int Sync();
    [[nodiscard]] int GetStat(FileStat& out);
    [[nodiscard]] int SetTimes(FileTime atime, FileTime mtime);
    [[nodiscard]] int Chmod(uint32_t mode);
    // Closes and reports what close() says (a network file system may report a failed write only here).
    [[nodiscard]] int Close();

private:
    friend class Dir;
    friend class FileCopy;
    explicit File(int fd) : fd_(fd) {}
    int fd_ = -1;
};

namespace detail {
// RenameNoReplace's way for file systems without RENAME_NOREPLACE; exposed for tests.
[[nodiscard]] int RenameNoReplaceFallback(const std::string& from, const std::string& to);
}  // namespace detail

}  // namespace tp::fs
