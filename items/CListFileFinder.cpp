#include "items/CListFileFinder.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "base/Ascii.h"
#include "base/PathRules.h"
#include "base/TextFormat.h"
#include "items/CLocalFinder.h"
#include "items/FolderVolumes.h"
#include "items/ListFileFormat.h"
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

// Reads the whole list file: a regular file only, so that a FIFO or a device named ".lst" can neither
// block the reading nor feed it without end. 0 or the errno.
int ReadListFile(const std::string& path, std::string& data) {
    fs::File file;
    if (const int err = fs::File::OpenRead(path, file)) return err;
    char buffer[65536];
    for (;;) {
        size_t got = 0;
        if (const int err = file.Read(buffer, sizeof buffer, got)) return err;
        if (got == 0) return 0;
        data.append(buffer, got);
    }
}

// The hash of a child's name under its parent, with ASCII letters folded: names that compare alike on a
// volume without case meet in one bucket.
uint64_t ChildKey(const void* parent, std::string_view name) {
    return HashName(name, true, 14695981039346656037ull ^ reinterpret_cast<uintptr_t>(parent));
}

}  // namespace

// The item tree: one node per path component, children in the order they were added. A node holding an
// item is listed; it is shown only while nothing is listed below it.
struct CListFileFinder::Node {
    std::string name;
    Node* parent = nullptr;
    std::unique_ptr<FileInfo> item;
    size_t line = 0;  // the line that listed the item: further namings of it count there
    std::vector<std::unique_ptr<Node>> children;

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
    // Every distinct line (a view into the file's text) with the number of times it named its item, in
    // the order first read.
    std::vector<std::pair<std::string_view, int>> lines;
    std::unordered_map<std::string_view, size_t> lineIndex;
    int memory = kAnswerAsk;  // one answer memory for both questions
    FolderVolumes volumes;
    Node root;
    // Every node by ChildKey of its parent and name.
    std::unordered_multimap<uint64_t, Node*> nodes;
    // The folder of the last entry, whose nodes the next entry of the same folder takes again.
    struct Folder {
        bool valid = false;
        std::string path;                     // without a trailing "/"
        std::vector<std::string_view> parts;  // into `path`
        std::vector<Node*> chain;             // the nodes of its leading parts that are in the tree
        bool caseSensitive = true;
    } folder;
    SharedFolder lastFolder;  // the items of one folder share its path

    Node* Find(Node* parent, std::string_view name, bool caseSensitive) const {
        auto [first, last] = nodes.equal_range(ChildKey(parent, name));
        for (auto it = first; it != last; ++it)
            if (it->second->parent == parent && SamePath(it->second->name, name, caseSensitive))
                return it->second;
        return nullptr;
    }
    Node* Add(Node* parent, std::string_view name) {
        parent->children.push_back(std::make_unique<Node>());
        Node* node = parent->children.back().get();
        node->name = name;
        node->parent = parent;
        nodes.emplace(ChildKey(parent, name), node);
        return node;
    }
    void Forget(Node* node) {
        for (auto& child : node->children) Forget(child.get());
        auto [first, last] = nodes.equal_range(ChildKey(node->parent, node->name));
        for (auto it = first; it != last; ++it)
            if (it->second == node) {
                nodes.erase(it);
                break;
            }
    }
    void ClearChildren(Node* node) {
        for (auto& child : node->children) Forget(child.get());
        node->children.clear();
        folder.valid = false;  // its chain may run through what went
    }
    // The folder `path` (without a trailing "/") looked up, or taken again from the last entry.
    Folder& FolderOf(std::string_view path) {
        if (folder.valid && folder.path == path) return folder;
        folder.path = path;
        folder.parts = Components(folder.path);
        folder.caseSensitive = volumes.CaseSensitiveAt(folder.path + "/");
        folder.chain.clear();
        Node* node = &root;
        for (std::string_view part : folder.parts) {
            node = Find(node, part, folder.caseSensitive);
            if (!node) break;
            folder.chain.push_back(node);
        }
        folder.valid = true;
        return folder;
    }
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
    if (const int err = ReadListFile(path, data)) return {kOpenFailed, SourceError::System(err, path)};

