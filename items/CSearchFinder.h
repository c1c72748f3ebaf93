#pragma once
// The source of a panel showing the results of a search. It lists no location of its own: its walk runs
// the local walk over a ";"-separated list of start folders with the search's tests, on the search
// worker, and every match reaches the panel in batches. Afterwards it keeps the rows true to the disk:
// it watches every folder the walk entered (up to a cap) and, when one changed, checks each row again,
// dropping vanished files and updating the others. Without watches it looks only every 10 seconds.

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/LocationKinds.h"
#include "items/CFinder.h"
#include "platform/WatchHub.h"

namespace tp {

// Mode bit of a search's walk record: a new search (the watches start anew).
constexpr int kSearchNew = 0x1;

class CSearchFinder : public CFinder {
public:
    // At most this many folders are watched; a larger search refreshes on the slow timer.
    static constexpr size_t kDefaultWatchCap = 4096;
    static constexpr std::chrono::seconds kSlowRefresh{10};

    // `startFolder`: the panel's folder when the search began; `masks`: the search's mask list.
    CSearchFinder(PanelHost* host, ItemList* list, const SourceContext& context, std::string startFolder,
                  std::string masks, PanelView view = DefaultPanelView(kLocationSearchResults));
    ~CSearchFinder() override;

    // Takes the path as the current one; reads nothing.
    OpenResult Open(const std::string& path) override;
    // The walk over the folder list (";" between folders; empty parts and paths that are not local
    // folders are skipped).
    Walker MakeWalker() const override;
    // Takes the find text of `spec` for the viewers, then walks `folders` on the worker.
    void Search(const std::string& folders, const WalkSpec& spec);
    // Checks every row against the disk when a watched folder changed (always with `force`); never while
    // the search runs.
    bool Refresh(bool force) override;
    // The volume of the start folder.
    std::string GetRoot() const override;
    std::string GetRootOf(const std::string& path) const override { return path; }
    // "Found: n 'mask'" or "Found: n 'text' in 'mask'"; the title names the start folder.
    void GetCaption(std::string& caption, std::string& title) const override;
    // Renames a result in its own folder, never over another item; the name must be one name the
    // result's volume takes.
    Step RenameItem(FileInfo& item, const std::string& newName, SourceError& error) override;
    // The characters of the volume of the result's own folder.
    std::string ForbiddenCharsOf(const FileInfo& item) const override;
    // The row of `item` takes its new name and goes where that sorts, focused.
    void ItemRenamed(FileInfo& item, const std::string& newName) override;
    const FindTextRecord* GetViewerContext() const override { return &findText_; }

    // The number of folders watched, and the cap (a test hook: 0 watches nothing).
    size_t WatchCount() const { return watches_.size(); }
    void SetWatchCap(size_t cap) { watchCap_ = cap; }
    // Whether the rows are re-checked on the slow timer only.
    bool SlowRefresh() const { return overCap_ || watches_.empty(); }

private:
    // The folders the worker entered, taken over on the UI thread (the hub is the UI thread's).
    struct EnteredFolders {
        std::mutex mutex;
        std::vector<std::string> folders;
        size_t total = 0;
    };
    void TakeEnteredFolders();
    void CloseWatches();
    void Recheck();

    FindTextRecord findText_;
    std::vector<WatchHub::Handle> watches_;
    std::shared_ptr<EnteredFolders> entered_;
    size_t watchCap_ = kDefaultWatchCap;
    bool overCap_ = false;
    // A folder watched only after the walk passed it may have changed in between, unseen by its watch.
    bool watchedSinceCheck_ = false;
    std::chrono::steady_clock::time_point lastCheck_{};
};

}  // namespace tp
