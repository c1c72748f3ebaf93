#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "base/MaskMatcher.h"

namespace tp {
namespace {

// The matching rules written out as plainly as they read, recursion and all: exponential on masks with
// many stars, so only for short ones. Without case sensitivity it expects a mask already lowered, as
// RefList hands it.
bool RefMask(std::string_view name, std::string_view mask, bool cs, const std::atomic<bool>* cancel) {
    size_t n = 0;
    size_t m = 0;
    for (;;) {
        if (m == mask.size()) return n == name.size();
        if (cancel && *cancel) return false;
        const bool nameEnd = n == name.size();
        unsigned char c = nameEnd ? 0 : static_cast<unsigned char>(name[n]);
        if (!cs && c >= 'A' && c <= 'Z') c += 32;
        const char mc = mask[m];
        if (mc == '*') {
            if (m + 1 == mask.size()) return true;
            for (size_t p = n; p <= name.size(); ++p)
                if (RefMask(name.substr(p), mask.substr(m + 1), cs, cancel)) return true;
            return false;
        }
        if (nameEnd) return false;
        size_t next = m + 1;
        bool ok = false;
        if (mc == '?') {
            ok = true;
        } else if (mc == '[') {
            size_t open = m + 1;
            const bool negated = open < mask.size() && mask[open] == '^';
            if (negated) ++open;
            const size_t close = mask.find(']', open);
            if (close == std::string_view::npos) {
                ok = c == '[';
            } else {
                bool in = false;
                for (size_t i = open; i < close; ++i) {
                    if (mask[i] == '-') {
                        if (i + 1 < close) {
                            if (i > open) {
                                auto lo = static_cast<signed char>(mask[i - 1]);
                                auto hi = static_cast<signed char>(mask[i + 1]);
                                auto v = static_cast<signed char>(c);
                                if (lo <= v && v <= hi) in = true;
                            }
                            ++i;
                        }
                    } else if (static_cast<unsigned char>(mask[i]) == c) {
                        in = true;
                    }
                }
                ok = in != negated;
                next = close + 1;
            }
        } else if (mc == '/' && m + 1 < mask.size()) {
            ok = static_cast<unsigned char>(mask[m + 1]) == c;
            next = m + 2;
        } else {
            ok = static_cast<unsigned char>(mc) == c;
        }
        if (!ok) return false;
        m = next;
        ++n;
    }
}

std::string LowerAscii(std::string s) {
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch += 32;
    return s;
}

bool RefList(std::string_view name, std::string_view list, bool cs, const std::atomic<bool>* cancel,
             char sep) {
    if (list.empty() || list == "*") return true;
    const std::string lowered = cs ? std::string(list) : LowerAscii(std::string(list));
    size_t start = 0;
    for (;;) {
        const size_t end = lowered.find(sep, start);
        const std::string piece = lowered.substr(start, end == std::string::npos ? end : end - start);
        if (RefMask(name, piece, cs, cancel)) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

// A copy of `text` in a heap block of exactly its size, so that a read past its end trips the address
// sanitizer (a std::string has a terminator there).
class Exact {
public:
    explicit Exact(std::string_view text) : size_(text.size()), data_(new char[text.size()]) {
        if (size_) std::memcpy(data_.get(), text.data(), size_);
    }
    std::string_view view() const { return {data_.get(), size_}; }

private:
    size_t size_;
    std::unique_ptr<char[]> data_;
};

bool Mask(std::string_view name, std::string_view mask, bool cs = true) {
    return MatchMask(Exact(name).view(), Exact(mask).view(), cs);
}
bool List(std::string_view name, std::string_view list, bool cs = false, char sep = ';') {
    return MatchMaskList(Exact(name).view(), Exact(list).view(), cs, nullptr, sep);
}

struct Case {
    std::string name;
    std::string mask;
    bool caseSensitive;
    bool matches;
};

void CheckCases(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE("name '" + c.name + "' list '" + c.mask + "' case " + (c.caseSensitive ? "on" : "off"));
        EXPECT_EQ(List(c.name, c.mask, c.caseSensitive), c.matches);
        EXPECT_EQ(RefList(c.name, c.mask, c.caseSensitive, nullptr, ';'), c.matches) << "reference";
    }
}

TEST(MaskMatcher, StarsQuestionMarksAndLists) {
    CheckCases({
        {"a.txt", "*.txt", false, true},
        {".txt", "*.txt", false, true},
        {"a.txt.bak", "*.txt", false, false},
        {"a.b", "*.*", false, true},
        {"readme", "*.*", false, false},
        {"readme.", "*.*", false, true},
        {"", "*", false, true},
        {"anything at all", "*", false, true},
        {"anything", "", false, true},
        {"", "", false, true},
        {"a", "a*", false, true},
        {"a", "*a", false, true},
        {"ba", "*a", false, true},
        {"bba", "*a", false, true},
        {"bab", "*a", false, false},
        {"ab", "a*b*", false, true},
        {"a", "a**", false, true},  // a star stands for any run, also none, however many stars
        {"", "**", false, true},
        {"abc", "a?c", false, true},
        {"ac", "a?c", false, false},
        {"abbc", "a?c", false, false},
        {"a", "?", false, true},
        {"", "?", false, false},
        {"Makefile", "*.", false, false},  // select same type on a name without extension
        {"a.", "*.", false, true},
        {"a.txt", "*.txt;*.doc", false, true},
        {"a.doc", "*.txt;*.doc", false, true},
        {"a.doc", "*.txt; *.doc", false, false},  // masks are not trimmed
        {" a.doc", "*.txt; *.doc", false, true},
        {"", "*.txt;", false, true},  // an empty mask matches only an empty name
        {"a", "*.txt;", false, false},
        {"a", ";a", false, true},
    });
}

TEST(MaskMatcher, SetsRangesAndEscapes) {
    CheckCases({
        {"bx", "[a-c]x", true, true},
        {"ax", "[a-c]x", true, true},
        {"cx", "[a-c]x", true, true},
        {"dx", "[a-c]x", true, false},
        {"dx", "[^a-c]x", true, true},
        {"bx", "[^a-c]x", true, false},
        {"-", "[-a]", true, false},  // the "-" takes the "a" as the end of a range with no start
        {"a", "[-a]", true, false},
        {"b", "[-a]", true, false},
        {"x", "[^-a]", true, true},
        {"c", "[c-a]", true, true},  // an empty range; its first character still counts
        {"b", "[c-a]", true, false},
        {"d", "[a-c-e]", true, true},  // the second range starts at the
                                       // first range's end
        {"b", "[xb]", true, true},
        {"]", "[]]", true, false},  // the set ends at the first "]": an
                                    // empty set, then "]"
        {"x", "[^]", true, true},
        {"", "[^]", true, false},
        {"*.txt", "/*.txt", true, true},
        {"a.txt", "/*.txt", true, false},
        {"?", "/?", true, true},
        {"a", "/?", true, false},
        {"[a]", "/[a]", true, true},
        {"/", "//", true, true},
        {"a", "/a", true, true},
        {"/", "[/]", true, true},    // no escape inside a set
        {"a/", "a/;b", true, true},  // the list is split first: "/" cannot hide a separator
        {"a;b", "a/;b", true, false},
    });
}

TEST(MaskMatcher, CaseFoldsAsciiLettersOnly) {
    CheckCases({
        {"a.txt", "*.TXT", false, true},
        {"A.TXT", "*.TXT", false, true},
        {"a.TXT", "*.TXT", true, true},
        {"a.txt", "*.TXT", true, false},
        {"Bx", "[A-C]x", false, true},
        {"bx", "[a-c]X", false, true},
        {"bx", "[A-C]x", true, false},
        {"\xc3\x89t\xc3\xa9", "\xc3\xa9*", false, false},  // É is not é
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9*", false, true},
    });
    // MatchMask folds the mask itself too, so it needs no lowered mask.
    EXPECT_TRUE(Mask("a.txt", "*.TXT", false));
    EXPECT_TRUE(Mask("[", "[", false));
    // A capital separator is lowered with the list when case does not count.
    EXPECT_TRUE(List("b", "aXb", true, 'X'));
    EXPECT_FALSE(List("b", "aXb", false, 'X'));
    EXPECT_TRUE(List("b", "aXb", false, 'x'));
    EXPECT_EQ(RefList("b", "aXb", false, nullptr, 'x'), true);
}

TEST(MaskMatcher, NamesAreBytes) {
    CheckCases({
        {"\xc3\xa9", "?", true, false},  // a two-byte character is two characters to the matcher
        {"\xc3\xa9", "??", true, true},
        {"\xff", "[\x80-\xff]", true, true},  // ranges compare signed: high bytes sort below ASCII
        {"\x80", "[\x80-\xff]", true, true},
        {"a", "[\x80-\xff]", true, false},
        {"\xe9", "[\x01-\x7f]", true, false},
        {"\xe9", "[^\x01-\x7f]", true, true},
        {"b", "[a-\xff]", true, false},
        {std::string("a\0b", 3), std::string("a?b", 3), true, true},
    });
}

// Forms the syntax leaves open: a "[" without a "]" after it and a "/" that ends the mask stand for
// themselves.
TEST(MaskMatcher, IncompleteFormsAreThemselvesAndNothingIsReadBeyondTheMask) {
    CheckCases({
        {"[", "[", true, true},
        {"a", "[", true, false},
        {"[abc", "[abc", true, true},
        {"a", "[abc", true, false},
        {"[^ab", "[^ab", true, true},
        {"c", "[^ab", true, false},
        {"[^", "[^", true, true},
        {"x[1] draft", "x[*", true, true},
        {"a[", "*[", true, true},
        {"a]", "[a-]]", true, true},  // "-" last in a set has no end and matches nothing
        {"-]", "[a-]]", true, false},
        {"[x]", "[[]x]", true, true},  // a set holding "[", then "x" and a plain "]"
        {"[x]", "[[]x/]", true, true},
        {"[x]", "[[]x]]", true, false},
        {"/", "/", true, true},
        {"a/", "a/", true, true},
        {"a", "a/", true, false},
        {"", "/", true, false},
        {"ab", "*/", true, false},
        {"a/", "*/", true, true},
        {"a-", "a[-", true, false},  // "[" with no "]" after it: plain "[" and "-"
        {"a[-", "a[-", true, true},
    });
}

TEST(MaskMatcher, CancelStopsEveryMatchWithFalse) {
    std::atomic<bool> cancel{true};
    for (std::string_view mask : {"*", "abc", "a*", "", "[a-c]*"}) {
        for (std::string_view name : {"abc", ""}) {
            SCOPED_TRACE(std::string(name) + " " + std::string(mask));
            EXPECT_EQ(MatchMask(name, mask, true, &cancel), name.empty() && mask.empty());
            EXPECT_EQ(RefMask(name, mask, true, &cancel), name.empty() && mask.empty()) << "reference";
        }
    }
    EXPECT_FALSE(MatchMaskList("abc", "x;abc", true, &cancel));
    EXPECT_TRUE(MatchMaskList("abc", "*", true, &cancel)) << "the list \"*\" is not matched at all";
    cancel = false;
    EXPECT_TRUE(MatchMask("abc", "a*", true, &cancel));
    EXPECT_TRUE(MatchMaskList("abc", "x;abc", true, &cancel));
}

// Masks that make a backtracking matcher retry every split of the name; these finish at once.
TEST(MaskMatcher, ManyStarsOnLongNames) {
    const std::string as(100000, 'a');
    EXPECT_FALSE(MatchMask(as, "*a*a*a*a*a*b", true));
    EXPECT_TRUE(MatchMask(as + "b", "*a*a*a*a*a*b", true));
    EXPECT_FALSE(MatchMask(as, "*?*?*?*?*?*?*?*?*b", true));
    EXPECT_TRUE(MatchMask(as + "[x[ab", "*a*[*[ab", true));
    EXPECT_FALSE(MatchMask(as + "x[ab", "*a*[*[ab", true));
    EXPECT_FALSE(MatchMaskList(as, std::string(2000, '*') + "b;" + std::string(1000, 'a'), false));
    EXPECT_TRUE(MatchMaskList(as, std::string(2000, '*') + "b;" + as, false));
}

// A small alphabet rich in the special characters, so that sets, ranges, escapes and incomplete forms
// turn up often; masks are drawn from nothing or made from a name to give enough matches.
class Generator {
public:
    explicit Generator(uint32_t seed) : rng_(seed) {}

    std::string Name() {
        static constexpr std::string_view kChars = "aAbBc.-[]^/*? ;\xc3\xff";
        return Draw(kChars, Below(11));
    }

    std::string Mask(const std::string& name) {
        static constexpr std::string_view kChars = "**?[[]]^-//aAbc.;\xc3\xff";
        if (Below(2) == 0) return Draw(kChars, Below(9));
        std::string mask;
        for (size_t i = 0; i < name.size() && mask.size() < 9; ++i) {
            const char ch = name[i];
            switch (Below(10)) {
                case 0: mask += '?'; break;
                case 1:
                    mask += '*';
                    i += Below(3);
                    break;
                case 2: mask += std::string("[") + ch + "-c]"; break;
                case 3: mask += std::string("[^") + ch + "]"; break;
                case 4:
                    mask += '/';
                    mask += ch;
                    break;
                case 5: mask += kChars[Below(kChars.size())]; break;
                default: mask += ch; break;
            }
        }
        return mask;
    }

    size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

private:
    std::string Draw(std::string_view chars, size_t length) {
        std::string s;
        for (size_t i = 0; i < length; ++i) s += chars[Below(chars.size())];
        return s;
    }

    std::mt19937 rng_;
};

TEST(MaskMatcher, AgreesWithTheReferenceOnGeneratedNamesAndMasks) {
    Generator gen(20240531);
    int matched = 0;
    int failed = 0;
    const int kRounds = 60000;
    for (int round = 0; round < kRounds && failed < 10; ++round) {
        const std::string name = gen.Name();
        const std::string mask = gen.Mask(name);
        const bool cs = gen.Below(2) == 0;
        // MatchMask alone (the reference needs a lowered mask when case does not count).
        const std::string refMask = cs ? mask : LowerAscii(mask);
        const bool expected = RefMask(name, refMask, cs, nullptr);
        const bool got = MatchMask(Exact(name).view(), Exact(mask).view(), cs);
        // The list form, with the mask as one or more pieces.
        const bool listExpected = RefList(name, mask, cs, nullptr, ';');
        const bool listGot = MatchMaskList(Exact(name).view(), Exact(mask).view(), cs);
        if (got != expected || listGot != listExpected) {
            ++failed;
            ADD_FAILURE() << "name '" << name << "' mask '" << mask << "' case " << cs << ": mask " << got
                          << " (reference " << expected << "), list " << listGot << " (reference "
                          << listExpected << ")";
        }
        matched += expected;
    }
    // The generator must give both outcomes often, or the comparison proves little.
    EXPECT_GT(matched, kRounds / 10);
    EXPECT_LT(matched, kRounds * 9 / 10);
}

}  // namespace
}  // namespace tp
