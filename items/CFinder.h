#pragma once
// The source of a panel's items. A panel never reads a location itself: it holds one source, which opens
// locations, re-reads them, renames and creates items, counts sizes and searches. Concrete sources replace
// the operations their kind of location needs; the others keep the defaults here.
//
// A source shows nothing: what fails comes back as a SourceError for the panel to tell the user. It reads
// no settings either: the panel gives it its view record (and writes it back when the source goes) and a
// copy of the options it reads.
//
// A panel's source is used on the UI thread only (a source without a panel, made for a file operation, on
// the one thread that uses it), except for a search started with StartSearch: its worker walks with a copy
// of its walk record (WalkSpec) and reaches the panel only through its worker link, which the source
// closes when the reading is stopped or the source goes. The worker never touches the source, so a source
// never waits for its worker.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/FindTextRecord.h"
#include "base/PanelView.h"
#include "items/FileInfo.h"
#include "items/ItemList.h"
#include "items/PanelHost.h"
#include "items/SourceContext.h"
#include "items/SourceError.h"
#include "items/Step.h"
#include "platform/FileSystem.h"
#include "platform/WorkerService.h"

namespace tp {

// Results of Open.
constexpr int kOpenDone = 0;
constexpr int kOpenFailed = 1;
constexpr int kOpenInvalid = 2;  // the volume is missing or not ready (SourceError NotReady, VolumeGone)

struct OpenResult {
    int status = kOpenFailed;
    SourceError error;  // why it failed
};

// Drive flags.
constexpr uint32_t kDriveReadOnly = 0x1;
constexpr uint32_t kDriveRemovable = 0x2;  // volume data is read again at every open
constexpr uint32_t kDriveCdRom = 0x4;
constexpr uint32_t kDriveRemovableDisk = 0x8;

// Times to give items (the Attributes command); an invalid time is left as it is.
struct ItemTimes {
    FileTime access;
    FileTime write;
    bool Any() const { return access.valid || write.valid; }
};

// A walk over a location and the test each item must pass. A plain record, copied by value.
struct WalkSpec;
class WalkBatch;
namespace fs {
class Dir;
}
// Called for every matching item in place of posting it; false ends the walk (result Step::Abort). On a
// worker walk it runs on the worker thread.
using WalkCallback = std::function<bool(FileInfo& item, const WalkSpec& spec)>;

struct WalkSpec {
    std::string mask;  // mask list (";" between masks), matched against the name; empty: every name
    bool recurse = true;
    // Whether a link in the place of the start folder is entered (the folder a panel shows is walked
    // where it leads; an item that is a link to a folder is not).
    bool followStartLink = true;

    // What the walk tells the panel `host`, posted through `link` (nothing without either). Folder
    // notices show `folderStatusText` (a text with one "%s", 0 for none) with the folder entered, the
    // folder returned to, and each file whose content is about to be tested. Matching items go to the
    // panel when `postItems` is set and there is no callback. A worker walk ends with the done notice when
    // `postDone` is set. The host is reached only on the UI thread, while the link is open.
    UiLinkPtr link;
    PanelHost* host = nullptr;
    unsigned folderStatusText = 0;
    bool postItems = true;
    bool postDone = true;

    const std::atomic<bool>* stop = nullptr;  // the walk ends with Step::Abort once it is set
    int mode = 0;                             // read only by the search-result source
    std::string findText;                     // a matching file must contain it (empty: no content test)
    bool caseSensitiveText = false;
    bool wholeWords = false;
    bool caseSensitiveMask = false;
    WalkCallback callback;
    uint32_t requiredAttributes = 0;  // when not 0, an item needs at least one of them
    uint32_t excludedAttributes = 0;  // an item with any of them does not match
    // A worker walk gathers its items and its latest status here and posts them together, a few times a
    // second, so that nothing crosses threads per entry. None: every notice is posted on its own.
    std::shared_ptr<WalkBatch> batch;
    // Told of every folder the walk enters (on the walking thread).
    std::function<void(const std::string& folder)> onEntered;
    // Told of a folder that another process replaced while the walk was in it or about to enter it (the
    // walk left it alone); runs on the walking thread. Without it the panel's status tells.
    std::function<void(const std::string& folder)> onReplaced;

