/*
 * Formats sizes and paths for display. FormatSize has three forms, chosen by the sign of width:
 * full digits with commas, a fitted width that divides by 1024 until it fits, and a compact
 * three-digit form. It then appends a unit by scale. FitPathToWidth cuts characters off the folder
 * part until the path fits a measured pixel width.
 */
#include "app/SizeText.h"

#include <charconv>
#include <cmath>

#include "platform/Utf8.h"

namespace tp {
namespace {

std::string Decimal(uint64_t v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string WithSeparators(const std::string& digits) {
    std::string out;
    size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes before every group of three counted from the right: "1234567" becomes
        // "1,234,567".
        if (i && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Three significant digits in the shortest fixed form: 4.77, 0.978, 977.
std::string ThreeDigits(double v) {
    int intDigits = v < 1 ? 1 : static_cast<int>(std::floor(std::log10(v))) + 1;
    int decimals = std::max(0, 3 - intDigits);
    if (v < 1) {
        // Below one, significant digits start after the leading zeros.
        int zeros = v > 0 ? -static_cast<int>(std::floor(std::log10(v))) - 1 : 0;
        decimals = 3 + zeros;
    }
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::string s(buf, r.ptr);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

}  // namespace

std::string FormatSize(uint64_t size, int width, bool unit, std::string_view byteUnit) {
    static const char* kUnits[] = {"", "KB", "MB", "GB", "TB"};
    int scale = 0;
    std::string text;
    if (width > 0) {
        // Widths below 3 are raised to 3.
        width = std::max(width, 3);  // smaller widths could never be met
        text = Decimal(size);
        size_t n = text.size(), g = n / 3;
        // n + g approximates the text width with its commas; after a division n counts two more
        // for the unit. Example: 123456789 at width 8 becomes 120563 (8 + 2 > 8), then 117 (5 + 1
        // ≤ 8), giving "117MB".
        while (n + g > static_cast<size_t>(width)) {
            size /= 1024;
            ++scale;
            text = Decimal(size);
            g = text.size() / 3;
            n = text.size() + 2;
        }
        text = WithSeparators(text);
    } else if (width < 0) {
        while (size >= 1000000) {
            size /= 1024;
            ++scale;
        }
        // Example: 5,000,000 becomes 4882 at scale 1, and 4882 / 1024 = 4.767 gives "4.77 MB";
        // exactly 1000 stays "1000 " with a byte unit.
        if (size > 1000) {
            ++scale;
            text = ThreeDigits(static_cast<double>(size) / 1024.0);
        } else {
            text = Decimal(size);
        }
        text += ' ';
    } else {
        text = WithSeparators(Decimal(size));
    }
    if (scale >= 1 && scale <= 4)
        text += kUnits[scale];
    else if (scale == 0 && unit) {
        // The compact form's blank and the unit's own leading blank would make two.
        if (!text.empty() && text.back() == ' ' && !byteUnit.empty() && byteUnit.front() == ' ')
            text.pop_back();
        text += byteUnit;
    }
    return text;
}

std::string FitPathToWidth(std::string path, int width, const std::function<int(std::string_view)>& measure) {
    if (width <= 0) return path;
    int full = measure(path);
    // A measure of 0 is taken as unmeasurable, and the path is returned unchanged.
    if (full == 0 || full <= width) return path;
    bool trailing = !path.empty() && path.back() == '/';
    std::string work = trailing ? path.substr(0, path.size() - 1) : path;
    auto p = work.rfind('/');
    if (p == std::string::npos) return work;
    // The tail is cut from the original path, so a trailing slash is kept: "/a/b/" ends in
    // ".../b/".
    std::string tail = ".../" + path.substr(p + 1);
    int tailWidth = measure(tail);
    // A tail too wide even on its own is returned anyway, wider than asked.
    if (tailWidth > width) return tail;
    std::string head = path.substr(0, p);
    do {
        // At least one character goes each time, then more until the head fits beside the tail or
        // is empty.
        head.erase(Utf8PreviousStart(head, head.size()));
    } while (!head.empty() && measure(head) > width - tailWidth);
    return head + tail;
}

}  // namespace tp
