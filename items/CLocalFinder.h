#pragma once
// The source of local folders: reads a folder into the panel's list, keeps it current through a change
// watch on that folder, walks trees for searches and sizes (never into links), and renames, creates and
// changes the permissions of items. The volume of the folder (its mount) gives the case rule, the
// characters a name may not hold, whether permission bits are real, the label and the drive flags.

#include <string>
#include <string_view>

#include "base/LocationKinds.h"
#include "base/MaskMatcher.h"
#include "items/CFinder.h"
#include "platform/WatchHub.h"

namespace tp {

class CLocalFinder : public CFinder {
public:
    // `path` is the folder to show (a "/" is appended); `view` is the panel side's own local view.
    CLocalFinder(PanelHost* host, ItemList* list, const SourceContext& context, std::string path,
                 std::string filter, PanelView view = DefaultPanelView(kLocationDrivePath));
    ~CLocalFinder() override;

    OpenResult Open(const std::string& path) override;
    bool Refresh(bool force) override;
    // Whether a listed entry stays out of the list: dot names unless hidden items are shown, and files the
    // filter does not match. (A listing never holds "." or ".."; Open adds ".." itself below the root.)
    bool IsSkipped(std::string_view name, bool isFolder, const CompiledMaskList& filter) const;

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
    // Reads `folder` into `items` as Open and Refresh show it; 0 or the errno.
    int ReadFolder(const std::string& folder, bool posixModes,
                   std::vector<std::unique_ptr<FileInfo>>& items) const;
    void Adopt(const std::string& folder, const Volume& volume, std::vector<std::unique_ptr<FileInfo>> items);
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
};

}  // namespace tp
