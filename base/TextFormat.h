#pragma once
// Filling the placeholders of a text from the string table.

#include <initializer_list>
#include <string>
#include <string_view>

namespace tp {

// printf-style: each "%s", "%d", "%u" or "%c" takes the next argument in order, "%%" is one "%".
std::string FormatText(std::string_view format, std::string_view s);
std::string FormatText(std::string_view format, std::string_view s1, std::string_view s2);
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args);
// Numbered: "%1" ... "%9" take that argument, in any order and as often as they stand. The text an
// argument inserts is never read again for placeholders.
std::string FormatNumbered(std::string_view format, std::initializer_list<std::string_view> args);

// The text without the blanks and tabs at its ends.
std::string TrimBlanks(std::string_view text);

}  // namespace tp
