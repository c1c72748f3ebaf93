// The services other parts call for errors, names, file comparison, temporary files and started programs.

#include "app/AppCore.h"

#include <algorithm>
#include <cerrno>

#include "app/UserMessage.h"
#include "base/PathRules.h"
#include "platform/AtomicFile.h"
#include "platform/FileCompare.h"
#include "platform/Paths.h"
#include "platform/ProcessOutput.h"
#include "platform/TempFiles.h"
#include "platform/TempJournal.h"
#include "platform/VisibleMarks.h"
#include "res/ids.h"

namespace tp {
namespace {

// At most the last 2048 bytes of an output log are read, and of those only the last 12 lines are
// shown.
constexpr size_t kTailBytes = 2048;
constexpr size_t kTailLines = 12;
// The desktop's opener, and its exit status for a file that does not exist.
constexpr const char* kDesktopOpener = "xdg-open";
constexpr int kOpenerFileMissing = 2;
// The shell's exit status for a command it cannot find.
constexpr int kCommandNotFound = 127;

// A typed command's missing program is reported by name, not by the shell's output.
bool NotFoundReported(const EndedProcess& ended) {
    return ended.exitStatus == kCommandNotFound && !ended.process.missingProgram.empty();
}

// Joins argv with spaces for messages, passing each argument through QuoteIfBlank. An argument
// equal to hidden is replaced with "***", and an empty hidden replaces nothing.
std::string CommandText(const std::vector<std::string>& argv, const std::string& hidden) {
    std::string text;
    for (const std::string& a : argv) {
        if (!text.empty()) text += ' ';
        text += !hidden.empty() && a == hidden ? std::string("***") : QuoteIfBlank(a);
    }
    return text;
}

// The end of a program's output as a box can show it: whole characters and lines, carriage returns as
// line breaks (progress counters), other control characters as "?".
std::string OutputTail(const std::string& raw) {
    size_t start = 0;
    while (start < raw.size() && (static_cast<unsigned char>(raw[start]) & 0xC0) == 0x80) ++start;
    std::string text;
    for (size_t i = start; i < raw.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(raw[i]);
        if (c == '\r') {
            // A CR followed by LF is dropped, so CRLF gives one line break, as does a lone CR.
            if (i + 1 < raw.size() && raw[i + 1] == '\n') continue;
            text += '\n';
        } else if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) {
            text += '?';
        } else {
            text += static_cast<char>(c);
        }
    }
    while (!text.empty() && text.back() == '\n') text.pop_back();
    size_t pos = text.size();
    for (size_t n = 0; n < kTailLines && pos != std::string::npos; ++n)
        pos = pos == 0 ? std::string::npos : text.rfind('\n', pos - 1);
    if (pos != std::string::npos) text.erase(0, pos + 1);
    return text;
}

// Wraps a single argv into a CommandRuns with no further runs, so the single-command entry points
// share StartProcess.
CommandRuns OneRun(const std::vector<std::string>& argv, const std::string& folder,
                   const std::string& errorPath, const std::string& tempFile = {}) {
    CommandRuns runs;
    runs.runs = {argv};
    runs.folder = folder;
    runs.errorPath = errorPath;
    runs.tempFile = tempFile;
    return runs;
}

}  // namespace

int AppCore::ShowErrorMessage(const std::string& path, const ErrorCode& error, const std::string& prefix) {
    return ShowMessage(ErrorMessage(texts_, path, error, prefix));
}

std::string AppCore::ErrorText(const std::string& path, const ErrorCode& error,
                               const std::string& prefix) const {
    return ErrorMessage(texts_, path, error, prefix).text;
}

int AppCore::ShowMessage(const UserMessage& message) {
    if (message.text.empty()) return 0;
    return questions_.MessageBox(message.text, texts_.Get(message.caption), message.flags);
}

std::string AppCore::MakeTempFileName(ErrorCode* error) {
    // Collects the ended programs first, so their temporary files are deleted before a new one is
    // made.
    CheckRunningProcesses();
    TempFileResult r = MakeTempFile(TempFolder(), "twinpane-", ".lst");
    // When error is given it is always written, with None on success.
    if (error) *error = r.error ? ErrorCode::System(r.error) : ErrorCode::None();
    return r.path;
}

bool AppCore::RunCommand(const std::vector<std::string>& argv, const std::string& folder,
                         const std::string& errorPath, const std::string& tempFile) {
    int startError = 0;
    return StartProcess(OneRun(argv, folder, errorPath, tempFile), {}, startError);
}

