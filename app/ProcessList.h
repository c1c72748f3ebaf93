#pragma once
// The programs the application started and has not yet seen end, with the temporary file each one was
// given (deleted when it ends), the log that holds its output, and the runs still to start after it.

#include <string>
#include <vector>

#include "platform/ProcessLauncher.h"

namespace tp {

// Programs started in the background one after another: each starts when the one before has ended with
// exit status 0; a failure stops the rest.
struct CommandRuns {
    std::vector<std::vector<std::string>> runs;  // the argv of each, in order
    std::string folder;                          // the working folder
    std::string errorPath;                       // named when a program cannot be started
    std::string tempFile;        // deleted once the last run has ended or one failed (empty: none)
    std::string subject;         // named when a run fails, with the program (empty: the command is named)
    std::string hiddenArgument;  // an argument never shown in messages (a password switch with its password)
};

struct TrackedProcess {
    pid_t pid = -1;
    std::string program;  // argv[0]
    std::string command;  // for messages
    std::string logPath;  // empty: output not kept
    // A typed command whose first word names no program: an end with exit status 127 (the shell's
    // "command not found") reports this name instead of the output. Empty: the output is shown.
    std::string missingProgram;
    // What the process shares with the runs still to start after it (`runs.runs`, empty when none).
    CommandRuns rest;
    std::string document;  // a file the desktop's opener was given (its failure is told in plain words)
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
