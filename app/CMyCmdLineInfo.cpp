/*
 * Turns the program's parameters into start paths, show switches and the text-check mode.
 * ParseCommandLine decides for each parameter whether it is a switch and passes it to ParseParam,
 * which sets a flag or makes a letter pending. TakeValue then routes a value to the field of the
 * pending letter, passing paths through Unquote and LocalPathOfUri. The pending letter carries
 * over between calls, so parameters must be fed in their order.
 */
#include "app/CMyCmdLineInfo.h"

#include <climits>

#include "base/Ascii.h"
#include "platform/Utf8.h"

namespace tp {
namespace {

// atoi without its undefined overflow: blanks, a sign, digits; anything else ends the number.
int ToInt(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        // Capping at INT_MAX + 1 keeps long digit runs from overflowing long long, yet lets a
        // negated value reach INT_MIN; a positive one is cut to INT_MAX below.
        if (v > INT_MAX) v = INT_MAX + 1LL;
    }
    if (negative) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    return static_cast<int>(v);
}

}  // namespace

std::string LocalPathOfUri(std::string_view value) {
    // "file:///p" and "file://localhost/p", as desktops hand a folder to the program that opens it.
    constexpr std::string_view kScheme = "file://";
    if (value.size() < kScheme.size()) return std::string(value);
    std::string scheme(value.substr(0, kScheme.size()));
    for (char& c : scheme) c = FoldAscii(c);
    if (scheme != kScheme) return std::string(value);
    std::string_view rest = value.substr(kScheme.size());
    // Removing only nine characters keeps the slash of "localhost/", so the path stays absolute.
    if (rest.starts_with("localhost/")) rest.remove_prefix(9);
    if (!rest.starts_with('/')) return std::string(value);  // another host: not a local path
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        // A "%" is decoded only when two more bytes follow and both are hex digits: "%2F" becomes
        // "/", while "%zz" or a "%" near the end is copied as it is.
        const int high = rest[i] == '%' && i + 2 < rest.size() ? HexDigitValue(rest[i + 1]) : -1;
        const int low = high >= 0 ? HexDigitValue(rest[i + 2]) : -1;
        if (low >= 0) {
            path += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

std::string Unquote(std::string_view value) {
    // A lone quote is shorter than two characters and stays.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

void CMyCmdLineInfo::ParseCommandLine(const std::vector<std::string>& args) {
    bool switches = true;
    for (const std::string& a : args) {
        // After "--", every parameter, even another "--" or one starting with "-", is a value.
        if (switches && a == "--") {
            switches = false;
            continue;
        }
        // A lone "-" is a name, as for most programs.
        bool isSwitch = switches && a.size() > 1 && a[0] == '-';
        ParseParam(isSwitch ? std::string_view(a).substr(1) : std::string_view(a), isSwitch);
    }
}

void CMyCmdLineInfo::ParseParam(std::string_view param, bool isSwitch) {
    if (!isSwitch) {
        TakeValue(param);
        return;
    }
    // A new switch clears the pending letter: "-r /a -m /b" makes /a the right path and /b the
    // left path.
    pending_ = 0;
    if (param.empty()) return;
    switch (FoldAscii(param[0])) {
        case 'm': showState_ = 2; break;
        case 'x': showState_ = 3; break;
        case 'n': newInstance_ = true; break;
        case 's': showSplash_ = false; break;
        default: pending_ = FoldAscii(param[0]); break;
    }
    // "-rfile" sets the right path to "file"; "-mfoo" sets the left path, as m leaves nothing
    // pending.
    if (param.size() > 1) TakeValue(param.substr(1));
}

void CMyCmdLineInfo::TakeValue(std::string_view value) {
    switch (pending_) {
        case 0: fileName_ = LocalPathOfUri(Unquote(value)); break;
        case 'r': rightPath_ = LocalPathOfUri(Unquote(value)); break;
        // The mode is neither unquoted nor URI-decoded; ToInt stops at the first non-digit, so
        // "3x" gives 3 and "" gives 0.
        case 't': textCheckMode_ = ToInt(value); break;
        default: break;  // a letter the program does not know: its value is dropped
    }
}

}  // namespace tp
