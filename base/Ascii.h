#pragma once
// Case folding of user texts and names: ASCII letters only, every other byte as it is ("Ä" and "ä" stay
// different), so that masks, sorting, histories and settings keys agree on one rule.

#include <cstdint>
#include <string>
#include <string_view>

namespace tp {

constexpr char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// `text` with its ASCII letters folded to lower case.
std::string FoldedAscii(std::string_view text);
// Whether the two texts are equal once folded.
bool SameName(std::string_view a, std::string_view b);
// -1, 0 or 1 as `a` sorts before, with or after `b` once folded; bytes compare as unsigned values.
int CompareNames(std::string_view a, std::string_view b);
// A hash of a name (FNV-1a from `seed`) that agrees with SameName when `fold`, else with the bytes.
uint64_t HashName(std::string_view name, bool fold, uint64_t seed = 14695981039346656037ull);

}  // namespace tp
