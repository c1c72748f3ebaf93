// The engine's work on one file or link: copy its data, move it, rename it, delete it.

#include <algorithm>
#include <random>

#include "app/OptionIds.h"
#include "base/PathRules.h"
#include "fileops/CCopyThread.h"
#include "platform/FileCopy.h"
#include "platform/Trash.h"
#include "res/ids.h"

namespace tp {
namespace {

constexpr size_t kBatchFiles = 10000;  // finished copies renamed to their names after one sync
constexpr uint64_t kBatchBytes = 128u << 20;
constexpr size_t kBatchFolders = 256;  // folders a batch holds open

// A hidden name for a new link that is to replace its target (links cannot be created exclusively under
// a random name the way files are, so the caller retries on EEXIST).
std::string RandomLinkName() {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 gen{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof kChars - 2);
    std::string name(fs::kHiddenCopyPrefix);
    for (int i = 0; i < 6; ++i) name += kChars[pick(gen)];
    return name;
}

// Whether the folder's path still leads to the folder the operation holds (for the trash, which takes
// paths).
bool PathLeadsTo(const std::string& folderPath, const fs::Dir& folder) {
    fs::FileStat st;
    return fs::Stat(WithoutTrailingSlash(folderPath), st) == 0 && folder.Is(st);
}

}  // namespace

Step CCopyThread::ApplyFileOperation(FileOpKind kind, const Source& source, const Place& target,
                                     bool replace) {
    if (StopRequested()) return Step::Abort;
    switch (kind) {
        case FileOpKind::Copy:
            if (source.stat.isLink) return CopyLink(source, target, replace);
            return CopyFileData(source.place, target, replace, false);
        case FileOpKind::Move: return MoveItem(source, target, replace);
        case FileOpKind::Rename:
            if (int err =
                    source.place.folder->Rename(source.place.name, *target.folder, target.name, replace)) {
                ShowErrno(err == EEXIST ? target.path : source.place.path, err);
                return Step::Failed;
            }
            return Step::Done;
        case FileOpKind::Delete:
        case FileOpKind::DeleteForGood: return DeleteItem(kind, source);
        case FileOpKind::Pack: break;
    }
    return Step::Failed;
}

Step CCopyThread::MoveItem(const Source& source, const Place& target, bool replace) {
    const fs::FileStat& st = source.stat;
    const uint64_t size = st.isRegular ? st.size : 0;
    int err = 0;
    while ((err = source.place.folder->Rename(source.place.name, *target.folder, target.name, replace)) !=
               0 &&
           err != EXDEV) {
        ErrorAnswer answer = ShowErrno(err == EEXIST ? target.path : source.place.path, err, {}, true);
        if (answer != ErrorAnswer::Retry) return StepAfter(answer);
    }
    if (!err) {
        if (request_.removeReadOnly && !st.isLink && targetModes_) {
            if ((err = target.folder->Chmod(target.name, (st.mode & 07777) | fs::mode::kOwnerWrite)) != 0) {
                ShowErrno(target.path, err);
                return Step::Failed;
            }
        }
        if (progressEnabled_) progress_.Advance(size);
        return Step::Done;
    }
    // Another file system: copy, and remove the source only once the copy is complete under its name.
    if (st.isLink) {
        Step r = CopyLink(source, target, replace);
        if (r != Step::Done) return r;
        if (ErrorCode e = RemoveMovedSource(source); e.code != ErrorCode::kNone) {
            ShowError(source.place.path, e);
            return Step::Failed;
        }
        return Step::Done;
    }
    return CopyFileData(source.place, target, replace, true);
}

Step CCopyThread::CopyFileData(const Place& source, const Place& target, bool replace,
                               bool removeSourceAfter) {
    for (;;) {
        bool retry = false;
        Step r = CopyFileOnce(source, target, replace, removeSourceAfter, retry);
        if (!retry) return r;
    }
}

Step CCopyThread::CopyFileOnce(const Place& source, const Place& target, bool replace, bool removeSourceAfter,
                               bool& retry) {
    fs::FileCopy copy(refusals_);
    // Shows the error of one side; the copy is removed with `copy`, the target, if any, is untouched.
    auto fail = [&](bool reading, int err) {
        copy.Discard();  // gone before the box: nothing is left behind while the user decides
        const std::string& path = reading ? source.path : target.path;
        ErrorAnswer answer =
            ShowError(path, ErrorFromErrno(err, path),
                      FormatText1(reading ? ids::kStrReadError : ids::kStrWriteError, path), true);
        retry = answer == ErrorAnswer::Retry;
        return StepAfter(answer);
    };
    // The source first: nothing is created for a file that cannot be read. Opening it is the one look at
    // it: its mode, times and size are those of the open file.
    if (int err = copy.OpenSource(*source.folder, source.name)) return fail(true, err);
    const fs::FileStat& st = copy.SourceStat();
    if (progressEnabled_) progress_.FileSize(st.size);
    const std::optional<uint32_t> mode = TargetMode(st.mode);
    fs::TempJournal* journal = Journal();
    if (journal && pending_.empty()) journal->Clear();  // no copy of this operation is in flight
    if (int err = copy.CreateCopy(*target.folder, mode.value_or(0666), journal, ParentOf(target.path)))
        return fail(false, err);
    for (;;) {
        uint64_t advanced = 0;
        bool done = false;
        fs::FileCopy::Side side = fs::FileCopy::Side::Write;
        int err = copy.CopyChunk(advanced, done, side);
        if (progressEnabled_ && advanced) progress_.Advance(advanced);
        if (err) return fail(side == fs::FileCopy::Side::Read, err);
        if (done) break;
        if (StopRequested()) return Step::Abort;
    }
    if (int err = copy.Finish(mode)) return fail(false, err);
    // A batch holds copies on one file system, so one sync makes all of them durable; it holds their
    // folders open, so it is kept to a bounded number of them.
    const bool newFolder =
        std::find(pendingDirs_.begin(), pendingDirs_.end(), target.folder.get()) == pendingDirs_.end();
    if (!pending_.empty() &&
        (target.folder->Device() != pendingDevice_ || (newFolder && pendingDirs_.size() >= kBatchFolders)))
        CommitPending();
    if (pending_.empty()) pendingDevice_ = target.folder->Device();
    if (newFolder || pendingDirs_.empty()) pendingDirs_.push_back(target.folder.get());
    Pending done{target.folder, copy.CopyName(), target.name, target.path, replace, std::nullopt};
    if (removeSourceAfter) done.sourceToRemove = Source{source, st, {}};
    pending_.push_back(std::move(done));
    pendingBytes_ += st.size;
    copy.Release();
    if (pending_.size() >= kBatchFiles || pendingBytes_ >= kBatchBytes) CommitPending();
    return Step::Done;
}

fs::TempJournal* CCopyThread::Journal() {
    if (!journalTried_) {
        journalTried_ = true;
        int err = 0;
        journal_ = fs::TempJournal::Create(fs::JournalFolder(), err);  // without one, copies go on
    }
    return journal_.get();
}

bool CCopyThread::CommitPending() {
    if (pending_.empty()) return true;
    std::vector<Pending> batch;
    batch.swap(pending_);
    // The folders made for the batch get their permissions and times once their copies are in place;
    // they were queued inner ones first.
    std::vector<PendingFolder> folders;
    folders.swap(pendingFolders_);
    pendingDirs_.clear();
    pendingBytes_ = 0;
    // One file: its own fsync; several: one sync of their file system (far cheaper than one per file).
    int err =
        batch.size() > 1 ? batch[0].folder->SyncFileSystem() : batch[0].folder->SyncFile(batch[0].copyName);
    if (err) {
        // Nothing of the batch is known to be on disk: no target is replaced, no source removed.
        for (const Pending& p : batch) (void)p.folder->Remove(p.copyName);  // best effort: it is not a target
        commitFailures_ += static_cast<int>(batch.size());
        ShowError(batch[0].path, ErrorFromErrno(err, batch[0].path),
                  FormatText1(ids::kStrWriteError, batch[0].path));
        ApplyFolderAttributes(folders);
        return false;
    }
    bool ok = true;
    for (const Pending& p : batch) {
        // Replaced only when the user agreed; a name taken meanwhile is reported, never overwritten.
        if ((err = p.folder->Rename(p.copyName, *p.folder, p.name, p.replace)) != 0) {
            (void)p.folder->Remove(p.copyName);  // best effort: it is not a target
            ++commitFailures_;
            ok = false;
            ShowErrno(p.path, err);
            continue;
        }
        if (p.sourceToRemove) {
            if (ErrorCode e = RemoveMovedSource(*p.sourceToRemove); e.code != ErrorCode::kNone) {
                ++commitFailures_;
                ok = false;
                ShowError(p.sourceToRemove->place.path, e);
            }
        }
    }
    return ApplyFolderAttributes(folders) && ok;
}

bool CCopyThread::ApplyFolderAttributes(std::vector<PendingFolder>& folders) {
    std::vector<PendingFolder> todo;
    todo.swap(folders);
    bool ok = true;
    for (const PendingFolder& f : todo) {
        int err = f.mode ? f.folder->ChmodSelf(*f.mode) : 0;
        if (!err) err = f.folder->SetTimesSelf(f.atime, f.mtime);
        if (err) {
            ok = false;
            ShowErrno(f.path, err);
        }
    }
    return ok;
}

Step CCopyThread::CopyLink(const Source& source, const Place& target, bool replace) {
    std::string text;
    if (int err = source.place.folder->ReadLink(source.place.name, text)) {
        ShowError(source.place.path, ErrorFromErrno(err, source.place.path),
                  FormatText1(ids::kStrReadError, source.place.path));
        return Step::Failed;
    }
    // Without a replace the link is made under its name at once (symlink never replaces anything);
    // with one it is made under a hidden name and renamed over the target.
    std::string made = target.name;
    int err = 0;
    fs::TempJournal* journal = replace ? Journal() : nullptr;
    const std::string folderPath = ParentOf(target.path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (replace) made = RandomLinkName();
        if (journal) journal->Creating(*target.folder, folderPath, made);
        err = target.folder->Symlink(text, made);
        if (err != EEXIST || !replace) break;
    }
    if (!err && journal) {
        fs::FileStat st;
        if (target.folder->Stat(made, st) == 0) journal->Created(*target.folder, folderPath, made, st);
    }
    if (err) {
        ShowError(target.path, ErrorFromErrno(err, target.path, true),
                  FormatText1(ids::kStrWriteError, target.path));
        return Step::Failed;
    }
    err = target.folder->SetTimes(made, source.stat.atime, source.stat.mtime);
    if (!err && replace) err = target.folder->Rename(made, *target.folder, target.name, true);
    if (err) {
        if (replace) (void)target.folder->Remove(made);  // the hidden link, not the target
        ShowErrno(target.path, err);
        return Step::Failed;
    }
    return Step::Done;
}

ErrorCode CCopyThread::RemoveMovedSource(const Source& source) {
    // Only the file that was copied goes: something else that took its name meanwhile stays.
    fs::FileStat now;
    if (source.place.folder->Stat(source.place.name, now) != 0 || !fs::SameFile(now, source.stat))
        return ErrorCode::Message(FormatText1(ids::kStrReplacedMeanwhile, source.place.path));
    // Like a plain delete of the source: into the trash when deleting uses it, without questions. A
    // volume without a trash loses the source for good, as the copy is already safe under its name.
    if (request_.IsSysOptionSet(opt::kDeleteToRecycleBin)) {
        if (!PathLeadsTo(ParentOf(source.place.path), *source.place.folder))
            return ErrorCode::Message(FormatText1(ids::kStrReplacedMeanwhile, ParentOf(source.place.path)));
        TrashResult t = MoveToTrash(source.place.path);
        if (t.outcome == TrashResult::Done) return ErrorCode::None();
        if (t.outcome == TrashResult::Error) return t.error;
    }
    if (int err = source.place.folder->Remove(source.place.name))
        return ErrorFromErrno(err, source.place.path, true);
    return ErrorCode::None();
}

Step CCopyThread::DeleteItem(FileOpKind kind, const Source& source) {
    const uint64_t size = source.stat.isRegular ? source.stat.size : 0;
    const std::string& path = source.place.path;
    if (kind == FileOpKind::Delete) {
        // The trash takes a path: it must still lead into the folder the operation is in, else the rest
        // of that folder is left alone.
        if (!PathLeadsTo(ParentOf(path), *source.place.folder)) {
            if (!frames_.empty()) skipFrom_ = std::min(skipFrom_, frames_.size() - 1);
            ReportReplaced(WithoutTrailingSlash(ParentOf(path)));
            return Step::Failed;
        }
        // A folder goes whole: one entry in the trash, restored as the folder it was.
        TrashResult t;
        while ((t = MoveToTrash(path)).outcome == TrashResult::Error) {
            ErrorAnswer answer = ShowError(path, t.error, {}, true);
            if (answer != ErrorAnswer::Retry) return StepAfter(answer);
            if (Skipping() || !StillThere(source)) return Step::Failed;
        }
        if (t.outcome == TrashResult::Done) {
            if (progressEnabled_) progress_.Advance(size);
            return Step::Done;
        }
        // No trash on this volume: deleting for good only when the user says so.
        ConfirmQuestion q{path, Text(ids::kStrNoTrashHere), severalItems_};
        Answer answer = RunConfirmDialog(q, noTrashMemory_);
        if (answer != Answer::Yes) return answer == Answer::Abort ? Step::Abort : Step::Failed;
        if (Skipping() || !StillThere(source)) return Step::Failed;
        if (source.stat.isDir) return ProcessFolder(FileOpKind::DeleteForGood, source, Place{});
    }
    for (int err; (err = source.place.folder->Remove(source.place.name)) != 0;) {
        ErrorAnswer answer = ShowErrno(path, err, {}, true);
        if (answer != ErrorAnswer::Retry) return StepAfter(answer);
    }
    if (progressEnabled_) progress_.Advance(size);
    return Step::Done;
}

}  // namespace tp
