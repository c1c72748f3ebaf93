/*
 * Runs a search as a walk over local start folders and then keeps the found rows in step with the
 * disk. The walker given to the worker records each folder it enters in a shared, mutex-guarded
 * EnteredFolders record. Refresh, on the UI thread, takes those folders over and puts change
 * watches on them, up to the cap. When a watch fires, when the slow timer runs out or when forced,
 * Recheck stats every row again: it updates rows in place, drops rows whose item is gone and
 * re-adds rows whose sorted field changed.
 */
#include "items/CSearchFinder.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "app/Paths.h"
#include "base/Columns.h"
#include "base/LocationKinds.h"
#include "base/PathRules.h"
#include "base/TextFormat.h"
#include "items/CLocalFinder.h"
#include "items/FolderVolumes.h"
#include "platform/MountTable.h"
#include "res/ids.h"

namespace tp {
namespace {

// The item of `path` as it is now; false when it is gone. A link that leads somewhere shows its target,
// as the walk showed it.
bool FreshItem(const FileInfo& item, FolderVolumes& volumes, FileInfo& out) {
    // Each result carries its own folder, so no default folder is given.
    const std::string path = item.GetFullPath({});
    fs::FileStat st;
    // LStat comes first, so a link whose target is gone still counts as present and keeps its own
    // data; the row vanishes only when the link itself is gone.
    if (fs::LStat(path, st) != 0) return false;
    if (st.isLink) {
        fs::FileStat shown;
        if (fs::Stat(path, shown) == 0) st = shown;
    }
    // The volume of the item's own folder decides whether its permission bits are real, and with
    // them whether the record is executable by mode.
    out = FileInfo::FromStat(item.name, item.FolderShared(), st, volumes.PosixModesAt(item.Folder()));
    return true;
}

}  // namespace

CSearchFinder::CSearchFinder(PanelHost* host, ItemList* list, const SourceContext& context,
                             std::string startFolder, std::string masks, PanelView view)
    : CFinder(host, list, context, kLocationSearchResults, WithTrailingSlash(std::move(startFolder)),
              std::move(masks), std::move(view)),
      entered_(std::make_shared<EnteredFolders>()) {
    // path_ already carries the trailing slash added for the base class, so the start folder has
    // it too; Open may later change path_ but never startFolder_.
    startFolder_ = path_;
}

CSearchFinder::~CSearchFinder() { CloseWatches(); }

OpenResult CSearchFinder::Open(const std::string& path) {
    if (!path.empty()) path_ = WithTrailingSlash(path);
    return {kOpenDone, {}};
}

Walker CSearchFinder::MakeWalker() const {
    // The lambda owns its own copy of the shared EnteredFolders pointer and of the cap, so the
    // worker never reaches into this object; a later search that replaces entered_ leaves an
    // earlier walk writing into its own record.
    return [entered = entered_, cap = watchCap_](const std::string& folders, const WalkSpec& spec) -> Step {
        WalkSpec walk = spec;
        if (walk.mode & kSearchNew) {
            walk.onEntered = [entered, cap](const std::string& folder) {
                std::lock_guard lock(entered->mutex);
                // total counts every folder entered, past the cap too, so TakeEnteredFolders can
                // tell that the search outgrew its watches; only the first `cap` folders are kept.
                if (++entered->total <= cap) entered->folders.push_back(folder);
            };
        }
        size_t start = 0;
        // The <= lets the part after the last ';' be read: "a;b" yields "a" then "b", "a;" yields
        // "a" and then an empty part that is skipped, and an empty list yields one empty part.
        while (start <= folders.size()) {
            size_t end = folders.find(';', start);
            if (end == std::string::npos) end = folders.size();
            const std::string folder = folders.substr(start, end - start);
            start = end + 1;
            if (walk.Stopped()) return Step::Abort;
            // Only local folders are searched: an empty part, a relative path or another kind of location
            // (smb://...) is passed over.
            if (folder.empty() || ClassifyPath(folder) != kLocationDrivePath) continue;
            if (CLocalFinder::WalkLocal(folder, walk) == Step::Abort) return Step::Abort;
        }
        return Step::Done;
    };
}

void CSearchFinder::Search(const std::string& folders, const WalkSpec& spec) {
    SetFilter(spec.mask);
    findText_ = {spec.findText, spec.caseSensitiveText, spec.wholeWords};
    // Only a new search drops the old watches and entered folders; otherwise the walk's folders
    // are added to the ones already watched.
    if (spec.mode & kSearchNew) {
        CloseWatches();
        entered_ = std::make_shared<EnteredFolders>();
        overCap_ = false;
    }
    WalkSpec walk = spec;
    walk.followStartLink = true;  // a start folder given as a link is searched where it leads
    StartSearch(folders, walk);
}

void CSearchFinder::CloseWatches() {
    WatchHub& hub = WatchHub::Instance();
    for (WatchHub::Handle h : watches_) hub.Close(h);
    watches_.clear();
}

void CSearchFinder::TakeEnteredFolders() {
    std::vector<std::string> folders;
    size_t total = 0;
    {
        std::lock_guard lock(entered_->mutex);
        // The folders are swapped out under the lock, so the worker waits only for the swap and
        // the hub calls run without the lock.
        folders.swap(entered_->folders);
        total = entered_->total;
    }
    if (total > watchCap_) overCap_ = true;
    WatchHub& hub = WatchHub::Instance();
    for (const std::string& folder : folders) {
        if (watches_.size() >= watchCap_) {
            overCap_ = true;
            break;
        }
        WatchHub::Handle h = 0;
        if (hub.Watch(folder, h) == 0) {
            watches_.push_back(h);
            // A watch starts only now, after the walk passed the folder; the flag makes the next
            // Refresh recheck once so that a change in between is not missed.
            watchedSinceCheck_ = true;
        } else
            overCap_ = true;  // a folder that cannot be watched is looked at on the slow timer
    }
}

bool CSearchFinder::Refresh(bool force) {
    if (!list_) return false;
    // Entered folders are taken over even while the walk runs, so the watches are in place as soon
    // as it ends.
    TakeEnteredFolders();
    if (!IsIdle()) return true;  // the rows are the walk's until it ends
    WatchHub& hub = WatchHub::Instance();
    // exchange reads and clears the flag in one step, so newly added watches force only one
    // recheck.
    bool changed = force || std::exchange(watchedSinceCheck_, false);
    if (!watches_.empty()) {
        hub.Poll();
        for (WatchHub::Handle h : watches_)
            if (hub.IsSignalled(h)) {
                changed = true;
                hub.Rearm(h);  // before looking: a change from now on signals again
            }
    }
    const auto now = std::chrono::steady_clock::now();
    // lastCheck_ starts at the clock's epoch, so the first slow-timer look happens at once; it is
    // reset only when a recheck runs.
    if (!changed && SlowRefresh() && now - lastCheck_ >= kSlowRefresh) changed = true;
    if (!changed) return true;
    lastCheck_ = now;
    Recheck();
    return true;
}

void CSearchFinder::Recheck() {
    if (host_) {
        const std::string text = context_.texts.Get(ids::kStrRefreshingResults);
        host_->ShowStatus(&text);
    }
    enum : char { kStays, kGone, kMoves };
    const int count = list_->Count();
    std::vector<char> fate(static_cast<size_t>(count), kStays);
    // The sort value's sign gives only the direction; its magnitude is used as a mask of change
    // bits, so a change in the sorted field shows up in what & sortBits.
    const uint32_t sortBits = static_cast<uint32_t>(std::abs(list_->Order().sort));
    const bool icons = options_.showIcons;
    FolderVolumes volumes;
    for (int row = 0; row < count; ++row) {
        FileInfo& item = *list_->GetItem(row);
        FileInfo fresh;
        if (!FreshItem(item, volumes, fresh)) {
            fate[static_cast<size_t>(row)] = kGone;
            // A selected row that vanished takes its size out of the selection total (new 0, old
            // size).
            if (item.IsSelected() && host_) host_->UpdateSelectionInfo(0, item.size);
            continue;
        }
        const uint64_t oldSize = item.size;
        uint32_t what = item.UpdateFrom(fresh);
        if ((what & changed::kSize) && item.IsSelected() && host_)
            host_->UpdateSelectionInfo(item.size, oldSize);
        if (what & sortBits) {
            fate[static_cast<size_t>(row)] = kMoves;
            continue;
        }
        if (what == 0) continue;
        // A changed size or write time marks the icon unresolved so it is looked up again, but
        // only when icons are shown.
        if (icons && (what & (changed::kSize | changed::kWriteTime))) {
            what |= kChangedIcon;
            item.iconIndex = kIconUnresolved;
        }
        list_->NotifyChanged(row, what);
    }

    if (std::any_of(fate.begin(), fate.end(), [](char f) { return f != kStays; })) {
        // The focus stays on its item, or falls to the row that took the place of a vanished one.
        int focus = list_->FocusIndex();
        const bool focusGone = focus >= 0 && fate[static_cast<size_t>(focus)] == kGone;
        // Each vanished row above the focus shifts it up by one: focus 5 with rows 1 and 3 gone
        // becomes 3.
        for (int row = 0; row < focus; ++row)
            if (fate[static_cast<size_t>(row)] == kGone) --focus;
        // The items are taken out of the list and put back by fate: kept rows keep their order,
        // and moving rows go back in through AddItems.
        std::vector<std::unique_ptr<FileInfo>> items = list_->TakeItems();
        std::vector<std::unique_ptr<FileInfo>> kept, moving;
        kept.reserve(items.size());
        for (int row = 0; row < count; ++row) {
            auto& item = items[static_cast<size_t>(row)];
            if (fate[static_cast<size_t>(row)] == kStays) kept.push_back(std::move(item));
            if (fate[static_cast<size_t>(row)] == kMoves) moving.push_back(std::move(item));
        }
        list_->SetItems(std::move(kept));
        list_->AddItems(std::move(moving));
        // Only a vanished focus is moved, clamped to the last row: focus 3 in a list now 3 rows
        // long lands on row 2, and an empty list gets no focus.
        if (focusGone && list_->Count() > 0) list_->FocusItem(std::clamp(focus, 0, list_->Count() - 1));
    }

    if (host_) {
        const std::string text =
            FormatText(context_.texts.LoadText(ids::kStrItemsFound, "d"), std::to_string(list_->Count()));
        host_->ShowStatus(&text);
        host_->CaptionChanged();
        host_->UpdateInfoLines();
    }
}

void CSearchFinder::ItemRenamed(FileInfo& item, const std::string& newName) {
    if (!list_) return;
    const std::string folder = FolderOf(item);
    fs::FileStat st;
    // The new name is looked up before the old row is removed; Stat follows links, as the walk
    // does.
    const bool there = fs::Stat(folder + newName, st) == 0;
    int row = 0;
    while (row < list_->Count() && list_->GetItem(row) != &item) ++row;
    if (row == list_->Count()) return;
    auto old = list_->RemoveItem(row);
    // When nothing exists under the new name, the row is dropped and not replaced.
    if (!there) return;
    auto renamed = std::make_unique<FileInfo>(
        FileInfo::FromStat(newName, folder, st, FolderVolumes().PosixModesAt(folder)));
    // The new row keeps the old row's list state, selection included, and takes the focus.
    renamed->listState = old->listState | kStateFocused;
    list_->AddItem(std::move(renamed));
}

std::string CSearchFinder::GetRoot() const {
    MountTable mounts;
    MountTable::ReadCurrent(mounts);
    // The mount table is read afresh on every call, and the volume is the start folder's, not any
    // result's.
    return mounts.VolumeRoot(GetStartPath());
}

void CSearchFinder::GetCaption(std::string& caption, std::string& title) const {
    const Texts& t = context_.texts;
    const std::string n = std::to_string(list_ ? list_->Count() : 0);
    const std::string mask = filter_.empty() ? std::string("*") : filter_;
    if (!findText_.text.empty()) {
        caption = FormatNumbered(t.Get(ids::kStrFoundTextCaption), {n, findText_.text, mask});
        title = FormatNumbered(t.Get(ids::kStrFoundTextCaption), {n, findText_.text, path_ + mask});
    } else {
        caption = FormatNumbered(t.Get(ids::kStrFoundCaption), {n, mask});
        title = FormatNumbered(t.Get(ids::kStrFoundTextCaption), {n, mask, path_});
    }
}

std::string CSearchFinder::ForbiddenCharsOf(const FileInfo& item) const {
    // Results can lie on different volumes, so the forbidden characters come from the result's own
    // folder.
    return FolderVolumes().ForbiddenChars(FolderOf(item));
}

Step CSearchFinder::RenameItem(FileInfo& item, const std::string& newName, SourceError& error) {
    // One name in the result's own folder: "/" (and ".", "..") would move the file elsewhere.
    const std::string folder = FolderOf(item);
    if (!CheckNewName(newName, folder, ForbiddenCharsOf(item), error)) return Step::Failed;
    const std::string from = item.GetFullPath(path_);
    // Renaming to the same name skips the file system but still rebuilds the row from disk through
    // ItemRenamed.
    if (newName != item.name && RenameWithinFolder(from, folder + newName, false, error) != Step::Done)
        return Step::Failed;
    ItemRenamed(item, newName);
    return Step::Done;
}

}  // namespace tp
