#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

namespace tp {
namespace {

std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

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

// The process's umask, read without changing it (umask() would race with other threads creating files).
mode_t CurrentUmask() {
    std::string status;
    int error = 0;
    if (ReadWholeFile("/proc/self/status", status, error)) {
        size_t at = status.find("\nUmask:");
        if (at != std::string::npos)
            return static_cast<mode_t>(std::strtoul(status.c_str() + at + 7, nullptr, 8));
    }
    return 022;
}

mode_t DocumentMode(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    return 0666 & ~CurrentUmask();
}

// Writes `data` into a new exclusive temp file in `folder`; returns its name or fails cleanly.
WriteResult WriteTemp(const std::string& path, std::string_view data, std::string& tempName,
                      FileAccess access = FileAccess::Private) {
    std::string pattern = path + ".XXXXXX";
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return Fail("mkostemp", errno);
    int error = 0;
    const char* step = nullptr;
    if (access == FileAccess::Document && ::fchmod(fd, DocumentMode(path)) != 0) {
        error = errno;
        step = "fchmod";
    } else if (!WriteAll(fd, data, error)) {
        step = "write";
    } else if (::fsync(fd) != 0) {
        error = errno;
        step = "fsync";
    }
    if (::close(fd) != 0 && !step) {
        error = errno;
        step = "close";
    }
    if (step) {
        ::unlink(pattern.c_str());
        return Fail(step, error);
    }
    tempName = pattern;
    return {};
}

// Keeps the current file as path.bak, replacing an older backup in one rename.
WriteResult KeepBackup(const std::string& path) {
    std::string current;
    int error = 0;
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

}  // namespace

WriteResult WriteFileAtomically(const std::string& path, std::string_view data, bool keepBackup,
                                FileAccess access) {
    std::string temp;
    WriteResult r = WriteTemp(path, data, temp, access);
    if (!r.ok) return r;
    if (keepBackup) {
        r = KeepBackup(path);
        if (!r.ok) {
            ::unlink(temp.c_str());
            return r;
        }
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(temp.c_str());
        return Fail("rename", e);
    }
    int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);  // the rename is done; a failing folder sync cannot be undone, only lessened
        ::close(dir);
    }
    return {};
}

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
