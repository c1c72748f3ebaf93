#pragma once
// What the command line does to its text: inserting a name or path, completing the last word, and
// which texts a one-line field can hold. Texts and positions are UTF-8 bytes.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tp {

struct LineText {
    std::string text;
    size_t caret = 0;
};

// Inserts `inserted` into `text` whose selection runs from `selStart` to `selEnd`: with the selection
// starting at the end of a non-empty text, it is appended after a blank (none after a "/" or a blank);
// otherwise it replaces the selection. The caret goes right after it.
LineText InsertIntoLine(std::string_view text, size_t selStart, size_t selEnd, std::string_view inserted);

// Tab: the text, trimmed at its right end, keeps everything up to its last word (read as sh reads it)
// and the word is completed by `complete` (which gets the unquoted word and gives it back when it
// knows nothing better). A completed word that sh would split or expand is single-quoted.
std::string CompleteLastWord(std::string_view text,
                             const std::function<std::string(const std::string&)>& complete);

// Whether a one-line text field can hold the text as it is: valid UTF-8 without control characters.
bool FitsOneLine(std::string_view text);

}  // namespace tp
