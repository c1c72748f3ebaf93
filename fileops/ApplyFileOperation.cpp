// The engine's work on one file or link: copy its data, move it, rename it, delete it.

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

// A hidden name not in use in `folder` for a new link (links cannot be created exclusively under a
// random name the way mkstemp creates files, so the caller retries on EEXIST).
std::string RandomLinkName(const std::string& folder) {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 gen{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof kChars - 2);
    std::string name = folder + ".twinpane-";
    for (int i = 0; i < 6; ++i) name += kChars[pick(gen)];
    return name;
}

}  // namespace

int CCopyThread::ApplyFileOperation(FileOpKind kind, const FileInfo& item, const fs::FileStat& st,
                                    const std::string& target, bool replace) {
    if (StopRequested()) return step::kAbort;
    const std::string source = item.GetFullPath("");
    switch (kind) {
        case FileOpKind::Copy:
            if (fs::mode::IsLink(st.mode)) return CopyLink(source, st, target, replace);
            if (progressEnabled_) progress_.FileSize(st.size);
            return CopyFileData(source, target, replace, false);
        case FileOpKind::Move: return MoveItem(item, st, target, replace);
        case FileOpKind::Rename: {
            int err = replace ? fs::Rename(source, target) : fs::RenameNoReplace(source, target);
            if (err) {
                ShowErrno(err == EEXIST ? target : source, err);
                return step::kFailed;
            }
            return step::kDone;
        }
        case FileOpKind::Delete:
        case FileOpKind::DeleteForGood: return DeleteItem(kind, source, st);
        case FileOpKind::Pack: break;
    }
    return step::kFailed;
}

int CCopyThread::MoveItem(const FileInfo& item, const fs::FileStat& st, const std::string& target,
                          bool replace) {
    const std::string source = item.GetFullPath("");
    const uint64_t size = fs::mode::IsRegular(st.mode) ? st.size : 0;
    int err = replace ? fs::Rename(source, target) : fs::RenameNoReplace(source, target);
    if (!err) {
        if (request_.removeReadOnly && !fs::mode::IsLink(st.mode))
            fs::Chmod(target, (st.mode & 07777) | fs::mode::kOwnerWrite);
        if (progressEnabled_) progress_.Advance(size);
        return step::kDone;
    }
    if (err != EXDEV) {
        ShowErrno(err == EEXIST ? target : source, err);
        return step::kFailed;
    }
    // Another file system: copy, and remove the source only once the copy is complete under its name.
    if (fs::mode::IsLink(st.mode)) {
        int r = CopyLink(source, st, target, replace);
        if (r != step::kDone) return r;
        if (ErrorCode e = RemoveMovedSource(source); e.code != ErrorCode::kNone) {
            ShowError(source, e);
            return step::kFailed;
        }
        return step::kDone;
    }
    if (progressEnabled_) progress_.FileSize(st.size);
    return CopyFileData(source, target, replace, true);
}

int CCopyThread::CopyFileData(const std::string& source, const std::string& target, bool replace,
                              bool removeSourceAfter) {
    fs::FileCopy copy;
    // The source first: nothing is created for a file that cannot be read.
    if (int err = copy.OpenSource(source)) {
        ShowError(source, ErrorFromErrno(err, source), FormatText1(ids::kStrReadError, source));
        return step::kFailed;
    }
    if (int err = copy.CreateCopy(ParentOf(target))) {
        ShowError(target, ErrorFromErrno(err, target), FormatText1(ids::kStrWriteError, target));
        return step::kFailed;
    }
    for (;;) {
        uint64_t advanced = 0;
        bool done = false;
        fs::FileCopy::Side side = fs::FileCopy::Side::Write;
        int err = copy.CopyChunk(advanced, done, side);
        if (progressEnabled_ && advanced) progress_.Advance(advanced);
        if (err) {
            // The copy is removed with `copy`; the target, if any, is untouched.
            if (side == fs::FileCopy::Side::Read)
                ShowError(source, ErrorFromErrno(err, source), FormatText1(ids::kStrReadError, source));
            else
                ShowError(target, ErrorFromErrno(err, target), FormatText1(ids::kStrWriteError, target));
            return step::kFailed;
        }
        if (done) break;
        if (StopRequested()) return step::kAbort;
    }
    uint32_t mode = copy.SourceStat().mode & 0777;
    if (request_.removeReadOnly) mode |= fs::mode::kOwnerWrite;
    if (int err = copy.Finish(mode)) {
        ShowError(target, ErrorFromErrno(err, target), FormatText1(ids::kStrWriteError, target));
        return step::kFailed;
    }
    // A batch holds copies on one file system, so one sync makes all of them durable.
    if (!pending_.empty() && copy.CopyDevice() != pendingDevice_) CommitPending();
    if (pending_.empty()) {
        pendingDevice_ = copy.CopyDevice();
        pendingSync_.Open(ParentOf(target));
    }
    pending_.push_back(Pending{copy.CopyPath(), target, replace, removeSourceAfter ? source : std::string()});
    pendingBytes_ += copy.SourceStat().size;
    copy.Release();
    if (pending_.size() >= kBatchFiles || pendingBytes_ >= kBatchBytes) CommitPending();
    return step::kDone;
}

