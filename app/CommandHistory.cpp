/*
 * Keeps the command line's history in the settings store as numbered values under one key.
 * ReadCommands loads the list, AddCommand edits it in memory only, and WriteCommands replaces the
 * whole key with it, so a change is stored only when a caller writes the list back.
 */
#include "app/CommandHistory.h"

#include <algorithm>

#include "base/Ascii.h"
#include "platform/SettingsStore.h"

namespace tp {
namespace {

constexpr const char* kKey = "History\\Commands";

std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

}  // namespace

std::vector<std::string> ReadCommands(const SettingsStore& store) {
    std::vector<std::string> commands;
    for (size_t i = 0; i < kMaxCommands; ++i) {
        std::string c = store.GetString(kKey, "cmd" + std::to_string(i), "");
        // An empty or missing value ends the list, so entries stored after a gap are never read.
        if (c.empty()) break;
        commands.push_back(std::move(c));
    }
    return commands;
}

void WriteCommands(SettingsStore& store, const std::vector<std::string>& commands) {
    // Deleting the key first matters when the list has shrunk: with 25 entries stored and 5
    // written now, cmd5 to cmd24 would otherwise remain and be read back.
    store.DeleteTree(kKey);
    for (size_t i = 0; i < commands.size() && i < kMaxCommands; ++i)
        store.SetString(kKey, "cmd" + std::to_string(i), commands[i]);
}

void AddCommand(std::vector<std::string>& commands, const std::string& typed) {
    std::string command = Trim(typed);
    if (command.empty()) return;
    auto same = std::find_if(commands.begin(), commands.end(),
                             [&](const std::string& c) { return SameName(c, command); });
    // The top entry typed again in another case stays as it is.
    if (same != commands.end() && same == commands.begin()) return;
    // Example: with [a, B, c], typing "b" erases B and puts "b" on top, giving [b, a, c].
    if (same != commands.end()) commands.erase(same);
    commands.insert(commands.begin(), command);
    // Only one entry is ever added, so a full list loses just its last entry here.
    if (commands.size() > kMaxCommands) commands.resize(kMaxCommands);
}

}  // namespace tp
