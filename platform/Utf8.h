#pragma once
// UTF-8 checks on byte strings, and the escapes of the program's text files. Names are bytes; only
// display needs to know where characters end.

#include <cstddef>
#include <string>
#include <string_view>

namespace tp {

// Length of the valid UTF-8 sequence at the start of `s`, or 0 when it is not one (or `s` is empty).
size_t Utf8SequenceLength(std::string_view s);
bool IsValidUtf8(std::string_view s);
// Start of the character before position `pos` (a position inside a bad sequence counts as one byte).
size_t Utf8PreviousStart(std::string_view s, size_t pos);
// Number of characters; every byte of an invalid sequence counts as one.
size_t Utf8Length(std::string_view s);
// The character of the valid sequence of `len` bytes at the start of `s` (len from Utf8SequenceLength).
char32_t Utf8Decode(std::string_view s, size_t len);
// The bidirectional controls (embeddings, overrides, isolates and the marks), which reorder the text
// around them.
bool IsBidiControl(char32_t c);
// Characters that must be shown as a mark rather than obeyed when outside text is displayed: the C0
// controls, DEL, the C1 controls and the bidirectional controls. Callers decide about TAB and line ends.
bool IsControlOrBidi(char32_t c);
// A name for an edit field: valid UTF-8 as it is, every byte that is not part of a valid sequence as the
// private-use character U+F700 + byte, so the field holds it and gives it back (UnescapeBytes).
std::string EscapeBytes(std::string_view name);
// What a field gave back as UTF-8, with those characters turned into their bytes again, where `original`
// had such bytes (otherwise the text is taken as it stands).
std::string UnescapeBytes(std::string_view text, std::string_view original);
// The value of a hexadecimal digit (either case), -1 for any other character; for "\xHH" escapes.
int HexDigitValue(char c);

}  // namespace tp
