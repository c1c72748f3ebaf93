#include "mainframe/MenuTexts.h"

#include "app/SizeText.h"
#include "app/Texts.h"
#include "mainframe/MainMenu.h"
#include "platform/Utf8.h"
#include "res/ids.h"

namespace tp {

std::string MenuItemText(const Texts& texts, const MenuEntry& entry) {
    if (auto translated = texts.MenuText(ids::kMenuMain, entry.id)) return *translated;
    return std::string(entry.text);
}

std::string FavoriteMenuText(std::string_view name, size_t index) {
    if (index > 9) return std::string(name);
    return FormatText("%s\tAlt+%d", name, std::to_string(index));
}

std::string DoubleAmpersands(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '&') out += '&';
    }
    return out;
}

std::string HistoryMenuText(const std::string& path, size_t displayLength) {
    auto characters = [](std::string_view s) { return static_cast<int>(Utf8Length(s)); };
    return DoubleAmpersands(FitPathToWidth(path, static_cast<int>(displayLength), characters));
}

CommandPromptText CommandPrompt(const Texts& texts, unsigned id, bool enabled) {
    if (!enabled) {
        if (auto command = FindCommand(id); command && command->notAvailable) id = ids::kStrNotAvailable;
    }
    const std::string text = texts.Get(id);
    const size_t nl = text.find('\n');
    if (nl == std::string::npos) return {text, {}};
    return {text.substr(0, nl), text.substr(nl + 1)};
}

std::string DynamicPrompt(const Texts& texts, DynamicList list, std::string_view entry) {
    unsigned id = ids::kStrOpenPrompt;
    if (list == DynamicList::EditHistory) id = ids::kStrEditPrompt;
    if (list == DynamicList::ViewHistory) id = ids::kStrViewPrompt;
    return FormatText(texts.LoadText(id, "s"), entry);
}

}  // namespace tp
