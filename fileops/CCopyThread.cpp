#include "fileops/CCopyThread.h"

#include <filesystem>
#include <system_error>

#include "app/OptionIds.h"
#include "app/Texts.h"
#include "base/PathRules.h"
#include "fileops/FreeDiskSpace.h"
#include "platform/MountTable.h"
#include "platform/TreeWalk.h"
#include "res/ids.h"

namespace tp {
namespace {

// The texts the engine shows, with the specifiers a translation must keep.
struct TextSpec {
    unsigned id;
    const char* specifiers;
};
constexpr TextSpec kTexts[] = {
    {ids::kStrCopyIntoItself, ""},        {ids::kStrNonEmptyFolder, ""},
    {ids::kStrCreateFolderQuestion, "s"}, {ids::kStrReplaceQuestion, ""},
    {ids::kStrDeleteQuestion, ""},        {ids::kStrRecycleQuestion, ""},
    {ids::kStrRenameQuestion, ""},        {ids::kStrMoveQuestion, ""},
    {ids::kStrHasReadOnly, ""},           {ids::kStrPathNotFound, "s"},
    {ids::kStrNotEnoughSpace, "s"},       {ids::kStrSameFolder, ""},
    {ids::kStrNotAFolder, "s"},           {ids::kStrFolderInTheWay, ""},
    {ids::kStrWriteError, "s"},           {ids::kStrReadError, "s"},
    {ids::kStrCannotCopySpecial, "s"},    {ids::kStrNoTrashHere, ""},
    {ids::kStrReplacedMeanwhile, "s"},
};

bool IsDelete(FileOpKind kind) { return kind == FileOpKind::Delete || kind == FileOpKind::DeleteForGood; }

bool IsLocal(const std::string& path) { return !path.empty() && path[0] == '/'; }

bool Exists(const std::string& path) {
    fs::FileStat st;
    return fs::LStat(path, st) == 0;
}

bool IsReadOnly(const fs::FileStat& st) { return (st.mode & fs::mode::kOwnerWrite) == 0; }

// The item record of an entry as the engine met it (the entry itself, a link not followed).
FileInfo ItemOf(const std::string& path, const fs::FileStat& st) {
    std::string parent, name;
    SplitPath(path, parent, name);
    return FileInfo::FromStat(name, parent, st, true);
}

// The engine's count of the bytes to copy: regular files only, links never followed. It notes every
// folder it meets, so that the operation can tell a folder replaced after the count.
class SizeCounter final : public fs::TreeVisitor {
public:
    using Counted = std::map<std::tuple<uint64_t, uint64_t, std::string>, uint64_t>;
    SizeCounter(Counted& counted, std::function<bool()> stopped,
                std::function<void(const std::string&)> entered,
                std::function<void(const std::string&)> replaced)
        : counted_(counted),
          stopped_(std::move(stopped)),
          entered_(std::move(entered)),
          replaced_(std::move(replaced)) {}

    uint64_t total = 0;

    bool Entered(const fs::Dir&, const std::string& path) override {
        entered_(WithoutTrailingSlash(path));
        return true;
    }
    fs::WalkStep Visit(const fs::WalkEntry& e) override {
        if (e.type == fs::EntryType::Folder) {
            counted_[{e.folder.Device(), e.folder.Inode(), std::string(e.name)}] = e.ino;
            return fs::WalkStep::Enter;
        }
        fs::FileStat st;
        if (e.type == fs::EntryType::File && e.folder.Stat(e.name, st) == 0 && st.isRegular) total += st.size;
        return fs::WalkStep::Skip;
    }
    void Replaced(const std::string& path) override { replaced_(WithoutTrailingSlash(path)); }
    bool Stopped() const override { return stopped_(); }

private:
    Counted& counted_;
    std::function<bool()> stopped_;
    std::function<void(const std::string&)> entered_;
    std::function<void(const std::string&)> replaced_;
};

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
    return cancelled_ || (progressEnabled_ && progress_.StopRequested()) || stopToken_.stop_requested() ||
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

