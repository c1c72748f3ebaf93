#include <gtest/gtest.h>

#include "platform/VisibleMarks.h"

namespace tp {
namespace {

TEST(VisibleMarks, ControlAndBidiCharactersBecomeMarksEveryFontDraws) {
    struct Case {
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"report.txt", "report.txt"},
        {"", ""},
        {"a\nb", "a\\nb"},  // a newline cannot break the row
        {"tab\there\r", "tab\\there\\r"},
        {"esc\x1b[31m", "esc\\e[31m"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"bell\x07", "bell\\x07"},
        {"del\x7f", "del\\x7F"},
        {"c1\xc2\x85", "c1\\u0085"},
        // The "Trojan Source" trick: a right-to-left override would show "exe.txt" as if it were text.
        {"invoice\xe2\x80\xaetxt.exe", "invoice\\u202Etxt.exe"},
        {"\xe2\x81\xa6x\xe2\x81\xa9", "\\u2066x\\u2069"},
        {"lrm\xe2\x80\x8e", "lrm\\u200E"},
        {"Grüße 日本 😀", "Grüße 日本 😀"},                // ordinary text stays as it is
        {"bad\xff\xfe", "bad\xef\xbf\xbd\xef\xbf\xbd"},  // not UTF-8
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VisibleMarks(c.bytes), c.shown) << c.bytes;
        EXPECT_EQ(NeedsMarks(c.bytes), c.shown != c.bytes) << c.bytes;
    }
}

TEST(VisibleMarks, PiecesTellMarksFromTextAndLineBreaksCanStay) {
    const std::vector<VisiblePiece> pieces = VisiblePieces(
        "a\x1b\xe2\x80\xae"
        "b\n");
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_EQ(pieces[0].text, "a");
    EXPECT_FALSE(pieces[0].mark);
    EXPECT_EQ(pieces[1].text, "\\e");
    EXPECT_TRUE(pieces[1].mark);
    EXPECT_EQ(pieces[2].text, "\\u202E");
    EXPECT_TRUE(pieces[2].mark);
    EXPECT_EQ(pieces[3].text, "b");
    EXPECT_EQ(pieces[4].text, "\\n");

    // A message's own line breaks stay; what a name brings is still marked.
    EXPECT_EQ(VisibleMarks("Could not open folder:\n x\x1b", true), "Could not open folder:\n x\\e");
    EXPECT_FALSE(NeedsMarks("line\nbreak", true));
}

}  // namespace
}  // namespace tp
