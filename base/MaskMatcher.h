#pragma once
// Wildcard masks, matched against a whole name. Used by selection by mask, the panel filter, the search
// and the command line.
//
//   "*"        any run of characters, also none
//   "?"        exactly one character
//   "[set]"    one character of the set; "[^set]" one character not in it. The set runs to the next "]"
//              ("[]" matches nothing, "[^]" any one character). Inside it, "x-y" is a range, both ends
//              included, compared as signed 8-bit codes (so bytes from 0x80 sort below "\0"); a "-" takes
//              the next character of the set as the range's end and the character before it as the
//              start: a "-" first in the set ("[-a]") or last ("[a-]") has no start or no end and matches
//              nothing. There is no escape inside a set.
//   "/x"       the character x itself ("/*" is a star, "//" a slash)
//   other      that character
//
// Incomplete forms stand for themselves: a "[" with no "]" after it is a plain "[" (and "[^abc" is the
// plain text "[^abc"), and a "/" at the end of the mask is a plain "/". So a mask is never invalid and
// nothing is read beyond its end.
//
// Names and masks are byte strings; without case sensitivity A-Z fold to a-z on both sides and every
// other byte compares as it is. Matching takes at most (name length + 1) x (mask length) steps: a failed
// try after a star moves on by one character from the last star only, never back to an earlier one.

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tp {

// One mask parsed once: its forms with the sets resolved into tables of the bytes they accept (folding
// done), reused for every name it is matched against. The forms after the last star are tested first
// against the end of the name, which settles most names of a "*.ext" mask at once.
class CompiledMask {
public:
    CompiledMask(std::string_view mask, bool caseSensitive);
    // True when the mask matches the whole of `name`; a set `cancel` flag stops the match with false.
    bool Match(std::string_view name, const std::atomic<bool>* cancel = nullptr) const;

private:
    enum class Kind : uint8_t { Star, Any, Byte, Set };
    struct Form {
        Kind kind;
        unsigned char byte;  // Byte: the byte accepted (folded)
        uint32_t set;        // Set: the index of its table
    };
    using ByteSet = std::array<uint64_t, 4>;
    bool Accepts(const Form& form, unsigned char c) const;

    std::vector<Form> forms_;
    std::vector<ByteSet> sets_;
    bool fold_;
    size_t minLength_ = 0;  // the forms that take one character each
    size_t lastStar_ = 0;   // the index of the last star, or the number of forms
};

// A mask list parsed once (see MatchMaskList).
class CompiledMaskList {
public:
    CompiledMaskList(std::string_view list, bool caseSensitive, char separator = ';');
    bool Match(std::string_view name, const std::atomic<bool>* cancel = nullptr) const;

private:
    bool all_ = false;
    std::vector<CompiledMask> masks_;
};

// True when `mask` matches the whole of `name`. A set `cancel` flag stops the match at its next step
// with false (only an empty mask against an empty name still matches).
bool MatchMask(std::string_view name, std::string_view mask, bool caseSensitive,
               const std::atomic<bool>* cancel = nullptr);

// True when any mask of `list` matches `name`. The masks are separated by `separator` (";" everywhere
// in the program) and taken exactly as they stand: blanks around a separator belong to the masks, and an
// empty mask matches only an empty name. An empty list and the list "*" match every name.
bool MatchMaskList(std::string_view name, std::string_view list, bool caseSensitive,
                   const std::atomic<bool>* cancel = nullptr, char separator = ';');

}  // namespace tp
