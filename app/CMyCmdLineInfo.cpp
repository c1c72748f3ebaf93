#include "app/CMyCmdLineInfo.h"

#include <climits>

#include "base/Ascii.h"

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
        if (v > INT_MAX) v = INT_MAX + 1LL;
    }
    if (negative) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    return static_cast<int>(v);
}

}  // namespace

std::string Unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

void CMyCmdLineInfo::ParseCommandLine(const std::vector<std::string>& args) {
    bool switches = true;
    for (const std::string& a : args) {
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
    pending_ = 0;
    if (param.empty()) return;
    switch (FoldAscii(param[0])) {
        case 'm': showState_ = 2; break;
        case 'x': showState_ = 3; break;
        case 'n': newInstance_ = true; break;
        case 's': showSplash_ = false; break;
        default: pending_ = FoldAscii(param[0]); break;
    }
    if (param.size() > 1) TakeValue(param.substr(1));
}

void CMyCmdLineInfo::TakeValue(std::string_view value) {
    switch (pending_) {
        case 0: fileName_ = Unquote(value); break;
        case 'r': rightPath_ = Unquote(value); break;
        case 't': textCheckMode_ = ToInt(value); break;
        default: break;  // a letter the program does not know: its value is dropped
    }
}

}  // namespace tp
