#pragma once
// Language files: <Name>.lng, UTF-8 text of the form
//
//   [Twinpane Language]
//   Version=1.28
//   [strings]
//   1504=Die Sprachdatei '%s' kann nicht geladen werden.
//   [menu.99]
//   32893=&Kopieren
//
// Texts use the escapes \\ \" \n \r \t \xHH. Lines starting with ";" or "#" are comments; sections other
// than these are skipped.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace tp {

struct LanguageTables {
    std::map<unsigned, std::string> strings;
    // Menu number (99, 200 ... 210) → item id → text.
    std::map<unsigned, std::map<unsigned, std::string>> menus;
};

struct ParsedLanguage {
    enum class Status { Ok, BadHeader, OtherVersion } status = Status::Ok;
    LanguageTables tables;
};

// `version` is the program's own, "1.28".
ParsedLanguage ParseLanguageFile(std::string_view text, std::string_view version);

// "<major>.<minor>" of a product version's high word.
std::string LanguageVersion(uint32_t productVersionMS);

}  // namespace tp
