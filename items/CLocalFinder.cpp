#include "items/CLocalFinder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "base/Ascii.h"
#include "base/Columns.h"
#include "base/LocationKinds.h"
#include "base/MaskMatcher.h"
#include "base/PathRules.h"
#include "items/WalkBatch.h"
#include "platform/Dir.h"
#include "platform/ErrorCode.h"
#include "platform/MountTable.h"
#include "platform/TreeWalk.h"
#include "res/ids.h"

namespace tp {
namespace {

// The errors of a volume that is there but cannot be read now: no medium, a failing device, a dead server.
bool IsNotReady(int err) {
    return err == ENOMEDIUM || err == EIO || err == EHOSTDOWN || err == ETIMEDOUT || err == ESTALE;
}

// The file-system walk: every entry of a folder, then its subfolders (never through a link). An entry is
// examined only when its name matches; one that cannot be examined is left out: a walk acts on what it
// describes. Below a start folder that is not on one, the walk does not enter the mounts of the kernel's
// pseudo file systems (a search of "/" never reads /proc/kcore).
class SpecWalk final : public fs::TreeVisitor {
public:
    SpecWalk(const WalkSpec& spec, bool posixModes)
        : spec_(spec), mask_(spec.mask, spec.caseSensitiveMask), posixModes_(posixModes) {
        MountTable mounts;
        if (MountTable::ReadCurrent(mounts) == 0) pseudoDevices_ = PseudoFileSystemDevices(mounts);
    }

    bool Entered(const fs::Dir& folder, const std::string& path) override {
        if (folders_.empty() && !pseudoDevices_.empty()) {
            fs::FileStat st;
            if (folder.StatSelf(st) == 0 && IsPseudo(st.dev)) pseudoDevices_.clear();  // asked for
        }
        folders_.push_back(path);
        if (spec_.onEntered) spec_.onEntered(path);
        spec_.PostFolder(path);
        return true;
    }
    fs::WalkStep Visit(const fs::WalkEntry& e) override {
        fs::WalkStep next =
            spec_.recurse && e.type == fs::EntryType::Folder ? fs::WalkStep::Enter : fs::WalkStep::Skip;
        if (next == fs::WalkStep::Enter && !pseudoDevices_.empty()) {
            fs::FileStat st;
            if (e.folder.Stat(e.name, st) == 0 && IsPseudo(st.dev)) next = fs::WalkStep::Skip;
        }
        if (!mask_.Match(e.name, spec_.stop)) return next;
        fs::FileStat st;
        fs::File file;
        // A file whose content is asked for is opened first: its open handle gives the item's data
        // too, one look at the disk fewer per file. Anything else (or a file that cannot be opened) is
        // examined by name.
        const bool opened = !spec_.findText.empty() && e.type == fs::EntryType::File &&
                            e.folder.OpenFile(e.name, file, st) == 0;
        if (!opened && e.folder.StatShown(e.name, st) != 0) return fs::WalkStep::Skip;
        if (!folderShared_ || *folderShared_ != e.folderPath)
            folderShared_ = std::make_shared<const std::string>(e.folderPath);
        FileInfo item = FileInfo::FromStat(e.name, folderShared_, st, posixModes_);
        return CFinder::Deliver(item, spec_, &e.folder, opened ? &file : nullptr) ? next : fs::WalkStep::Stop;
    }
    bool Left(const fs::Dir&, const std::string&) override {
        folders_.pop_back();
        if (!folders_.empty()) spec_.PostFolder(folders_.back());  // back in the folder above
        return true;
    }
    void Replaced(const std::string& path) override { spec_.ReportReplaced(WithoutTrailingSlash(path)); }
    bool Stopped() const override { return spec_.Stopped(); }

private:
    bool IsPseudo(uint64_t dev) const {
        return std::find(pseudoDevices_.begin(), pseudoDevices_.end(), dev) != pseudoDevices_.end();
    }

    const WalkSpec& spec_;
    const CompiledMaskList mask_;
    const bool posixModes_;
    std::vector<std::string> folders_;
    std::vector<uint64_t> pseudoDevices_;
    SharedFolder folderShared_;  // the items of one folder share its path
};

// What a folder's listing shows of it: dot names only when hidden items are shown, files only when the
// filter matches them.
struct ListingRule {
    bool showHidden = false;
    std::string filter;

