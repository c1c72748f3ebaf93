/*
 * Parses a language file line by line into string and menu tables. It strips a UTF-8 byte order
 * mark and rejects invalid UTF-8. The first section must be the header, and the current section
 * decides where each key=value line goes. Only at the end is the header's Version compared with
 * the program's. Every failure returns a status with empty tables, so a file that is only partly
 * good yields no texts.
 */
#include "app/LanguageFile.h"

#include <charconv>
#include <cstdint>

#include "base/Ascii.h"
#include "platform/Utf8.h"

namespace tp {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// An escape the file does not know stays as written.
std::string Unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash that ends the text has no escape letter and is copied as it is.
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out += s[i];
            continue;
        }
        char e = s[i + 1];
        switch (e) {
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'x':
                // Two hex digits are needed: "\x4F" becomes the single byte 0x4F, and i moves past
                // both digits here and past the "x" below.
                if (i + 3 < s.size() && HexDigitValue(s[i + 2]) >= 0 && HexDigitValue(s[i + 3]) >= 0) {
                    out += static_cast<char>(HexDigitValue(s[i + 2]) * 16 + HexDigitValue(s[i + 3]));
                    i += 2;
                    break;
                }
                // With "\xZ" only "\x" is written here; Z is copied on the next pass as an
                // ordinary character.
                out += "\\x";
                break;
            default:
                out += '\\';
                out += e;
                break;
        }
        ++i;
    }
    return out;
}

bool ParseId(std::string_view s, unsigned& id) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), id);
    // from_chars takes no sign or blanks, and the end check rejects trailing text such as "12a"; a
    // number too big for unsigned is an error.
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::string LanguageVersion(uint32_t productVersionMS) {
    // Example: 0x0001001C gives "1" and "28", so "1.28".
    return std::to_string(productVersionMS >> 16) + "." + std::to_string(productVersionMS & 0xFFFF);
}

ParsedLanguage ParseLanguageFile(std::string_view text, std::string_view version) {
    using S = ParsedLanguage::Status;
    ParsedLanguage out;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (!IsValidUtf8(text)) return {S::BadHeader, {}};

    enum class Section { None, Header, Strings, Menu, Other } section = Section::None;
    unsigned menu = 0;
    bool sawHeader = false;
    std::string_view fileVersion;
    bool hasVersion = false;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        // The last line may have no newline; it then takes the rest of the text.
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        std::string_view line = Trim(raw);
        // A comment sign counts only as the first non-blank character.
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;

        if (line.front() == '[' && line.back() == ']') {
            std::string_view name = Trim(line.substr(1, line.size() - 2));
            // The header name is compared first; any other first section makes the whole file a
            // BadHeader.
            if (!sawHeader) {
                if (!SameName(name, "Twinpane Language")) return {S::BadHeader, {}};
                sawHeader = true;
                section = Section::Header;
            } else if (SameName(name, "strings")) {
                section = Section::Strings;
            } else if (name.size() > 5 && SameName(name.substr(0, 5), "menu.") &&
                       ParseId(name.substr(5), menu)) {
                section = Section::Menu;
            } else {
                section = Section::Other;
            }
            continue;
        }
        // A key line before any section header also rejects the file.
        if (!sawHeader) return {S::BadHeader, {}};
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view key = Trim(line.substr(0, eq));
        // The text keeps its blanks: " byte" starts with one. Only the line end goes.
        std::string_view value = raw.substr(raw.find('=') + 1);
        // The value comes from the untrimmed line, so the carriage return of a CRLF file is
        // removed here.
        if (value.ends_with('\r')) value.remove_suffix(1);
        unsigned id = 0;
        switch (section) {
            case Section::Header:
                if (SameName(key, "Version")) {
                    fileVersion = Trim(value);
                    hasVersion = true;
                }
                break;
            case Section::Strings:
                // Keys that are not plain numbers are ignored, and a repeated id keeps the later
                // text.
                if (ParseId(key, id)) out.tables.strings[id] = Unescape(value);
                break;
            case Section::Menu:
                if (ParseId(key, id)) out.tables.menus[menu][id] = Unescape(value);
                break;
            default: break;
        }
    }
    // A file without a Version line is treated like a bad header, not like another version.
    if (!sawHeader || !hasVersion) return {S::BadHeader, {}};
    // The version is compared byte for byte after trimming: "1.28" and "1.280" differ.
    if (fileVersion != version) return {S::OtherVersion, {}};
    return out;
}

}  // namespace tp
