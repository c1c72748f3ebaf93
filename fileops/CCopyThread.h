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
// - the paths of the request are resolved once; below them every folder is held open and acted in
//   (platform/Dir.h), entered never through a link and only while it is the folder that was listed. A
//   folder that another process replaces while the operation is inside it (seen after every question and
//   before the folder is removed) is reported and skipped, so nothing outside the chosen items is read,
//   changed or removed;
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
#include <tuple>
#include <utility>
#include <vector>

#include "fileops/FileOpRequest.h"
#include "fileops/OperationHost.h"
#include "fileops/ProgressPoster.h"
#include "items/Step.h"
#include "platform/Dir.h"
#include "platform/FileCopy.h"
#include "platform/FileSystem.h"
#include "platform/MountTable.h"
#include "platform/TempJournal.h"
#include "platform/WorkerService.h"

namespace tp {

class COptions;
class Texts;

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

    // One item given by full paths, on the calling thread, asking through the link given by SetLink (the
    // in-place rename: kind 4 with the old and new paths).
    Step ProcessItem(FileOpKind kind, const std::string& source, const std::string& target);
    void SetLink(UiLinkPtr link);

private:
    using DirPtr = std::shared_ptr<const fs::Dir>;

    // Where an item is: the folder it is acted on in, its name there, and its full path (what the user
    // sees and what the trash takes).
    struct Place {
        DirPtr folder;
        std::string name;
        std::string path;
        bool inMadeFolder = false;  // `folder` was made by this operation: nothing else is in it
    };
    // A source as the engine met it: examined (`stat`), and for a folder already opened where it had to be
    // looked into first.
    struct Source {
        Place place;
        fs::FileStat stat;
        DirPtr opened;
    };
    // An item of the request.
    struct Top {
        Source source;
        int error = 0;      // it could not be examined
        bool skip = false;  // replaced while it was counted (and reported)
    };
    // What the user answered, "for all" answers taken into account.
    enum class Answer { Yes, No, Abort, Older, RenameTarget, UseDifferentName };
    // A source folder the operation is inside: it must stay the entry `name` of `parent`.
    struct Frame {
        DirPtr parent;
        std::string name;
        DirPtr folder;
        std::string path;
    };
    // A finished copy waiting for its rename to the target's name.
    struct Pending {
        DirPtr folder;
        std::string copyName;
        std::string name;
        std::string path;  // the target's full path
        bool replace = false;
        std::optional<Source>
            sourceToRemove;  // a move across file systems: removed once the copy has its name
    };
    // A folder made by the operation, waiting for the copies in it before it gets its mode and times.
    struct PendingFolder {
        DirPtr folder;
        std::string path;
        std::optional<uint32_t> mode;
        fs::FileTime atime;
        fs::FileTime mtime;
    };

    // The request's paths, resolved once: each item's folder is opened and the item examined there.
    void ResolveSources();
    uint64_t CountSize(Top& top, bool& stopped);
    void RunOperation();
    Step SettleTargetFolder();
    Step ProcessItem(FileOpKind kind, Source source, const Place& target);
    // An entry of a folder being walked, known by its name and listed type.
    Step ProcessEntry(FileOpKind kind, Place source, fs::EntryType type, uint64_t listedIno,
                      const Place& target);
    Step ProcessFolder(FileOpKind kind, const Source& source, const Place& target);
    // Opens the target folder of a folder (made when missing); `made` is set when this call made it.
    Step OpenTargetFolder(FileOpKind& kind, const Source& source, const Place& target, DirPtr& folder,
                          bool& made);
    bool IsInside(const std::string& target, const fs::FileStat& folder);
    Step ApplyFileOperation(FileOpKind kind, const Source& source, const Place& target, bool replace);
    Step CopyFileData(const Place& source, const Place& target, bool replace, bool removeSourceAfter);
    // One attempt; `retry` is set when the user asked to try again after its error.
    Step CopyFileOnce(const Place& source, const Place& target, bool replace, bool removeSourceAfter,
                      bool& retry);
    Step CopyLink(const Source& source, const Place& target, bool replace);
    Step MoveItem(const Source& source, const Place& target, bool replace);
    Step DeleteItem(FileOpKind kind, const Source& source);
    // Removes the source of a move across file systems once its copy is complete.
    ErrorCode RemoveMovedSource(const Source& source);
    // Gives a folder this operation made the source's mode and times, once the copies in it are in place.
    void SetFolderAttributes(const DirPtr& folder, const std::string& path, const fs::FileStat& st);
    // The mode a copy gets; none on a volume whose permission bits are made up by its driver.
    std::optional<uint32_t> TargetMode(uint32_t sourceMode) const;

