#include "items/CFinder.h"

#include "app/AppCore.h"
#include "app/Paths.h"
#include "items/ContentMatcher.h"
#include "items/SourceWorkers.h"
#include "items/TypeNames.h"
#include "panels/MaskMatcher.h"
#include "platform/MountTable.h"
#include "res/ids.h"

namespace tp {
namespace {

constexpr size_t kContentBlock = 65535;

}  // namespace

void WalkSpec::PostFolder(const std::string& path) const {
    if (!panel || !queue || folderStatusText == 0) return;
    queue->Post([link = panel, text = path, id = folderStatusText] {
        if (link->host) link->host->OnStatus(&text, id);
    });
}

void WalkSpec::PostItem(std::unique_ptr<FileInfo> item) const {
    if (!panel || !queue) return;
    queue->Post([link = panel, item = std::move(item)]() mutable {
        if (link->host) link->host->OnAddItem(std::move(item));
    });
}

void WalkSpec::ReportReplaced(const std::string& folder) const {
    if (onReplaced) return onReplaced(folder);
    if (!panel || !queue) return;
    queue->Post([link = panel, text = folder] {
        if (link->host) link->host->OnStatus(&text, ids::kStrReplacedMeanwhile);
    });
}

void WalkSpec::PostDone() const {
    if (!panel || !queue) return;
    queue->Post([link = panel] {
        if (link->host) link->host->OnReadDone();
    });
}

CFinder::CFinder(PanelHost* host, ItemList* list, uint32_t kinds, std::string path, std::string filter,
                 PanelView view)
    : view_(std::move(view)),
      startFolder_(path),
      filter_(std::move(filter)),
      host_(host),
      list_(list),
      path_(std::move(path)),
      kinds_(kinds),
      idle_(std::make_shared<std::atomic<bool>>(true)),
      link_(std::make_shared<PanelLink>(PanelLink{host})) {
    if (!view_.key.empty()) view_.Load(TheApp().Settings(), view_.key);
}

CFinder::~CFinder() {
    idle_->store(true);
    link_->host = nullptr;  // the panel may be going too: it hears nothing more from this source
    view_.Save(TheApp().Settings());
}

void CFinder::RenewLink() {
    link_->host = nullptr;
    link_ = std::make_shared<PanelLink>(PanelLink{host_});
}

bool CFinder::GetItemInfo(const std::string&, FileInfo*) { return false; }

int CFinder::OpenContainer(const FileInfo*) { return 0; }

bool CFinder::ReportIfExists(const std::string& path) {
    if (!GetItemInfo(path, nullptr)) return false;
    ShowExists(path);
    return true;
}

void CFinder::ShowExists(const std::string& path) {
    const Texts& t = TheApp().Strings();
    TheApp().Ask().MessageBox(FormatText(t.LoadText(ids::kStrExists, "s"), path), t.Get(ids::kStrProgramName),
                              mb::kOk | mb::kIconWarning);
}

bool CFinder::MatchContent(const FileInfo& item, const WalkSpec& spec) {
    fs::File file;
    if (fs::File::OpenRead(item.GetFullPath({}), file) != 0) return false;
    ContentMatcher matcher(spec.findText, spec.caseSensitiveText, spec.wholeWords);
    std::string block(kContentBlock, '\0');
    for (;;) {
        if (spec.Stopped()) return false;
        size_t got = 0;
        if (file.Read(block.data(), block.size(), got) != 0) return false;
        if (got == 0) return matcher.Finish();
        if (matcher.Feed(std::string_view(block.data(), got))) return true;
    }
}

bool CFinder::MatchItem(const FileInfo& item, const WalkSpec& spec) {
    if (item.name == "." || item.name == "..") return false;
    if (spec.requiredAttributes && !(item.attributes & spec.requiredAttributes)) return false;
    if (item.attributes & spec.excludedAttributes) return false;
    if (!MatchMaskList(item.name, spec.mask, spec.caseSensitiveMask, spec.stop)) return false;
    if (spec.findText.empty()) return true;
    if (item.IsFolder()) return false;
    spec.PostFolder(item.GetFullPath({}));
    return MatchContent(item, spec);
}

bool CFinder::Deliver(FileInfo& item, const WalkSpec& spec) {
    if (!MatchItem(item, spec)) return true;
    if (spec.callback) return spec.callback(item, spec);
    if (spec.postItems) spec.PostItem(std::make_unique<FileInfo>(std::move(item)));
    return true;
}

void CFinder::StartSearch(const std::string& startPath, const WalkSpec& spec) {
    StopReading();
    RenewLink();  // a finished worker's done notice still on its way must not end this reading
    idle_ = std::make_shared<std::atomic<bool>>(false);
    workerPostsDone_ = spec.postDone;

    struct Job {
        WalkSpec spec;
        std::shared_ptr<std::atomic<bool>> idle;
        Walker walker;
        std::string path;
    };
    auto job = std::make_shared<Job>(Job{spec, idle_, MakeWalker(), startPath});
    job->spec.stop = job->idle.get();
    job->spec.panel = link_;
    job->spec.queue = &TheApp().Ui();
    if (host_) host_->SetBusy(true);
    StartSourceWorker([job] {
        job->walker(job->path, job->spec);
        job->idle->store(true);
        if (job->spec.postDone) job->spec.PostDone();
    });
}

uint64_t CFinder::ComputeSelectionSize(bool) { return 0; }

void CFinder::GetCaption(std::string& caption, std::string& title) const {
    caption = path_;
    if (!filter_.empty()) caption = WithTrailingSlash(std::move(caption)) + filter_;
    title = caption;
}

uint64_t CFinder::ComputeTotalSize(const std::vector<std::string>&) { return 0; }

Step CFinder::RenameItem(FileInfo&, const std::string&) { return Step::Failed; }

void CFinder::ChangeAttributes(uint32_t, uint32_t, bool, const ItemTimes&) {}

bool CFinder::CreateNewFile(const std::string&) { return false; }

bool CFinder::CreateFolder(const std::string&) { return false; }

bool CFinder::IsRoot() const { return SamePath(path_, GetCurrentRoot(), caseSensitivity_ != 0); }

std::string CFinder::GoUp() {
    std::string parent, name;
    if (!SplitPath(WithoutTrailingSlash(path_), parent, name)) return {};
    if (host_) host_->OpenPath(parent, kOpenQuiet | kOpenParentOnFailure);
    return name;
}

void CFinder::ShowReplaced(const std::string& folder) const {
    const Texts& t = TheApp().Strings();
    TheApp().Ask().MessageBox(FormatText(t.LoadText(ids::kStrReplacedMeanwhile, "s"), folder),
                              t.Get(ids::kStrProgramName), mb::kOk | mb::kIconError);
}

void CFinder::ShowStatus(unsigned textId, const std::string& path) {
    if (!host_) return;
    std::string text = FormatText(TheApp().Strings().LoadText(textId, "s"), path);
    host_->ShowStatus(&text);
}

void CFinder::ClearStatus() {
    if (host_) host_->ShowStatus(nullptr);
}

uint64_t CFinder::CountFolderSize(const std::string& path) {
    ShowStatus(ids::kStrCountingFolder, path);
    uint64_t total = 0;
    WalkSpec spec;
    spec.followStartLink = false;  // a link adds nothing
    spec.onReplaced = [this](const std::string& folder) { ShowReplaced(folder); };
    spec.callback = [&total](FileInfo& item, const WalkSpec&) {
        if (!item.IsFolder() && !item.IsLink()) total += item.size;
        return true;
    };
    Walk(path, spec);
    ClearStatus();
    return total;
}

void CFinder::FillTypeName(FileInfo& item) const { item.typeName = TypeNameOf(item, path_); }

void CFinder::StopReading() {
    if (idle_->load()) return;
    idle_->store(true);
    RenewLink();
    if (host_ && workerPostsDone_) host_->OnReadDone();
}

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