    bool Stopped() const { return stop && stop->load(std::memory_order_relaxed); }
    // The notices; each is dropped when the link was closed before it arrives.
    void PostFolder(const std::string& path) const;
    void PostItem(std::unique_ptr<FileInfo> item) const;
    // Posts what the batch holds: `force` at once, else only when the last post is long enough ago.
    void Flush(bool force) const;
    void PostDone() const;
    void ReportReplaced(const std::string& folder) const;
};

// A walk that holds everything it needs by value, so that a worker can run it after its source is gone.
// Returns Step::Failed when the location cannot be listed, Step::Abort when stopped, else Step::Done.
using Walker = std::function<Step(const std::string& path, const WalkSpec& spec)>;

class CFinder {
public:
    // `view` is the panel's view record for this source (read from the settings by the panel).
    CFinder(PanelHost* host, ItemList* list, const SourceContext& context, uint32_t kinds, std::string path,
            std::string filter, PanelView view);
    // Stops a running worker without waiting for it.
    virtual ~CFinder();
    CFinder(const CFinder&) = delete;
    CFinder& operator=(const CFinder&) = delete;

    // Whether `path` exists; when it does and `out` is given, `out` describes it. Default: false.
    virtual bool GetItemInfo(const std::string& path, FileInfo* out);
    // What the viewers get to find the text of a search. Default: none.
    virtual const FindTextRecord* GetViewerContext() const { return nullptr; }
    // The volume of the current location (the unit of free space, labels and drive memory). Default:
    // GetCurrentRoot.
    virtual std::string GetRoot() const { return GetCurrentRoot(); }
    const std::string& GetVolumeName() const { return volumeName_; }
    // Whether the volume of the current location is a network file system (its free space is asked on a
    // worker: a dead server blocks the call).
    bool IsRemoteVolume() const { return remoteVolume_; }
    // The characters a new name may not hold on the current volume ("/" on most, the Windows set on FAT,
    // NTFS and SMB); NUL is never allowed either.
    const std::string& GetForbiddenChars() const { return forbiddenChars_; }
    // The characters a new name of `item` may not hold: those of the volume of its own folder. Default:
    // GetForbiddenChars.
    virtual std::string ForbiddenCharsOf(const FileInfo&) const { return forbiddenChars_; }

    // A name typed for an entry of `folder`, on a volume whose names may not hold `forbidden`: false for
    // an empty one (nothing to do), and with the error for "." and ".." or a name holding a forbidden
    // character or NUL.
    static bool CheckNewName(const std::string& name, const std::string& folder, const std::string& forbidden,
                             SourceError& error);
    // Renames `from` to `to` within one folder, never over another entry; on a volume that ignores case
    // (`ignoresCase`) a change of letter case alone goes through.
    static Step RenameWithinFolder(const std::string& from, const std::string& to, bool ignoresCase,
                                   SourceError& error);
    // The content test: whether the file of `item` holds the walk record's find text. Only regular files
    // are read (never a FIFO, socket or device, nor a link to one); a file that cannot be opened or read
    // does not match.
    static bool MatchContent(const FileInfo& item, const WalkSpec& spec);
    // The content test on an open file of `size` bytes, read from where it stands (the size only sizes
    // the reads: a file that grew meanwhile is read to its end).
    static bool MatchContent(fs::File& file, const WalkSpec& spec, uint64_t size);
    // Starts a worker that walks `startPath` with a copy of `spec` (its stop flag, link and host are this
    // source's) and posts to this source's panel. A running worker is stopped first.
    void StartSearch(const std::string& startPath, const WalkSpec& spec);
    // The match test of walks: attributes, the mask list, then the content. A walk passes the open folder
    // holding the item, through which the file is opened (a link is opened where it leads), or the file
    // itself when it has opened it already.
    static bool MatchItem(const FileInfo& item, const WalkSpec& spec, const fs::Dir* folder = nullptr,
                          fs::File* opened = nullptr);
    // What a walk does with each entry: when MatchItem accepts it, the callback gets it, or it is posted
    // (moved from). False when the callback ended the walk.
    static bool Deliver(FileInfo& item, const WalkSpec& spec, const fs::Dir* folder = nullptr,
                        fs::File* opened = nullptr);

    // The walk of this source's kind of location.
    virtual Walker MakeWalker() const = 0;
    // Walks `path` here and now (the UI thread's walks: sizes, collecting, attributes).
    Step Walk(const std::string& path, const WalkSpec& spec) const { return MakeWalker()(path, spec); }

