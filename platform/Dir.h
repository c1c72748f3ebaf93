#pragma once
// An open folder that walks and file operations act in: every call names an entry relative to the folder
// itself (openat, fstatat, unlinkat, renameat2 ...), so a path is resolved once, when the first folder
// of an operation is opened, and no link or folder swapped in by another process afterwards can redirect
// what is read, changed or removed. Errors are errnos taken at the failure site.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace tp::fs {

// What a listing tells about an entry without examining it (Unknown where the file system does not say).
enum class EntryType : uint8_t { Unknown, Folder, File, Link, Other };

struct NameEntry {
    std::string_view name;  // valid during the callback only
    EntryType type;
    uint64_t ino;  // the entry's inode as the folder lists it (for a mount point: the folder beneath it)
};

// The type of an examined entry (the entry itself; a link is a link).
EntryType TypeOf(const FileStat& st);

class Dir {
public:
    Dir() = default;
    ~Dir();
    Dir(Dir&& other) noexcept;
    Dir& operator=(Dir&& other) noexcept;
    Dir(const Dir&) = delete;
    Dir& operator=(const Dir&) = delete;

    // Opens the folder `path`, the top of an operation. Links in the path are followed; with
    // `followLast` false a link in place of the last name is refused (ENOTDIR), as walks never enter one.
    [[nodiscard]] static int Open(const std::string& path, Dir& out, bool followLast = true);
    // Opens the subfolder `name`, never through a link: a link or anything but a folder gives ENOTDIR.
    [[nodiscard]] int OpenFolder(std::string_view name, Dir& out) const;
    // Opens `name` for reference only (no read permission needed), never through a link, to change its
    // permissions before it can be read (ChmodSelf), then Reopen it.
    [[nodiscard]] int OpenFolderReference(std::string_view name, Dir& out) const;
    // This folder opened again for reading (after a reference made it readable).
    [[nodiscard]] int Reopen(Dir& out) const;

    bool IsOpen() const { return fd_ >= 0; }
    // The folder's identity, read when it was opened.
    uint64_t Device() const { return dev_; }
    uint64_t Inode() const { return ino_; }
    // Whether `st` describes this folder.
    bool Is(const FileStat& st) const { return st.dev == dev_ && st.ino == ino_; }

    // Lists the entries without "." and "..", in the order the file system gives them, until `onEntry`
    // returns false; no entry is examined unless the file system does not tell its type. Can be called
    // again (it starts over). Returns 0 or the errno of reading the folder.
    [[nodiscard]] int List(const std::function<bool(const NameEntry&)>& onEntry) const;
    // Whether the folder holds any entry.
    [[nodiscard]] int HasEntries(bool& any) const;

    // The entry itself; a link is not followed.
    [[nodiscard]] int Stat(std::string_view name, FileStat& out) const;
    // The entry as the panel shows it: a link is followed where its target can be reached (see FileStat).
    [[nodiscard]] int StatShown(std::string_view name, FileStat& out) const;
    // This folder.
    [[nodiscard]] int StatSelf(FileStat& out) const;

    // Opens the regular file `name` for reading, never through a link and never blocking on a FIFO or
    // device: a link gives ELOOP, a folder EISDIR, anything else but a regular file EINVAL. `st`
    // describes the open file.
    [[nodiscard]] int OpenFile(std::string_view name, File& out, FileStat& st) const;
    // Creates a new file with a hidden random name (`prefix` + six characters) for writing, with
    // `mode` less the umask; its name goes to `name`. `beforeCreate` is told each name just before it is
    // tried.
    [[nodiscard]] int CreateTemp(std::string_view prefix, uint32_t mode, File& out, std::string& name,
                                 const std::function<void(const std::string&)>& beforeCreate = {}) const;

    [[nodiscard]] int MakeFolder(std::string_view name) const;  // mode 0777, less the umask
    [[nodiscard]] int Remove(std::string_view name) const;      // a file, link or other non-folder
    [[nodiscard]] int RemoveFolder(std::string_view name) const;
    // Renames `name` to `toName` in `to`; without `replace` an existing target is never replaced (EEXIST),
    // as RenameNoReplace promises.
    [[nodiscard]] int Rename(std::string_view name, const Dir& to, std::string_view toName,
                             bool replace) const;
    // Permission bits of the entry itself: a link gives EOPNOTSUPP and its target stays untouched.
    [[nodiscard]] int Chmod(std::string_view name, uint32_t mode) const;
    [[nodiscard]] int ChmodSelf(uint32_t mode) const;
    // Access and modification times of the entry itself (a link's own); an invalid FileTime stays.
    [[nodiscard]] int SetTimes(std::string_view name, FileTime atime, FileTime mtime) const;
    [[nodiscard]] int SetTimesSelf(FileTime atime, FileTime mtime) const;
    // Creates the link `name` holding `target`; never replaces anything (EEXIST).
    [[nodiscard]] int Symlink(const std::string& target, std::string_view name) const;
    [[nodiscard]] int ReadLink(std::string_view name, std::string& target) const;
    // Whether new entries get their permissions from the folder's default ACL instead of the umask.
    bool HasDefaultAcl() const;
    // Makes the file `name` durable (fsync).
    [[nodiscard]] int SyncFile(std::string_view name) const;
    // Makes everything written on this folder's file system durable with one call (syncfs).
    [[nodiscard]] int SyncFileSystem() const;

private:
    [[nodiscard]] int Adopt(int fd, Dir& out) const;

    int fd_ = -1;
    bool reference_ = false;       // opened for reference only (O_PATH)
    mutable bool listed_ = false;  // read before: a listing starts over
    mutable int defaultAcl_ = -1;  // HasDefaultAcl, once asked
    uint64_t dev_ = 0;
    uint64_t ino_ = 0;
};

}  // namespace tp::fs