    // The record of this operation's hidden copies (made at the first copy; null without one).
    fs::TempJournal* Journal();

    // Finished copies are renamed to their targets in batches, after one sync for the batch. Renames
    // every finished copy; returns false when any of them failed.
    bool CommitPending();
    bool ApplyFolderAttributes(std::vector<PendingFolder>& folders);

    // The folders of the walk: whether one was replaced since the walk entered it.
    void CheckFrames();
    bool Skipping() const { return skipFrom_ < frames_.size(); }
    // Whether `source` is still the item that was examined (after a question that left time for a swap).
    bool StillThere(const Source& source);
    void ReportReplaced(const std::string& path);

    // Questions; each commits the finished copies first so the user sees the tree as it is.
    Answer RunConfirmDialog(const ConfirmQuestion& question, int& memory);
    // Answers from `memory`, else by showing the dialog, and keeps a "for all" answer.
    Answer Ask(int& memory, const std::function<int()>& show);
    Answer AskOverwrite(const FileInfo& source, FileInfo& target, std::string& newName);
    Answer ConfirmAttribute(const std::string& path, unsigned firstText, unsigned question, int& memory);
    bool AskYesNo(const std::string& text, int iconKind);
    void Message(const std::string& text, unsigned flags);
    // An error: the user may retry (where `canRetry`: the caller tries again), skip it, skip every
    // later one, or cancel the operation (it stops at its next step). What is skipped or cancelled is
    // kept for the list at the end. The in-place rename shows the plain error box instead.
    enum class ErrorAnswer { Retry, Skip, Cancel };
    ErrorAnswer ShowError(const std::string& path, const ErrorCode& error, const std::string& prefix = {},
                          bool canRetry = false);
    ErrorAnswer ShowErrno(const std::string& path, int err, const std::string& prefix = {},
                          bool canRetry = false);
    static Step StepAfter(ErrorAnswer answer) {
        return answer == ErrorAnswer::Cancel ? Step::Abort : Step::Failed;
    }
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
    DirPtr targetDir_;          // that folder, open
    bool targetModes_ = true;   // the target volume keeps real permission bits

    std::vector<Top> tops_;
    // The folders the count met, by the folder holding them (device, inode) and name: their inode as
    // listed. A folder found under that name later with another inode was replaced in between.
    std::map<std::tuple<uint64_t, uint64_t, std::string>, uint64_t> counted_;
    std::vector<Frame> frames_;
    size_t skipFrom_ = SIZE_MAX;  // the outermost frame found replaced: it and the frames inside are skipped
    std::vector<std::pair<uint64_t, uint64_t>> targetFrames_;  // the target folders being filled
    int questions_ = 0;                                        // questions asked so far
    bool cancelled_ = false;                                   // Cancel in an error box
    bool skipAll_ = false;                                     // Skip all in an error box
    bool skipped_ = false;                                     // an error was skipped
    std::vector<FailedItem> failures_;                         // errors skipped or cancelled

    fs::CopyRefusals refusals_;
    std::unique_ptr<fs::TempJournal> journal_;
    bool journalTried_ = false;
    std::vector<Pending> pending_;
    std::vector<PendingFolder> pendingFolders_;
    std::vector<const fs::Dir*> pendingDirs_;  // the folders the batch holds open
    uint64_t pendingBytes_ = 0;
    uint64_t pendingDevice_ = 0;
    int commitFailures_ = 0;  // copies whose rename failed, so their folders are kept
};

// The in-place rename of the panel (and of a search result): renames `from` to `to` (full paths) on the
// calling thread (the UI thread of `ui`) with the engine's questions and the option words of `options`,
// without progress window.
Step RenameItem(const std::string& from, const std::string& to, std::shared_ptr<OperationHost> host,
                UiQueue& ui, const Texts& texts, const COptions& options);

}  // namespace tp