    // The top of navigation of `path`.
    virtual std::string GetRootOf(const std::string& path) const = 0;
    // The bytes of the selected items, folders counted when `countFolders` is set. Default: 0.
    virtual uint64_t ComputeSelectionSize(bool countFolders);
    // Re-reads the location when it changed (or always with `force`); false when it could not be re-read.
    virtual bool Refresh(bool force) = 0;
    // Opens `path` (empty: the current path again); on failure the listing and the path stay as they were.
    virtual OpenResult Open(const std::string& path) = 0;
    // The panel's caption and the window title: the path, with the filter after it when one is set.
    virtual void GetCaption(std::string& caption, std::string& title) const;
    // The bytes of the items named by `paths`. Default: 0.
    virtual uint64_t ComputeTotalSize(const std::vector<std::string>& paths);
    // The root that Go root opens and IsRoot compares with.
    std::string GetCurrentRoot() const { return GetRootOf(path_); }
    // Renames `item` to `newName`; a step result, with the reason in `error` when it failed (nothing for
    // an empty name). Default: Step::Failed.
    virtual Step RenameItem(FileInfo& item, const std::string& newName, SourceError& error);
    // The folder an item's new name goes to: its own.
    std::string FolderOf(const FileInfo& item) const { return item.Folder().empty() ? path_ : item.Folder(); }
    // `item` was renamed to `newName` on disk: the list shows it under its new name, focused. Default: the
    // location is read again.
    virtual void ItemRenamed(FileInfo& item, const std::string& newName);
    // Sets the permission bits `setMode` and clears `clearMode` on the selected items (or the focused one),
    // and gives them the valid ones of `times`; below folders too with `recurse`. An item stops at its
    // first failure, which is returned; the others go on. Default: nothing.
    virtual std::vector<SourceError> ChangeAttributes(uint32_t setMode, uint32_t clearMode, bool recurse,
                                                      const ItemTimes& times = {});
    // Create an empty file or a folder in the current location; false with the reason in `error` (nothing
    // for an empty name). Default: false.
    virtual bool CreateNewFile(const std::string& name, SourceError& error);
    virtual bool CreateFolder(const std::string& name, SourceError& error);
    // 0 names compare without case, 1 with case, 2 not known yet.
    int NamesCaseSensitive() const { return caseSensitivity_; }
    virtual bool IsRoot() const;
    const std::string& GetPath() const { return path_; }
    // Opens the parent folder in the panel and returns the name of the folder left ("" at the root).
    virtual std::string GoUp();
    // The bytes of the files below `path` (links add nothing), with a status text while counting.
    uint64_t CountFolderSize(const std::string& path);
    uint32_t GetDriveFlags() const { return driveFlags_; }
    // Fills the item's "File Type" text.
    void FillTypeName(FileInfo& item) const;
    // Stops a running worker without waiting for it: nothing it posts from now on reaches the panel, and the
    // panel gets the done notice at once when the walk would have sent one.
    virtual void StopReading();
    void SetFilter(std::string masks) { filter_ = std::move(masks); }
    // The options the source reads from now on (the panel renews them when they change).
    void SetOptions(const SourceOptions& options) { options_ = options; }
    // Appends every file below `folder` (folders are entered, not collected); returns the vector's size.
    size_t CollectSubItems(const std::string& folder, std::vector<std::unique_ptr<FileInfo>>& items);

    bool ServesKind(uint32_t kinds) const { return (kinds_ & kinds) != 0; }
    // The folder a result view was started from when there is one, else the path.
    const std::string& GetStartPath() const { return startFolder_.empty() ? path_ : startFolder_; }
    // Whether no worker reads for the source (none started, it ended, or it was asked to stop).
    virtual bool IsIdle() const;
    PanelView& View() { return view_; }
    const PanelView& View() const { return view_; }

protected:
    // Tells the panel that a folder was replaced while a walk was in it.
    void ShowReplaced(const std::string& folder) const;
    void ShowStatus(unsigned textId, const std::string& path);
    void ClearStatus();

    SourceContext context_;
    SourceOptions options_;
    PanelView view_;
    std::string startFolder_;
    std::string filter_;
    int caseSensitivity_ = 2;
    uint32_t driveFlags_ = 0;
    bool remoteVolume_ = false;
    std::string forbiddenChars_ = "/";
    PanelHost* host_;
    ItemList* list_;
    std::string path_;
    uint32_t kinds_;
    std::string volumeName_;

private:
    WorkerHandle worker_;                         // the running or last search
    std::shared_ptr<std::atomic<bool>> walking_;  // shared with that search: set until its walk ends
    bool workerPostsDone_ = false;
};

}  // namespace tp
