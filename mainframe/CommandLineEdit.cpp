/*
 * Edits the command line's text: it inserts a name at the selection or caret, completes the last
 * shell word through a caller's callback, and checks whether a text fits a one-line field.
 */
#include "mainframe/CommandLineEdit.h"

#include <algorithm>

#include "base/PathRules.h"
#include "mainframe/ShellText.h"
#include "platform/Utf8.h"

namespace tp {

LineText InsertIntoLine(std::string_view text, size_t selStart, size_t selEnd, std::string_view inserted) {
    // Out-of-range positions are clamped, and an end before the start collapses the selection to
    // an empty one at the start.
    selStart = std::min(selStart, text.size());
    selEnd = std::min(std::max(selEnd, selStart), text.size());
    LineText out;
    // With the caret at the end of "ls" the result is "ls name"; after "cd /" the name follows
    // with no blank.
    if (!text.empty() && selStart == text.size()) {
        out.text = std::string(text);
        if (text.back() != '/' && text.back() != ' ') out.text += ' ';
        out.text += inserted;
        out.caret = out.text.size();
        return out;
    }
    out.text = std::string(text.substr(0, selStart));
    out.text += inserted;
    out.caret = out.text.size();
    out.text += text.substr(selEnd);
    return out;
}

std::string CompleteLastWord(std::string_view text,
                             const std::function<std::string(const std::string&)>& complete) {
    const size_t end = text.find_last_not_of(" \t");
    text = end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
    const size_t start = LastShellWordStart(text);
    const std::string_view raw = text.substr(start);
    if (raw.empty()) return std::string(text);
    const std::string word = ShellUnquote(raw);
    const std::string completed = complete(word);
    std::string out(text.substr(0, start));
    // A word the callback leaves unchanged keeps its original quoting instead of being quoted
    // again.
    out += completed == word ? std::string(raw) : QuoteForShell(completed);
    return out;
}

bool FitsOneLine(std::string_view text) {
    // Invalid UTF-8 is refused before the byte scan, so any 0xC2 byte seen there is a lead byte.
    if (!IsValidUtf8(text)) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return false;
        // C1 controls, U+0080 to U+009F
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) return false;
    }
    return true;
}

}  // namespace tp
