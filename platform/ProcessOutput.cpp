#include "platform/ProcessOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

#include "platform/TempFiles.h"

namespace tp {

LoggedSpawn SpawnWithOutputLog(const std::vector<std::string>& argv, const std::string& cwd,
                               const std::string& logFolder) {
    LoggedSpawn out;
    // The pid is known only after the start: the output goes to a fresh file that is then renamed. The
    // child keeps writing to it under the new name.
    TempFileResult log = MakeTempFile(logFolder, "proc-", ".log");
    out.spawn = ProcessLauncher::Spawn(argv, cwd, log.path);
    if (!out.spawn.ok()) {
        if (!log.path.empty()) RemoveFile(log.path);
        return out;
    }
    if (log.path.empty()) return out;  // output went to /dev/null
    std::string named = logFolder + "proc-" + std::to_string(out.spawn.pid) + ".log";
    out.logPath = ::rename(log.path.c_str(), named.c_str()) == 0 ? named : log.path;
    return out;
}

std::string ReadFileTail(const std::string& path, size_t maxBytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string out;
    struct stat st;
    if (::fstat(fd, &st) == 0) {
        off_t size = st.st_size;
        off_t start = size > static_cast<off_t>(maxBytes) ? size - static_cast<off_t>(maxBytes) : 0;
        out.resize(static_cast<size_t>(size - start));
        size_t got = 0;
        while (got < out.size()) {
            ssize_t n = ::pread(fd, out.data() + got, out.size() - got, start + static_cast<off_t>(got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        out.resize(got);
    }
    ::close(fd);
    return out;
}

}  // namespace tp
