#pragma once
// Starting other programs from an argument vector (never through a shell) and polling for their end.

#include <sys/types.h>
#include <optional>
#include <string>
#include <vector>

namespace tp {

struct SpawnResult {
    pid_t pid = -1;
    int error = 0;  // errno when the program could not be started (ENOENT, EACCES, ENOEXEC...)
    bool ok() const { return pid > 0; }
};

struct ProcessState {
    bool running = true;
    int exitStatus = 0;  // exit code, or 128 + signal number when killed by a signal
};

class ProcessLauncher {
public:
    // Starts argv[0] (looked up in PATH when it holds no "/") in `cwd` (empty: ours), with stdin from
    // /dev/null and stdout and stderr appended to `outputLog` (empty: /dev/null).
    static SpawnResult Spawn(const std::vector<std::string>& argv, const std::string& cwd,
                             const std::string& outputLog = {});
    // Runs argv (looked up as Spawn does) in our own process group with our stdin, stdout and stderr,
    // so that it can talk to the user in a terminal, and waits for its end. Its exit status, or
    // -errno when it could not be started.
    static int RunAndWait(const std::vector<std::string>& argv);
    // Looks at a started process without waiting; reaps it once it has ended.
    static ProcessState Poll(pid_t pid);
    // Finds a program the way Spawn would: an absolute or relative path as is, a bare name in PATH.
    static std::optional<std::string> FindProgram(const std::string& name);
};

}  // namespace tp
