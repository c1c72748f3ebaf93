#pragma once
// The favorites: at most 25 entries in the user's order, each a name (which may mark a menu access key
// with "&"), a tab and a folder path; kept under the key Favorites as favorite0, favorite1 ...

#include <string>
#include <vector>

#include "app/PathEquality.h"

namespace tp {

class SettingsStore;

class CRecentFileListEx {
public:
    static constexpr size_t kMaxEntries = 25;
    static constexpr const char* kKey = "Favorites";

    // Bits of Find.
    static constexpr int kNameFound = 1;
    static constexpr int kPathFound = 2;

    // Appends the entry when fewer than 25 exist; otherwise nothing happens (false).
    bool AddFavorite(const std::string& name, const std::string& path);
    // The text before, respectively after, the first tab of the entry.
    std::string GetName(size_t index) const;
    std::string GetPath(size_t index) const;
    size_t Size() const { return entries_.size(); }
    // kNameFound when some entry has the name (letters compared without case), kPathFound when some
    // entry has the path (compared by `same`).
    int Find(const std::string& name, const std::string& path, const PathEquals& same = SameBytes) const;
    // The index of the first entry with the path, or Size().
    size_t IndexOfPath(const std::string& path, const PathEquals& same = SameBytes) const;
    void RemoveAll() { entries_.clear(); }

    // Reads favorite0, favorite1 ... up to the first empty or missing value; an older build's line feed
    // between name and path is read as the tab.
    void ReadList(const SettingsStore& store);
    // Writes every entry as favorite<i>; the caller has emptied the key first.
    void WriteList(SettingsStore& store) const;

private:
    std::vector<std::string> entries_;
};

}  // namespace tp
