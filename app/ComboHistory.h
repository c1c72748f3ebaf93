#pragma once
// The texts typed into a few dialog combo boxes, kept as one value of the key Settings: the entries,
// most recent first, each followed by "|" (Filters, TextFilters, SearchPathes). At most 25 are kept.

#include <string>
#include <string_view>
#include <vector>

namespace tp {

class SettingsStore;

constexpr size_t kMaxComboEntries = 25;

// The entries of a stored value: an empty first entry when it starts with "|", then every non-empty part.
std::vector<std::string> SplitComboHistory(std::string_view value);
// Moves `text` to the top of `entries` (an equal entry, letters compared without case, goes) and returns
// the value to store: the text and every other entry, each followed by "|".
std::string PushComboHistory(std::vector<std::string>& entries, const std::string& text);

// Settings\<name> (default `def` when missing) as entries.
std::vector<std::string> LoadComboHistory(const SettingsStore& store, const std::string& name,
                                          std::string_view def);
// Pushes `text` onto `entries` and stores them as Settings\<name>.
void SaveComboHistory(SettingsStore& store, const std::string& name, std::vector<std::string>& entries,
                      const std::string& text);

}  // namespace tp
