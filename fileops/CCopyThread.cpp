#include "fileops/CCopyThread.h"

#include <filesystem>
#include <system_error>

#include "app/OptionIds.h"
#include "app/Texts.h"
#include "base/PathRules.h"
#include "fileops/FreeDiskSpace.h"
#include "platform/MountTable.h"
#include "res/ids.h"

namespace tp {
namespace {

// The texts the engine shows, with the specifiers a translation must keep.
struct TextSpec {
    unsigned id;
    const char* specifiers;
};
constexpr TextSpec kTexts[] = {
    {ids::kStrCopyIntoItself, ""},  {ids::kStrNonEmptyFolder, ""},     {ids::kStrCreateFolderQuestion, "s"},
    {ids::kStrReplaceQuestion, ""}, {ids::kStrDeleteQuestion, ""},     {ids::kStrRecycleQuestion, ""},
    {ids::kStrRenameQuestion, ""},  {ids::kStrMoveQuestion, ""},       {ids::kStrHasReadOnly, ""},
    {ids::kStrPathNotFound, "s"},   {ids::kStrNotEnoughSpace, "s"},    {ids::kStrSameFolder, ""},
    {ids::kStrNotAFolder, "s"},     {ids::kStrFolderInTheWay, ""},     {ids::kStrWriteError, "s"},
    {ids::kStrReadError, "s"},      {ids::kStrCannotCopySpecial, "s"}, {ids::kStrNoTrashHere, ""},
};

bool IsDelete(FileOpKind kind) { return kind == FileOpKind::Delete || kind == FileOpKind::DeleteForGood; }

bool IsLocal(const std::string& path) { return !path.empty() && path[0] == '/'; }

bool Exists(const std::string& path) {
    fs::FileStat st;
    return fs::LStat(path, st) == 0;
}

// The item record of an entry as the engine met it (the entry itself, a link not followed).
FileInfo ItemOf(const std::string& path, const fs::FileStat& st) {
    std::string parent, name;
    SplitPath(path, parent, name);
    return FileInfo::FromStat(name, parent, st, true);
}

}  // namespace

CCopyThread::CCopyThread(FileOpRequest request, std::shared_ptr<OperationHost> host,
                         std::shared_ptr<ProgressSink> progress, const Texts& texts)
    : request_(std::move(request)), host_(std::move(host)), progress_(std::move(progress)) {
    auto memoryFor = [this](uint32_t id) {
        return request_.IsIntOptionSet(id) ? kAnswerAsk : kAnswerYesToAll;
    };
    sourceReadOnlyMemory_ = memoryFor(opt::kConfirmReadOnly);
    overwriteMemory_ = memoryFor(opt::kConfirmOverwrite);
    nonEmptyFolderMemory_ = memoryFor(opt::kConfirmNonEmptyFolder);
    targetReadOnlyMemory_ = memoryFor(opt::kConfirmReadOnly);
    for (const TextSpec& t : kTexts) texts_[t.id] = texts.LoadText(t.id, t.specifiers);
}

CCopyThread::~CCopyThread() {
    CommitPending();
    progress_.Finished();
}

const std::string& CCopyThread::Text(unsigned id) const { return texts_.at(id); }

std::string CCopyThread::FormatText1(unsigned id, const std::string& s) const {
    return FormatText(Text(id), s);
}

void CCopyThread::SetLink(UiLinkPtr link) {
    link_ = link;
    progress_.SetLink(std::move(link));
}

bool CCopyThread::StopRequested() const {
    return (progressEnabled_ && progress_.StopRequested()) || stopToken_.stop_requested() ||
           (link_ && link_->Closed());
}

// The whole operation

void CCopyThread::Run(const WorkerContext& worker) {
    stopToken_ = worker.stop;
    SetLink(worker.link);
    const auto start = std::chrono::steady_clock::now();
    const FileOpKind kind = request_.kind;
    const bool deleting = IsDelete(kind);

    // The folder the target is in (the target itself for several items).
    std::string targetFolder;
    if (!deleting) {
        if (request_.sources.size() > 1 || PathRoot(request_.target) == request_.target)
            targetFolder = WithTrailingSlash(request_.target);
        else
            targetFolder = ParentOf(request_.target);
    }

    // Only local paths have a source that can carry the work out here.
    bool local = !request_.sources.empty() && (deleting || IsLocal(request_.target));
    for (const std::string& s : request_.sources) local = local && IsLocal(s);
    if (!local) {
        std::string named =
            deleting ? (request_.sources.empty() ? "" : request_.sources[0]) : request_.target;
        Message(FormatText1(ids::kStrPathNotFound, named), mb::kIconError);
        return;
    }

    bool stopped = false;
    uint64_t total = 0;
    for (const std::string& s : request_.sources) total += CountSize(s, stopped);
    if (stopped) return;

    if (request_.checkFreeSpace && !deleting) {
        std::string root = VolumeRootOf(targetFolder);
        // Link-proof: the free space of the deepest folder that exists, which is on the same volume.
        std::string probe = WithoutTrailingSlash(targetFolder);
        while (!Exists(probe) && probe != "/") probe = WithoutTrailingSlash(ParentOf(probe));
        if (total > FreeDiskSpace(probe)) {
            Message(FormatText1(ids::kStrNotEnoughSpace, root), mb::kIconInformation);
            return;
        }
    }
    progress_.Total(total);

    RunOperation();
    CommitPending();
    progress_.Finished();

    std::vector<std::string> changed;
    if (deleting || kind == FileOpKind::Move) changed.push_back(ParentOf(request_.sources[0]));
    if (kind == FileOpKind::Copy || kind == FileOpKind::Move)
        changed.push_back(targetFolder_.empty() ? targetFolder : targetFolder_);
    link_->Post(
        [host = host_, changed = std::move(changed)]() mutable { host->PanelUpdate(std::move(changed)); });

    if (request_.IsSysOptionSet(opt::kBeepAfterFileOperation) &&
        std::chrono::steady_clock::now() - start >= std::chrono::seconds(30))
        link_->Post([host = host_] { host->Beep(); });
}

uint64_t CCopyThread::CountSize(const std::string& path, bool& stopped) {
    fs::FileStat st;
    if (stopped || fs::LStat(path, st) != 0) return 0;
    if (fs::mode::IsRegular(st.mode)) return st.size;
    if (!fs::mode::IsFolder(st.mode)) return 0;  // links, pipes, devices: nothing to copy by bytes
    uint64_t total = 0;
    std::vector<std::string> folders;
    fs::ListFolder(path, [&](const fs::DirEntry& e) {
        if (StopRequested()) {
            stopped = true;
            return false;
        }
        if (e.statError || e.stat.isLink) return true;  // never followed
        if (e.stat.isDir)
            folders.push_back(path + "/" + std::string(e.name));
        else if (e.stat.isRegular)
            total += e.stat.size;
        return true;
    });
    for (const std::string& f : folders) total += CountSize(f, stopped);
    return total;
}

int CCopyThread::RunOperation() {
    const FileOpKind kind = request_.kind;
    severalItems_ = request_.sources.size() > 1;
    if (!IsDelete(kind)) {
        int r = SettleTargetFolder();
        if (r != step::kDone) return r;
    }
    int handled = 0;
    for (const std::string& source : request_.sources) {
        if (IsDelete(kind)) {
            fs::FileStat st;
            bool hasEntries = false;
            if (fs::LStat(source, st) == 0 && fs::mode::IsFolder(st.mode))
                fs::ListFolder(source, [&](const fs::DirEntry&) { return !(hasEntries = true); });
            if (hasEntries) {
                ConfirmQuestion q{source, Text(ids::kStrNonEmptyFolder), true};
                int answer = RunConfirmDialog(q, nonEmptyFolderMemory_);
                if (answer == step::kAbort) break;
                if (answer != step::kDone) continue;
            }
        }
        std::string target;
        if (!IsDelete(kind)) target = severalItems_ ? targetFolder_ + NameOf(source) : request_.target;
        int r = ProcessItem(kind, source, target);
        if (r == step::kAbort) break;
        ++handled;
    }
    return handled;
}

int CCopyThread::SettleTargetFolder() {
    std::string folder, name;
    if (request_.sources.size() > 1) {
        folder = WithTrailingSlash(request_.target);
    } else if (PathRoot(request_.target) != request_.target) {
        SplitPath(request_.target, folder, name);
    } else {
        folder = request_.target;
        name = NameOf(request_.sources[0]);
    }
    if (folder != PathRoot(folder)) {
        std::string bare = WithoutTrailingSlash(folder);
        fs::FileStat st;
        int err = fs::Stat(bare, st);
        if (err == 0 && !st.isDir) {
            Message(FormatText1(severalItems_ ? ids::kStrNotAFolder : ids::kStrPathNotFound, bare),
                    mb::kIconError);
            return step::kFailed;
        }
        if (err == ENOENT) {
            if (!Exists(WithoutTrailingSlash(ParentOf(bare)))) {
                Message(FormatText1(ids::kStrPathNotFound, bare), mb::kIconError);
                return step::kFailed;
            }
            if (AskYesNo(FormatText1(ids::kStrCreateFolderQuestion, bare), 0) != kIdYes) return step::kFailed;
            err = fs::Mkdir(bare);
        }
        if (err) {
            ShowErrno(bare, err);
            return step::kFailed;
        }
    }
    targetFolder_ = WithTrailingSlash(folder);
    request_.target = severalItems_ ? targetFolder_ : targetFolder_ + name;
    return step::kDone;
}

// One item

int CCopyThread::ProcessItem(FileOpKind kind, const std::string& source, const std::string& target) {
    fs::FileStat st;
    if (int err = fs::LStat(source, st)) {
        ShowErrno(source, err);
        return step::kFailed;
    }
    if (StopRequested()) return step::kAbort;
    FileInfo item = ItemOf(source, st);
    const bool isFolder = fs::mode::IsFolder(st.mode);
    const bool isLink = fs::mode::IsLink(st.mode);
    const uint64_t size = fs::mode::IsRegular(st.mode) ? st.size : 0;
    if (isFolder) severalItems_ = true;

    // Only files, folders and links are copied: a pipe or a device would be read forever.
    if ((kind == FileOpKind::Copy || kind == FileOpKind::Move) && !isFolder && !isLink &&
        !fs::mode::IsRegular(st.mode)) {
        Message(FormatText1(ids::kStrCannotCopySpecial, source), mb::kIconError);
        return step::kFailed;
    }

    if (kind != FileOpKind::Copy && !isLink && (item.attributes & attr::kReadOnly)) {
        unsigned question = kind == FileOpKind::DeleteForGood ? ids::kStrDeleteQuestion
                            : kind == FileOpKind::Move        ? ids::kStrMoveQuestion
                            : kind == FileOpKind::Rename      ? ids::kStrRenameQuestion
                                                              : ids::kStrRecycleQuestion;
        int r = ConfirmAttribute(source, ids::kStrHasReadOnly, question, sourceReadOnlyMemory_);
        if (r != step::kDone) return r;
    }

    if (isFolder) {
        bool created = false;
        int r = ProcessFolder(kind, item, st, target, created);
        if (r != step::kFailed && created) SetFolderAttributes(target, st);
        return r;
    }

    if (kind == FileOpKind::Rename && source == target) return step::kDone;

    // The target as it is now, and whether it is the source itself under another name.
    fs::FileStat tst;
    bool exists = !IsDelete(kind) && fs::LStat(target, tst) == 0;
    bool sameFile = exists && fs::SameFile(st, tst);
    fs::FileStat followed;
    bool targetFollowed = exists && tst.isLink && fs::Stat(target, followed) == 0 && !followed.linkBroken;
    if (targetFollowed && fs::mode::IsRegular(st.mode) && fs::SameFile(st, followed)) sameFile = true;

    if (sameFile) {
        // The one rename of a file onto itself: a change of letter case on a volume that ignores case.
        if (kind == FileOpKind::Rename && !CaseSensitiveAt(target) && SamePath(source, target, false)) {
            if (int err = fs::Rename(source, target)) {
                ShowErrno(source, err);
                return step::kFailed;
            }
            return step::kDone;
        }
        Message(Text(ids::kStrSameFolder), mb::kOk);
        return step::kFailed;
    }

    if (progressEnabled_) progress_.Item(source, IsDelete(kind) ? std::string() : target);

    bool replace = false;
    if (exists) {
        if (fs::mode::IsFolder(tst.mode) || (targetFollowed && followed.isDir)) {
            Message(FormatNumbered(Text(ids::kStrFolderInTheWay), {target, source}), mb::kIconError);
            if (progressEnabled_) progress_.Advance(size);
            return step::kFailed;
        }
        FileInfo targetItem = ItemOf(target, tst);
        std::string newName;
        int answer = AskOverwrite(item, targetItem, newName);
        if (answer == confirm::kRenameTarget || answer == confirm::kUseDifferentName) {
            std::string newPath = targetItem.folder + newName;
            if (newName.empty() || newName == "." || newName == ".." ||
                newName.find('/') != std::string::npos)
                return ProcessItem(kind, source, target);  // not a name: ask again
            if (answer == confirm::kUseDifferentName) return ProcessItem(kind, source, newPath);
            bool saved = progressEnabled_;
            progressEnabled_ = false;
            int r = ProcessItem(FileOpKind::Rename, target, newPath);
            progressEnabled_ = saved;
            if (r == step::kAbort) return r;
            return ProcessItem(kind, source, target);
        }
        if (answer != step::kDone) {
            if (progressEnabled_) progress_.Advance(size);
            return answer;
        }
        if (!tst.isLink && (targetItem.attributes & attr::kReadOnly)) {
            int r = ConfirmAttribute(target, ids::kStrHasReadOnly, ids::kStrReplaceQuestion,
                                     targetReadOnlyMemory_);
            if (r != step::kDone) return r;
        }
        if (kind == FileOpKind::Rename) kind = FileOpKind::Move;
        replace = true;
    }
    return ApplyFileOperation(kind, item, st, target, replace);
}

// A folder: its entries one by one, depth first; the folder itself is never followed if it is a link.
int CCopyThread::ProcessFolder(FileOpKind kind, const FileInfo& item, const fs::FileStat& st,
                               const std::string& target, bool& created) {
    // A folder that loses entries needs its own copies committed before it is removed; copies finished
    // before it do not count as its failures. A copy leaves the batch alone: syncs stay few.
    const bool commitHere = kind != FileOpKind::Copy;
    if (commitHere) CommitPending();
    const int failuresBefore = commitFailures_;
    const std::string source = item.GetFullPath("");
    const bool deleting = IsDelete(kind);

    if ((kind == FileOpKind::Copy || kind == FileOpKind::Move) && IsInside(target, st)) {
        Message(Text(ids::kStrCopyIntoItself), mb::kIconError);
        return step::kFailed;
    }

    if (!deleting) {
        fs::FileStat tst;
        int err = fs::Stat(target, tst);
        if (err == ENOENT) {
            std::string parent = ParentOf(target);
            if (parent != PathRoot(parent) && !Exists(WithoutTrailingSlash(parent))) {
                Message(FormatText1(ids::kStrPathNotFound, target), mb::kIconError);
                return step::kFailed;
            }
            if (kind == FileOpKind::Rename) return ApplyFileOperation(kind, item, st, target, false);
            if ((err = fs::Mkdir(target)) != 0) {
                ShowErrno(target, err);
                return step::kFailed;
            }
            created = true;
        } else if (err) {
            ShowErrno(target, err);
            return step::kFailed;
        } else {
            if (kind == FileOpKind::Rename) {
                if (fs::SameFile(st, tst)) {  // a change of letter case on a volume that ignores case
                    if ((err = fs::Rename(source, target)) != 0) {
                        ShowErrno(source, err);
                        return step::kFailed;
                    }
                    return step::kDone;
                }
                kind = FileOpKind::Move;  // renamed onto an existing folder: merged into it
            }
            if (!tst.isDir) {
                Message(FormatText1(ids::kStrNotAFolder, target), mb::kIconError);
                return step::kFailed;
            }
        }
    }

    // Taking entries out of a folder needs its write permission; given back if the folder stays.
    const uint32_t mode = st.mode & 07777;
    const bool madeWritable = kind != FileOpKind::Copy && !(mode & fs::mode::kOwnerWrite) &&
                              fs::Chmod(source, mode | fs::mode::kOwnerWrite) == 0;
    auto restoreMode = [&] {
        if (madeWritable) fs::Chmod(source, mode);
    };

    std::vector<std::string> names;
    if (int err = fs::ListFolder(source, [&](const fs::DirEntry& e) {
            names.emplace_back(e.name);
            return true;
        })) {
        ShowErrno(source, err);
        restoreMode();
        return step::kFailed;
    }

    bool failed = false;
    for (const std::string& name : names) {
        int r = ProcessItem(kind, source + "/" + name, deleting ? std::string() : target + "/" + name);
        if (r == step::kAbort) {
            if (commitHere) CommitPending();
            restoreMode();
            return step::kAbort;
        }
        if (r == step::kFailed) failed = true;
    }
    if (commitHere) CommitPending();
    if (commitFailures_ != failuresBefore) failed = true;

    if (kind != FileOpKind::Copy) {
        if (progressEnabled_) progress_.Item(source, deleting ? std::string() : target);
        if (failed) {  // a skipped or failed entry keeps its folder, and so every folder above it
            restoreMode();
            return step::kFailed;
        }
        if (int err = fs::Rmdir(source)) {
            ShowErrno(source, err);
            restoreMode();
        }
    }
    return StopRequested() ? step::kAbort : (failed ? step::kFailed : step::kDone);
}

bool CCopyThread::IsInside(const std::string& target, const fs::FileStat& folder) {
    // The target or any folder above it is the source folder, by identity: a link or a second mount of
    // the same folder counts, a folder whose name merely starts the same does not. Links in the target
    // path are resolved first, so the folders above are the real ones.
    std::error_code ec;
    std::filesystem::path real = std::filesystem::weakly_canonical(std::filesystem::path(target), ec);
    std::string p = WithoutTrailingSlash(ec ? target : real.native());
    for (;;) {
        fs::FileStat st;
        if (fs::Stat(p, st) == 0 && !st.linkBroken && fs::SameFile(st, folder)) return true;
        std::string parent = ParentOf(p);
        if (parent.empty() || WithoutTrailingSlash(parent) == p) return false;
        p = WithoutTrailingSlash(parent);
    }
}

void CCopyThread::SetFolderAttributes(const std::string& target, const fs::FileStat& st) {
    // Only a folder this operation made gets the source's permissions and times: an existing folder
    // merged into keeps its own. Copies still waiting to be renamed into it go first (a read-only folder
    // would refuse them, and each rename would change its time).
    uint32_t mode = st.mode & 0777;
    if (request_.removeReadOnly) mode |= fs::mode::kOwnerWrite;
    if (!pending_.empty()) {
        pendingFolders_.push_back(PendingFolder{target, mode, st.atime, st.mtime});
        return;
    }
    fs::Chmod(target, mode);
    fs::SetTimes(target, st.atime, st.mtime);
}

// Answers and messages

int CCopyThread::RunConfirmDialog(const ConfirmQuestion& question, int& memory) {
    return Ask(memory, [&] { return host_->ShowConfirmDialog(question); });
}

int CCopyThread::Ask(int& memory, const std::function<int()>& show) {
    if (memory == kAnswerNoToAll) return step::kFailed;
    if (memory == kAnswerOlderToAll) return confirm::kOlder;
    if (memory != kAnswerAsk) return step::kDone;
    int result = 0;
    RunQuestion([&] { result = show(); });
    switch (result) {
        case confirm::kNo: return step::kFailed;
        case confirm::kNoToAll: memory = kAnswerNoToAll; return step::kFailed;
        case confirm::kYesToAll: memory = kAnswerYesToAll; return step::kDone;
        case confirm::kYes: return step::kDone;
        case confirm::kOlder: return confirm::kOlder;
        case confirm::kOlderToAll: memory = kAnswerOlderToAll; return confirm::kOlder;
        case confirm::kRenameTarget:
        case confirm::kUseDifferentName: return result;
        default: return step::kAbort;
    }
}

int CCopyThread::AskOverwrite(const FileInfo& source, FileInfo& target, std::string& newName) {
    OverwriteQuestion q{source, target, severalItems_, ForbiddenCharsAt(target.folder)};
    int r = Ask(overwriteMemory_, [&] { return host_->ShowOverwriteDialog(q, newName); });
    if (r == confirm::kOlder) {
        // Only a target older than the source is replaced; equal times are skipped.
        bool older =
            source.writeTime.valid && target.writeTime.valid && target.writeTime.ns < source.writeTime.ns;
        return older ? step::kDone : step::kFailed;
    }
    if (r == confirm::kRenameTarget || r == confirm::kUseDifferentName) target.SetName(newName);
    return r;
}

int CCopyThread::ConfirmAttribute(const std::string& path, unsigned firstText, unsigned question,
                                  int& memory) {
    ConfirmQuestion q{path, Text(firstText) + Text(question), severalItems_};
    return RunConfirmDialog(q, memory);
}

int CCopyThread::AskYesNo(const std::string& text, int iconKind) {
    int result = kIdNo;
    RunQuestion([&] { result = host_->AskYesNo(text, iconKind); });
    return result;
}

void CCopyThread::Message(const std::string& text, unsigned flags) {
    RunQuestion([&] { host_->MessageBox(text, flags); });
}

void CCopyThread::ShowError(const std::string& path, const ErrorCode& error, const std::string& prefix) {
    RunQuestion([&] { host_->ShowErrorMessage(path, error, prefix); });
}

void CCopyThread::ShowErrno(const std::string& path, int err, const std::string& prefix) {
    ShowError(path, ErrorFromErrno(err, path, true), prefix);
}

void CCopyThread::RunQuestion(const std::function<void()>& ask) {
    CommitPending();  // the user sees the tree as it is
    if (progressEnabled_) progress_.Paused(true);
    // A closed link answers nothing: the question counts as Cancel.
    if (link_) link_->RunBlocking([&ask] { ask(); });
    if (progressEnabled_) progress_.Paused(false);
}

MountTable& CCopyThread::Mounts() {
    if (!mounts_) {
        mounts_.emplace();
        MountTable::ReadCurrent(*mounts_);
    }
    return *mounts_;
}

bool CCopyThread::CaseSensitiveAt(const std::string& path) {
    const MountEntry* m = Mounts().MountOf(path);
    return !m || IsCaseSensitive(*m);
}

std::string CCopyThread::ForbiddenCharsAt(const std::string& path) {
    const MountEntry* m = Mounts().MountOf(path);
    return m ? ForbiddenNameChars(*m) : std::string("/");
}

// The in-place rename

int RenameItem(const std::string& from, const std::string& to, std::shared_ptr<OperationHost> host,
               UiQueue& ui, const Texts& texts, const COptions& options) {
    FileOpRequest request = FileOpRequest::Make(FileOpKind::Rename, {from}, to, options);
    CCopyThread engine(std::move(request), std::move(host), nullptr, texts);
    engine.SetLink(std::make_shared<UiLink>(ui));
    return engine.ProcessItem(FileOpKind::Rename, from, to);
}

}  // namespace tp
