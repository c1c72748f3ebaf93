#include "platform/TreeWalk.h"

#include <cerrno>
#include <vector>

namespace tp::fs {
namespace {

struct Listed {
    std::string name;
    EntryType type;
    uint64_t ino;  // as listed; 0 for the top, which was not
};

class Walker {
public:
    explicit Walker(TreeVisitor& visitor) : v_(visitor) {}

    // Walks `folder`, the entry `name` of `parent` (none for a top opened by its path).
    WalkResult Walk(const Dir* parent, std::string_view name, const Dir& folder, const std::string& path) {
        if (v_.Stopped() || !v_.Entered(folder, path)) return WalkResult::Stopped;
        // The whole listing first: what a visit does (or another process does meanwhile) cannot change
        // which entries the walk meets.
        std::vector<Listed> listed;
        if (int err = folder.List([&](const NameEntry& e) {
                listed.push_back(Listed{std::string(e.name), e.type, e.ino});
                return true;
            })) {
            v_.Unreadable(path, err);
            return WalkResult::Unreadable;
        }
        std::vector<Listed> subfolders;
        for (Listed& e : listed) {
            if (v_.Stopped()) return WalkResult::Stopped;
            if (e.type == EntryType::Unknown) {
                FileStat st;
                if (folder.Stat(e.name, st) != 0) continue;  // gone, or cannot be examined: left out
                e.type = TypeOf(st);
            }
            WalkStep step = v_.Visit(WalkEntry{folder, path, e.name, e.type, e.ino});
            if (step == WalkStep::Stop) return WalkResult::Stopped;
            if (step == WalkStep::Enter && e.type == EntryType::Folder) subfolders.push_back(std::move(e));
        }
        for (const Listed& sub : subfolders) {
            if (v_.Stopped()) return WalkResult::Stopped;
            const std::string subPath = path + sub.name + "/";
            Dir child;
            if (!OpenListed(folder, sub, subPath, child)) continue;
            if (Walk(&folder, sub.name, child, subPath) == WalkResult::Stopped) return WalkResult::Stopped;
        }
        if (!v_.Left(folder, path)) return WalkResult::Stopped;
        // A folder renamed away and replaced while the walk was inside it.
        FileStat now;
        if (parent && (parent->Stat(name, now) != 0 || !folder.Is(now))) v_.Replaced(path);
        return WalkResult::Done;
    }

    // Opens the subfolder as it was listed; false (after telling the visitor) when it cannot be entered.
    bool OpenListed(const Dir& folder, const Listed& sub, const std::string& path, Dir& child) {
        int err = folder.OpenFolder(sub.name, child);
        if (err == EACCES) {
            Dir reference;
            err = folder.OpenFolderReference(sub.name, reference);
            if (!err && !IsListed(folder, sub, reference)) {
                v_.Replaced(path);
                return false;
            }
            if (!err) err = v_.Unlock(reference, path) ? reference.Reopen(child) : EACCES;
        }
        // A listed folder that is gone was removed meanwhile; one that is not a folder now was replaced.
        if (err == ENOENT && sub.ino) return false;
        if ((err == ENOTDIR || err == ELOOP) && sub.ino) {
            v_.Replaced(path);
            return false;
        }
        if (err) {
            v_.Unreadable(path, err);
            return false;
        }
        if (!IsListed(folder, sub, child)) {
            v_.Replaced(path);
            return false;
        }
        return true;
    }

private:
    // The listing gives the inode of the entry; a folder mounted over it has its own device, and then the
    // inode says nothing.
    static bool IsListed(const Dir& folder, const Listed& sub, const Dir& child) {
        return sub.ino == 0 || child.Device() != folder.Device() || child.Inode() == sub.ino;
    }

    TreeVisitor& v_;
};

}  // namespace

WalkResult WalkTree(const std::string& path, TreeVisitor& visitor, bool followTop) {
    std::string top = path;
    while (top.size() > 1 && top.back() == '/') top.pop_back();
    const size_t slash = top.rfind('/');
    Walker walker(visitor);
    Dir folder;
    if (followTop || slash == std::string::npos || top == "/") {
        if (int err = Dir::Open(top, folder)) {
            visitor.Unreadable(top == "/" ? top : top + "/", err);
            return WalkResult::Unreadable;
        }
        return walker.Walk(nullptr, {}, folder, top == "/" ? top : top + "/");
    }
    // The folder above is resolved as written; the top itself is held by its name in it.
    Dir parent;
    const Listed sub{top.substr(slash + 1), EntryType::Folder, 0};
    if (int err = Dir::Open(slash == 0 ? "/" : top.substr(0, slash), parent)) {
        visitor.Unreadable(top + "/", err);
        return WalkResult::Unreadable;
    }
    if (!walker.OpenListed(parent, sub, top + "/", folder)) return WalkResult::Unreadable;
    return walker.Walk(&parent, sub.name, folder, top + "/");
}

WalkResult WalkTree(const Dir& parent, std::string_view name, const Dir& folder, const std::string& path,
                    TreeVisitor& visitor) {
    return Walker(visitor).Walk(&parent, name, folder, path);
}

}  // namespace tp::fs
