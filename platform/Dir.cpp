/*
 * Holds one folder as an open descriptor and performs every file operation relative to it. Each
 * method checks the entry name with EntryName, calls the matching *at system call on fd_, and
 * returns 0 or the errno. Open starts an operation from a path; OpenFolder and OpenFolderReference
 * descend without following links; Adopt records the device and inode of each newly opened folder.
 * A reference folder (O_PATH) can be given permissions through the /proc path in ChmodSelf and
 * then reopened for reading with Reopen. The cached fields listed_ and defaultAcl_ make later List
 * and HasDefaultAcl calls rewind or reuse an earlier answer, and a move hands the single
 * descriptor over.
 */
#include "platform/Dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <memory>
#include <random>

#include "platform/FileSystemInternal.h"

namespace tp::fs {
namespace {

// Each List call allocates this buffer on the heap, and each getdents64 call fills it with as many
// records as fit.
constexpr size_t kListBuffer = 64 * 1024;

// A name of one entry as the system calls take it: NUL-terminated, never a path ("/" inside, "." or
// "..") that could lead out of the folder.
class EntryName {
public:
    // The name is checked before buf_ is filled, and a refused name leaves only error_ set, so
    // callers test error() before using c_str(). A name with an embedded NUL is refused because
    // the system call would see only the part before it.
    explicit EntryName(std::string_view name) {
        if (name.empty()) {
            error_ = ENOENT;
        } else if (name.size() >= sizeof buf_) {
            error_ = ENAMETOOLONG;
        } else if (name == "." || name == ".." || name.find('/') != std::string_view::npos ||
                   name.find('\0') != std::string_view::npos) {
            error_ = EINVAL;
        } else {
            std::memcpy(buf_, name.data(), name.size());
            buf_[name.size()] = 0;
        }
    }
    int error() const { return error_; }
    const char* c_str() const { return buf_; }

private:
    // One byte is kept for the terminator, so a name may have at most 255 bytes.
    char buf_[256];
    int error_ = 0;
};

// FIFOs, sockets and devices fall through to Other.
EntryType FromDirentType(unsigned char type) {
    switch (type) {
        case DT_DIR: return EntryType::Folder;
        case DT_REG: return EntryType::File;
        case DT_LNK: return EntryType::Link;
        case DT_UNKNOWN: return EntryType::Unknown;
        default: return EntryType::Other;
    }
}

// The path under /proc that reaches an open descriptor's file, for the calls that take no descriptor
// opened for reference only.
std::string ProcPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// sizeof kChars - 2 leaves out the string's terminating NUL, so the index runs from 0 to 61 over
// the 62 letters and digits. The generator is seeded once per thread and needs no lock.
char RandomNameChar() {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 gen{std::random_device{}()};
    return kChars[std::uniform_int_distribution<size_t>(0, sizeof kChars - 2)(gen)];
}

}  // namespace

EntryType TypeOf(const FileStat& st) {
    // The link flag is tested first, so a link is reported as a link whatever the other flags say.
    if (st.isLink) return EntryType::Link;
    if (st.isDir) return EntryType::Folder;
    if (st.isRegular) return EntryType::File;
    return EntryType::Other;
}

// A default-constructed or moved-from Dir holds -1 and closes nothing.
Dir::~Dir() {
    if (fd_ >= 0) ::close(fd_);
}

Dir::Dir(Dir&& other) noexcept
    : fd_(other.fd_),
      reference_(other.reference_),
      listed_(other.listed_),
      defaultAcl_(other.defaultAcl_),
      dev_(other.dev_),
      ino_(other.ino_) {
    // The source gives up its descriptor, so only one object ever closes it.
    other.fd_ = -1;
}

Dir& Dir::operator=(Dir&& other) noexcept {
    // Without this check, a self-assignment would close the descriptor it is about to keep.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        reference_ = other.reference_;
        listed_ = other.listed_;
        defaultAcl_ = other.defaultAcl_;
        dev_ = other.dev_;
        ino_ = other.ino_;
        other.fd_ = -1;
    }
    return *this;
}

// `made` owns `fd` from the start, so when StatAt fails its destructor closes the descriptor and
// `out` stays as it was. The new Dir starts unlisted and not a reference.
int Dir::Adopt(int fd, Dir& out) const {
    Dir made;
    made.fd_ = fd;
    FileStat st;
    // An empty name makes StatAt describe the descriptor itself, the same way StatSelf does.
    if (int err = detail::StatAt(fd, "", false, st)) return err;
    made.dev_ = st.dev;
    made.ino_ = st.ino;
    out = std::move(made);
    return 0;
}

