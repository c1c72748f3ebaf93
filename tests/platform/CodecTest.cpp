/*
 * Tests the streaming decoder, the encoder and the Unicode helpers. Input is fed in blocks of many
 * sizes, so a character split at a block edge must be carried over to the next call. Undefined or
 * cut-off bytes must turn into U+FFFD while decoding goes on. When asked, the decoder reports each
 * character's byte width, one entry per character.
 */
#include <gtest/gtest.h>

#include "platform/Codec.h"

namespace tp {
namespace {

// Feeds the bytes in slices of `block` bytes into one decoder, so any partial character must be
// kept between calls; empty input never calls Decode at all.
std::u32string DecodeInBlocks(const std::string& charset, const std::string& bytes, size_t block,
                              std::vector<uint8_t>* widths = nullptr) {
    Decoder decoder(charset);
    std::u32string out;
    for (size_t i = 0; i < bytes.size(); i += block) {
        // With 10 bytes and a block of 3, slices start at 0, 3, 6 and 9, and only 9+3>=10 holds,
        // so only the last slice is marked final and may flush a leftover byte.
        const bool final = i + block >= bytes.size();
        decoder.Decode(std::string_view(bytes).substr(i, block), final, out, widths);
    }
    return out;
}

// "Grüße €" in UTF-16 of both byte orders: a character cut at any block edge must come out whole.
TEST(Codec, Utf16OfEitherOrderSurvivesEveryBlockSize) {
    const std::u32string text = U"Gr\u00fc\u00dfe \u20ac\U0001F600!";
    std::string le, be;
    // U+1F600 becomes a surrogate pair of two 16-bit units, so it takes four bytes in either
    // order.
    for (char16_t u : std::u16string(u"Gr\u00fc\u00dfe \u20ac\U0001F600!")) {
        le += static_cast<char>(u & 0xFF);
        le += static_cast<char>(u >> 8);
        be += static_cast<char>(u >> 8);
        be += static_cast<char>(u & 0xFF);
    }
    // Blocks of 1, 3, 5 and 7 cut units and the surrogate pair at odd places; 64 holds the whole
    // text in one call.
    for (size_t block : {1, 2, 3, 5, 7, 64}) {
        SCOPED_TRACE(block);
        EXPECT_EQ(DecodeInBlocks("UTF-16LE", le, block), text);
        std::vector<uint8_t> widths;
        EXPECT_EQ(DecodeInBlocks("UTF-16BE", be, block, &widths), text);
        ASSERT_EQ(widths.size(), text.size());
        // Indices 0 to 6 are "Grüße €", so index 7 is the emoji.
        EXPECT_EQ(widths[7], 4u) << "the pair above U+FFFF takes four bytes";
    }
    // An odd byte at the very end is a character of its own, never dropped.
    EXPECT_EQ(DecodeInBlocks("UTF-16BE", be + "x", 3), text + U"\uFFFD");
}

TEST(Codec, UndefinedBytesBecomeReplacementsAndDecodingGoesOn) {
    struct Case {
        const char* charset;
        std::string bytes;
        std::u32string chars;
    } cases[] = {
        {"CP1252",
         "a\x81"
         "b\x80",
         U"a\uFFFDb\u20ac"},
        {"CP437", "\xc9\xcd\xbb\x1b", U"\u2554\u2550\u2557\x1b"},
        {"UTF-8", "a\xff\xc3\xa9\xe2\x82", U"a\uFFFD\u00e9\uFFFD\uFFFD"},
        {"no-such-charset", "a\xe9", U"a\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charset);
        // Decoding byte by byte and all at once must agree, so a replacement never depends on
        // where a block ends; the two cut UTF-8 bytes at the end give two replacements here.
        for (size_t block : {size_t(1), c.bytes.size()})
            EXPECT_EQ(DecodeInBlocks(c.charset, c.bytes, block), c.chars);
    }
    // An unknown charset still decodes, as the last case shows, but reports that it is not Ok.
    EXPECT_FALSE(Decoder("no-such-charset").Ok());
    EXPECT_TRUE(Decoder("CP1252").SingleByte());
    EXPECT_FALSE(Decoder("CP932").SingleByte()) << "Shift-JIS has lead bytes";
}

TEST(Codec, MultiByteCodePagesKeepTheirCharactersWhole) {
    // "日本" in Shift-JIS, cut inside the second character.
    const std::string sjis = "\x93\xfa\x96\x7b";
    std::vector<uint8_t> widths;
    // A block of 3 ends after the lead byte of the second character, which must still come out
    // whole with its two-byte width.
    EXPECT_EQ(DecodeInBlocks("CP932", sjis, 3, &widths), U"\u65e5\u672c");
    EXPECT_EQ(widths, (std::vector<uint8_t>{2, 2}));
}

TEST(Codec, EncodesAndFoldsByUnicodeRules) {
    // EncodeUtf8 gives nullopt for a character the target charset lacks, and UTF-16LE puts the low
    // byte first, so "A" becomes 'A' then a zero byte.
    EXPECT_EQ(EncodeUtf8("CP1252", "\xe2\x82\xac"), std::optional<std::string>("\x80"));
    EXPECT_EQ(EncodeUtf8("CP437", "\xe2\x82\xac"), std::nullopt) << "no euro in CP437";
    EXPECT_EQ(EncodeUtf8("UTF-16LE", "A"), std::optional<std::string>(std::string("A\0", 2)));
    EXPECT_EQ(FoldCase(U'\u0416'), U'\u0436');
    EXPECT_EQ(FoldCase(U'\u00c9'), U'\u00e9');
    EXPECT_TRUE(IsWordChar(U'\u00e9'));
    EXPECT_TRUE(IsWordChar(U'_'));
    EXPECT_FALSE(IsWordChar(U'-'));
    std::string utf8;
    AppendUtf8(U"\u00e9\U0001F600", utf8);
    EXPECT_EQ(utf8, "\xc3\xa9\xf0\x9f\x98\x80");
}

}  // namespace
}  // namespace tp