    ResolveSources();
    bool stopped = false;
    uint64_t total = 0;
    for (Top& top : tops_) total += CountSize(top, stopped);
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
    // Every copy of this operation has its name or is gone; those a killed run of the program left go.
    if (journalTried_) {
        journal_.reset();
        fs::CleanStrandedCopies(fs::JournalFolder());
    }

    std::vector<std::string> changed;
    if (deleting || kind == FileOpKind::Move) changed.push_back(ParentOf(request_.sources[0]));
    if (kind == FileOpKind::Copy || kind == FileOpKind::Move)
        changed.push_back(targetFolder_.empty() ? targetFolder : targetFolder_);
    link_->Post(
        [host = host_, changed = std::move(changed)]() mutable { host->PanelUpdate(std::move(changed)); });
    if (skipped_)
        link_->Post([host = host_, failures = std::move(failures_)]() mutable {
            host->ShowFailures(std::move(failures));
        });

    if (request_.IsSysOptionSet(opt::kBeepAfterFileOperation) &&
        std::chrono::steady_clock::now() - start >= std::chrono::seconds(30))
        link_->Post([host = host_] { host->Beep(); });
}

void CCopyThread::ResolveSources() {
    std::string lastParent;
    DirPtr parent;
    int parentError = 0;
    for (const std::string& path : request_.sources) {
        std::string parentPath, name;
        SplitPath(path, parentPath, name);
        if (parentPath != lastParent || (!parent && !parentError)) {
            auto dir = std::make_shared<fs::Dir>();
            parentError = fs::Dir::Open(parentPath, *dir);
            parent = parentError ? nullptr : std::move(dir);
            lastParent = parentPath;
        }
        Top top{Source{Place{parent, name, path}, {}, {}}, parentError, false};
        if (!top.error) top.error = parent->Stat(name, top.source.stat);
        tops_.push_back(std::move(top));
    }
}

uint64_t CCopyThread::CountSize(Top& top, bool& stopped) {
    const fs::FileStat& st = top.source.stat;
    if (stopped || top.error) return 0;
    if (st.isRegular) return st.size;
    if (!st.isDir) return 0;                            // links, pipes, devices: nothing to copy by bytes
    if (request_.kind == FileOpKind::Delete) return 0;  // into the trash whole: nothing is walked
    const Place& place = top.source.place;
    fs::Dir folder;
    int err = place.folder->OpenFolder(place.name, folder);
    if (err == ENOTDIR || (!err && !folder.Is(st))) {
        ReportReplaced(place.path);
        top.skip = true;
        return 0;
    }
    if (err) return 0;  // reported when the operation reaches it
    // The progress window shows the folder being counted.
    SizeCounter counter(
        counted_, [this] { return StopRequested(); },
        [this](const std::string& counting) {
            if (progressEnabled_) progress_.Item(counting, {});
        },
        [this, &top](const std::string& replaced) {
            ReportReplaced(replaced);
            if (replaced == top.source.place.path) top.skip = true;
        });
    if (fs::WalkTree(*place.folder, place.name, folder, place.path + "/", counter) == fs::WalkResult::Stopped)
        stopped = true;
    return counter.total;
}

void CCopyThread::RunOperation() {
    const FileOpKind kind = request_.kind;
    severalItems_ = request_.sources.size() > 1;
    if (!IsDelete(kind) && SettleTargetFolder() != Step::Done) return;
    for (Top& top : tops_) {
        if (top.skip) continue;
        Source& source = top.source;
        const std::string& path = source.place.path;
        const std::string& name = source.place.name;
        // Still the item examined at the start?
        fs::FileStat now;
        if (!top.error) top.error = source.place.folder->Stat(name, now);
        ErrorAnswer answer = ErrorAnswer::Skip;
        while (top.error && (answer = ShowErrno(path, top.error, {}, true)) == ErrorAnswer::Retry)
            top.error = source.place.folder ? source.place.folder->Stat(name, now) : top.error;
        if (top.error) {
            if (answer == ErrorAnswer::Cancel) break;
            continue;
        }
        if (!fs::SameFile(now, source.stat)) {
            ReportReplaced(path);
            continue;
        }
        source.stat = now;
        if (IsDelete(kind) && source.stat.isDir) {
            // The folder is opened before the question, and that folder is the one deleted.
            auto folder = std::make_shared<fs::Dir>();
            bool hasEntries = false;
            int err = source.place.folder->OpenFolder(name, *folder);
            if (err == ENOTDIR || (!err && !folder->Is(source.stat))) {
                ReportReplaced(path);
                continue;
            }
            if (!err) err = folder->HasEntries(hasEntries);
            if (err) {
                ShowErrno(path, err);
                continue;
            }
            source.opened = std::move(folder);
            if (hasEntries) {
                Answer confirmed = RunConfirmDialog(
                    ConfirmQuestion{path, Text(ids::kStrNonEmptyFolder), true}, nonEmptyFolderMemory_);
                if (confirmed == Answer::Abort) break;
                if (confirmed != Answer::Yes || !StillThere(source)) continue;
            }
        }
        Place target;
        if (!IsDelete(kind)) {
            const std::string targetName = severalItems_ ? name : NameOf(request_.target);
            target = Place{targetDir_, targetName, targetFolder_ + targetName};
        }
        if (ProcessItem(kind, std::move(source), target) == Step::Abort) break;
    }
}

Step CCopyThread::SettleTargetFolder() {
    std::string folder, name;
    if (severalItems_) {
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
            return Step::Failed;
        }
        if (err == ENOENT) {
            if (!Exists(WithoutTrailingSlash(ParentOf(bare)))) {
                Message(FormatText1(ids::kStrPathNotFound, bare), mb::kIconError);
                return Step::Failed;
            }
            if (!AskYesNo(FormatText1(ids::kStrCreateFolderQuestion, bare), 0)) return Step::Failed;
            err = fs::Mkdir(bare);
        }
        if (err) {
            ShowErrno(bare, err);
            return Step::Failed;
        }
    }
    targetFolder_ = WithTrailingSlash(folder);
    request_.target = severalItems_ ? targetFolder_ : targetFolder_ + name;
    // The target folder as the user named it (links in it followed), held from here on.
    auto dir = std::make_shared<fs::Dir>();
    if (int err = fs::Dir::Open(targetFolder_, *dir)) {
        ShowErrno(WithoutTrailingSlash(targetFolder_), err);
        return Step::Failed;
    }
    targetDir_ = std::move(dir);
    const MountEntry* mount = Mounts().MountOf(targetFolder_);
    targetModes_ = !mount || HasPosixModes(*mount);
    return Step::Done;
}

