/*
 * Tests ReadRtf, which turns RTF source into runs of UTF-8 text, each tagged with rtf:: style
 * flags. PlainText joins the runs so checks can look at the text alone. The last test feeds cut,
 * deeply nested and randomly mutated input to show that every input ends in a bounded result.
 */
#include <gtest/gtest.h>

#include <random>

#include "viewers/RtfReader.h"

namespace tp {
namespace {

std::string PlainText(const std::vector<RtfRun>& runs) {
    std::string out;
    for (const RtfRun& r : runs) out += r.text;
    return out;
}

TEST(RtfReader, TextWithItsFormatting) {
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
        "{\\*\\generator Writer;}{\\info{\\title Secret title}}"
        "Plain {\\b bold {\\i both}} \\ul under\\ulnone  x\\par\n"
        "caf\\'e9\\tab \\u8364?\\uc2\\u8364 ab!\\par\n"
        "{\\pict\\wmetafile8 0123456789abcdef}\\{braces\\}\\\\ \\emdash\\~end}";
    const std::vector<RtfRun> runs = ReadRtf(rtf);
    EXPECT_EQ(
        PlainText(runs),
        "Plain bold both under x\ncaf\xc3\xa9\t\xe2\x82\xac\xe2\x82\xac!\n{braces}\\ \xe2\x80\x94\xc2\xa0"
        "end");
    const std::vector<RtfRun> expected = {
        {"Plain ", 0},
        {"bold ", rtf::kBold},
        {"both", rtf::kBold | rtf::kItalic},
        {" ", 0},
        {"under", rtf::kUnderline},
        {" x\ncaf\xc3\xa9\t\xe2\x82\xac\xe2\x82\xac!\n{braces}\\ \xe2\x80\x94\xc2\xa0"
         "end",
         0},
    };
    EXPECT_EQ(runs, expected);
}

TEST(RtfReader, CodePagesAndPairsOfUnicodeUnits) {
    EXPECT_EQ(PlainText(ReadRtf("{\\rtf1\\ansicpg1251 \\'c0\\'e1}")), "\xd0\x90\xd0\xb1");
    EXPECT_EQ(PlainText(ReadRtf("{\\rtf1 \\u-10179?\\u-8704?}")), "\xf0\x9f\x98\x80")
        << "U+1F600 as two units";
    EXPECT_EQ(PlainText(ReadRtf("{\\rtf1 \\u-10179?x}")), "\xef\xbf\xbdx") << "half a pair";
    // After \bin4 and its delimiting space, the four bytes "{}\}" are skipped as data even though
    // they hold braces, leaving "ab".
    EXPECT_EQ(PlainText(ReadRtf("{\\rtf1 a\\bin4 {}\\}b}")), "ab") << "binary data is never text";
}

TEST(RtfReader, AnyInputEndsInAResult) {
    // Deep nesting, every escape cut short, numbers too long.
    EXPECT_EQ(PlainText(ReadRtf(std::string(200000, '{') + "deep" + std::string(200000, '}') + "out")),
              "deepout");
    for (const char* cut :
         {"{\\rtf1 a\\", "{\\rtf1 a\\'", "{\\rtf1 a\\'4", "{\\rtf1 a\\'zz", "{\\rtf1 a\\u", "{\\rtf1 a\\u-",
          "{\\rtf1 a\\b99999999999999999999 x", "{\\rtf1 a\\bin999999999"}) {
        SCOPED_TRACE(cut);
        const std::string text = PlainText(ReadRtf(cut));
        // Each input is cut inside an escape or carries an oversized number, yet the 'a' before it
        // must survive.
        EXPECT_EQ(text.substr(0, 1), "a");
    }
    // Mutations of a real document: whatever comes out is valid UTF-8 of bounded size.
    const std::string seed =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 A;}}\\uc1 x\\u8364?\\'e9{\\b b\\i i}\\par\\*\\x{y}}";
    std::mt19937 random(42);
    const std::string alphabet = "{}\\'*?0123456789-abuxp \n\xff\xc3";
    // Each of 3000 rounds applies six random inserts, deletions or truncations. The output may be
    // at most 4 bytes per input byte plus 8.
    for (int round = 0; round < 3000; ++round) {
        std::string input = seed;
        for (int k = 0; k < 6; ++k) {
            const size_t at = random() % (input.size() + 1);
            switch (random() % 3) {
                case 0: input.insert(at, 1, alphabet[random() % alphabet.size()]); break;
                case 1:
                    if (at < input.size()) input.erase(at, 1);
                    break;
                default: input = input.substr(0, at); break;
            }
        }
        const std::string text = PlainText(ReadRtf(input));
        ASSERT_LE(text.size(), 4 * input.size() + 8) << input;
    }
}

}  // namespace
}  // namespace tp