int Dir::Open(const std::string& path, Dir& out, bool followLast) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    int fd = -1;
    const size_t slash = p.rfind('/');
    // A name without a slash, or "/" itself, has no parent to split off and is opened directly.
    if (followLast || slash == std::string::npos || p == "/") {
        fd = ::open(p.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } else {
        // The folder above is resolved as written; the last name itself is never a link.
        const std::string parent = slash == 0 ? "/" : p.substr(0, slash);
        int parentFd = ::open(parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (parentFd < 0) return errno;
        EntryName name(std::string_view(p).substr(slash + 1));
        if (name.error()) {
            ::close(parentFd);
            return name.error();
        }
        fd = ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // close may change errno, so the openat error is saved and put back for the check below.
        int err = errno;
        ::close(parentFd);
        errno = err;
    }
    if (fd < 0) return errno;
    return Dir().Adopt(fd, out);
}

int Dir::OpenFolder(std::string_view name, Dir& out) const {
    EntryName n(name);
    if (n.error()) return n.error();
    // O_NOFOLLOW together with O_DIRECTORY makes a link in place of the folder fail instead of
    // being entered.
    int fd = ::openat(fd_, n.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno;
    return Adopt(fd, out);
}

int Dir::OpenFolderReference(std::string_view name, Dir& out) const {
    EntryName n(name);
    if (n.error()) return n.error();
    // An O_PATH descriptor can be opened without read permission. Setting reference_ makes
    // ChmodSelf and SetTimesSelf go through ProcPath, because fchmod and futimens do not accept
    // such descriptors.
    int fd = ::openat(fd_, n.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno;
    if (int err = Adopt(fd, out)) return err;
    out.reference_ = true;
    return 0;
}

int Dir::Reopen(Dir& out) const {
    // Opening "." relative to fd_ gives a new readable descriptor of the same folder even when
    // this one is a reference. Adopt then reads its identity afresh.
    int fd = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    return Adopt(fd, out);
}

int Dir::List(const std::function<bool(const NameEntry&)>& onEntry) const {
    // After an earlier listing the descriptor's position is past the entries, so it is rewound
    // before reading again.
    if (listed_ && ::lseek(fd_, 0, SEEK_SET) < 0) return errno;
    listed_ = true;
    auto buffer = std::make_unique<char[]>(kListBuffer);
    for (;;) {
        ssize_t n = ::getdents64(fd_, buffer.get(), kListBuffer);
        if (n < 0) return errno;
        if (n == 0) return 0;
        // Records have varying length, and d_reclen steps to the next one. Entries already passed
        // to `onEntry` stay delivered if a later read fails.
        for (ssize_t at = 0; at < n;) {
            const auto* d = reinterpret_cast<const struct dirent64*>(buffer.get() + at);
            at += d->d_reclen;
            const char* name = d->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
            if (!onEntry(NameEntry{name, FromDirentType(d->d_type), d->d_ino})) return 0;
        }
    }
}

int Dir::HasEntries(bool& any) const {
    any = false;
    // The callback marks `any` and returns false, so the listing stops at the first entry.
    return List([&any](const NameEntry&) { return !(any = true); });
}

int Dir::Stat(std::string_view name, FileStat& out) const {
    EntryName n(name);
    if (n.error()) return n.error();
    return detail::StatAt(fd_, n.c_str(), false, out);
}

int Dir::StatShown(std::string_view name, FileStat& out) const {
    EntryName n(name);
    if (n.error()) return n.error();
    return detail::StatAt(fd_, n.c_str(), true, out);
}

int Dir::StatSelf(FileStat& out) const { return detail::StatAt(fd_, "", false, out); }

int Dir::OpenFile(std::string_view name, File& out, FileStat& st) const {
    EntryName n(name);
    if (n.error()) return n.error();
    // O_NONBLOCK: a FIFO put in the file's place cannot block the open; regular files ignore it.
    int fd = ::openat(fd_, n.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return errno;
    // `file` owns the descriptor, so the early returns below close it. The stat is taken on the
    // opened descriptor, so `st` describes what was actually opened.
    File file(fd);
    if (int err = detail::StatAt(fd, "", false, st)) return err;
    if (st.isDir) return EISDIR;
    if (!st.isRegular) return EINVAL;
    out = std::move(file);
    return 0;
}

int Dir::CreateTemp(std::string_view prefix, uint32_t mode, File& out, std::string& name,
                    const std::function<void(const std::string&)>& beforeCreate) const {
    // Each try is `prefix` plus six of 62 characters. O_EXCL makes an existing name fail with
    // EEXIST, which only leads to another try. Any other error returns at once, and a hundred
    // collisions in a row give EEXIST.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate(prefix);
        for (int i = 0; i < 6; ++i) candidate += RandomNameChar();
        // `beforeCreate` is called even for a name that then turns out to exist already.
        if (beforeCreate) beforeCreate(candidate);
        int fd = ::openat(fd_, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                          static_cast<mode_t>(mode));
        if (fd >= 0) {
            out = File(fd);
            name = std::move(candidate);
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

int Dir::MakeFolder(std::string_view name) const {
    EntryName n(name);
    if (n.error()) return n.error();
    return ::mkdirat(fd_, n.c_str(), 0777) == 0 ? 0 : errno;
}

int Dir::Remove(std::string_view name) const {
    EntryName n(name);
    if (n.error()) return n.error();
    // With flags 0 the call does not remove a folder; RemoveFolder does that.
    return ::unlinkat(fd_, n.c_str(), 0) == 0 ? 0 : errno;
}

int Dir::RemoveFolder(std::string_view name) const {
    EntryName n(name);
    if (n.error()) return n.error();
    // AT_REMOVEDIR removes only an empty folder.
    return ::unlinkat(fd_, n.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno;
}

int Dir::Rename(std::string_view name, const Dir& to, std::string_view toName, bool replace) const {
    EntryName from(name), target(toName);
    // Both names are checked before anything is renamed.
    if (from.error()) return from.error();
    if (target.error()) return target.error();
    if (replace) return ::renameat(fd_, from.c_str(), to.fd_, target.c_str()) == 0 ? 0 : errno;
    return detail::RenameNoReplaceAt(fd_, from.c_str(), to.fd_, target.c_str());
}

int Dir::Chmod(std::string_view name, uint32_t mode) const {
    EntryName n(name);
    if (n.error()) return n.error();
    return ::fchmodat(fd_, n.c_str(), static_cast<mode_t>(mode), AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

int Dir::ChmodSelf(uint32_t mode) const {
    // chmod on the /proc/self/fd path reaches the folder itself, which fchmod cannot do for an
    // O_PATH descriptor.
    if (reference_) return ::chmod(ProcPath(fd_).c_str(), static_cast<mode_t>(mode)) == 0 ? 0 : errno;
    return ::fchmod(fd_, static_cast<mode_t>(mode)) == 0 ? 0 : errno;
}

int Dir::SetTimes(std::string_view name, FileTime atime, FileTime mtime) const {
    EntryName n(name);
    if (n.error()) return n.error();
    struct timespec ts[2] = {detail::ToTimespec(atime), detail::ToTimespec(mtime)};
    return ::utimensat(fd_, n.c_str(), ts, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

int Dir::SetTimesSelf(FileTime atime, FileTime mtime) const {
    struct timespec ts[2] = {detail::ToTimespec(atime), detail::ToTimespec(mtime)};
    // With flags 0, utimensat follows the /proc link to the folder the reference descriptor stands
    // for.
    if (reference_) return ::utimensat(AT_FDCWD, ProcPath(fd_).c_str(), ts, 0) == 0 ? 0 : errno;
    return ::futimens(fd_, ts) == 0 ? 0 : errno;
}

int Dir::Symlink(const std::string& target, std::string_view name) const {
    EntryName n(name);
    if (n.error()) return n.error();
    return ::symlinkat(target.c_str(), fd_, n.c_str()) == 0 ? 0 : errno;
}

int Dir::ReadLink(std::string_view name, std::string& target) const {
    EntryName n(name);
    if (n.error()) return n.error();
    std::string buf(256, '\0');
    for (;;) {
        // readlinkat neither adds a terminator nor reports truncation, so a result that fills the
        // buffer may be cut. A 300-byte target returns 256 on the first try, the buffer grows to
        // 512, and the second try returns 300.
        ssize_t got = ::readlinkat(fd_, n.c_str(), buf.data(), buf.size());
        if (got < 0) return errno;
        if (static_cast<size_t>(got) < buf.size()) {
            buf.resize(static_cast<size_t>(got));
            target = std::move(buf);
            return 0;
        }
        buf.resize(buf.size() * 2);  // possibly cut off: try again with more room
    }
}

int Dir::SyncFile(std::string_view name) const {
    EntryName n(name);
    if (n.error()) return n.error();
    // O_NONBLOCK keeps the open from waiting on a FIFO, and O_NOFOLLOW keeps it from syncing a
    // link's target.
    int fd = ::openat(fd_, n.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return errno;
    // The fsync result is kept so the descriptor is closed whether or not the sync succeeded.
    int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

bool Dir::HasDefaultAcl() const {
    // Asking with a null buffer and size 0 returns the attribute's size, and only a positive size
    // counts as present, so any failure counts as no ACL. The answer is cached as 0 or 1 in the
    // mutable field, with -1 meaning not asked yet.
    if (defaultAcl_ < 0) defaultAcl_ = ::fgetxattr(fd_, "system.posix_acl_default", nullptr, 0) > 0 ? 1 : 0;
    return defaultAcl_ == 1;
}

// syncfs flushes the whole file system that holds fd_, not only this folder.
int Dir::SyncFileSystem() const { return ::syncfs(fd_) == 0 ? 0 : errno; }

}  // namespace tp::fs
