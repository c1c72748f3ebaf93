#include "app/CommandHistory.h"

#include <algorithm>

#include "base/Ascii.h"
#include "base/TextFormat.h"
#include "platform/SettingsStore.h"

namespace tp {
namespace {

constexpr const char* kKey = "History\\Commands";

}  // namespace

std::vector<std::string> ReadCommands(const SettingsStore& store) {
    std::vector<std::string> commands;
    for (size_t i = 0; i < kMaxCommands; ++i) {
        std::string c = store.GetString(kKey, "cmd" + std::to_string(i), "");
        if (c.empty()) break;
        commands.push_back(std::move(c));
    }
    return commands;
}

void WriteCommands(SettingsStore& store, const std::vector<std::string>& commands) {
    store.DeleteTree(kKey);
    for (size_t i = 0; i < commands.size() && i < kMaxCommands; ++i)
        store.SetString(kKey, "cmd" + std::to_string(i), commands[i]);
}

void AddCommand(std::vector<std::string>& commands, const std::string& typed) {
    std::string command = TrimWhiteSpace(typed);
    if (command.empty()) return;
    auto same = std::find_if(commands.begin(), commands.end(),
                             [&](const std::string& c) { return SameName(c, command); });
    // The top entry typed again in another case stays as it is.
    if (same != commands.end() && same == commands.begin()) return;
    if (same != commands.end()) commands.erase(same);
    commands.insert(commands.begin(), command);
    if (commands.size() > kMaxCommands) commands.resize(kMaxCommands);
}

}  // namespace tp