// One item

Step CCopyThread::ProcessItem(FileOpKind kind, const std::string& source, const std::string& target) {
    std::string sourceFolder, sourceName, targetFolder, targetName;
    SplitPath(source, sourceFolder, sourceName);
    SplitPath(target, targetFolder, targetName);
    auto from = std::make_shared<fs::Dir>();
    int err = fs::Dir::Open(sourceFolder, *from);
    Source item{Place{from, sourceName, source}, {}, {}};
    if (!err) err = from->Stat(sourceName, item.stat);
    if (err) {
        ShowErrno(source, err);
        return Step::Failed;
    }
    DirPtr to = from;
    if (targetFolder != sourceFolder) {
        auto dir = std::make_shared<fs::Dir>();
        if ((err = fs::Dir::Open(targetFolder, *dir)) != 0) {
            ShowErrno(WithoutTrailingSlash(targetFolder), err);
            return Step::Failed;
        }
        to = std::move(dir);
    }
    return ProcessItem(kind, std::move(item), Place{to, targetName, target});
}

Step CCopyThread::ProcessEntry(FileOpKind kind, Place source, fs::EntryType type, uint64_t listedIno,
                               const Place& target) {
    if (type == fs::EntryType::Folder && listedIno) {
        auto counted = counted_.find({source.folder->Device(), source.folder->Inode(), source.name});
        if (counted != counted_.end() && counted->second != listedIno) {
            ReportReplaced(source.path);  // another folder under this name since the count
            return Step::Failed;
        }
    }
    // A file copied into a folder this operation made needs no look at the target, and the copy itself
    // examines the source (once, when it is open).
    if (kind == FileOpKind::Copy && type == fs::EntryType::File && target.inMadeFolder) {
        if (StopRequested()) return Step::Abort;
        if (progressEnabled_) progress_.Item(source.path, target.path);
        return CopyFileData(source, target, false, false);
    }
    Source item{std::move(source), {}, {}};
    for (int err; (err = item.place.folder->Stat(item.place.name, item.stat)) != 0;) {
        ErrorAnswer answer = ShowErrno(item.place.path, err, {}, true);
        if (answer != ErrorAnswer::Retry) return StepAfter(answer);
    }
    return ProcessItem(kind, std::move(item), target);
}

