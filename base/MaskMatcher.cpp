#include "base/MaskMatcher.h"

#include <cstddef>

#include "base/Ascii.h"

namespace tp {
namespace {

unsigned char Folded(unsigned char c) { return static_cast<unsigned char>(FoldAscii(static_cast<char>(c))); }

// Reads the forms of a mask: where a set ends, what a "/" escapes, which "[" stand for themselves.
class MaskParser {
public:
    MaskParser(std::string_view mask, bool caseSensitive)
        : mask_(mask), fold_(!caseSensitive), lastClose_(mask.rfind(']')) {}

    // At mask position `m` (anything but "*"): a set runs from `setStart` to `setEnd` (then true), else
    // `byte` is the one byte accepted; `next` gets the position after the form.
    bool Form(size_t m, size_t& setStart, size_t& setEnd, bool& negated, unsigned char& byte,
              size_t& next) const {
        const unsigned char mc = mask_[m];
        if (mc == '[') {
            size_t start = m + 1;
            negated = start < mask_.size() && mask_[start] == '^';
            if (negated) ++start;
            // No "]" at or after the start of the set: the "[" is a plain character.
            if (lastClose_ != std::string_view::npos && lastClose_ >= start) {
                setStart = start;
                setEnd = mask_.find(']', start);
                next = setEnd + 1;
                return true;
            }
        } else if (mc == '/' && m + 1 < mask_.size()) {
            next = m + 2;
            byte = At(m + 1);
            return false;
        }
        next = m + 1;
        byte = At(m);
        return false;
    }

    // Whether the set from `start` to `close` holds the (folded) byte `c`.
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

    unsigned char Fold(unsigned char c) const { return fold_ ? Folded(c) : c; }

private:
    unsigned char At(size_t i) const { return Fold(static_cast<unsigned char>(mask_[i])); }

    std::string_view mask_;
    bool fold_;
    size_t lastClose_;
};

}  // namespace

CompiledMask::CompiledMask(std::string_view mask, bool caseSensitive) : fold_(!caseSensitive) {
    const MaskParser parser(mask, caseSensitive);
    for (size_t m = 0; m < mask.size();) {
        if (mask[m] == '?') {
            forms_.push_back({Kind::Any, 0, 0});
            ++m;
            continue;
        }
        if (mask[m] == '*') {
            while (m < mask.size() && mask[m] == '*') ++m;  // a run of stars is one star
            forms_.push_back({Kind::Star, 0, 0});
            continue;
        }
        size_t start = 0, close = 0, next = 0;
        bool negated = false;
        unsigned char byte = 0;
        if (!parser.Form(m, start, close, negated, byte, next)) {
            forms_.push_back({Kind::Byte, byte, 0});
        } else {
            // The table answers for every name byte as it comes, folded or not.
            ByteSet set{};
            for (unsigned c = 0; c < 256; ++c)
                if (parser.InSet(start, close, parser.Fold(static_cast<unsigned char>(c))) != negated)
                    set[c / 64] |= uint64_t(1) << (c % 64);
            sets_.push_back(set);
            forms_.push_back({Kind::Set, 0, static_cast<uint32_t>(sets_.size() - 1)});
        }
        m = next;
    }
    lastStar_ = forms_.size();
    for (size_t i = 0; i < forms_.size(); ++i) {
        if (forms_[i].kind == Kind::Star)
            lastStar_ = i;
        else
            ++minLength_;
    }
}

bool CompiledMask::Accepts(const Form& form, unsigned char c) const {
    switch (form.kind) {
        case Kind::Byte: return (fold_ ? Folded(c) : c) == form.byte;
        case Kind::Set: return (sets_[form.set][c / 64] >> (c % 64)) & 1;
        default: return true;  // "?"
    }
}

bool CompiledMask::Match(std::string_view name, const std::atomic<bool>* cancel) const {
    size_t count = forms_.size();
    if (count == 0) return name.empty();
    if (name.size() < minLength_) return false;
    // The forms after the last star take exactly the last characters of the name, whatever the star
    // takes: they are tested first, and the rest of the mask (which ends with that star) gets the rest.
    if (lastStar_ < count) {
        const size_t tail = count - lastStar_ - 1;
        const size_t from = name.size() - tail;
        for (size_t i = 0; i < tail; ++i)
            if (!Accepts(forms_[lastStar_ + 1 + i], static_cast<unsigned char>(name[from + i]))) return false;
        name = name.substr(0, from);
        count = lastStar_ + 1;
    }
    size_t n = 0;
    size_t f = 0;
    // The form after the last star, and the name position its current try starts at.
    constexpr size_t kNone = static_cast<size_t>(-1);
    size_t starF = kNone;
    size_t starN = 0;
    for (;;) {
        if (cancel && cancel->load(std::memory_order_relaxed)) return false;
        if (f < count && forms_[f].kind == Kind::Star) {
            if (++f == count) return true;
            starF = f;
            starN = n;
            continue;
        }
        if (f == count) {
            if (n == name.size()) return true;
        } else if (n < name.size() && Accepts(forms_[f], static_cast<unsigned char>(name[n]))) {
            ++f;
            ++n;
            continue;
        }
        // Mismatch: let the last star take one more character. An earlier star never needs to: every
        // other form takes exactly one character, so whatever a later try of the earlier star could
        // reach, the last star reaches too.
        if (starF == kNone || starN == name.size()) return false;
        f = starF;
        n = ++starN;
    }
}

CompiledMaskList::CompiledMaskList(std::string_view list, bool caseSensitive, char separator) {
    all_ = list.empty() || list == "*";
    if (all_) return;
    // Without case sensitivity the list counts as lowered before it is split, so a separator letter
    // also splits at its capital.
    const auto sep = static_cast<unsigned char>(separator);
    size_t start = 0;
    for (size_t i = 0;; ++i) {
        const bool end = i == list.size();
        if (end || (caseSensitive ? static_cast<unsigned char>(list[i])
                                  : Folded(static_cast<unsigned char>(list[i]))) == sep) {
            masks_.emplace_back(list.substr(start, i - start), caseSensitive);
            if (end) return;
            start = i + 1;
        }
    }
}

bool CompiledMaskList::Match(std::string_view name, const std::atomic<bool>* cancel) const {
    if (all_) return true;
    for (const CompiledMask& mask : masks_)
        if (mask.Match(name, cancel)) return true;
    return false;
}

bool MatchMask(std::string_view name, std::string_view mask, bool caseSensitive,
               const std::atomic<bool>* cancel) {
    return CompiledMask(mask, caseSensitive).Match(name, cancel);
}

bool MatchMaskList(std::string_view name, std::string_view list, bool caseSensitive,
                   const std::atomic<bool>* cancel, char separator) {
    return CompiledMaskList(list, caseSensitive, separator).Match(name, cancel);
}

}  // namespace tp
