#include "items/CListFileFinder.h"

#include "base/Ascii.h"
#include "base/PathRules.h"
#include "base/TextFormat.h"
#include "items/CLocalFinder.h"
#include "items/FolderVolumes.h"
#include "items/ListFileFormat.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "res/ids.h"

namespace tp {
namespace {

std::vector<std::string_view> Components(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t i = 0;
    while (i < path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string_view::npos) j = path.size();
        if (j > i) parts.push_back(path.substr(i, j - i));
        i = j + 1;
    }
    return parts;
}

std::string JoinComponents(const std::vector<std::string_view>& parts, size_t count) {
    std::string path;
    for (size_t k = 0; k < count; ++k) {
        path += '/';
        path += parts[k];
    }
    return path;
}

}  // namespace

// The item tree: one node per path component, children in the order they were added. A node holding an
// item is listed; it is shown only while nothing is listed below it.
struct CListFileFinder::Node {
    std::string name;
    std::unique_ptr<FileInfo> item;
    size_t line = 0;  // the line that listed the item: further namings of it count there
    std::vector<std::unique_ptr<Node>> children;
    std::unordered_multimap<std::string, Node*> byFoldedName;

    Node* Find(std::string_view child, bool caseSensitive) const {
        auto [first, last] = byFoldedName.equal_range(FoldedAscii(child));
        for (auto it = first; it != last; ++it)
            if (SamePath(it->second->name, child, caseSensitive)) return it->second;
        return nullptr;
    }
    Node* Add(std::string_view child) {
        children.push_back(std::make_unique<Node>());
        Node* node = children.back().get();
        node->name = child;
        byFoldedName.emplace(FoldedAscii(child), node);
        return node;
    }
    void ClearChildren() {
        byFoldedName.clear();
        children.clear();
    }
    // The shown items, in tree order, moved out.
    void TakeShown(std::vector<std::unique_ptr<FileInfo>>& out) {
        if (children.empty()) {
            if (item) out.push_back(std::move(item));
            return;
        }
        for (auto& child : children) child->TakeShown(out);
    }
};

struct CListFileFinder::Reading {
    std::string listFolder;
    std::string home;
    // Every distinct line with the number of times it named its item, in the order first read.
    std::vector<std::pair<std::string, int>> lines;
    std::unordered_map<std::string, size_t> lineIndex;
    int memory = kAnswerAsk;  // one answer memory for both questions
    FolderVolumes volumes;
    Node root;
};

CListFileFinder::CListFileFinder(PanelHost* host, ItemList* list, const SourceContext& context,
                                 ListFileQuestions* questions, std::string listFile, PanelView view)
    : CFinder(host, list, context, kLocationListFile, std::move(listFile), {}, std::move(view)),
      questions_(questions) {
    startFolder_ = ParentOf(path_);
}

CListFileFinder::~CListFileFinder() = default;

OpenResult CListFileFinder::Open(const std::string& requested) {
    const std::string path = requested.empty() ? path_ : requested;
    std::string data;
    int err = 0;
    if (!ReadWholeFile(path, data, err)) return {kOpenFailed, SourceError::System(err, path)};

    Reading reading;
    reading.listFolder = ParentOf(path);
    reading.home = HomeFolder();
    ListFileProblems problems;
    ListLines lines(data);
    for (std::string_view raw; lines.Next(raw);) {
        const std::string_view trimmed = TrimListLine(raw);
        if (trimmed.empty()) continue;
        auto [at, first] = reading.lineIndex.try_emplace(std::string(trimmed), reading.lines.size());
        if (!first) {
            ++reading.lines[at->second].second;
            continue;
        }
        reading.lines.emplace_back(trimmed, 1);
        const std::string_view entry = ListEntryOf(trimmed);
        if (IsBadListEntry(entry)) {
            problems.badLines.emplace_back(trimmed);
            continue;
        }
        const std::string full = ResolveListEntry(entry, reading.listFolder, reading.home);
        fs::FileStat st;
        // The root has no name to show it by.
        if (full == "/" || fs::Stat(full, st) != 0) {
            problems.missing.emplace_back(trimmed);
            continue;
        }
        if (!AddEntry(reading, at->second, WithoutTrailingSlash(full), st)) return {kOpenFailed, {}};
    }
    for (auto& [line, count] : reading.lines)
        if (count > 1) problems.duplicates.emplace_back(std::move(line), count);

    path_ = path;
    startFolder_ = reading.listFolder;
    caseSensitivity_ = reading.volumes.CaseSensitiveAt(reading.listFolder) ? 1 : 0;
    problems_ = std::move(problems);
    if (!problems_.Empty() && questions_) questions_->ShowProblems(problems_);
    if (list_) {
        std::vector<std::unique_ptr<FileInfo>> items;
        reading.root.TakeShown(items);
        list_->SetItems(std::move(items));
    }
    return {kOpenDone, {}};
}

bool CListFileFinder::AddEntry(Reading& reading, size_t line, const std::string& path,
                               const fs::FileStat& st) {
    const std::vector<std::string_view> parts = Components(path);
    const bool caseSensitive = reading.volumes.CaseSensitiveAt(ParentOf(path));
    std::vector<Node*> chain;
    Node* node = &reading.root;
    for (std::string_view part : parts) {
        node = node->Find(part, caseSensitive);
        if (!node) break;
        chain.push_back(node);
    }
    std::string folder, name;
    SplitPath(path, folder, name);
    // A link shows what it leads to, as a folder listing shows it.
    auto makeItem = [&] {
        return std::make_unique<FileInfo>(
            FileInfo::FromStat(name, folder, st, reading.volumes.PosixModesAt(folder)));
    };

    if (chain.size() == parts.size()) {
        Node* self = chain.back();
        if (self->item) {
            ++reading.lines[self->line].second;  // the same item again, by another text
            return true;
        }
        const int answer = Ask(reading, path, context_.texts.Get(ids::kStrSubitemsListed), confirm::kNo);
        if (answer == confirm::kAbort) return false;
        if (answer == confirm::kYes) {
            self->ClearChildren();
            self->item = makeItem();
            self->line = line;
        }
        return true;
    }
    for (size_t k = 0; k < chain.size(); ++k) {
        if (!chain[k]->item) continue;
        const std::string parent = JoinComponents(parts, k + 1);
        const int answer =
            Ask(reading, path, FormatText(context_.texts.LoadText(ids::kStrParentAlreadyListed, "s"), parent),
                confirm::kYes);
        if (answer == confirm::kAbort) return false;
        if (answer == confirm::kYes) return true;
    }
    node = chain.empty() ? &reading.root : chain.back();
    for (size_t k = chain.size(); k < parts.size(); ++k) node = node->Add(parts[k]);
    node->item = makeItem();
    node->line = line;
    return true;
}

int CListFileFinder::Ask(Reading& reading, const std::string& path, const std::string& text, int unasked) {
    if (!questions_) return unasked;
    return RunConfirmDialog(reading.memory, [&] { return questions_->Confirm({path, text, true}); });
}

Walker CListFileFinder::MakeWalker() const { return &CLocalFinder::WalkLocal; }

std::string CListFileFinder::GetRoot() const { return FolderVolumes().VolumeRoot(GetStartPath()); }

}  // namespace tp
