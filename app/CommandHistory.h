#pragma once
// The command line's history: at most 25 commands, most recent first, kept under History\Commands as
// cmd0, cmd1 ...

#include <string>
#include <vector>

namespace tp {

class SettingsStore;

constexpr size_t kMaxCommands = 25;

// Reads cmd0, cmd1 ... up to the first empty or missing value or 25 entries.
std::vector<std::string> ReadCommands(const SettingsStore& store);
// Replaces the key by the entries, entry i as cmd<i>.
void WriteCommands(SettingsStore& store, const std::vector<std::string>& commands);
// A typed command (trimmed) goes to the top; an equal entry further down (letters compared without
// case) goes; a full list drops its last. An empty command, or one equal to the top entry, changes
// nothing.
void AddCommand(std::vector<std::string>& commands, const std::string& typed);

}  // namespace tp