    bool Skips(std::string_view name, bool isFolder, const CompiledMaskList& compiled) const {
        if (!name.empty() && name[0] == '.' && !showHidden) return true;
        return !isFolder && !compiled.Match(name);
    }
};

// Lists the entries of `folder` a panel shows, handing each to `onEntry` until it returns false; 0 or the
// errno.
int ListShown(const std::string& folder, const ListingRule& rule,
              const std::function<bool(const fs::DirEntry&)>& onEntry) {
    const CompiledMaskList filter(rule.filter, false);
    return fs::ListFolder(folder, [&](const fs::DirEntry& e) {
        return rule.Skips(e.name, e.stat.isDir, filter) || onEntry(e);
    });
}

// The same as items, handed to `sink`.
int ListItems(const std::string& folder, bool posixModes, const ListingRule& rule,
              const std::function<bool(std::unique_ptr<FileInfo>)>& sink) {
    const SharedFolder shared = std::make_shared<const std::string>(folder);
    return ListShown(folder, rule, [&](const fs::DirEntry& e) {
        return sink(std::make_unique<FileInfo>(FileInfo::FromStat(e.name, shared, e.stat, posixModes)));
    });
}

// Whether two names are one as a volume compares them: bytes, or bytes with ASCII letters folded.
bool SameNameOn(std::string_view a, std::string_view b, bool fold) { return fold ? SameName(a, b) : a == b; }

// The rows of a list by their names: an open-addressed table of row numbers (no block per row). Each row
// is found once: Take removes it, so two entries never claim one row.
class RowIndex {
public:
    RowIndex(const ItemList& list, bool fold) : list_(list), fold_(fold) {
        size_t size = 16;
        while (size < static_cast<size_t>(list.Count()) * 2) size *= 2;
        slots_.assign(size, kEmpty);
        for (int row = 0; row < list.Count(); ++row) {
            const FileInfo* item = list.GetItem(row);
            if (item->IsParent()) continue;
            size_t i = HashName(item->name, fold_) & (slots_.size() - 1);
            while (slots_[i] != kEmpty) i = (i + 1) & (slots_.size() - 1);
            slots_[i] = row;
        }
    }
    // The row named `name` not taken yet, or -1.
    int Take(std::string_view name) {
        for (size_t i = HashName(name, fold_) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            const int row = slots_[i];
            if (row == kEmpty) return -1;
            if (row != kTaken && SameNameOn(list_.GetItem(row)->name, name, fold_)) {
                slots_[i] = kTaken;
                return row;
            }
        }
    }

private:
    static constexpr int kEmpty = -1;
    static constexpr int kTaken = -2;  // keeps the probe chains of the rows after it intact
    const ItemList& list_;
    const bool fold_;
    std::vector<int> slots_;
};

// Finds the row of each entry of a folder read again. A listing's records were made in the order the
// folder gives its entries, so in an unchanged folder the next entry is most often the record next in
// memory: that guess costs no look-up and touches memory in order (between the entries the system calls
// push the rest out of the caches). An entry the guess misses goes through the name index, built then.
class RowFinder {
public:
    RowFinder(const ItemList& list, bool fold)
        : list_(list),
          fold_(fold),
          taken_(static_cast<size_t>(list.Count()), 0),
          positionOfRow_(static_cast<size_t>(list.Count()), 0) {
        byAddress_.reserve(static_cast<size_t>(list.Count()));
        for (int row = 0; row < list.Count(); ++row) {
            const FileInfo* item = list.GetItem(row);
            if (item->IsParent())
                taken_[static_cast<size_t>(row)] = 1;
            else
                byAddress_.emplace_back(item, row);
        }
        std::sort(byAddress_.begin(), byAddress_.end(), [](const auto& a, const auto& b) {
            return std::less<const FileInfo*>()(a.first, b.first);
        });
        for (size_t i = 0; i < byAddress_.size(); ++i)
            positionOfRow_[static_cast<size_t>(byAddress_[i].second)] = i;
    }

