#pragma once
// The source of local folders: reads a folder into the panel's list, keeps it current through a change
// watch on that folder, walks trees for searches and sizes (never into links), and renames, creates and
// changes the permissions of items. The volume of the folder (its mount) gives the case rule, the
// characters a name may not hold, whether permission bits are real, the label and the drive flags.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/LocationKinds.h"
#include "items/CFinder.h"
#include "platform/WatchHub.h"

namespace tp {

class CLocalFinder : public CFinder {
public:
    // `path` is the folder to show (a "/" is appended); `view` is the panel side's own local view.
    CLocalFinder(PanelHost* host, ItemList* list, const SourceContext& context, std::string path,
                 std::string filter, PanelView view = DefaultPanelView(kLocationDrivePath));
    ~CLocalFinder() override;

    // With a read wait in the options (a panel's source), the folder is read on a worker: Open waits that
    // long, and a read still running then goes on in the background, its items merged into the list in
    // batches (the panel is told through OnAddItems, then OnReadDone; a folder found unreadable later
    // is reported and its parent opened).
    OpenResult Open(const std::string& path) override;
    // Nothing while the folder is still being read.
    bool Refresh(bool force) override;
    void StopReading() override;
    bool IsIdle() const override;
    // Called on the reading worker before it reads a folder; tests hold a read back with it, or make the
    // read fail with the error it returns (0: the folder is read).
    static void SetReadHook(std::function<int(const std::string& folder)> hook);

    Walker MakeWalker() const override;
    // Walks a local folder for another source (search results): the folder's volume tells whether its
    // permission bits are real. Safe on any thread.
    static Step WalkLocal(const std::string& path, const WalkSpec& spec);
    bool GetItemInfo(const std::string& path, FileInfo* out) override;
    // The top of navigation: "/".
    std::string GetRootOf(const std::string& path) const override;
    // The mount point holding the current folder, with "/" appended (looked up at once before the first
    // Open, for a source made for a file operation).
    std::string GetRoot() const override;
    uint64_t ComputeSelectionSize(bool countFolders) override;
    uint64_t ComputeTotalSize(const std::vector<std::string>& paths) override;
    // Renames in the current folder without ever replacing another item.
    Step RenameItem(FileInfo& item, const std::string& newName, SourceError& error) override;
    // Every failure comes back, and every folder another process replaced meanwhile (left alone).
    std::vector<SourceError> ChangeAttributes(uint32_t setMode, uint32_t clearMode, bool recurse,
                                              const ItemTimes& times = {}) override;
    // A name already taken is left alone (SourceError Exists).
    bool CreateNewFile(const std::string& name, SourceError& error) override;
    bool CreateFolder(const std::string& name, SourceError& error) override;

private:
    struct Volume;
    struct Read;
    // Reads `folder` into `items` as Open and Refresh show it; 0 or the errno.
    int ReadFolder(const std::string& folder, bool posixModes,
                   std::vector<std::unique_ptr<FileInfo>>& items) const;
    void Adopt(const std::string& folder, const Volume& volume, std::vector<std::unique_ptr<FileInfo>> items);
    // Why the folder could not be read, as Open reports it.
    OpenResult Failure(const std::string& folder, const Volume& volume, int err) const;
    OpenResult OpenOnWorker(const std::string& folder, const Volume& volume);
    // UI thread: merges what the background read brought since last time, and ends the reading at its end.
    void TakeRead();
    // Whether `name` may be given to a new or renamed item on this volume; else `error` says why (nothing
    // for an empty name).
    bool CheckName(const std::string& name, SourceError& error) const;
    // Applies the permission and time change to `path` (and below it with `recurse`), adding every
    // failure to `failures`.
    void ChangeTree(const std::string& path, uint32_t setMode, uint32_t clearMode, bool recurse,
                    const ItemTimes& times, std::vector<SourceError>& failures) const;

    std::string volumeRoot_;
    bool posixModes_ = true;
    WatchHub::Handle watch_ = 0;
    WorkerHandle readWorker_;
    std::shared_ptr<Read> reading_;  // a read going on in the background
};

}  // namespace tp
