#pragma once
// UTF-16 text as the bytes of a little-endian file, for the viewers' tests.

#include <string>

namespace tp::test {

inline std::string Utf16Le(const std::u16string& s) {
    std::string out;
    for (char16_t u : s) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}

}  // namespace tp::test
