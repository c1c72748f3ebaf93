/*
 * Base behaviour for a panel's item sources. It walks folders on a worker and posts what it finds
 * to the PanelHost, matching items by mask, attributes and file content. It also provides helpers
 * for new names, renames, captions and status. WalkSpec carries a walk's settings and outlets: a
 * callback receives each match directly; otherwise matches go out through a WalkBatch or as single
 * posts over the worker's link. StartSearch replaces any running worker, while IsIdle and
 * StopReading read walking_ and worker_ to tell whether a reading is still going. Several
 * item-changing methods here only report failure or zero.
 */
#include "items/CFinder.h"

#include <algorithm>
#include <cerrno>

#include "base/MaskMatcher.h"
#include "base/PathRules.h"
#include "items/ContentMatcher.h"
#include "items/TypeNames.h"
#include "items/WalkBatch.h"
#include "platform/Dir.h"
#include "platform/FileSystem.h"
#include "res/ids.h"

namespace tp {
namespace {

// Large blocks: a content search reads at the speed of the disk, not of the calls. A smaller file gets a
// buffer of its own size plus one byte, so that one read takes it whole and the next one sees its end.
constexpr size_t kContentBlock = 256 * 1024;
// Floor for the buffer, so even an empty file is read with a 4096-byte buffer.
constexpr size_t kSmallestBlock = 4096;

}  // namespace

void WalkSpec::PostFolder(const std::string& path) const {
    // A zero text id turns folder status off.
    if (!link || !host || folderStatusText == 0) return;
    if (batch) {
        batch->SetStatus(path, folderStatusText);
        // With a batch, the status is stored and goes out only when the batch is due.
        return Flush(false);
    }
    // The lambda holds its own copy of the path, since the referenced string need not outlive the
    // post.
    link->Post([host = host, text = path, id = folderStatusText] { host->OnStatus(&text, id); });
}

void WalkSpec::PostItem(std::unique_ptr<FileInfo> item) const {
    if (!link || !host) return;
    if (batch) {
        batch->AddItem(std::move(item));
        return Flush(false);
    }
    link->Post([host = host, item = std::move(item)]() mutable { host->OnAddItem(std::move(item)); });
}

void WalkSpec::ReportReplaced(const std::string& folder) const {
    // A set onReplaced takes precedence over posting; the synchronous walks below use it to show
    // the notice directly.
    if (onReplaced) return onReplaced(folder);
    if (!link || !host) return;
    link->Post([host = host, text = folder] { host->OnStatus(&text, ids::kStrReplacedMeanwhile); });
}

void WalkSpec::Flush(bool force) const {
    // Nothing goes out while the batch is empty, and without force only when it is due. Take
    // empties the batch, and its items are delivered before its status.
    if (!batch || !link || !host || batch->Empty() || (!force && !batch->Due())) return;
    link->Post([host = host, contents = batch->Take()]() mutable {
        if (!contents.items.empty()) host->OnAddItems(std::move(contents.items));
        if (contents.statusId) host->OnStatus(&contents.status, contents.statusId);
    });
}

void WalkSpec::PostDone() const {
    if (!link || !host) return;
    // The last batch is flushed first, so it is posted before the done notice.
    Flush(true);
    link->Post([host = host] { host->OnReadDone(); });
}

CFinder::CFinder(PanelHost* host, ItemList* list, const SourceContext& context, uint32_t kinds,
                 std::string path, std::string filter, PanelView view)
    : context_(context),
      view_(std::move(view)),
      startFolder_(path),
      filter_(std::move(filter)),
      host_(host),
      list_(list),
      path_(std::move(path)),
      kinds_(kinds) {}

// The panel may be going too: it hears nothing more from this source's worker.
CFinder::~CFinder() { worker_.Stop(); }

bool CFinder::GetItemInfo(const std::string&, FileInfo*) { return false; }

bool CFinder::MatchContent(const FileInfo& item, const WalkSpec& spec) {
    fs::File file;
    // A file that cannot be opened counts as no match.
    if (fs::File::OpenRead(item.GetFullPath({}), file) != 0) return false;
    return MatchContent(file, spec, item.size);
}

bool CFinder::MatchContent(fs::File& file, const WalkSpec& spec, uint64_t size) {
    ContentMatcher matcher(spec.findText, spec.caseSensitiveText, spec.wholeWords);
    const size_t block =
        size < kContentBlock ? std::max(static_cast<size_t>(size) + 1, kSmallestBlock) : kContentBlock;
    for (;;) {
        // Checked before each block, so a stopped search gives up after at most one more read.
        if (spec.Stopped()) return false;
        size_t got = 0;
        if (file.Read(matcher.Buffer(block), block, got) != 0) return false;
        // At the end of the file, Finish gives the answer for whatever the matcher still holds.
        if (got == 0) return matcher.Finish();
        if (matcher.FeedBuffer(got)) return true;
    }
}

bool CFinder::CheckNewName(const std::string& name, const std::string& folder, const std::string& forbidden,
                           SourceError& error) {
    // An empty name fails without setting error.
    if (name.empty()) return false;
    if (name == "." || name == "..") {
        error = SourceError::Of(SourceError::Kind::ReservedName, folder + name, name);
        return false;
    }
    // NUL goes with every volume's set, but cannot be shown among the characters.
    if (name.find_first_of(forbidden) != std::string::npos || name.find('\0') != std::string::npos) {
        // The error carries the forbidden set, so the message can list it.
        error = SourceError::Of(SourceError::Kind::ForbiddenName, folder + name, forbidden);
        return false;
    }
    return true;
}

Step CFinder::RenameWithinFolder(const std::string& from, const std::string& to, bool ignoresCase,
                                 SourceError& error) {
    // RenameNoReplace never overwrites; a taken name comes back as EEXIST.
    int err = fs::RenameNoReplace(from, to);
    // A change of letter case alone on a volume that ignores case: the "existing target" is the item.
    if (err == EEXIST && ignoresCase && SamePath(from, to, false) && fs::SameFile(from, to))
        err = fs::Rename(from, to);
    // EEXIST still here means another item holds the name.
    if (err == EEXIST) {
        error = SourceError::Of(SourceError::Kind::Exists, to);
        return Step::Failed;
    }
    if (err) {
        error = SourceError::System(err, from);
        return Step::Failed;
    }
    return Step::Done;
}

bool CFinder::MatchItem(const FileInfo& item, const WalkSpec& spec, const fs::Dir* folder, fs::File* opened) {
    if (item.name == "." || item.name == "..") return false;
    // requiredAttributes needs at least one of its bits, and 0 means no requirement. Any bit of
    // excludedAttributes rejects the item.
    if (spec.requiredAttributes && !(item.attributes & spec.requiredAttributes)) return false;
    if (item.attributes & spec.excludedAttributes) return false;
    if (!MatchMaskList(item.name, spec.mask, spec.caseSensitiveMask, spec.stop)) return false;
    if (spec.findText.empty()) return true;
    // A content search never matches a folder.
    if (item.IsFolder()) return false;
    spec.PostFolder(item.GetFullPath({}));
    if (opened) return MatchContent(*opened, spec, item.size);
    // A link, or an item without a folder handle, is opened by its full path. Otherwise the file
    // is opened relative to the folder, and its size comes from the stat of the opened file.
    if (!folder || item.IsLink()) return MatchContent(item, spec);
    fs::File file;
    fs::FileStat st;
    if (folder->OpenFile(item.name, file, st) != 0) return false;
    return MatchContent(file, spec, st.size);
}

bool CFinder::Deliver(FileInfo& item, const WalkSpec& spec, const fs::Dir* folder, fs::File* opened) {
    // An item that does not match lets the walk go on. A callback's answer is returned to the
    // walker as is, and with neither a callback nor postItems the match is dropped.
    if (!MatchItem(item, spec, folder, opened)) return true;
    if (spec.callback) return spec.callback(item, spec);
    if (spec.postItems) spec.PostItem(std::make_unique<FileInfo>(std::move(item)));
    return true;
}

void CFinder::StartSearch(const std::string& startPath, const WalkSpec& spec) {
    StopReading();
    worker_.Stop();  // a finished worker's done notice still on its way must not end this reading
    workerPostsDone_ = spec.postDone;

    struct Job {
        WalkSpec spec;
        Walker walker;
        std::string path;
        std::atomic<bool> stopped{false};
        std::shared_ptr<std::atomic<bool>> walking;
    };
    // Each search gets a fresh flag, so a previous job that ends later clears only its own flag.
    walking_ = std::make_shared<std::atomic<bool>>(true);
    auto job = std::make_shared<Job>();
    job->walking = walking_;
    job->spec = spec;
    job->walker = MakeWalker();
    job->path = startPath;
    // stop points into the job, which the worker's lambda keeps alive through its shared_ptr.
    job->spec.stop = &job->stopped;
    job->spec.host = host_;
    job->spec.batch = std::make_shared<WalkBatch>();
    if (host_) host_->SetBusy(true);
    worker_ = context_.workers.Start([job](WorkerContext& worker) {
        // The walk polls its flag; the worker's stop request raises it.
        std::stop_callback raise(worker.stop, [&job] { job->stopped.store(true); });
        // The link exists only inside the worker, so it is set before the walk starts posting.
        job->spec.link = worker.link;
        job->walker(job->path, job->spec);
        job->walking->store(false);  // idle before the done notice arrives
        if (job->spec.postDone) job->spec.PostDone();
    });
}

bool CFinder::IsIdle() const {
    // Idle when no search was started or its walk has finished.
    if (!walking_ || !walking_->load()) return true;
    return !worker_ || worker_.Link()->Closed();  // not started (the program ends), or stopped
}

uint64_t CFinder::ComputeSelectionSize(bool) { return 0; }

void CFinder::GetCaption(std::string& caption, std::string& title) const {
    caption = path_;
    if (!filter_.empty()) caption = WithTrailingSlash(std::move(caption)) + filter_;
    title = caption;
}

uint64_t CFinder::ComputeTotalSize(const std::vector<std::string>&) { return 0; }

Step CFinder::RenameItem(FileInfo&, const std::string&, SourceError&) { return Step::Failed; }

void CFinder::ItemRenamed(FileInfo&, const std::string& newName) {
    // The list is refreshed before focusing, so the item is found under its new name.
    Refresh(true);
    if (list_) list_->FocusItemByName(&newName, caseSensitivity_ != 0);
}

std::vector<SourceError> CFinder::ChangeAttributes(uint32_t, uint32_t, bool, const ItemTimes&) { return {}; }

bool CFinder::CreateNewFile(const std::string&, SourceError&) { return false; }

bool CFinder::CreateFolder(const std::string&, SourceError&) { return false; }

bool CFinder::IsRoot() const { return SamePath(path_, GetCurrentRoot(), caseSensitivity_ != 0); }

std::string CFinder::GoUp() {
    std::string parent, name;
    // Example: path_ "/home/u/docs/" loses its slash and splits into its parent and "docs". The
    // parent is opened through the host, and "docs" is returned. If the path cannot be split, the
    // result is empty and nothing is opened.
    if (!SplitPath(WithoutTrailingSlash(path_), parent, name)) return {};
    if (host_) host_->OpenPath(parent, kOpenQuiet | kOpenParentOnFailure);
    return name;
}

void CFinder::ShowReplaced(const std::string& folder) const {
    if (host_) host_->ShowWalkError(SourceError::Of(SourceError::Kind::Replaced, folder));
}

void CFinder::ShowStatus(unsigned textId, const std::string& path) {
    if (!host_) return;
    std::string text = FormatText(context_.texts.LoadText(textId, "s"), path);
    host_->ShowStatus(&text);
}

void CFinder::ClearStatus() {
    if (host_) host_->ShowStatus(nullptr);
}

// Walks synchronously on the calling thread, between the status text and its clearing.
uint64_t CFinder::CountFolderSize(const std::string& path) {
    ShowStatus(ids::kStrCountingFolder, path);
    uint64_t total = 0;
    WalkSpec spec;
    spec.followStartLink = false;  // a link adds nothing
    spec.onReplaced = [this](const std::string& folder) { ShowReplaced(folder); };
    spec.callback = [&total](FileInfo& item, const WalkSpec&) {
        // Only file sizes are added; folder and link entries contribute nothing.
        if (!item.IsFolder() && !item.IsLink()) total += item.size;
        return true;
    };
    Walk(path, spec);
    ClearStatus();
    return total;
}

void CFinder::FillTypeName(FileInfo& item) const { item.SetTypeName(context_.typeNames.Of(item)); }

void CFinder::StopReading() {
    if (IsIdle()) return;
    worker_.Stop();
    // A search started with postDone still gets its end from here, because the stopped worker's
    // own notice is not relied on.
    if (host_ && workerPostsDone_) host_->OnReadDone();
}

// Collects the files below folder, excluding folders by attribute, on the calling thread. The
// returned count is the vector's full size, so it includes items that were already in it.
size_t CFinder::CollectSubItems(const std::string& folder, std::vector<std::unique_ptr<FileInfo>>& items) {
    WalkSpec spec;
    spec.followStartLink = false;
    spec.onReplaced = [this](const std::string& path) { ShowReplaced(path); };
    spec.excludedAttributes = attr::kDirectory;
    spec.callback = [&items](FileInfo& item, const WalkSpec&) {
        items.push_back(std::make_unique<FileInfo>(std::move(item)));
        return true;
    };
    Walk(folder, spec);
    return items.size();
}

}  // namespace tp