bool AppCore::RunCommand(const std::vector<std::string>& argv, const std::string& folder,
                         const std::string& errorPath, std::initializer_list<int> handledErrors,
                         int& startError) {
    return StartProcess(OneRun(argv, folder, errorPath), handledErrors, startError);
}

bool AppCore::RunCommands(CommandRuns runs) {
    int startError = 0;
    return StartProcess(std::move(runs), {}, startError);
}

bool AppCore::OpenDocument(const std::string& document, const std::string& folder) {
    int startError = 0;
    // The document serves as the error path and, passed as document, makes a non-zero exit go to
    // ShowOpenFailure.
    return StartProcess(OneRun({kDesktopOpener, document}, folder, document), {}, startError, {}, document);
}

bool AppCore::RunTypedCommand(const std::vector<std::string>& argv, const std::string& folder,
                              const std::string& missingProgram) {
    int startError = 0;
    // The error box for a start failure names the command's first word.
    return StartProcess(OneRun(argv, folder, argv.empty() ? std::string() : argv[0]), {}, startError,
                        missingProgram);
}

bool AppCore::StartProcess(CommandRuns runs, std::initializer_list<int> handledErrors, int& startError,
                           const std::string& missingProgram, const std::string& document) {
    if (runs.runs.empty()) return false;
    // errorPath, tempFile and the command text are copied before runs is moved into StartTracked,
    // because the failure handling below still needs them.
    const std::string errorPath = runs.errorPath;
    const std::string tempFile = runs.tempFile;
    const std::string command = CommandText(runs.runs.front(), runs.hiddenArgument);
    startError = StartTracked(std::move(runs), missingProgram, document);
    if (startError == 0) return true;
    // Errors listed in handledErrors are left to the caller through startError, while any other is
    // shown with the command as prefix. In both cases the temporary file is removed, since no
    // program will use it.
    if (std::find(handledErrors.begin(), handledErrors.end(), startError) == handledErrors.end()) {
        ErrorCode code = ErrorFromErrno(startError, errorPath);
        ShowErrorMessage(errorPath, code, LoadText(ids::kStrErrorExecuting) + command);
    }
    if (!tempFile.empty()) RemoveFile(tempFile);
    return false;
}

int AppCore::StartTracked(CommandRuns runs, const std::string& missingProgram, const std::string& document) {
    // Takes the first run off the list; the remaining runs are tracked with the process and start
    // when it ends with status 0.
    const std::vector<std::string> argv = std::move(runs.runs.front());
    runs.runs.erase(runs.runs.begin());
    std::string logFolder = StateFolder();
    MakeFolders(logFolder);
    LoggedSpawn started = SpawnWithOutputLog(argv, runs.folder, logFolder);
    // Nothing is tracked when the spawn fails; its errno goes back to StartProcess.
    if (!started.spawn.ok()) return started.spawn.error;
    std::string command = CommandText(argv, runs.hiddenArgument);
    processes_.Add(
        {started.spawn.pid, argv[0], command, started.logPath, missingProgram, std::move(runs), document});
    return 0;
}

int AppCore::CheckRunningProcesses() {
    // The failure box runs a nested event loop, in which the timer calls again.
    if (checkingProcesses_) return static_cast<int>(processes_.Count());
    checkingProcesses_ = true;
    std::vector<EndedProcess> ended = processes_.CollectEnded();
    for (EndedProcess& e : ended) {
        // A clean end with runs left keeps the shared temporary file and starts the next run. A
        // non-zero exit drops the rest, so the chain stops at the first failure.
        const bool next = e.exitStatus == 0 && !e.process.rest.runs.empty();
        CleanUpAfter(e, next);
        if (next) RunCommands(std::move(e.process.rest));
    }
    // Failures are shown only after the loop above has cleaned up every ended process and started
    // any next runs.
    for (const EndedProcess& e : ended) {
        if (e.exitStatus == 0) continue;
        if (e.process.document.empty())
            ShowProcessFailure(e);
        else
            ShowOpenFailure(e);
    }
    checkingProcesses_ = false;
    return static_cast<int>(processes_.Count());
}

void AppCore::CleanUpAfter(const EndedProcess& ended, bool keepTempFile) {
    const std::string& tempFile = ended.process.rest.tempFile;
    if (!tempFile.empty() && !keepTempFile) RemoveFile(tempFile);
    // The output of a failed program stays for the user; a typed command that named no program says so
    // in its message instead.
    const bool outputShown = ended.exitStatus != 0 && !NotFoundReported(ended);
    if (!outputShown && !ended.process.logPath.empty()) RemoveFile(ended.process.logPath);
}

