/*
 * Starts other programs through posix_spawnp from an argument vector, never through a shell. Spawn
 * points stdin at /dev/null and stdout and stderr at an append-only log, puts the child in a new
 * process group with an empty signal mask, and reports the pid or an errno. RunAndWait keeps our
 * descriptors and process group and blocks until the child ends, while Poll checks on a child and
 * reaps it without blocking. Both start functions first run FindProgram's PATH search, so a
 * program that is not there is reported as ENOENT before any spawn is attempted.
 */
#include "platform/ProcessLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

// Passed to every spawn, so children inherit our environment unchanged.
extern char** environ;

namespace tp {

SpawnResult ProcessLauncher::Spawn(const std::vector<std::string>& argv, const std::string& cwd,
                                   const std::string& outputLog) {
    SpawnResult result;
    if (argv.empty() || argv[0].empty()) {
        result.error = ENOENT;
        return result;
    }
    // posix_spawnp reports ENOENT from the child only through the exit status on some libcs;
    // looking the program up first gives the caller a proper error. A named file that is there but
    // cannot be run is not "missing".
    if (!FindProgram(argv[0])) {
        struct stat st;
        // EACCES only for a name with "/" that stat finds; a bare name missing from PATH is always
        // ENOENT.
        const bool there = argv[0].find('/') != std::string::npos && ::stat(argv[0].c_str(), &st) == 0;
        result.error = there ? EACCES : ENOENT;
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const char* out = outputLog.empty() ? "/dev/null" : outputLog.c_str();
    // The log is created with mode 0600 when it is missing; O_APPEND keeps what is already in it.
    posix_spawn_file_actions_addopen(&actions, 1, out, O_WRONLY | O_CREAT | O_APPEND, 0600);
    // Runs after fd 1 is opened, so stderr shares the log's open file and its append offset.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // File actions run in order, so the opens above use our working folder: a relative outputLog
    // is not resolved against `cwd`.
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The child starts its own process group, so a terminal signal to us does not reach it.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    // A group id of 0 makes the child's own pid its group id.
    posix_spawnattr_setpgroup(&attr, 0);
    sigset_t none;
    sigemptyset(&none);
    // Without this, the child would start with the signals blocked in the calling thread.
    posix_spawnattr_setsigmask(&attr, &none);

    std::vector<char*> args;
    // The spawn API takes char*; the strings in `argv` outlive the call.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    int rc = ::posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        result.error = rc;
        return result;
    }
    result.pid = pid;
    return result;
}

int ProcessLauncher::RunAndWait(const std::vector<std::string>& argv) {
    // Unlike Spawn, a file that exists but cannot be run is also reported as -ENOENT here.
    if (argv.empty() || argv[0].empty() || !FindProgram(argv[0])) return -ENOENT;
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) return -rc;
    int status = 0;
    // Retried on EINTR; any other waitpid error is returned negated.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -errno;
    // A child killed by signal 9 gives 128 + 9 = 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

ProcessState ProcessLauncher::Poll(pid_t pid) {
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(pid, &status, WNOHANG);
    } while (r < 0 && errno == EINTR);
    // 0 means the child has not ended; the default ProcessState says it is still running.
    if (r == 0) return {};
    if (r < 0) return ProcessState{false, 0};  // not our child any more: already reaped
    if (WIFEXITED(status)) return ProcessState{false, WEXITSTATUS(status)};
    if (WIFSIGNALED(status)) return ProcessState{false, 128 + WTERMSIG(status)};
    // A stopped or continued child counts as still running.
    return {};
}

std::optional<std::string> ProcessLauncher::FindProgram(const std::string& name) {
    auto isProgram = [](const std::string& p) {
        struct stat st;
        // Must be a regular file that access(X_OK) lets the real user run.
        return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
    };
    if (name.find('/') != std::string::npos) {
        // A name with "/" is returned unchanged; a relative one is checked against our working
        // folder.
        if (isProgram(name)) return name;
        return std::nullopt;
    }
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // Uses "<=" so that an empty last entry is visited: for "a:", after "a" the start equals the
    // size, the length is 0, and "." is searched.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        size_t len = (end == std::string::npos ? dirs.size() : end) - start;
        // An empty PATH entry means the current folder.
        std::string dir = len == 0 ? std::string(".") : dirs.substr(start, len);
        std::string candidate = dir + "/" + name;
        if (isProgram(candidate)) return candidate;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace tp
