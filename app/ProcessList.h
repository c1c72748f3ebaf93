#pragma once
// The programs the application started and has not yet seen end, with the temporary file each one was
// given (deleted when it ends) and the log that holds its output.

#include <sys/types.h>
#include <string>
#include <vector>

namespace tp {

struct TrackedProcess {
    pid_t pid = -1;
    std::string command;   // for messages
    std::string tempFile;  // empty: none
    std::string logPath;   // empty: output not kept
    // A typed command whose first word names no program: an end with exit status 127 (the shell's
    // "command not found") reports this name instead of the output. Empty: the output is shown.
    std::string missingProgram;
};

struct EndedProcess {
    TrackedProcess process;
    int exitStatus = 0;  // 128 + signal number when a signal ended it
};

class ProcessList {
public:
    void Add(TrackedProcess process) { processes_.push_back(std::move(process)); }
    // Looks at every process without waiting; those that ended leave the list (and are reaped).
    std::vector<EndedProcess> CollectEnded();
    size_t Count() const { return processes_.size(); }
    // The temporary files of the processes still running.
    std::vector<std::string> TempFilesInUse() const;

private:
    std::vector<TrackedProcess> processes_;
};

}  // namespace tp
