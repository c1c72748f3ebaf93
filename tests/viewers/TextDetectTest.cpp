/*
 * Tests the start-of-file checks that choose a text form. DetectUnicode returns unicode:: flags
 * for a byte-order mark or for a zero-byte pattern. FormOf and Utf16Charset turn those flags into
 * a form and a charset name. InspectTextStart decides whether the text is UTF-8 and where the data
 * starts.
 */
#include <gtest/gtest.h>

#include "viewers/TextDetect.h"

namespace tp {
namespace {

// Pairs each ASCII byte with a zero byte, placed after it for little-endian and before it for
// big-endian.
std::string Utf16(const std::string& ascii, bool bigEndian) {
    std::string out;
    for (char c : ascii) {
        out += bigEndian ? '\0' : c;
        out += bigEndian ? c : '\0';
    }
    return out;
}

TEST(TextDetect, OnlyAMarkOrUnmistakableZeroBytesMakeUtf16) {
    const std::string line = "The quick brown fox jumps over the lazy dog, again and again.\r\n";
    // A flag is expected only for a mark followed by data or for a long run of zero-byte pairs: 20
    // bytes of pairs, or a mark with a single byte after it, give 0.
    struct Case {
        const char* what;
        std::string head;
        unsigned flags;
    } cases[] = {
        {"little-endian mark", std::string("\xff\xfeH\0i\0", 6), unicode::kSignature},
        {"big-endian mark", std::string("\xfe\xff\0H\0i", 6), unicode::kReverseSignature},
        {"little-endian text", Utf16(line, false), unicode::kAscii16},
        {"big-endian text", Utf16(line, true), unicode::kReverseAscii16},
        {"the classic false alarm", "Bush hid the facts", 0},
        {"the same, long",
         std::string(4, ' ') + "Bush hid the facts Bush hid the facts Bush hid the facts Bush hid", 0},
        {"too short without a mark", Utf16("short text", false), 0},
        {"three bytes",
         "\xff\xfe"
         "a",
         0},
        {"binary zeros", std::string(512, '\0'), 0},
        {"8-bit text", line + line, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each head is passed with its own length as the file size.
        EXPECT_EQ(DetectUnicode(c.head, c.head.size()), c.flags);
    }
    // The test judges the start, whatever the rest of a large file holds.
    EXPECT_EQ(DetectUnicode(Utf16(line, false), 1 << 30), unicode::kAscii16);
}

TEST(TextDetect, UnicodeFlagsMaskAndByteOrder) {
    // The second argument selects UTF-8 only when no UTF-16 flag is set; otherwise the flag's byte
    // order decides.
    EXPECT_EQ(FormOf(unicode::kSignature, false), TextForm::Utf16LE);
    EXPECT_EQ(FormOf(unicode::kReverseAscii16, false), TextForm::Utf16BE);
    EXPECT_EQ(FormOf(0, true), TextForm::Utf8);
    EXPECT_EQ(FormOf(0, false), TextForm::Bytes);
    EXPECT_EQ(Utf16Charset(unicode::kReverseSignature), "UTF-16BE");
}

TEST(TextDetect, Utf8IsDecidedOnTheFirstMiB) {
    EXPECT_TRUE(InspectTextStart("caf\xc3\xa9\n", 6).utf8);
    EXPECT_FALSE(InspectTextStart("caf\xe9\n", 5).utf8);
    const TextStart marked = InspectTextStart(
        "\xef\xbb\xbf"
        "caf\xe9",
        7);
    EXPECT_TRUE(marked.utf8);
    EXPECT_EQ(marked.dataStart, 3u) << "the mark is not shown";
    // A UTF-16 mark also moves dataStart past its two bytes.
    EXPECT_EQ(InspectTextStart(std::string("\xff\xfeH\0", 4), 4).dataStart, 2u);

    // A character cut by the end of the first MiB is no reason to doubt the file.
    std::string head(kUtf8CheckBytes - 1, 'a');
    // The lead byte is the last byte of the checked span. With a file ten times larger the cut
    // character is excused, but a file that ends right there is judged not UTF-8.
    head += "\xe2";
    EXPECT_TRUE(InspectTextStart(head, 10 * kUtf8CheckBytes).utf8);
    EXPECT_FALSE(InspectTextStart(head, head.size()).utf8) << "unless the file ends there";
}

}  // namespace
}  // namespace tp
