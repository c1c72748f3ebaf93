#include <gtest/gtest.h>

#include "platform/Utf8.h"

namespace tp {
namespace {

TEST(Utf8, ValidityAndLengths) {
    struct Case {
        std::string s;
        bool valid;
        size_t chars;
    } cases[] = {
        {"", true, 0},
        {"abc", true, 3},
        {"\xc3\xa9t\xc3\xa9", true, 3},
        {"\xe2\x82\xac", true, 1},
        {"\xf0\x9f\x98\x80", true, 1},
        {"\xff", false, 1},
        {"a\xc3", false, 2},             // truncated sequence
        {"\xc0\xaf", false, 2},          // overlong "/"
        {"\xed\xa0\x80", false, 3},      // surrogate
        {"\xf4\x90\x80\x80", false, 4},  // beyond U+10FFFF
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(IsValidUtf8(c.s), c.valid);
        EXPECT_EQ(Utf8Length(c.s), c.chars);
    }
    std::string s = "a\xc3\xa9\xff";
    EXPECT_EQ(Utf8PreviousStart(s, 4), 3u);
    EXPECT_EQ(Utf8PreviousStart(s, 3), 1u);
    EXPECT_EQ(Utf8PreviousStart(s, 1), 0u);
}

}  // namespace
}  // namespace tp

namespace tp {
namespace {

// A name through an edit field and back: untouched bytes stay exactly, typed text is UTF-8.
TEST(Utf8, EscapedBytesComeBackUnchanged) {
    struct Case {
        std::string name;
        std::string appended;  // typed at the end
        std::string expected;
    };
    const Case cases[] = {
        {"bad\xff\xfe.txt", "2", "bad\xff\xfe.txt2"},
        {"caf\xc3\xa9", "\xc3\xa9", "caf\xc3\xa9\xc3\xa9"},
        {"\xe2\x82", "x", "\xe2\x82x"},                  // a cut sequence
        {"\xc0\x80", "", "\xc0\x80"},                    // an overlong NUL
        {"plain", "\xef\x9e\x80", "plain\xef\x9e\x80"},  // a valid name keeps what is typed as it is
    };
    for (const Case& c : cases) {
        const std::string field = EscapeBytes(c.name);
        EXPECT_TRUE(IsValidUtf8(field)) << c.name;
        EXPECT_EQ(UnescapeBytes(field + c.appended, c.name), c.expected);
    }
}

}  // namespace
}  // namespace tp