bool CCopyThread::CommitPending() {
    if (pending_.empty()) return true;
    std::vector<Pending> batch;
    batch.swap(pending_);
    std::vector<PendingFolder> folders;
    folders.swap(pendingFolders_);
    pendingBytes_ = 0;
    // The folders made for the batch get their permissions and times once their copies are in place;
    // they were queued inner ones first.
    struct FolderAttributes {
        std::vector<PendingFolder>& folders;
        ~FolderAttributes() {
            for (const PendingFolder& f : folders) {
                fs::Chmod(f.path, f.mode);
                fs::SetTimes(f.path, f.atime, f.mtime);
            }
        }
    } applyLast{folders};
    // One file: its own fsync; several: one sync of their file system (far cheaper than one per file).
    int err = 0;
    if (batch.size() > 1 && pendingSync_.IsOpen()) {
        err = pendingSync_.Sync();
    } else {
        for (const Pending& p : batch)
            if (!err) err = fs::SyncFile(p.copyPath);
    }
    pendingSync_.Close();
    if (err) {
        // Nothing of the batch is known to be on disk: no target is replaced, no source removed.
        for (const Pending& p : batch) fs::Unlink(p.copyPath);
        commitFailures_ += static_cast<int>(batch.size());
        ShowError(batch[0].target, ErrorFromErrno(err, batch[0].target),
                  FormatText1(ids::kStrWriteError, batch[0].target));
        return false;
    }
    bool ok = true;
    for (const Pending& p : batch) {
        // Replaced only when the user agreed; a name taken meanwhile is reported, never overwritten.
        err = p.replace ? fs::Rename(p.copyPath, p.target) : fs::RenameNoReplace(p.copyPath, p.target);
        if (err) {
            fs::Unlink(p.copyPath);
            ++commitFailures_;
            ok = false;
            ShowErrno(p.target, err);
            continue;
        }
        if (!p.sourceToRemove.empty()) {
            if (ErrorCode e = RemoveMovedSource(p.sourceToRemove); e.code != ErrorCode::kNone) {
                ++commitFailures_;
                ok = false;
                ShowError(p.sourceToRemove, e);
            }
        }
    }
    return ok;
}

int CCopyThread::CopyLink(const std::string& source, const fs::FileStat& st, const std::string& target,
                          bool replace) {
    std::string text;
    if (int err = fs::ReadLink(source, text)) {
        ShowError(source, ErrorFromErrno(err, source), FormatText1(ids::kStrReadError, source));
        return step::kFailed;
    }
    // Without a replace the link is made under its name at once (symlink never replaces anything);
    // with one it is made under a hidden name and renamed over the target.
    std::string made = target;
    int err = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (replace) made = RandomLinkName(ParentOf(target));
        err = fs::Symlink(text, made);
        if (err != EEXIST || !replace) break;
    }
    if (err) {
        ShowError(target, ErrorFromErrno(err, target, true), FormatText1(ids::kStrWriteError, target));
        return step::kFailed;
    }
    fs::SetTimes(made, st.atime, st.mtime);
    if (replace && (err = fs::Rename(made, target)) != 0) {
        fs::Unlink(made);
        ShowErrno(target, err);
        return step::kFailed;
    }
    return step::kDone;
}

ErrorCode CCopyThread::RemoveMovedSource(const std::string& path) {
    // Like a plain delete of the source: into the trash when deleting uses it, without questions. A
    // volume without a trash loses the source for good, as the copy is already safe under its name.
    if (request_.IsSysOptionSet(opt::kDeleteToRecycleBin)) {
        TrashResult t = MoveToTrash(path);
        if (t.outcome == TrashResult::Done) return ErrorCode::None();
        if (t.outcome == TrashResult::Error) return t.error;
    }
    if (int err = fs::Unlink(path)) return ErrorFromErrno(err, path, true);
    return ErrorCode::None();
}

int CCopyThread::DeleteItem(FileOpKind kind, const std::string& path, const fs::FileStat& st) {
    const uint64_t size = fs::mode::IsRegular(st.mode) ? st.size : 0;
    if (kind == FileOpKind::Delete) {
        TrashResult t = MoveToTrash(path);
        if (t.outcome == TrashResult::Done) {
            if (progressEnabled_) progress_.Advance(size);
            return step::kDone;
        }
        if (t.outcome == TrashResult::Error) {
            ShowError(path, t.error);
            return step::kFailed;
        }
        // No trash on this volume: deleting for good only when the user says so.
        ConfirmQuestion q{path, Text(ids::kStrNoTrashHere), severalItems_};
        int r = RunConfirmDialog(q, noTrashMemory_);
        if (r != step::kDone) return r;
    }
    if (int err = fs::Unlink(path)) {
        ShowErrno(path, err);
        return step::kFailed;
    }
    if (progressEnabled_) progress_.Advance(size);
    return step::kDone;
}

}  // namespace tp
