#pragma once
// A list of recently used paths, most recent first, kept under one settings key as <entry>1 ... <entry>N
// (the folder, viewed-file and edited-file histories).

#include <string>
#include <vector>

#include "app/PathEquality.h"

namespace tp {

class SettingsStore;

class CRecentFileList {
public:
    // `key` such as "History\\Folders", `entryName` such as "folder"; `size` entries at most;
    // `displayLength` is the length menus shorten the paths to.
    CRecentFileList(std::string key, std::string entryName, size_t size, size_t displayLength);

    // The path becomes the first entry; an equal entry further down goes; a full list drops its last.
    void Add(const std::string& path, const PathEquals& same = SameBytes);
    void Remove(size_t index);
    // The entry's path; empty when there is none.
    std::string Get(size_t index) const;
    size_t Size() const { return entries_.size(); }
    size_t MaxSize() const { return size_; }
    size_t DisplayLength() const { return displayLength_; }

    // Reads <entry>1 ... <entry>N; missing values give empty entries.
    void ReadList(const SettingsStore& store);
    // Replaces the key by the non-empty entries, each under its number.
    void WriteList(SettingsStore& store) const;

private:
    std::string key_;
    std::string entryName_;
    size_t size_;
    size_t displayLength_;
    std::vector<std::string> entries_;
};

}  // namespace tp
