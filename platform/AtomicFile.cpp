/*
 * Replaces files by writing a synced temporary file beside the target and renaming it over the
 * target, then syncing the folder. WriteTemp creates the temporary file, WriteSyncClose writes,
 * syncs and closes it, and MoveIntoPlace does the rename. Each failure returns a WriteResult
 * holding the failing call's name and its errno, and removes the temporary file.
 * ReplaceFileContents keeps the target's permission bits and creates a missing file directly with
 * O_EXCL. WriteFileAtomically can first copy the current file to a ".bak" file, using the same
 * temporary-file-and-rename steps.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace tp {
namespace {

// "a/b" gives "a", "/x" gives "/", and "x" with no slash gives ".".
std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Loops over partial writes and retries after EINTR. A write that takes no bytes is reported as
// ENOSPC, so the loop cannot spin forever.
bool WriteAll(int fd, std::string_view data, int& error) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        if (n == 0) {
            error = ENOSPC;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

WriteResult Fail(const char* step, int error) { return WriteResult{false, error, step}; }

// Writes `data` to `fd`, syncs it and closes it.
WriteResult WriteSyncClose(int fd, std::string_view data) {
    // Only the first failing step is reported. close always runs, but its error counts only when
    // the write and the sync both succeeded.
    int error = 0;
    const char* step = nullptr;
    if (!WriteAll(fd, data, error)) {
        step = "write";
    } else if (::fsync(fd) != 0) {
        error = errno;
        step = "fsync";
    }
    if (::close(fd) != 0 && !step) {
        error = errno;
        step = "close";
    }
    return step ? Fail(step, error) : WriteResult{};
}

// Writes `data` into a new exclusive temp file beside `path` (mode 0600, or `mode` when not 0); returns
// its name or fails cleanly.
WriteResult WriteTemp(const std::string& path, std::string_view data, std::string& tempName,
                      mode_t mode = 0) {
    // mkostemp replaces the six X's with a unique suffix and creates the file with mode 0600, in
    // the same folder so the later rename stays within one filesystem.
    std::string pattern = path + ".XXXXXX";
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return Fail("mkostemp", errno);
    WriteResult r;
    // A `mode` of 0 means "keep 0600", so a source file whose permission bits are all zero also
    // yields 0600.
    if (mode != 0 && ::fchmod(fd, mode) != 0) {
        r = Fail("fchmod", errno);
        ::close(fd);
    } else {
        r = WriteSyncClose(fd, data);
    }
    // Any failure removes the temporary file; tempName is set only on success.
    if (!r.ok) {
        ::unlink(pattern.c_str());
        return r;
    }
    tempName = pattern;
    return {};
}

// Keeps the current file as path.bak, replacing an older backup in one rename.
WriteResult KeepBackup(const std::string& path) {
    std::string current;
    int error = 0;
    // A missing current file means there is nothing to back up, which counts as success. The
    // backup is a copy, so `path` stays in place until the new file is renamed over it.
    if (!ReadWholeFile(path, current, error)) {
        if (error == ENOENT) return {};
        return Fail("read", error);
    }
    std::string temp;
    WriteResult r = WriteTemp(path + ".bak", current, temp);
    if (!r.ok) return r;
    if (::rename(temp.c_str(), (path + ".bak").c_str()) != 0) {
        int e = errno;
        ::unlink(temp.c_str());
        return Fail("rename", e);
    }
    return {};
}

// Makes `path`, which must not exist, and writes it whole; nothing is left behind on failure.
WriteResult WriteNewFile(const std::string& path, std::string_view data) {
    // O_EXCL makes this fail with EEXIST if the file appears in the meantime; the mode 0666 is
    // reduced by the umask.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return Fail("open", errno);
    WriteResult r = WriteSyncClose(fd, data);
    if (!r.ok) ::unlink(path.c_str());
    return r;
}

WriteResult MoveIntoPlace(const std::string& temp, const std::string& path) {
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(temp.c_str());
        return Fail("rename", e);
    }
    // Failing to open the folder is ignored, because the rename has already taken effect.
    int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);  // the rename is done; a failing folder sync cannot be undone, only lessened
        ::close(dir);
    }
    return {};
}

}  // namespace

// The first stat decides between creating a new file and replacing an existing one.
WriteResult ReplaceFileContents(const std::string& path, std::string_view data) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return Fail("stat", errno);
        WriteResult r = WriteNewFile(path, data);
        // If another process creates the file between the stat and the open, the code falls
        // through to a second stat and replaces that file instead.
        if (r.ok || r.error != EEXIST) return r;  // else made meanwhile: replaced below
        if (::stat(path.c_str(), &st) != 0) return Fail("stat", errno);
    }
    std::string temp;
    // The mask 07777 keeps the setuid, setgid and sticky bits as well as the rwx bits.
    WriteResult r = WriteTemp(path, data, temp, st.st_mode & 07777);
    if (!r.ok) return r;
    return MoveIntoPlace(temp, path);
}

// The new contents are written before the backup, so a failed write leaves both `path` and any
// older ".bak" untouched; a failed backup removes the temporary file.
WriteResult WriteFileAtomically(const std::string& path, std::string_view data, bool keepBackup) {
    std::string temp;
    WriteResult r = WriteTemp(path, data, temp);
    if (!r.ok) return r;
    if (keepBackup) {
        r = KeepBackup(path);
        if (!r.ok) {
            ::unlink(temp.c_str());
            return r;
        }
    }
    return MoveIntoPlace(temp, path);
}

// Reads in 64 KiB chunks and retries after EINTR. If open fails, `out` keeps what it held before;
// if a read fails, `out` holds the bytes read so far.
bool ReadWholeFile(const std::string& path, std::string& out, int& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    out.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

}  // namespace tp
