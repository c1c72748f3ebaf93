/*
 * Starts pack and extract jobs. StartPack collects the item paths, writing them to a temporary
 * list file when the packer takes one, and builds the runs. StartExtract checks the target folder
 * and builds a single command. Both hand a Launch to Start. Start passes the commands to
 * AppCore::RunCommands directly or, when a terminal is needed, wraps them into one command that
 * runs a helper program inside the terminal. On the terminal path, Start deletes the list file
 * itself if nothing was started.
 */
#include "archivers/PackAndExtract.h"

#include "app/AppCore.h"
#include "archivers/TerminalJob.h"
#include "base/PathRules.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"
#include "res/ids.h"

namespace tp {
namespace {

// The parts both jobs share: the runs, the working folder, the list file to delete afterwards, the
// archive named in errors, the password argument passed on as hiddenArgument, and whether to use a
// terminal.
struct Launch {
    std::vector<Argv> runs;
    std::string folder;
    std::string listFile;  // empty: none
    std::string subject;   // the archive, named when the archiver fails
    std::string hidden;    // the password's argument
    bool inTerminal = false;
};

bool Start(AppCore& app, Launch launch, const TerminalFinder& findTerminal) {
    CommandRuns runs;
    runs.folder = launch.folder;
    runs.hiddenArgument = launch.hidden;
    if (!launch.inTerminal) {
        // The first run's program is the path named if starting fails.
        runs.errorPath = launch.runs.front().front();
        runs.runs = std::move(launch.runs);
        runs.tempFile = launch.listFile;
        runs.subject = launch.subject;
        return app.RunCommands(std::move(runs));
    }
    // The terminal may return at once while the archiver still runs: the helper in it deletes the list
    // file once the archiver has ended.
    bool started = false;
    // A missing finder is treated like finding no terminal.
    if (const std::optional<std::string> terminal = findTerminal ? findTerminal() : std::nullopt) {
        const TerminalJob job{launch.folder, launch.listFile, app.LoadText(ids::kStrTerminalJobEnded, "s"),
                              std::move(launch.runs)};
        // All runs become a single command: the terminal runs the helper from HelperFolder with
        // the job.
        runs.runs = {TerminalJobArgv(*terminal, HelperFolder() + kTerminalJobProgram, job)};
        // A failure to start is reported against the terminal, not the archiver.
        runs.errorPath = *terminal;
        started = app.RunCommands(std::move(runs));
    }
    if (!started && !launch.listFile.empty()) RemoveFile(launch.listFile);
    return started;
}

// Asking for the password requires a terminal, so the archiver can prompt there even when the
// packer is not marked for one.
bool InTerminal(const CPacker& packer, bool askPassword) { return packer.terminal || askPassword; }

}  // namespace

bool StartPack(AppCore& app, const PackRequest& request, const SubItemCollector& collect,
               const TerminalFinder& findTerminal) {
    // An empty selection starts nothing.
    if (request.items.empty()) return false;
    const CPacker& packer = request.packer;
    ListFileRequest list;
    list.recursive = request.recursive;
    list.relativeTo = request.relativeTo;
    list.defaultFolder = request.folder;
    // Archivers read their list files as UTF-8.
    list.utf8Only = true;
    std::string listArgument;
    std::vector<std::string> paths;
    if (!packer[CPacker::kListChar].empty()) {
        ErrorCode error;
        // Only a packer with a List char gets a list file; if no temporary name can be made, the
        // temp folder is named in the error.
        list.path = app.MakeTempFileName(&error);
        if (list.path.empty()) {
            app.ShowErrorMessage(TempFolder(), error);
            return false;
        }
        const ListFileResult written = WriteListFile(list, request.items, collect);
        if (written.error) {
            app.ShowErrorMessage(list.path, ErrorFromErrno(written.error, list.path),
                                 FormatText(app.LoadText(ids::kStrWriteError, "s"), list.path));
            // A list file that could not be written is removed before giving up.
            RemoveFile(list.path);
            return false;
        }
        // What a list file cannot hold follows it on the command line, so that nothing is left out.
        for (const ListEntry& entry : written.skipped) paths.push_back(entry.path);
        listArgument = packer[CPacker::kListChar] + list.path;
    } else {
        // Without a list file, every collected path goes on the command line, spread over runs by
        // PackRuns.
        for (ListEntry& entry : CollectListEntries(list, request.items, collect))
            paths.push_back(std::move(entry.path));
    }
    Launch launch;
    launch.runs = PackRuns(PackHead(packer, request.choices), listArgument, paths);
    // Empty only when there is no list file and no path was collected.
    if (launch.runs.empty()) return false;
    launch.folder = request.folder;
    launch.listFile = list.path;
    const std::string& target = request.choices.target;
    launch.subject =
        !target.empty() && target.front() == '/' ? target : WithTrailingSlash(request.folder) + target;
    launch.hidden = PasswordArgument(packer, request.choices.password);
    launch.inTerminal = InTerminal(packer, request.choices.askPassword);
    return Start(app, std::move(launch), findTerminal);
}

bool StartExtract(AppCore& app, const ExtractRequest& request, const TerminalFinder& findTerminal) {
    fs::FileStat st;
    // The target must be an existing folder, because it also becomes the working folder the
    // archiver extracts into.
    if (fs::Stat(request.target, st) != 0 || !st.isDir) {
        app.ShowErrorMessage(request.target, ErrorCode::Fixed(ErrorCode::kPathNotFound));
        return false;
    }
    Launch launch;
    launch.runs = {ExtractArgv(request.packer, request.choices, request.archive)};
    launch.folder = request.target;
    launch.subject = request.archive;
    launch.hidden = PasswordArgument(request.packer, request.choices.password);
    launch.inTerminal = InTerminal(request.packer, request.choices.askPassword);
    return Start(app, std::move(launch), findTerminal);
}

}  // namespace tp
