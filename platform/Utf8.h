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
// The value of a hexadecimal digit (either case), -1 for any other character; for "\xHH" escapes.
int HexDigitValue(char c);

}  // namespace tp