Step CCopyThread::ProcessItem(FileOpKind kind, Source source, const Place& target) {
    if (StopRequested()) return Step::Abort;
    const int questionsBefore = questions_;
    const fs::FileStat& st = source.stat;
    const std::string& path = source.place.path;
    const bool isFolder = st.isDir;
    const bool isLink = st.isLink;
    const uint64_t size = st.isRegular ? st.size : 0;
    if (isFolder) severalItems_ = true;

    // Only files, folders and links are copied: a pipe or a device would be read forever.
    if ((kind == FileOpKind::Copy || kind == FileOpKind::Move) && !isFolder && !isLink && !st.isRegular) {
        Message(FormatText1(ids::kStrCannotCopySpecial, path), mb::kIconError);
        return Step::Failed;
    }

    if (kind != FileOpKind::Copy && !isLink && IsReadOnly(st)) {
        unsigned question = kind == FileOpKind::DeleteForGood ? ids::kStrDeleteQuestion
                            : kind == FileOpKind::Move        ? ids::kStrMoveQuestion
                            : kind == FileOpKind::Rename      ? ids::kStrRenameQuestion
                                                              : ids::kStrRecycleQuestion;
        Answer answer = ConfirmAttribute(path, ids::kStrHasReadOnly, question, sourceReadOnlyMemory_);
        if (answer != Answer::Yes) return answer == Answer::Abort ? Step::Abort : Step::Failed;
    }
    // A question leaves time for another process to swap the item or a folder above it.
    if (questions_ != questionsBefore && (Skipping() || !StillThere(source))) return Step::Failed;

    if (isFolder) {
        // A chosen folder goes to the trash whole; folders inside a tree being walked never get here.
        if (kind == FileOpKind::Delete && frames_.empty()) {
            if (progressEnabled_) progress_.Item(path, {});
            return DeleteItem(kind, source);
        }
        return ProcessFolder(kind, source, target);
    }

    if (kind == FileOpKind::Rename && path == target.path) return Step::Done;

    // The target as it is now, and whether it is the source itself under another name.
    fs::FileStat tst;
    bool exists = !IsDelete(kind) && !target.inMadeFolder && target.folder->Stat(target.name, tst) == 0;
    bool sameFile = exists && fs::SameFile(st, tst);
    fs::FileStat followed;
    bool targetFollowed =
        exists && tst.isLink && target.folder->StatShown(target.name, followed) == 0 && !followed.linkBroken;
    if (targetFollowed && st.isRegular && fs::SameFile(st, followed)) sameFile = true;

    if (sameFile) {
        // The one rename of a file onto itself: a change of letter case on a volume that ignores case.
        if (kind == FileOpKind::Rename && !CaseSensitiveAt(target.path) &&
            SamePath(path, target.path, false)) {
            if (int err = source.place.folder->Rename(source.place.name, *target.folder, target.name, true)) {
                ShowErrno(path, err);
                return Step::Failed;
            }
            return Step::Done;
        }
        Message(Text(ids::kStrSameFolder), mb::kOk);
        return Step::Failed;
    }

    if (progressEnabled_) progress_.Item(path, IsDelete(kind) ? std::string() : target.path);

    bool replace = false;
    if (exists) {
        if (tst.isDir || (targetFollowed && followed.isDir)) {
            Message(FormatNumbered(Text(ids::kStrFolderInTheWay), {target.path, path}), mb::kIconError);
            if (progressEnabled_) progress_.Advance(size);
            return Step::Failed;
        }
        FileInfo sourceItem = ItemOf(path, st);
        FileInfo targetItem = ItemOf(target.path, tst);
        std::string newName;
        Answer answer = AskOverwrite(sourceItem, targetItem, newName);
        if (answer == Answer::RenameTarget || answer == Answer::UseDifferentName) {
            const Place renamed{target.folder, newName, targetItem.Folder() + newName};
            if (newName.empty() || newName == "." || newName == ".." ||
                newName.find('/') != std::string::npos)
                return ProcessItem(kind, std::move(source), target);  // not a name: ask again
            if (answer == Answer::UseDifferentName) return ProcessItem(kind, std::move(source), renamed);
            bool saved = progressEnabled_;
            progressEnabled_ = false;
            Step r = ProcessEntry(FileOpKind::Rename, target, fs::EntryType::Unknown, 0, renamed);
            progressEnabled_ = saved;
            if (r == Step::Abort) return r;
            return ProcessItem(kind, std::move(source), target);
        }
        if (answer != Answer::Yes) {
            if (progressEnabled_) progress_.Advance(size);
            return answer == Answer::Abort ? Step::Abort : Step::Failed;
        }
        if (!tst.isLink && IsReadOnly(tst)) {
            answer = ConfirmAttribute(target.path, ids::kStrHasReadOnly, ids::kStrReplaceQuestion,
                                      targetReadOnlyMemory_);
            if (answer != Answer::Yes) return answer == Answer::Abort ? Step::Abort : Step::Failed;
        }
        if (kind == FileOpKind::Rename) kind = FileOpKind::Move;
        replace = true;
        if (Skipping() || !StillThere(source)) return Step::Failed;
    }
    return ApplyFileOperation(kind, source, target, replace);
}

