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
