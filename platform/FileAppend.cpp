/*
 * Appends text to files in two ways. AppendToFile opens with O_APPEND, so each write lands at the
 * file's current end even while other writers append; it retries interrupted calls and returns an
 * errno. AppendOrRollBack notes the old size, writes at fixed offsets with pwrite and syncs. On
 * any failure it cuts the file back to the old size and removes the file if it created it,
 * reporting the failing call's name in WriteResult.
 */
#include "platform/FileAppend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace tp {

int AppendToFile(const std::string& path, std::string_view text) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno;
    int error = 0;
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // A close error counts only when the writes succeeded. A close interrupted by a signal is not
    // reported, since the descriptor is released anyway.
    if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
    return error;
}

namespace {

// Cuts a failed append off again; should that fail too, the append's error is still the one reported.
void CutBack(int fd, off_t size) {
    while (::ftruncate(fd, size) != 0 && errno == EINTR) {
    }
}

}  // namespace

WriteResult AppendOrRollBack(const std::string& path, std::string_view text, bool onNewLine) {
    bool made = false;
    // Read access too: the last byte tells whether a line end is missing.
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    // The existing file is tried first, so `made` is true only when this call creates the file.
    // O_EXCL makes a file that appears between the two opens fail with EEXIST, so it is never
    // taken over and later unlinked.
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        made = fd >= 0;
    }
    if (fd < 0) return {false, errno, "open"};
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return {false, e, "fstat"};
    }
    const off_t oldSize = st.st_size;
    std::string data;
    char last = '\n';
    // If the file is "ab" (size 2), pread reads 'b' at offset 1, which is not '\n', so data
    // becomes "\n" followed by text. If the pread fails, no line end is added.
    if (onNewLine && oldSize > 0 && ::pread(fd, &last, 1, oldSize - 1) == 1 && last != '\n') data = "\n";
    data.append(text);
    WriteResult result;
    off_t at = oldSize;
    for (size_t done = 0; done < data.size() && result.ok;) {
        const ssize_t n = ::pwrite(fd, data.data() + done, data.size() - done, at);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes is taken as ENOSPC, so the loop cannot spin without progress.
        if (n <= 0) {
            result = {false, n < 0 ? errno : ENOSPC, "write"};
        } else {
            done += static_cast<size_t>(n);
            at += n;
        }
    }
    if (result.ok && ::fsync(fd) != 0) result = {false, errno, "fsync"};
    if (!result.ok) CutBack(fd, oldSize);
    if (::close(fd) != 0 && result.ok && errno != EINTR) result = {false, errno, "close"};
    // Only a file this call created is removed; a user's existing file is only cut back to its old
    // length.
    if (!result.ok && made) ::unlink(path.c_str());
    return result;
}

}  // namespace tp