// A folder: its entries one by one, depth first, through its handle; it is never entered through a link.
Step CCopyThread::ProcessFolder(FileOpKind kind, const Source& source, const Place& target) {
    // A folder that loses entries needs its own copies committed before it is removed; copies finished
    // before it do not count as its failures. A copy leaves the batch alone: syncs stay few.
    const bool commitHere = kind != FileOpKind::Copy;
    if (commitHere) CommitPending();
    const int failuresBefore = commitFailures_;
    const std::string& path = source.place.path;
    const bool deleting = IsDelete(kind);

    if ((kind == FileOpKind::Copy || kind == FileOpKind::Move) && frames_.empty() &&
        IsInside(target.path, source.stat)) {
        Message(Text(ids::kStrCopyIntoItself), mb::kIconError);
        return Step::Failed;
    }

    DirPtr targetFolder;
    bool made = false;
    if (!deleting) {
        Step r = OpenTargetFolder(kind, source, target, targetFolder, made);
        if (r != Step::Done || !targetFolder) return r;  // failed, or renamed as a whole
    }

    DirPtr folder = source.opened;
    while (!folder) {
        auto dir = std::make_shared<fs::Dir>();
        int err = source.place.folder->OpenFolder(source.place.name, *dir);
        if (err == ENOTDIR || (!err && !dir->Is(source.stat))) {
            ReportReplaced(path);  // a link, a file or another folder took its name since it was examined
            return Step::Failed;
        }
        if (err) {
            ErrorAnswer answer = ShowErrno(path, err, {}, true);
            if (answer != ErrorAnswer::Retry) return StepAfter(answer);
            continue;
        }
        folder = std::move(dir);
    }
    if (targetFolder) {
        // Into itself through a second mount of a folder: the target is one of the source folders being
        // walked, or the source one of the target folders being filled.
        bool inside = folder->Device() == targetFolder->Device() && folder->Inode() == targetFolder->Inode();
        for (const Frame& f : frames_)
            inside = inside || (f.folder->Device() == targetFolder->Device() &&
                                f.folder->Inode() == targetFolder->Inode());
        for (const auto& [dev, ino] : targetFrames_)
            inside = inside || (dev == folder->Device() && ino == folder->Inode());
        if (inside) {
            Message(Text(ids::kStrCopyIntoItself), mb::kIconError);
            return Step::Failed;
        }
    }

    // Taking entries out of a folder needs its write permission; given back if the folder stays.
    const uint32_t mode = source.stat.mode & 07777;
    const bool madeWritable = kind != FileOpKind::Copy && (mode & fs::mode::kOwnerWrite) == 0 &&
                              folder->ChmodSelf(mode | fs::mode::kOwnerWrite) == 0;
    auto restoreMode = [&] {
        if (!madeWritable) return;
        if (int err = folder->ChmodSelf(mode)) ShowErrno(path, err);
    };

    struct Listed {
        std::string name;
        fs::EntryType type;
        uint64_t ino;
    };
    std::vector<Listed> entries;
    for (int err; (err = folder->List([&](const fs::NameEntry& e) {
                      entries.push_back(Listed{std::string(e.name), e.type, e.ino});
                      return true;
                  })) != 0;) {
        entries.clear();
        ErrorAnswer answer = ShowErrno(path, err, {}, true);
        if (answer != ErrorAnswer::Retry) {
            restoreMode();
            return StepAfter(answer);
        }
    }

    const size_t depth = frames_.size();
    frames_.push_back(Frame{source.place.folder, source.place.name, folder, path});
    if (targetFolder) targetFrames_.emplace_back(targetFolder->Device(), targetFolder->Inode());
    bool failed = false;
    bool aborted = false;
    for (const Listed& e : entries) {
        if (Skipping()) {
            failed = true;
            break;
        }
        Place entryTarget;
        if (!deleting) entryTarget = Place{targetFolder, e.name, target.path + "/" + e.name, made};
        Step r = ProcessEntry(kind, Place{folder, e.name, path + "/" + e.name}, e.type, e.ino, entryTarget);
        if (r == Step::Abort) {
            aborted = true;
            break;
        }
        if (r == Step::Failed) failed = true;
    }
    if (commitHere) CommitPending();
    if (commitFailures_ != failuresBefore) failed = true;
    // Still the folder that was entered? (Renamed away and replaced while the operation was inside it.)
    fs::FileStat now;
    if (!Skipping() && (source.place.folder->Stat(source.place.name, now) != 0 || !folder->Is(now))) {
        skipFrom_ = depth;
        ReportReplaced(path);
    }
    const bool replaced = Skipping();
    frames_.pop_back();
    if (targetFolder) targetFrames_.pop_back();
    if (skipFrom_ == depth) skipFrom_ = SIZE_MAX;  // reported; the folders above go on
    if (replaced || aborted) {
        restoreMode();
        // What was copied into a folder this operation made keeps its mode and times after a Stop.
        if (aborted && made && !replaced) SetFolderAttributes(targetFolder, target.path, source.stat);
        return aborted ? Step::Abort : Step::Failed;
    }

    if (kind != FileOpKind::Copy) {
        if (progressEnabled_) progress_.Item(path, deleting ? std::string() : target.path);
        if (failed) {  // a skipped or failed entry keeps its folder, and so every folder above it
            restoreMode();
            return Step::Failed;
        }
        if (int err = source.place.folder->RemoveFolder(source.place.name)) {
            ShowErrno(path, err);
            restoreMode();
            failed = true;
        }
    }
    if (made && !failed) SetFolderAttributes(targetFolder, target.path, source.stat);
    return StopRequested() ? Step::Abort : (failed ? Step::Failed : Step::Done);
}

