/*
 * Keeps a capped, most-recent-first list of paths and mirrors it to numbered values under one
 * settings key. Add, Remove and Get work on the vector in memory; ReadList and WriteList turn it
 * into <entry>1 ... <entry>N and back, the number being the position plus one.
 */
#include "app/CRecentFileList.h"

#include "platform/SettingsStore.h"

namespace tp {

CRecentFileList::CRecentFileList(std::string key, std::string entryName, size_t size, size_t displayLength)
    : key_(std::move(key)), entryName_(std::move(entryName)), size_(size), displayLength_(displayLength) {}

void CRecentFileList::Add(const std::string& path, const PathEquals& same) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Only the first entry that the caller's comparison finds equal is removed, so adding a
        // path again moves it to the front.
        if (same(entries_[i], path)) {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    entries_.insert(entries_.begin(), path);
    // With a size of zero, the list is empty after every Add.
    if (entries_.size() > size_) entries_.resize(size_);
}

void CRecentFileList::Remove(size_t index) {
    if (index < entries_.size()) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::string CRecentFileList::Get(size_t index) const {
    return index < entries_.size() ? entries_[index] : std::string();
}

void CRecentFileList::ReadList(const SettingsStore& store) {
    entries_.clear();
    for (size_t i = 0; i < size_; ++i)
        entries_.push_back(store.GetString(key_, entryName_ + std::to_string(i + 1), ""));
    // Empty entries at the end hold nothing; the ones between keep their places.
    while (!entries_.empty() && entries_.back().empty()) entries_.pop_back();
}

void CRecentFileList::WriteList(SettingsStore& store) const {
    store.DeleteTree(key_);
    // Empty entries inside the list are not written but keep their numbers, and ReadList fills
    // such gaps with empty entries, so their places survive.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].empty()) store.SetString(key_, entryName_ + std::to_string(i + 1), entries_[i]);
}

}  // namespace tp