    Reading reading;
    reading.listFolder = ParentOf(path);
    reading.home = HomeFolder();
    const size_t expected = static_cast<size_t>(std::count(data.begin(), data.end(), '\n')) + 1;
    reading.lineIndex.reserve(expected);
    reading.nodes.reserve(expected + 64);
    ListFileProblems problems;
    ListLines lines(data);
    for (std::string_view raw; lines.Next(raw);) {
        const std::string_view trimmed = TrimListLine(raw);
        if (trimmed.empty()) continue;
        auto [at, first] = reading.lineIndex.try_emplace(trimmed, reading.lines.size());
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
    for (const auto& [line, count] : reading.lines)
        if (count > 1) problems.duplicates.emplace_back(line, count);

    path_ = path;
    startFolder_ = reading.listFolder;
    caseSensitivity_ = reading.volumes.CaseSensitiveAt(reading.listFolder) ? 1 : 0;
    problems_ = std::move(problems);
    if (!problems_.Empty() && questions_) questions_->ShowProblems(problems_);
    if (list_) {
        std::vector<std::unique_ptr<FileInfo>> items;
        items.reserve(reading.nodes.size());
        reading.root.TakeShown(items);
        list_->SetItems(std::move(items));
    }
    return {kOpenDone, {}};
}

bool CListFileFinder::AddEntry(Reading& reading, size_t line, const std::string& path,
                               const fs::FileStat& st) {
    const size_t slash = path.rfind('/');
    const std::string_view name = std::string_view(path).substr(slash + 1);
    Reading::Folder& folder = reading.FolderOf(std::string_view(path).substr(0, slash));
    const bool caseSensitive = folder.caseSensitive;
    Node* self = nullptr;
    if (folder.chain.size() == folder.parts.size())
        self = reading.Find(folder.chain.empty() ? &reading.root : folder.chain.back(), name, caseSensitive);
    const std::string folderPath = folder.path + "/";
    if (!reading.lastFolder || *reading.lastFolder != folderPath)
        reading.lastFolder = std::make_shared<const std::string>(folderPath);
    // A link shows what it leads to, as a folder listing shows it.
    auto makeItem = [&] {
        return std::make_unique<FileInfo>(
            FileInfo::FromStat(name, reading.lastFolder, st, reading.volumes.PosixModesAt(folderPath)));
    };

    if (self) {
        if (self->item) {
            ++reading.lines[self->line].second;  // the same item again, by another text
            return true;
        }
        const int answer = Ask(reading, path, context_.texts.Get(ids::kStrSubitemsListed), confirm::kNo);
        if (answer == confirm::kAbort) return false;
        if (answer == confirm::kYes) {
            reading.ClearChildren(self);
            self->item = makeItem();
            self->line = line;
        }
        return true;
    }
    for (size_t k = 0; k < folder.chain.size(); ++k) {
        if (!folder.chain[k]->item) continue;
        const std::string parent = JoinComponents(folder.parts, k + 1);
        const int answer =
            Ask(reading, path, FormatText(context_.texts.LoadText(ids::kStrParentAlreadyListed, "s"), parent),
                confirm::kYes);
        if (answer == confirm::kAbort) return false;
        if (answer == confirm::kYes) return true;
    }
    Node* node = folder.chain.empty() ? &reading.root : folder.chain.back();
    // The folders on the way become nodes, which the next entry of this folder takes again.
    for (size_t k = folder.chain.size(); k < folder.parts.size(); ++k) {
        node = reading.Add(node, folder.parts[k]);
        folder.chain.push_back(node);
    }
    node = reading.Add(node, name);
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