void AppCore::ShowProcessFailure(const EndedProcess& ended) {
    // A typed command the shell could not find (status 127 with a known missing name) is shown as
    // a missing file rather than as the shell's output.
    if (NotFoundReported(ended)) {
        const std::string& missing = ended.process.missingProgram;
        ShowErrorMessage(missing, ErrorFromErrno(ENOENT, missing));
        return;
    }
    const std::string status = std::to_string(ended.exitStatus);
    const std::string& subject = ended.process.rest.subject;
    // With a subject, the message names the program, the status and the subject; without one, it
    // names the whole command and the status.
    std::string text =
        subject.empty()
            ? FormatText(LoadText(ids::kStrProcessFailed, "ss"), ended.process.command, status)
            : FormatText(LoadText(ids::kStrProgramFailedOn, "sss"), {ended.process.program, status, subject});
    if (!ended.process.logPath.empty()) {
        std::string tail = OutputTail(ReadFileTail(ended.process.logPath, kTailBytes));
        // A tail is appended only when it is not empty, together with the log's path, which
        // CleanUpAfter kept for the failed run.
        if (!tail.empty())
            text += "\n\n" + FormatText(LoadText(ids::kStrProcessOutput, "s"), ended.process.logPath) + "\n" +
                    tail;
    }
    questions_.MessageBox(text, texts_.Get(ids::kStrError), mb::kOk | mb::kIconError);
}

void AppCore::ShowOpenFailure(const EndedProcess& ended) {
    // The opener's output (browser lists, its own log paths) means nothing to the user: it goes to the
    // log, and the box says in one sentence what happened.
    std::string report = FormatText(LoadText(ids::kStrProcessFailed, "ss"), ended.process.command,
                                    std::to_string(ended.exitStatus));
    if (!ended.process.logPath.empty()) {
        const std::string tail = OutputTail(ReadFileTail(ended.process.logPath, kTailBytes));
        if (!tail.empty())
            report +=
                " " + FormatText(LoadText(ids::kStrProcessOutput, "s"), ended.process.logPath) + " " + tail;
    }
    // One line in the log.
    for (char& c : report)
        if (c == '\n') c = ' ';
    WriteLog(report + "\n");
    const std::string& document = ended.process.document;
    // Exit status 2 from the opener is shown as a missing file; any other failure is shown as no
    // program for the file type.
    if (ended.exitStatus == kOpenerFileMissing) {
        ShowErrorMessage(document, ErrorCode::Fixed(ErrorCode::kFileNotFound));
        return;
    }
    questions_.MessageBox(FormatText(LoadText(ids::kStrNoProgramForType, "s"), VisibleMarks(document)),
                          texts_.Get(ids::kStrError), mb::kOk | mb::kIconError);
}

void AppCore::DeletePendingTempFiles() {
    // Copies stranded in the journal folder are cleared first, before the pending list.
    fs::CleanStrandedCopies(fs::JournalFolder());
    std::string list = StateFolder() + "pending-temp";
    std::string text;
    int err = 0;
    // A missing or unreadable list means there is nothing to delete.
    if (!ReadWholeFile(list, text, err)) return;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        std::string file = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Empty lines are skipped, and each other line is one path. The list itself is removed
        // afterwards whatever each deletion returned.
        if (!file.empty()) RemoveFile(file);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    RemoveFile(list);
}

bool AppCore::CompareFileContents(const std::string& a, const std::string& b, const WorkerContext* worker,
                                  std::set<std::string>* reported) {
    // Without a worker, a default stop token is passed, which never requests a stop.
    const FileCompareResult r = CompareFiles(a, b, worker ? worker->stop : std::stop_token{});
    if (r.outcome == FileCompareResult::Outcome::Error &&
        (!reported || reported->insert(r.failedPath).second)) {
        auto report = [&] { ShowErrorMessage(r.failedPath, ErrorFromErrno(r.error, r.failedPath)); };
        if (worker)
            worker->link->RunBlocking(report);
        else
            report();
    }
    // Any outcome other than Same, errors included, gives false.
    return r.outcome == FileCompareResult::Outcome::Same;
}

bool AppCore::CheckNameChars(const std::string& name, std::string_view forbidden) {
    const std::optional<UserMessage> refusal = NameRefusal(texts_, name, forbidden);
    if (refusal) ShowMessage(*refusal);
    return !refusal;
}

}  // namespace tp
