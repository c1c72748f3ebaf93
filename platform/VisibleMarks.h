#pragma once
// Names and texts from outside as the screen may show them. Control characters (C0, DEL, C1) and the
// bidirectional controls could hide a name's real extension, fake other text or break a line, so each is
// shown as a mark that every font can draw and that has no effect on layout: "\n", "\t", "\r" and "\e"
// for the common C0 characters, "\x01" for the other C0 ones and DEL, "\u0085" for C1 characters and
// "\u202E" for the bidirectional controls. Bytes that are not UTF-8 show as U+FFFD. The bytes themselves
// stay unchanged: this is for display only.

#include <string>
#include <string_view>
#include <vector>

namespace tp {

// A run of the shown text: characters as they are, or the mark standing for one character.
struct VisiblePiece {
    std::string text;  // UTF-8
    bool mark = false;
};

// Whether `bytes` hold anything that shows as a mark (a fast test for the common plain name).
bool NeedsMarks(std::string_view bytes, bool keepLineBreaks = false);
// The pieces of `bytes` as shown. With `keepLineBreaks` a "\n" stays a line break: for texts whose line
// breaks are the program's own, such as a message with a name inserted.
std::vector<VisiblePiece> VisiblePieces(std::string_view bytes, bool keepLineBreaks = false);
// The pieces joined.
std::string VisibleMarks(std::string_view bytes, bool keepLineBreaks = false);

}  // namespace tp