    // The row named `name` not taken yet, or -1.
    int Take(std::string_view name) {
        while (next_ < byAddress_.size() && taken_[static_cast<size_t>(byAddress_[next_].second)]) ++next_;
        if (next_ < byAddress_.size() && SameNameOn(byAddress_[next_].first->name, name, fold_))
            return Mark(byAddress_[next_].second);
        if (!index_) index_.emplace(list_, fold_);
        int row;
        while ((row = index_->Take(name)) >= 0 && taken_[static_cast<size_t>(row)]) {
        }
        if (row < 0) return -1;
        next_ = positionOfRow_[static_cast<size_t>(row)];  // the guesses go on from there
        return Mark(row);
    }

private:
    int Mark(int row) {
        taken_[static_cast<size_t>(row)] = 1;
        return row;
    }

    const ItemList& list_;
    const bool fold_;
    std::vector<std::pair<const FileInfo*, int>> byAddress_;  // the rows in the order of their records
    std::vector<char> taken_;                                 // by row
    std::vector<size_t> positionOfRow_;                       // a row's place in byAddress_
    size_t next_ = 0;
    std::optional<RowIndex> index_;
};

std::function<int(const std::string&)>& ReadHook() {
    static std::function<int(const std::string&)> hook;
    return hook;
}

Step WalkFolder(const std::string& path, const WalkSpec& spec, bool posixModes) {
    SpecWalk walk(spec, posixModes);
    switch (fs::WalkTree(path, walk, spec.followStartLink)) {
        case fs::WalkResult::Done: return Step::Done;
        case fs::WalkResult::Unreadable: return Step::Failed;
        case fs::WalkResult::Stopped: break;
    }
    return Step::Abort;
}

// Sets and clears permission bits and sets times, through the folders' handles. A folder gets the added
// bits when it is entered (or, when it cannot be read, before) and loses the cleared ones after its
// contents, so that taking away read or search permission never locks the walk out of the tree; its
// times come last too. Links are never changed, nor what they point to. Every failure (and every folder
// replaced meanwhile, which is left alone) is collected and the work goes on.
class PermissionChange final : public fs::TreeVisitor {
public:
    PermissionChange(uint32_t setMode, uint32_t clearMode, const ItemTimes& times,
                     std::vector<SourceError>& failures)
        : setMode_(setMode), clearMode_(clearMode), times_(times), failures_(failures) {}

    bool Entered(const fs::Dir& folder, const std::string& path) override {
        fs::FileStat st;
        int err = folder.StatSelf(st);
        if (!err && OpenMode(st.mode) != (st.mode & fs::mode::kPermissions))
            err = folder.ChmodSelf(OpenMode(st.mode));
        if (err) Report(path, err);
        modes_.push_back(st.mode);
        return true;
    }
    fs::WalkStep Visit(const fs::WalkEntry& e) override {
        if (e.type == fs::EntryType::Folder) return fs::WalkStep::Enter;
        if (e.type == fs::EntryType::Link) return fs::WalkStep::Skip;
        fs::FileStat st;
        int err = e.folder.Stat(e.name, st);
        if (!err && !st.isLink) err = e.folder.Chmod(e.name, FinalMode(st.mode));
        if (!err && !st.isLink && times_.Any()) err = e.folder.SetTimes(e.name, times_.access, times_.write);
        if (err) Report(e.folderPath + std::string(e.name), err);
        return fs::WalkStep::Skip;
    }
    bool Left(const fs::Dir& folder, const std::string& path) override {
        const uint32_t mode = modes_.back();
        modes_.pop_back();
        int err = FinalMode(mode) != OpenMode(mode) ? folder.ChmodSelf(FinalMode(mode)) : 0;
        if (!err && times_.Any()) err = folder.SetTimesSelf(times_.access, times_.write);
        if (err) Report(path, err);
        return true;
    }
    bool Unlock(const fs::Dir& reference, const std::string& path) override {
        fs::FileStat st;
        int err = reference.StatSelf(st);
        if (!err) err = reference.ChmodSelf(OpenMode(st.mode));
        if (err) Report(path, err);
        return err == 0;
    }
    void Replaced(const std::string& path) override {
        failures_.push_back(SourceError::Of(SourceError::Kind::Replaced, WithoutTrailingSlash(path)));
    }
    void Unreadable(const std::string& path, int err) override { Report(path, err); }

private:
    uint32_t OpenMode(uint32_t mode) const { return (mode & fs::mode::kPermissions) | setMode_; }
    uint32_t FinalMode(uint32_t mode) const { return OpenMode(mode) & ~clearMode_; }
    void Report(const std::string& path, int err) {
        failures_.push_back(SourceError::System(err, WithoutTrailingSlash(path)));
    }

