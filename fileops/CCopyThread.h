#pragma once
// The engine of copy, move, delete and rename: one object per operation, run on a worker of its own
// (OperationRunner) or, for the in-place rename, on the UI thread. It reaches the UI only through its
// worker link: once the link is closed (the program ends), every question counts as Cancel and the
// operation stops at its next step, keeping what it has finished.
//
// What it guarantees:
// - a file is copied into a new hidden file in the target folder, made durable, and only then renamed to
//   the target's name: a failure, a full disk, Stop or a killed process never leaves a partial file under
//   that name, and a target the user agreed to replace stays until its replacement is complete;
// - identity is device and inode, not spelling: a file is never copied onto itself through a link or a
//   second name, and "into itself" is checked on the real folders;
// - nothing is replaced unless the user agreed (renames never replace otherwise);
// - links are copied, moved and deleted as links and never followed in a walk; pipes, sockets and devices
//   are never read;
// - a move first renames; across file systems it copies and removes the source only once the copy is
//   durable under its name (into the trash when deleting uses the trash).

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "fileops/FileOpRequest.h"
#include "fileops/OperationHost.h"
#include "fileops/ProgressPoster.h"
#include "platform/FileCopy.h"
#include "platform/FileSystem.h"
#include "platform/MountTable.h"
#include "platform/WorkerService.h"

namespace tp {

class COptions;
class Texts;

// Results of the steps: done, failed or skipped (the operation goes on), abort everything.
namespace step {
constexpr int kFailed = 0;
constexpr int kDone = 1;
constexpr int kAbort = 2;
}  // namespace step

class CCopyThread {
public:
    // Takes the request, the answer memories from its option words and a copy of the texts it shows (so
    // construct it on the UI thread). `progress` is null for an operation without a progress window.
    CCopyThread(FileOpRequest request, std::shared_ptr<OperationHost> host,
                std::shared_ptr<ProgressSink> progress, const Texts& texts);
    ~CCopyThread();
    CCopyThread(const CCopyThread&) = delete;
    CCopyThread& operator=(const CCopyThread&) = delete;

    // The whole operation, on the worker of `worker`: count, check the free space, process the items, close
    // the progress window, post PanelUpdate 0x100 with the changed folders and the beep. Also stops when
    // the worker is asked to. Returns when it is over.
    void Run(const WorkerContext& worker);

    // One item on the calling thread, asking through `link` (the in-place rename: kind 4 with the old and
    // new full paths); step:: results.
    int ProcessItem(FileOpKind kind, const std::string& source, const std::string& target);
    void SetLink(UiLinkPtr link);

private:
    // A finished copy waiting for its rename to the target's name.
    struct Pending {
        std::string copyPath;
        std::string target;
        bool replace = false;
        std::string sourceToRemove;  // a move across file systems: removed once the copy has its name
    };

    uint64_t CountSize(const std::string& path, bool& stopped);
    int RunOperation();
    int SettleTargetFolder();
    // `created` is set when the target folder was made by this call.
    int ProcessFolder(FileOpKind kind, const FileInfo& item, const fs::FileStat& st,
                      const std::string& target, bool& created);
    bool IsInside(const std::string& target, const fs::FileStat& folder);
    int ApplyFileOperation(FileOpKind kind, const FileInfo& item, const fs::FileStat& st,
                           const std::string& target, bool replace);
    int CopyFileData(const std::string& source, const std::string& target, bool replace,
                     bool removeSourceAfter);
    int CopyLink(const std::string& source, const fs::FileStat& st, const std::string& target, bool replace);
    int MoveItem(const FileInfo& item, const fs::FileStat& st, const std::string& target, bool replace);
    int DeleteItem(FileOpKind kind, const std::string& path, const fs::FileStat& st);
    // Removes the source of a move across file systems once its copy is complete.
    ErrorCode RemoveMovedSource(const std::string& path);
    void SetFolderAttributes(const std::string& target, const fs::FileStat& st);

    // Finished copies are renamed to their targets in batches, after one sync for the batch. Renames
    // every finished copy; returns false when any of them failed.
    bool CommitPending();

    // Questions; each commits the finished copies first so the user sees the tree as it is.
    int RunConfirmDialog(const ConfirmQuestion& question, int& memory);
    // Answers from `memory`, else by showing the dialog, and keeps a "for all" answer.
    int Ask(int& memory, const std::function<int()>& show);
    int AskOverwrite(const FileInfo& source, FileInfo& target, std::string& newName);
    int ConfirmAttribute(const std::string& path, unsigned firstText, unsigned question, int& memory);
    int AskYesNo(const std::string& text, int iconKind);
    void Message(const std::string& text, unsigned flags);
    void ShowError(const std::string& path, const ErrorCode& error, const std::string& prefix = {});
    void ShowErrno(const std::string& path, int err, const std::string& prefix = {});
    // Runs a question on the UI thread, the progress animation paused meanwhile.
    void RunQuestion(const std::function<void()>& ask);

    bool StopRequested() const;
    const std::string& Text(unsigned id) const;
    std::string FormatText1(unsigned id, const std::string& s) const;
    MountTable& Mounts();
    bool CaseSensitiveAt(const std::string& path);
    std::string ForbiddenCharsAt(const std::string& path);

    FileOpRequest request_;
    std::shared_ptr<OperationHost> host_;
    UiLinkPtr link_;
    ProgressPoster progress_;
    bool progressEnabled_ = true;  // off while an engine-internal rename runs
    std::stop_token stopToken_;
    std::map<unsigned, std::string> texts_;
    std::optional<MountTable> mounts_;  // read when first needed

    // The answer memories of this operation.
    int sourceReadOnlyMemory_;
    int overwriteMemory_;
    int nonEmptyFolderMemory_;
    int targetReadOnlyMemory_;
    int noTrashMemory_ = kAnswerAsk;  // "no trash on this volume: delete for good?"
    bool severalItems_ = false;
    std::string targetFolder_;  // settled by SettleTargetFolder, ending with "/"

    std::vector<Pending> pending_;
    // A folder made by the operation, waiting for the copies in it before it gets its mode and times.
    struct PendingFolder {
        std::string path;
        uint32_t mode;
        fs::FileTime atime;
        fs::FileTime mtime;
    };
    std::vector<PendingFolder> pendingFolders_;
    uint64_t pendingBytes_ = 0;
    uint64_t pendingDevice_ = 0;
    fs::FileSystemSync pendingSync_;
    int commitFailures_ = 0;  // copies whose rename failed, so their folders are kept
};

// The in-place rename of the panel (and of a search result): renames `from` to `to` (full paths) on the
// calling thread (the UI thread of `ui`) with the engine's questions and the option words of `options`,
// without progress window. Returns a step:: result.
int RenameItem(const std::string& from, const std::string& to, std::shared_ptr<OperationHost> host,
               UiQueue& ui, const Texts& texts, const COptions& options);

}  // namespace tp
