#include "base/MaskMatcher.h"

#include <cstddef>

#include "base/Ascii.h"

namespace tp {
namespace {

constexpr size_t kNone = std::string_view::npos;

unsigned char Folded(unsigned char c) { return static_cast<unsigned char>(FoldAscii(static_cast<char>(c))); }

class Matcher {
public:
    Matcher(std::string_view mask, bool caseSensitive)
        : mask_(mask), fold_(!caseSensitive), lastClose_(mask.rfind(']')) {}

    // Whether the one-character form at mask position `m` (anything but "*") accepts the name byte `c`
    // (already folded); `next` gets the position after the form.
    bool Accepts(size_t m, unsigned char c, size_t& next) const {
        const unsigned char mc = mask_[m];
        if (mc == '?') {
            next = m + 1;
            return true;
        }
        if (mc == '[') {
            size_t start = m + 1;
            const bool negated = start < mask_.size() && mask_[start] == '^';
            if (negated) ++start;
            // No "]" at or after the start of the set: the "[" is a plain character.
            if (lastClose_ != kNone && lastClose_ >= start) {
                const size_t close = mask_.find(']', start);
                next = close + 1;
                return InSet(start, close, c) != negated;
            }
        } else if (mc == '/' && m + 1 < mask_.size()) {
            next = m + 2;
            return At(m + 1) == c;
        }
        next = m + 1;
        return At(m) == c;
    }

    unsigned char Fold(unsigned char c) const { return fold_ ? Folded(c) : c; }

private:
    unsigned char At(size_t i) const { return Fold(static_cast<unsigned char>(mask_[i])); }

    bool InSet(size_t start, size_t close, unsigned char c) const {
        for (size_t i = start; i < close; ++i) {
            if (mask_[i] != '-') {
                if (At(i) == c) return true;
                continue;
            }
            // A "-" without a character before it or after it in the set matches nothing.
            if (i + 1 == close) return false;
            const size_t end = ++i;
            if (end - 1 == start) continue;
            const auto low = static_cast<signed char>(At(end - 2));
            const auto high = static_cast<signed char>(At(end));
            const auto value = static_cast<signed char>(c);
            if (low <= value && value <= high) return true;
        }
        return false;
    }

    std::string_view mask_;
    bool fold_;
    size_t lastClose_;
};

}  // namespace

bool MatchMask(std::string_view name, std::string_view mask, bool caseSensitive,
               const std::atomic<bool>* cancel) {
    if (mask.empty()) return name.empty();
    const Matcher matcher(mask, caseSensitive);
    size_t n = 0;
    size_t m = 0;
    // The mask position after the last star, and the name position its current try starts at.
    size_t starM = kNone;
    size_t starN = 0;
    for (;;) {
        if (cancel && cancel->load(std::memory_order_relaxed)) return false;
        if (m < mask.size() && mask[m] == '*') {
            while (m < mask.size() && mask[m] == '*') ++m;
            if (m == mask.size()) return true;
            starM = m;
            starN = n;
            continue;
        }
        if (m == mask.size()) {
            if (n == name.size()) return true;
        } else if (n < name.size()) {
            size_t next = 0;
            if (matcher.Accepts(m, matcher.Fold(static_cast<unsigned char>(name[n])), next)) {
                m = next;
                ++n;
                continue;
            }
        }
        // Mismatch: let the last star take one more character. An earlier star never needs to: every
        // other form takes exactly one character, so whatever a later try of the earlier star could
        // reach, the last star reaches too.
        if (starM == kNone || starN == name.size()) return false;
        m = starM;
        n = ++starN;
    }
}

bool MatchMaskList(std::string_view name, std::string_view list, bool caseSensitive,
                   const std::atomic<bool>* cancel, char separator) {
    if (list.empty() || list == "*") return true;
    // Without case sensitivity the list counts as lowered before it is split, so a separator letter
    // also splits at its capital.
    const auto sep = static_cast<unsigned char>(separator);
    size_t start = 0;
    for (size_t i = 0;; ++i) {
        const bool end = i == list.size();
        if (end || (caseSensitive ? static_cast<unsigned char>(list[i])
                                  : Folded(static_cast<unsigned char>(list[i]))) == sep) {
            if (MatchMask(name, list.substr(start, i - start), caseSensitive, cancel)) return true;
            if (end) return false;
            start = i + 1;
        }
    }
}

}  // namespace tp
