/*
 * Holds the favorites as single strings "name\tpath" and splits them when asked. GetName and
 * GetPath cut at the first tab, and Find and IndexOfPath compare through them. ReadList and
 * WriteList map entry i to favorite<i>.
 */
#include "app/CRecentFileListEx.h"

#include "base/Ascii.h"
#include "platform/SettingsStore.h"

namespace tp {

bool CRecentFileListEx::AddFavorite(const std::string& name, const std::string& path) {
    if (entries_.size() >= kMaxEntries) return false;
    entries_.push_back(name + '\t' + path);
    return true;
}

std::string CRecentFileListEx::GetName(size_t index) const {
    if (index >= entries_.size()) return {};
    const std::string& e = entries_[index];
    return e.substr(0, e.find('\t'));
}

std::string CRecentFileListEx::GetPath(size_t index) const {
    if (index >= entries_.size()) return {};
    const std::string& e = entries_[index];
    size_t tab = e.find('\t');
    // An entry without a tab has an empty path, and its whole text is its name.
    return tab == std::string::npos ? std::string() : e.substr(tab + 1);
}

int CRecentFileListEx::Find(const std::string& name, const std::string& path, const PathEquals& same) const {
    int found = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (SameName(GetName(i), name)) found |= kNameFound;
        // The loop never stops early, so the two bits may come from different entries.
        if (same(GetPath(i), path)) found |= kPathFound;
    }
    return found;
}

size_t CRecentFileListEx::IndexOfPath(const std::string& path, const PathEquals& same) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (same(GetPath(i), path)) return i;
    return entries_.size();
}

void CRecentFileListEx::ReadList(const SettingsStore& store) {
    entries_.clear();
    for (size_t i = 0; i < kMaxEntries; ++i) {
        std::string e = store.GetString(kKey, "favorite" + std::to_string(i), "");
        // Reading stops at the first gap: with favorite0 and favorite2 set, only favorite0 is
        // read.
        if (e.empty()) break;
        // Only an entry without a tab has its first line feed changed, so "docs\n/home" becomes
        // "docs\t/home".
        if (size_t lf = e.find('\n'); lf != std::string::npos && e.find('\t') == std::string::npos)
            e[lf] = '\t';
        entries_.push_back(std::move(e));
    }
}

void CRecentFileListEx::WriteList(SettingsStore& store) const {
    // Last to first, as the list has always been written.
    for (size_t i = entries_.size(); i-- > 0;)
        store.SetString(kKey, "favorite" + std::to_string(i), entries_[i]);
}

}  // namespace tp
