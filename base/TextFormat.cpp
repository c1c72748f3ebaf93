/*
 * Fills placeholders in a text either in argument order or by number, and trims blanks. Each
 * filler scans the format once and copies argument texts into the output without scanning them
 * again.
 */
#include "base/TextFormat.h"

namespace tp {
namespace {

std::string FormatWith(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string out;
    auto next = args.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        // A '%' at the end, or before a letter not listed here, is copied as plain text. A
        // placeholder with no argument left inserts nothing, and extra arguments are ignored. For
        // example, "%s of %d" with only "3" gives "3 of ".
        if (format[i] == '%' && i + 1 < format.size()) {
            char c = format[i + 1];
            if (c == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (c == 's' || c == 'd' || c == 'u' || c == 'c') {
                if (next != args.end()) out += *next++;
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

}  // namespace

std::string FormatText(std::string_view format, std::string_view s) { return FormatWith(format, {s}); }
std::string FormatText(std::string_view format, std::string_view s1, std::string_view s2) {
    return FormatWith(format, {s1, s2});
}
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
    return FormatWith(format, args);
}

std::string FormatNumbered(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        // Only the digits 1 to 9 form placeholders, so "%0" stays literal. A number past the last
        // argument inserts nothing. "%2 %1" with a, b gives "b a".
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '9') {
            size_t n = static_cast<size_t>(format[i + 1] - '1');
            if (n < args.size()) out += *(args.begin() + n);
            ++i;
            continue;
        }
        out += format[i];
    }
    return out;
}

std::string TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    // Once a non-blank has been found, find_last_not_of cannot return npos, so the length is at
    // least 1.
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

}  // namespace tp
