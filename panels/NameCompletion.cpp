#include "panels/NameCompletion.h"

#include <algorithm>

namespace tp {
namespace {

char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Length of the prefix two names share, ASCII letters compared without case.
size_t SharedPrefix(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    size_t i = 0;
    while (i < n && Fold(a[i]) == Fold(b[i])) ++i;
    return i;
}

}  // namespace

std::string CompleteName(std::string_view word, const std::vector<std::string_view>& names) {
    const std::string_view* first = nullptr;
    size_t shared = 0;
    for (const std::string_view& name : names) {
        if (SharedPrefix(name, word) < word.size()) continue;
        if (!first) {
            first = &name;
            shared = name.size();
        } else {
            shared = std::min(shared, SharedPrefix(*first, name));
        }
    }
    if (!first) return std::string(word);
    // A cut inside a character goes back to where the character starts.
    while (shared > word.size() && shared < first->size() &&
           (static_cast<unsigned char>((*first)[shared]) & 0xC0) == 0x80)
        --shared;
    return std::string(first->substr(0, shared));
}

}  // namespace tp
