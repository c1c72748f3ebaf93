/*
 * Checks that case folding lowers only A to Z and that CompareNames orders the folded bytes, with
 * bytes above 0x7F sorting after letters. Each case is checked in both directions and against
 * SameName.
 */
#include <gtest/gtest.h>

#include "base/Ascii.h"

namespace tp {
namespace {

TEST(Ascii, OnlyAsciiLettersFold) {
    EXPECT_EQ(FoldedAscii("ReadMe.TXT [Z]@"), "readme.txt [z]@");
    EXPECT_EQ(FoldedAscii("\xc3\x84\xff"), "\xc3\x84\xff") << "bytes above 0x7F stay as they are";
    EXPECT_EQ(UpperAscii('q'), 'Q');
    EXPECT_EQ(UpperAscii('{'), '{');
}

TEST(Ascii, EqualityAndOrderAfterFolding) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"Zip", "zIP", 0}, {"a", "B", -1},
        {"b", "A", 1},     {"ab", "AB c", -1},
        {"", "", 0},       {"[", "a", -1},  // "[" sorts below the folded "a"
        {"\x80", "z", 1},  {"\xc3\x84", "\xc3\xa4", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(CompareNames(c.a, c.b), c.order);
        EXPECT_EQ(CompareNames(c.b, c.a), -c.order);
        EXPECT_EQ(SameName(c.a, c.b), c.order == 0);
    }
}

}  // namespace
}  // namespace tp