Step CCopyThread::OpenTargetFolder(FileOpKind& kind, const Source& source, const Place& target,
                                   DirPtr& folder, bool& made) {
    // The request's own target may be reached through links; inside the tree nothing is followed.
    const bool top = frames_.empty();
    fs::FileStat tst;
    int err = target.inMadeFolder ? ENOENT
              : top               ? target.folder->StatShown(target.name, tst)
                                  : target.folder->Stat(target.name, tst);
    if (err == ENOENT) {
        if (kind == FileOpKind::Rename) return ApplyFileOperation(kind, source, target, false);
        if ((err = target.folder->MakeFolder(target.name)) != 0) {
            ShowErrno(target.path, err);
            return Step::Failed;
        }
        made = true;
    } else if (err) {
        ShowErrno(target.path, err);
        return Step::Failed;
    } else {
        if (kind == FileOpKind::Rename) {
            if (fs::SameFile(source.stat, tst)) {  // a change of letter case on a volume that ignores case
                if ((err =
                         source.place.folder->Rename(source.place.name, *target.folder, target.name, true))) {
                    ShowErrno(source.place.path, err);
                    return Step::Failed;
                }
                return Step::Done;
            }
            kind = FileOpKind::Move;  // renamed onto an existing folder: merged into it
        }
        if (!tst.isDir) {
            Message(FormatText1(ids::kStrNotAFolder, target.path), mb::kIconError);
            return Step::Failed;
        }
    }
    auto dir = std::make_shared<fs::Dir>();
    err = top && !made ? fs::Dir::Open(target.path, *dir) : target.folder->OpenFolder(target.name, *dir);
    if (err) {
        ShowErrno(target.path, err);
        return Step::Failed;
    }
    folder = std::move(dir);
    return Step::Done;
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

std::optional<uint32_t> CCopyThread::TargetMode(uint32_t sourceMode) const {
    if (!targetModes_) return std::nullopt;
    uint32_t mode = sourceMode & 0777;
    if (request_.removeReadOnly) mode |= fs::mode::kOwnerWrite;
    return mode;
}

void CCopyThread::SetFolderAttributes(const DirPtr& folder, const std::string& path, const fs::FileStat& st) {
    // Only a folder this operation made gets the source's permissions and times: an existing folder
    // merged into keeps its own. Copies still waiting to be renamed into it go first (a read-only folder
    // would refuse them, and each rename would change its time).
    pendingFolders_.push_back(PendingFolder{folder, path, TargetMode(st.mode), st.atime, st.mtime});
    if (pending_.empty()) ApplyFolderAttributes(pendingFolders_);
}

// The walk's folders

void CCopyThread::CheckFrames() {
    for (size_t i = 0; i < frames_.size() && i < skipFrom_; ++i) {
        const Frame& f = frames_[i];
        fs::FileStat now;
        if (f.parent->Stat(f.name, now) == 0 && f.folder->Is(now)) continue;
        skipFrom_ = i;
        ReportReplaced(f.path);
        return;
    }
}

bool CCopyThread::StillThere(const Source& source) {
    fs::FileStat now;
    if (source.place.folder->Stat(source.place.name, now) == 0 && fs::SameFile(now, source.stat)) return true;
    ReportReplaced(source.place.path);
    return false;
}

void CCopyThread::ReportReplaced(const std::string& path) {
    Message(FormatText1(ids::kStrReplacedMeanwhile, path), mb::kIconError);
}

// Answers and messages

CCopyThread::Answer CCopyThread::RunConfirmDialog(const ConfirmQuestion& question, int& memory) {
    return Ask(memory, [&] { return host_->ShowConfirmDialog(question); });
}

CCopyThread::Answer CCopyThread::Ask(int& memory, const std::function<int()>& show) {
    if (memory == kAnswerNoToAll) return Answer::No;
    if (memory == kAnswerOlderToAll) return Answer::Older;
    if (memory != kAnswerAsk) return Answer::Yes;
    int result = 0;
    RunQuestion([&] { result = show(); });
    switch (result) {
        case confirm::kNo: return Answer::No;
        case confirm::kNoToAll: memory = kAnswerNoToAll; return Answer::No;
        case confirm::kYesToAll: memory = kAnswerYesToAll; return Answer::Yes;
        case confirm::kYes: return Answer::Yes;
        case confirm::kOlder: return Answer::Older;
        case confirm::kOlderToAll: memory = kAnswerOlderToAll; return Answer::Older;
        case confirm::kRenameTarget: return Answer::RenameTarget;
        case confirm::kUseDifferentName: return Answer::UseDifferentName;
        default: return Answer::Abort;
    }
}

CCopyThread::Answer CCopyThread::AskOverwrite(const FileInfo& source, FileInfo& target,
                                              std::string& newName) {
    OverwriteQuestion q{source, target, severalItems_, ForbiddenCharsAt(target.Folder())};
    Answer answer = Ask(overwriteMemory_, [&] { return host_->ShowOverwriteDialog(q, newName); });
    if (answer == Answer::Older) {
        // Only a target older than the source is replaced; equal times are skipped.
        bool older = source.WriteTime().valid && target.WriteTime().valid &&
                     target.WriteTime().ns < source.WriteTime().ns;
        return older ? Answer::Yes : Answer::No;
    }
    if (answer == Answer::RenameTarget || answer == Answer::UseDifferentName) target.SetName(newName);
    return answer;
}

CCopyThread::Answer CCopyThread::ConfirmAttribute(const std::string& path, unsigned firstText,
                                                  unsigned question, int& memory) {
    ConfirmQuestion q{path, Text(firstText) + Text(question), severalItems_};
    return RunConfirmDialog(q, memory);
}

bool CCopyThread::AskYesNo(const std::string& text, int iconKind) {
    int result = kIdNo;
    RunQuestion([&] { result = host_->AskYesNo(text, iconKind); });
    return result == kIdYes;
}

void CCopyThread::Message(const std::string& text, unsigned flags) {
    RunQuestion([&] { host_->MessageBox(text, flags); });
}

CCopyThread::ErrorAnswer CCopyThread::ShowError(const std::string& path, const ErrorCode& error,
                                                const std::string& prefix, bool canRetry) {
    if (request_.kind == FileOpKind::Rename) {  // one item: nothing to skip to
        RunQuestion([&] { host_->ShowErrorMessage(path, error, prefix); });
        return ErrorAnswer::Skip;
    }
    int answer = onerror::kSkip;
    if (!skipAll_) RunQuestion([&] { answer = host_->AskAboutError(path, error, prefix, canRetry); });
    if (answer == onerror::kRetry && canRetry) return ErrorAnswer::Retry;
    failures_.push_back(FailedItem{path, error, prefix});
    if (answer == onerror::kSkip || answer == onerror::kSkipAll) {
        skipAll_ = skipAll_ || answer == onerror::kSkipAll;
        skipped_ = true;
        return ErrorAnswer::Skip;
    }
    cancelled_ = true;
    return ErrorAnswer::Cancel;
}

CCopyThread::ErrorAnswer CCopyThread::ShowErrno(const std::string& path, int err, const std::string& prefix,
                                                bool canRetry) {
    return ShowError(path, ErrorFromErrno(err, path, true), prefix, canRetry);
}

void CCopyThread::RunQuestion(const std::function<void()>& ask) {
    CommitPending();  // the user sees the tree as it is
    if (progressEnabled_) progress_.Paused(true);
    // A closed link answers nothing: the question counts as Cancel.
    if (link_) link_->RunBlocking([&ask] { ask(); });
    if (progressEnabled_) progress_.Paused(false);
    ++questions_;
    CheckFrames();  // the box left time for another process to swap a folder of the walk
}

MountTable& CCopyThread::Mounts() {
    if (!mounts_) {
        mounts_.emplace();
        MountTable::ReadCurrent(*mounts_);  // without the table every rule keeps its default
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

Step RenameItem(const std::string& from, const std::string& to, std::shared_ptr<OperationHost> host,
                UiQueue& ui, const Texts& texts, const COptions& options) {
    FileOpRequest request = FileOpRequest::Make(FileOpKind::Rename, {from}, to, options);
    CCopyThread engine(std::move(request), std::move(host), nullptr, texts);
    engine.SetLink(std::make_shared<UiLink>(ui));
    return engine.ProcessItem(FileOpKind::Rename, from, to);
}

}  // namespace tp
