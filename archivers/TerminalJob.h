#pragma once
// An archiver run in a terminal, where it can ask for a password and the user sees what it says. The
// terminal runs the helper program twinpane-terminal-job, which runs the archiver's commands one after
// another in the foreground, deletes the list file once they have ended (whenever the terminal itself
// returns), says how the last one ended and waits for Enter before the window closes.

#include <optional>
#include <string>
#include <vector>

#include "archivers/ArchiverCommand.h"

namespace tp {

constexpr const char* kTerminalJobProgram = "twinpane-terminal-job";

struct TerminalJob {
    std::string folder;       // the working folder
    std::string removeFile;   // deleted when the runs have ended (empty: none)
    std::string closingText;  // shown at the end, "%s" standing for the last run's exit code
    std::vector<Argv> runs;   // one after another while each ends with exit status 0
    bool operator==(const TerminalJob&) const = default;
};

// The helper's arguments (after its own name) for a job.
Argv TerminalJobArguments(const TerminalJob& job);
// The job those arguments describe; none when they are not well formed.
std::optional<TerminalJob> ParseTerminalJob(const std::vector<std::string>& arguments);

// The terminal's argv that runs `helper` with the job: the terminal's "-e" takes a program and its
// arguments.
Argv TerminalJobArgv(const std::string& terminal, const std::string& helper, const TerminalJob& job);

}  // namespace tp
