#pragma once
// The walk of a folder tree through folder handles (platform/Dir.h): every folder is opened relative to
// the one above it and never through a link, and a folder met in a listing must still be the same
// folder (device and inode) when the walk enters it. A folder that another process replaces meanwhile
// (by a link, another folder or a file) is reported and skipped, so nothing outside the tree is ever
// read or changed. Each folder's entries are visited before its subfolders are entered.

#include <string>
#include <string_view>

#include "platform/Dir.h"

namespace tp::fs {

enum class WalkStep { Skip, Enter, Stop };  // Enter walks a folder entry once its folder's entries are done

struct WalkEntry {
    const Dir& folder;              // the folder holding the entry, to act in
    const std::string& folderPath;  // its path, ending with "/"
    std::string_view name;
    EntryType type;  // as listed; where the listing does not tell, the entry was examined
    uint64_t ino;    // as listed
};

class TreeVisitor {
public:
    virtual ~TreeVisitor() = default;
    // The folder `path` (ending with "/") is open and about to be read; false stops the walk.
    virtual bool Entered(const Dir& /*folder*/, const std::string& /*path*/) { return true; }
    virtual WalkStep Visit(const WalkEntry& entry) = 0;
    // The folder's entries and subfolders are done; false stops the walk.
    virtual bool Left(const Dir& /*folder*/, const std::string& /*path*/) { return true; }
    // The folder `path` (ending with "/") was replaced while the walk was inside it or about to enter
    // it; the walk left it alone from then on.
    virtual void Replaced(const std::string& /*path*/) {}
    // A folder that could not be opened or read.
    virtual void Unreadable(const std::string& /*path*/, int /*err*/) {}
    // A folder the walk may not read: the visitor may change its permissions through `reference` and
    // answer true to have it opened again.
    virtual bool Unlock(const Dir& /*reference*/, const std::string& /*path*/) { return false; }
    // Asked before every entry and every folder.
    virtual bool Stopped() const { return false; }
};

enum class WalkResult { Done, Unreadable, Stopped };

// Walks the folder `path` and everything below it. A link in the place of `path` itself is entered only
// with `followTop` (the folder a panel shows); Unreadable when the top cannot be read.
[[nodiscard]] WalkResult WalkTree(const std::string& path, TreeVisitor& visitor, bool followTop);
// Walks `folder`, already open, the entry `name` of `parent`, whose path is `path` (ending with "/").
[[nodiscard]] WalkResult WalkTree(const Dir& parent, std::string_view name, const Dir& folder,
                                  const std::string& path, TreeVisitor& visitor);

}  // namespace tp::fs
