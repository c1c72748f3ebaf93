#pragma once
// Completing a typed word from the names of a panel's items, as the command line's Tab asks.

#include <string>
#include <string_view>
#include <vector>

namespace tp {

// The names that start with `word` (ASCII letters compared without case) decide: one gives itself;
// several give the first one cut after the prefix they all share (without case, never inside a UTF-8
// character, never shorter than the word); none give the word back.
std::string CompleteName(std::string_view word, const std::vector<std::string_view>& names);

}  // namespace tp
