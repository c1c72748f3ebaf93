/*
 * Keeps combo box histories as one "|"-separated value under Settings. SplitComboHistory turns the
 * stored text into entries, and PushComboHistory puts a new text first and builds the value to
 * store. The Load and Save helpers pair these with the store, and Save also changes the caller's
 * entries.
 */
#include "app/ComboHistory.h"

#include <algorithm>

#include "base/Ascii.h"
#include "platform/SettingsStore.h"

namespace tp {

std::vector<std::string> SplitComboHistory(std::string_view value) {
    std::vector<std::string> entries;
    if (value.empty()) return entries;
    // A leading bar keeps one empty first entry, so "|a|b" gives "", "a", "b"; other empty parts,
    // such as the one after the trailing bar, are dropped.
    if (value.front() == '|') entries.emplace_back();
    size_t start = 0;
    while (start <= value.size() && entries.size() < kMaxComboEntries) {
        size_t bar = value.find('|', start);
        std::string_view part = value.substr(start, bar == std::string_view::npos ? value.npos : bar - start);
        if (!part.empty()) entries.emplace_back(part);
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return entries;
}

std::string PushComboHistory(std::vector<std::string>& entries, const std::string& text) {
    auto same =
        std::find_if(entries.begin(), entries.end(), [&](const std::string& e) { return SameName(e, text); });
    // An entry equal without ASCII case is replaced, so pushing "Foo" onto "foo", "bar" gives
    // "Foo|bar|".
    if (same != entries.end()) entries.erase(same);
    entries.insert(entries.begin(), text);
    if (entries.size() > kMaxComboEntries) entries.resize(kMaxComboEntries);
    std::string value;
    // Every entry gets a trailing bar, so pushing "" onto "a" gives "|a|", which splits back into
    // "", "a".
    for (const std::string& e : entries) {
        value += e;
        value += '|';
    }
    return value;
}

std::vector<std::string> LoadComboHistory(const SettingsStore& store, const std::string& name,
                                          std::string_view def) {
    return SplitComboHistory(store.GetString("Settings", name, def));
}

void SaveComboHistory(SettingsStore& store, const std::string& name, std::vector<std::string>& entries,
                      const std::string& text) {
    store.SetString("Settings", name, PushComboHistory(entries, text));
}

}  // namespace tp
