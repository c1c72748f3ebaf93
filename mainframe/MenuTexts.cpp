/*
 * Builds menu and status-bar texts: translated item labels, favorite and history labels fitted for
 * a menu, and command prompts split into a status-bar part and a tool-tip part.
 */
#include "mainframe/MenuTexts.h"

#include <algorithm>
#include <iterator>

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
    // Indices 0 to 9 get an Alt key label; later favorites show only their name.
    if (index > 9) return std::string(name);
    return FormatText("%s\tAlt+%d", name, std::to_string(index));
}

std::string DoubleAmpersands(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        // "A&B" becomes "A&&B", which the menu shows as A&B with no access key.
        if (c == '&') out += '&';
    }
    return out;
}

namespace {

// The first `count` characters of `s` (a byte that is no UTF-8 counts as one).
size_t CharactersPrefix(std::string_view s, size_t count) {
    size_t at = 0;
    // Each step moves by at least one byte, so a bad byte cannot stall the loop; the result is a
    // byte offset.
    for (; count > 0 && at < s.size(); --count) at += std::max<size_t>(1, Utf8SequenceLength(s.substr(at)));
    return at;
}

// `text` cut to `length` characters by putting "..." in place of its middle.
std::string ElideMiddle(const std::string& text, size_t length) {
    const size_t total = Utf8Length(text);
    // Texts under five characters are left as they are, since "..." with at least one character at
    // each end needs five.
    if (total <= length || length < 5) return text;
    const size_t keep = length - 3;
    // Cutting 20 characters to 10 gives keep 7, a head of 4 characters and a tail starting at
    // character 17, so 4 + 3 + 3 characters.
    const size_t head = CharactersPrefix(text, keep - keep / 2);
    const size_t tail = CharactersPrefix(text, total - keep / 2);
    return text.substr(0, head) + "..." + text.substr(tail);
}

}  // namespace

std::string HistoryMenuText(const std::string& path, size_t displayLength) {
    auto characters = [](std::string_view s) { return static_cast<int>(Utf8Length(s)); };
    // A long last name would still be too wide after its folder part went: then its middle goes too.
    const std::string fitted = FitPathToWidth(path, static_cast<int>(displayLength), characters);
    // Ampersands are doubled last so that the eliding counts the characters as they are shown.
    return DoubleAmpersands(ElideMiddle(fitted, displayLength));
}

unsigned PromptTextId(unsigned id) {
    // The menu's and the keys' commands in their range; the framework's few after them.
    constexpr unsigned kFirst = 32770, kLast = 33017;
    constexpr unsigned kFramework[] = {ids::kCmdPrintSetup,     ids::kCmdClipboardCopy, ids::kCmdClipboardCut,
                                       ids::kCmdClipboardPaste, ids::kCmdUndo,          ids::kCmdAbout,
                                       ids::kCmdExit,           ids::kCmdHelpContents,  ids::kCmdNextPane,
                                       ids::kCmdToolBar,        ids::kCmdStatusBar,     ids::kCmdMinimize};
    // Ids in the range map by offset: kFirst + 5 gets kCommandPromptBase + 5.
    if (id >= kFirst && id <= kLast) return ids::kCommandPromptBase + (id - kFirst);
    for (unsigned i = 0; i < std::size(kFramework); ++i)
        if (kFramework[i] == id) return ids::kFrameworkPromptBase + i;
    return 0;
}

CommandPromptText CommandPrompt(const Texts& texts, unsigned id, unsigned whyDisabled) {
    std::string text = texts.Get(whyDisabled ? whyDisabled : id);
    // When a reason is given, an empty reason text is not replaced by the command's prompt.
    if (text.empty() && !whyDisabled)
        if (const unsigned prompt = PromptTextId(id)) text = texts.Get(prompt);
    const size_t nl = text.find('\n');
    if (nl == std::string::npos) return {text, {}};
    return {text.substr(0, nl), text.substr(nl + 1)};
}

std::string DynamicPrompt(const Texts& texts, DynamicList list, std::string_view entry) {
    unsigned id = ids::kStrOpenPrompt;
    // Favorites and folder history both use the Open prompt.
    if (list == DynamicList::EditHistory) id = ids::kStrEditPrompt;
    if (list == DynamicList::ViewHistory) id = ids::kStrViewPrompt;
    return FormatText(texts.LoadText(id, "s"), entry);
}

}  // namespace tp
