#pragma once
// Reading typed commands the way sh reads them: single quotes keep everything, double quotes keep
// everything but the escapes \$ \` \" \\, and a backslash outside quotes keeps the next character.
// A quote that is never closed runs to the end of the text.

#include <cstddef>
#include <string>
#include <string_view>

namespace tp {

// The text with its quotes and escaping backslashes removed; blanks outside quotes stay as they are.
std::string ShellUnquote(std::string_view text);

// The command's first word, unquoted: it ends at the first blank, tab or line break, or at one of
// ; & | < > ( ) outside quotes.
std::string FirstShellWord(std::string_view command);

// Where the text's last word starts: after the last blank or tab outside quotes (the text's length
// when it ends with one).
size_t LastShellWordStart(std::string_view text);

}  // namespace tp
