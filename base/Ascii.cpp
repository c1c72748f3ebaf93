/*
 * Applies FoldAscii byte by byte to copy, compare, order and hash names, so these functions agree
 * on which names are equal.
 */
#include "base/Ascii.h"

#include <algorithm>

namespace tp {

std::string FoldedAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = FoldAscii(c);
    return out;
}

bool SameName(std::string_view a, std::string_view b) {
    // Folding never changes the length, so texts of different lengths can never be equal.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}

int CompareNames(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // The bytes are compared as unsigned values, so bytes from 0x80 up sort after every ASCII
        // byte.
        const auto x = static_cast<unsigned char>(FoldAscii(a[i]));
        const auto y = static_cast<unsigned char>(FoldAscii(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // When one name is a prefix of the other, the shorter sorts first: "ab" before "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

uint64_t HashName(std::string_view name, bool fold, uint64_t seed) {
    uint64_t h = seed;
    // The byte is folded before each FNV-1a XOR and multiply step, so with `fold` "ABC" and "abc"
    // hash the same.
    for (char c : name) h = (h ^ static_cast<unsigned char>(fold ? FoldAscii(c) : c)) * 1099511628211ull;
    return h;
}

}  // namespace tp