    const uint32_t setMode_;
    const uint32_t clearMode_;
    const ItemTimes& times_;
    std::vector<SourceError>& failures_;
    std::vector<uint32_t> modes_;  // of the folders entered
};

}  // namespace

struct CLocalFinder::Volume {
    std::string root;
    std::string name;
    int caseSensitivity = 1;
    bool posixModes = true;
    std::string forbiddenChars = "/";
    uint32_t driveFlags = 0;
    bool remote = false;
};

CLocalFinder::CLocalFinder(PanelHost* host, ItemList* list, const SourceContext& context, std::string path,
                           std::string filter, PanelView view)
    : CFinder(host, list, context, kLocationDrivePath, WithTrailingSlash(std::move(path)), std::move(filter),
              std::move(view)) {
    startFolder_.clear();
}

CLocalFinder::~CLocalFinder() {
    readWorker_.Stop();
    if (watch_) WatchHub::Instance().Close(watch_);
}

int CLocalFinder::ReadFolder(const std::string& folder, bool posixModes,
                             std::vector<std::unique_ptr<FileInfo>>& items) const {
    const bool typeNames = list_ && (list_->ShownColumns() & kColumnFileType);
    return ListItems(folder, posixModes, {options_.showHidden, filter_}, [&](std::unique_ptr<FileInfo> item) {
        if (typeNames) FillTypeName(*item);
        items.push_back(std::move(item));
        return true;
    });
}

// What a background read shares with its source: the items read and not taken yet, and how it ended.
struct CLocalFinder::Read {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::unique_ptr<FileInfo>> items;
    bool done = false;
    int error = 0;
    bool detached = false;     // the source stopped waiting: the worker posts what it reads
    bool postPending = false;  // a post is on its way to the UI thread
    std::string folder;
};

void CLocalFinder::SetReadHook(std::function<int(const std::string& folder)> hook) {
    ReadHook() = std::move(hook);
}

OpenResult CLocalFinder::OpenOnWorker(const std::string& folder, const Volume& volume) {
    auto read = std::make_shared<Read>();
    read->folder = folder;
    // Runs on the UI thread, only while the link is open: the source closes it before it goes.
    std::function<void()> take = [this] { TakeRead(); };
    readWorker_ = context_.workers.Start([read, folder, posixModes = volume.posixModes,
                                          rule = ListingRule{options_.showHidden, filter_}, hook = ReadHook(),
                                          take](WorkerContext& worker) {
        const int hooked = hook ? hook(folder) : 0;
        WalkBatch batch;
        // Hands the batch over; once the source has stopped waiting, also tells the UI thread.
        auto hand = [&](bool last, int error) {
            WalkBatch::Contents contents = batch.Take();
            std::lock_guard<std::mutex> lock(read->mutex);
            std::move(contents.items.begin(), contents.items.end(), std::back_inserter(read->items));
            read->done = last;
            read->error = error;
            read->changed.notify_all();
            if (read->detached && !read->postPending) {
                read->postPending = true;
                worker.link->Post(Task(take));
            }
        };
        if (hooked) {
            hand(true, hooked);
            return;
        }
        const int err = ListItems(folder, posixModes, rule, [&](std::unique_ptr<FileInfo> item) {
            if (worker.StopRequested()) return false;
            batch.AddItem(std::move(item));
            if (batch.Due()) hand(false, 0);
            return true;
        });
        hand(true, err);
    });

    std::unique_lock<std::mutex> lock(read->mutex);
    read->changed.wait_for(lock, std::chrono::milliseconds(options_.readWaitMs), [&] { return read->done; });
    std::vector<std::unique_ptr<FileInfo>> items = std::move(read->items);
    read->items.clear();
    if (read->done) {
        const int err = read->error;
        lock.unlock();
        readWorker_ = {};
        if (err) return Failure(folder, volume, err);
    } else {
        read->detached = true;
        lock.unlock();
        reading_ = read;
    }
    if (list_->ShownColumns() & kColumnFileType)
        for (auto& item : items) FillTypeName(*item);
    Adopt(folder, volume, std::move(items));
    if (reading_) host_->SetBusy(true);
    return {kOpenDone, {}};
}

void CLocalFinder::TakeRead() {
    const std::shared_ptr<Read> read = reading_;
    if (!read) return;
    std::vector<std::unique_ptr<FileInfo>> items;
    bool done = false;
    int err = 0;
    {
        std::lock_guard<std::mutex> lock(read->mutex);
        items.swap(read->items);
        read->postPending = false;
        done = read->done;
        err = read->error;
    }
    if (list_->ShownColumns() & kColumnFileType)
        for (auto& item : items) FillTypeName(*item);
    if (!items.empty()) host_->OnAddItems(std::move(items));
    if (!done) return;
    reading_.reset();
    readWorker_ = {};
    host_->OnReadDone();
    if (err) {
        // Found unreadable only now (a folder that took long to answer): said, and its parent shown. A
        // volume not ready is not asked about again for the parent: the panel goes to another volume, as
        // an open that finds it so at once does at the start.
        host_->ShowWalkError(SourceError::System(err, read->folder));
        std::string parent, name;
        if (SplitPath(WithoutTrailingSlash(read->folder), parent, name))
            host_->OpenPath(parent, kOpenQuiet | kOpenNoPrompt | kOpenParentOnFailure | kOpenOtherRoot);
    }
}

void CLocalFinder::StopReading() {
    if (reading_) {
        readWorker_.Stop();
        reading_.reset();
        if (host_) host_->OnReadDone();
    }
    CFinder::StopReading();
}

bool CLocalFinder::IsIdle() const { return !reading_ && CFinder::IsIdle(); }

void CLocalFinder::Adopt(const std::string& folder, const Volume& volume,
                         std::vector<std::unique_ptr<FileInfo>> items) {
    path_ = folder;
    volumeRoot_ = volume.root;
    volumeName_ = volume.name;
    caseSensitivity_ = volume.caseSensitivity;
    posixModes_ = volume.posixModes;
    forbiddenChars_ = volume.forbiddenChars;
    driveFlags_ = volume.driveFlags;
    remoteVolume_ = volume.remote;

    // Only a panel's source refreshes, so only it watches (and only it touches the UI thread's hub: a
    // source without a panel may serve a file operation on its worker).
    if (host_) {
        WatchHub& hub = WatchHub::Instance();
        if (watch_) hub.Close(watch_);
        watch_ = 0;
        if (hub.Watch(path_, watch_) != 0) watch_ = 0;  // no watch (limit reached): no automatic refresh
    }

    if (!list_) return;
    list_->ClearItems();
    if (!IsRoot()) list_->Append(std::make_unique<FileInfo>(FileInfo::Parent(path_)));
    for (auto& item : items) list_->Append(std::move(item));
}

OpenResult CLocalFinder::Open(const std::string& path) {
    const std::string folder = WithTrailingSlash(path.empty() ? path_ : path);
    MountTable mounts;
    MountTable::ReadCurrent(mounts);  // without the table every path counts as on "/"

    Volume volume;
    volume.root = mounts.VolumeRoot(folder);
    if (volume.root == volumeRoot_ && caseSensitivity_ != 2 && !(driveFlags_ & kDriveRemovable)) {
        volume.name = volumeName_;
        volume.caseSensitivity = caseSensitivity_;
        volume.posixModes = posixModes_;
        volume.forbiddenChars = forbiddenChars_;
        volume.driveFlags = driveFlags_;
        volume.remote = remoteVolume_;
    } else if (const MountEntry* mount = mounts.MountOf(folder)) {
        VolumeInfo info = MountTable::Describe(*mount);
        volume.name = info.kind == VolumeKind::Remote ? info.source : info.label;
        volume.caseSensitivity = info.caseSensitive ? 1 : 0;
        volume.posixModes = info.posixModes;
        volume.forbiddenChars = info.forbiddenChars;
        volume.remote = info.kind == VolumeKind::Remote;
        if (info.kind == VolumeKind::CdRom)
            volume.driveFlags = kDriveReadOnly | kDriveRemovable | kDriveCdRom;
        if (info.kind == VolumeKind::Removable) volume.driveFlags = kDriveRemovable | kDriveRemovableDisk;
        if (info.readOnly) volume.driveFlags |= kDriveReadOnly;
    }

    // A read still going on in the background is of no use any more.
    if (reading_) {
        readWorker_.Stop();
        reading_.reset();
    }
    if (options_.readWaitMs >= 0 && host_ && list_) return OpenOnWorker(folder, volume);
    std::vector<std::unique_ptr<FileInfo>> items;
    const int err = ReadFolder(folder, volume.posixModes, items);
    if (err == 0) {
        Adopt(folder, volume, std::move(items));
        return {kOpenDone, {}};
    }
    return Failure(folder, volume, err);
}

OpenResult CLocalFinder::Failure(const std::string& folder, const Volume& volume, int err) const {
    // A path on the volume last shown, whose mount has gone: the medium was taken out.
    const bool vanished = err == ENOENT && !volumeRoot_.empty() && volumeRoot_ != "/" &&
                          folder.compare(0, volumeRoot_.size(), volumeRoot_) == 0 &&
                          volume.root != volumeRoot_;
    if (vanished)
        return {kOpenInvalid,
                SourceError::Of(SourceError::Kind::VolumeGone, WithoutTrailingSlash(volumeRoot_))};
    if (IsNotReady(err))
        return {kOpenInvalid,
                SourceError::Of(SourceError::Kind::NotReady, WithoutTrailingSlash(volume.root))};
    return {kOpenFailed, SourceError::System(err, folder)};
}

bool CLocalFinder::Refresh(bool force) {
    if (!host_ || !list_) return false;
    if (reading_) return true;  // the read going on shows the folder as it is
    WatchHub& hub = WatchHub::Instance();
    if (!force && !watch_) return true;
    if (watch_) {
        hub.Poll();
        if (!force && !hub.IsSignalled(watch_)) return true;
        hub.Rearm(watch_);  // before reading: a change from now on signals again
    }

    ShowStatus(ids::kStrReading, path_);
    const bool foldNames = caseSensitivity_ == 0;

    // Every row but ".." starts out gone; a row found again stays, or moves when its change touches the
    // sort key.
    enum : char { kStays, kGone, kMoves };
    const int count = list_->Count();
    RowFinder rowByName(*list_, foldNames);
    std::vector<char> fate(static_cast<size_t>(count), kStays);
    for (int row = 0; row < count; ++row)
        if (!list_->GetItem(row)->IsParent()) fate[static_cast<size_t>(row)] = kGone;

    const uint32_t sortBits = static_cast<uint32_t>(std::abs(list_->Order().sort));
    const bool icons = options_.showIcons;
    const bool typeNames = list_->ShownColumns() & kColumnFileType;
    const SharedFolder folder = std::make_shared<const std::string>(path_);
    std::vector<std::unique_ptr<FileInfo>> added;
    // Entries are compared as they are read: an unchanged one builds no record.
    const int err = ListShown(path_, {options_.showHidden, filter_}, [&](const fs::DirEntry& e) {
        const int row = rowByName.Take(e.name);
        if (row < 0) {
            added.push_back(
                std::make_unique<FileInfo>(FileInfo::FromStat(e.name, folder, e.stat, posixModes_)));
            return true;
        }
        FileInfo& item = *list_->GetItem(row);
        const uint64_t oldSize = item.size;
        uint32_t what = item.UpdateFrom(e.stat, posixModes_);
        if ((what & changed::kSize) && item.IsSelected()) host_->UpdateSelectionInfo(item.size, oldSize);
        if ((what & changed::kName) && typeNames) FillTypeName(item);
        if (what & sortBits) {
            fate[static_cast<size_t>(row)] = kMoves;
            return true;
        }
        fate[static_cast<size_t>(row)] = kStays;
        if (what == 0) return true;
        if (icons && (what & (changed::kSize | changed::kWriteTime))) {
            what |= kChangedIcon;
            item.iconIndex = kIconUnresolved;
        }
        list_->NotifyChanged(row, what);
        return true;
    });
    if (err != 0)
        return host_->OpenPath({}, force
                                       ? kOpenQuiet | kOpenParentOnFailure
                                       : kOpenQuiet | kOpenNoPrompt | kOpenParentOnFailure | kOpenOtherRoot);

    // Gone rows leave; the focus index moves down with every removal at or before it. A moving item keeps
    // its selection, and its focus: it comes back marked focused, which the list honours.
    int focus = list_->FocusIndex();
    const bool focusStays = focus >= 0 && fate[static_cast<size_t>(focus)] != kGone;
    const size_t changes =
        added.size() + static_cast<size_t>(count - std::count(fate.begin(), fate.end(), kStays));
    if (changes > std::max<size_t>(64, static_cast<size_t>(count) / 16)) {
        // Row by row this would take time growing with the square of the rows: sort once instead.
        std::vector<std::unique_ptr<FileInfo>> items = list_->TakeItems();
        std::vector<std::unique_ptr<FileInfo>> kept;
        kept.reserve(items.size() + added.size());
        for (int row = 0; row < count; ++row) {
            std::unique_ptr<FileInfo>& item = items[static_cast<size_t>(row)];
            if (fate[static_cast<size_t>(row)] != kGone) {
                kept.push_back(std::move(item));
                continue;
            }
            if (item->IsSelected()) host_->UpdateSelectionInfo(0, item->size);
            if (row <= focus) --focus;
        }
        for (auto& item : added) {
            if (typeNames) FillTypeName(*item);
            kept.push_back(std::move(item));
        }
        list_->SetItems(std::move(kept));
    } else {
        std::vector<std::unique_ptr<FileInfo>> moving;
        for (int row = count - 1; row >= 0; --row) {
            const char f = fate[static_cast<size_t>(row)];
            if (f == kStays) continue;
            std::unique_ptr<FileInfo> item = list_->RemoveItem(row);
            if (f == kMoves)
                moving.push_back(std::move(item));
            else if (item->IsSelected())
                host_->UpdateSelectionInfo(0, item->size);
            if (row <= focus) --focus;
        }
        for (auto& item : moving) list_->AddItem(std::move(item));
        for (auto& item : added) {
            if (typeNames) FillTypeName(*item);
            list_->AddItem(std::move(item));
        }
    }
    if (!focusStays && list_->Count() > 0) list_->FocusItem(std::clamp(focus, 0, list_->Count() - 1));

    ClearStatus();
    host_->UpdateInfoLines();
    return true;
}

Walker CLocalFinder::MakeWalker() const {
    return [posixModes = posixModes_](const std::string& path, const WalkSpec& spec) -> Step {
        return WalkFolder(path, spec, posixModes);
    };
}

Step CLocalFinder::WalkLocal(const std::string& path, const WalkSpec& spec) {
    MountTable mounts;
    MountTable::ReadCurrent(mounts);
    const MountEntry* mount = mounts.MountOf(path);
    return WalkFolder(path, spec, mount ? HasPosixModes(*mount) : true);
}

bool CLocalFinder::GetItemInfo(const std::string& path, FileInfo* out) {
    const std::string p = WithoutTrailingSlash(path);
    fs::FileStat st;
    if (fs::Stat(p, st) != 0) return false;
    if (out) {
        std::string folder, name;
        SplitPath(p, folder, name);
        *out = FileInfo::FromStat(name, folder, st, posixModes_);
    }
    return true;
}

std::string CLocalFinder::GetRootOf(const std::string& path) const { return PathRoot(path); }

std::string CLocalFinder::GetRoot() const {
    if (!volumeRoot_.empty()) return volumeRoot_;
    MountTable mounts;
    MountTable::ReadCurrent(mounts);
    return mounts.VolumeRoot(path_);
}

uint64_t CLocalFinder::ComputeSelectionSize(bool countFolders) {
    if (!list_) return 0;
    uint64_t total = 0;
    for (const auto& item : list_->Items()) {
        if (!item->IsSelected()) continue;
        total += countFolders && item->IsFolder() ? CountFolderSize(item->GetFullPath(path_)) : item->size;
    }
    return total;
}

uint64_t CLocalFinder::ComputeTotalSize(const std::vector<std::string>& paths) {
    uint64_t total = 0;
    for (const std::string& path : paths) {
        fs::FileStat st;
        if (fs::LStat(WithoutTrailingSlash(path), st) != 0 || st.isLink) continue;  // a link adds nothing
        total += st.isDir ? CountFolderSize(path) : st.size;
    }
    return total;
}

bool CLocalFinder::CheckName(const std::string& name, SourceError& error) const {
    return CheckNewName(name, path_, forbiddenChars_, error);
}

Step CLocalFinder::RenameItem(FileInfo& item, const std::string& newName, SourceError& error) {
    if (!CheckName(newName, error)) return Step::Failed;
    const std::string from = item.GetFullPath(path_);
    const std::string to = path_ + newName;
    if (newName != item.name && RenameWithinFolder(from, to, caseSensitivity_ == 0, error) != Step::Done)
        return Step::Failed;
    Refresh(true);
    if (list_) list_->FocusItemByName(&newName, caseSensitivity_ != 0);
    return Step::Done;
}

void CLocalFinder::ChangeTree(const std::string& path, uint32_t setMode, uint32_t clearMode, bool recurse,
                              const ItemTimes& times, std::vector<SourceError>& failures) const {
    fs::FileStat st;
    if (int err = fs::LStat(path, st)) return failures.push_back(SourceError::System(err, path));
    if (st.isLink) return;  // never what a link points to
    if (st.isDir && recurse) {
        PermissionChange change(setMode, clearMode, times, failures);
        (void)fs::WalkTree(path, change, false);  // every failure was collected on the way
        return;
    }
    int err = fs::Chmod(path, ((st.mode & fs::mode::kPermissions) | setMode) & ~clearMode);
    if (!err && times.Any()) err = fs::SetTimes(path, times.access, times.write);
    if (err) failures.push_back(SourceError::System(err, path));
}

std::vector<SourceError> CLocalFinder::ChangeAttributes(uint32_t setMode, uint32_t clearMode, bool recurse,
                                                        const ItemTimes& times) {
    std::vector<SourceError> failures;
    if (!list_) return failures;
    std::vector<int> rows;
    for (int row = 0; row < list_->Count(); ++row)
        if (list_->IsSelected(row)) rows.push_back(row);
    if (rows.empty() && list_->GetFocusedItem() && !list_->GetFocusedItem()->IsParent())
        rows.push_back(list_->FocusIndex());
    for (int row : rows) {
        FileInfo& item = *list_->GetItem(row);
        ChangeTree(item.GetFullPath(path_), setMode & fs::mode::kPermissions,
                   clearMode & fs::mode::kPermissions, recurse, times, failures);
        if (item.IsSelected()) {
            list_->SetSelected(row, false);
            if (host_) host_->UpdateSelectionInfo(0, item.size);
        }
    }
    Refresh(true);
    return failures;
}

bool CLocalFinder::CreateNewFile(const std::string& name, SourceError& error) {
    if (!CheckName(name, error)) return false;
    const std::string target = path_ + name;
    fs::File file;
    int err = fs::File::CreateExclusive(target, file);
    if (err == EEXIST) {
        error = SourceError::Of(SourceError::Kind::Exists, target);
        return false;
    }
    if (err || file.Close() != 0) return false;  // creation errors are not reported
    Refresh(true);
    return true;
}

bool CLocalFinder::CreateFolder(const std::string& name, SourceError& error) {
    // "a/b/c" makes the folders one inside the other; each part is a name of its own.
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t slash = name.find('/', start);
        parts.push_back(name.substr(start, slash == std::string::npos ? slash : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (parts.size() > 1 && parts.back().empty()) parts.pop_back();  // a trailing "/"
    for (const std::string& part : parts)
        if (!CheckName(part.empty() ? std::string("/") : part, error))
            return false;  // "/x" or "a//b": "/" is refused

    // Made through the folders themselves, never through a link that takes the place of one.
    fs::Dir folder;
    int err = fs::Dir::Open(path_, folder);
    std::string target = path_;
    bool madeAny = false;
    for (size_t i = 0; i < parts.size() && !err; ++i) {
        target += parts[i];
        err = folder.MakeFolder(parts[i]);
        const bool last = i + 1 == parts.size();
        if (err == EEXIST && !last) err = 0;  // a folder on the way that exists is entered
        madeAny = madeAny || !err;
        if (!err && !last) {
            fs::Dir next;
            err = folder.OpenFolder(parts[i], next);
            folder = std::move(next);
            target += '/';
        }
    }
    if (madeAny) Refresh(true);
    if (err == EEXIST) {
        error = SourceError::Of(SourceError::Kind::Exists, target);
        return false;
    }
    if (err) {
        error = SourceError::System(err, WithoutTrailingSlash(target));
        return false;
    }
    return true;
}

}  // namespace tp
