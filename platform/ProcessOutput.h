#pragma once
// Programs started in the background with their output kept in a log file of their own, named after the
// process: <folder>proc-<pid>.log.

#include <string>
#include <vector>

#include "platform/ProcessLauncher.h"

namespace tp {

struct LoggedSpawn {
    SpawnResult spawn;
    std::string logPath;  // the output log; empty when the program did not start
};

// Starts argv (no shell) in `cwd` with stdin from /dev/null and stdout and stderr going to
// `logFolder` + "proc-<pid>.log". The folder must exist.
LoggedSpawn SpawnWithOutputLog(const std::vector<std::string>& argv, const std::string& cwd,
                               const std::string& logFolder);

// The last `maxBytes` bytes of a file (all of it when shorter); empty when it cannot be read.
std::string ReadFileTail(const std::string& path, size_t maxBytes);

}  // namespace tp
