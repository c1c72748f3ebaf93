/*
 * Converts a TerminalJob to and from the helper's flat argument list. The list is made of option
 * and value pairs, where "--run" is followed by a word count and then that many words; for
 * example, --run 3 rar x a.rar. Parsing accepts the options in any order. A repeated --cwd, --end
 * or --remove replaces the earlier value, while each --run adds a run.
 */
#include "archivers/TerminalJob.h"

#include <charconv>

namespace tp {

Argv TerminalJobArguments(const TerminalJob& job) {
    Argv args{"--cwd", job.folder, "--end", job.closingText};
    if (!job.removeFile.empty()) {
        args.push_back("--remove");
        args.push_back(job.removeFile);
    }
    // Runs are written in order, and the helper starts the next one only after the one before has
    // ended with status 0.
    for (const Argv& run : job.runs) {
        args.push_back("--run");
        args.push_back(std::to_string(run.size()));
        args.insert(args.end(), run.begin(), run.end());
    }
    return args;
}

std::optional<TerminalJob> ParseTerminalJob(const std::vector<std::string>& arguments) {
    TerminalJob job;
    for (size_t i = 0; i < arguments.size();) {
        const std::string& option = arguments[i];
        // Every option needs a value, so a lone trailing word makes the whole list invalid.
        if (i + 1 >= arguments.size()) return std::nullopt;
        const std::string& value = arguments[i + 1];
        i += 2;
        if (option == "--cwd") {
            job.folder = value;
        } else if (option == "--end") {
            job.closingText = value;
        } else if (option == "--remove") {
            job.removeFile = value;
        } else if (option == "--run") {
            size_t count = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), count);
            // The count must be the whole value in decimal, at least 1, and no more than the words
            // left. A run therefore never reads past the end.
            if (ec != std::errc() || end != value.data() + value.size() || count == 0 ||
                count > arguments.size() - i)
                return std::nullopt;
            job.runs.emplace_back(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                                  arguments.begin() + static_cast<std::ptrdiff_t>(i + count));
            i += count;
        } else {
            return std::nullopt;
        }
    }
    // A job without a run is refused, even when --cwd and --end are present.
    if (job.runs.empty()) return std::nullopt;
    return job;
}

Argv TerminalJobArgv(const std::string& terminal, const std::string& helper, const TerminalJob& job) {
    Argv argv{terminal, "-e", helper};
    for (std::string& a : TerminalJobArguments(job)) argv.push_back(std::move(a));
    return argv;
}

}  // namespace tp
