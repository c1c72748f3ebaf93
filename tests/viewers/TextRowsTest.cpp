#include <gtest/gtest.h>

#include "platform/Codec.h"
#include "tests/support/TempDir.h"
#include "viewers/TextRows.h"

namespace tp {
namespace {

struct Fixture {
    test::TempDir dir;
    std::shared_ptr<fs::File> file = std::make_shared<fs::File>();
    std::unique_ptr<PagedFile> pages;

    explicit Fixture(const std::string& bytes) {
        test::WriteFile(dir / "t", bytes);
        EXPECT_EQ(fs::File::OpenRead(dir / "t", *file), 0);
        pages = std::make_unique<PagedFile>(file, bytes.size());
    }
};

std::string Utf16Le(const std::u16string& s) {
    std::string out;
    for (char16_t u : s) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}

// Walks the rows forwards and backwards and asks for the row of every offset; all must agree, no row may
// be longer than two blocks and a character, and no row may start inside a character.
void CheckRows(const std::string& bytes, TextForm form, uint64_t dataStart) {
    Fixture f(bytes);
    TextRows rows(*f.pages, form, dataStart);
    std::vector<uint64_t> starts;
    for (uint64_t s = dataStart; s < bytes.size() || starts.empty(); s = rows.NextRow(s)) {
        starts.push_back(s);
        if (s >= bytes.size()) break;
    }
    for (size_t i = 0; i < starts.size(); ++i) {
        const uint64_t end = i + 1 < starts.size() ? starts[i + 1] : bytes.size();
        ASSERT_LE(end - starts[i], 2 * kRowBlock + 4) << "row " << i;
        if (form == TextForm::Utf8) {
            ASSERT_NE(static_cast<unsigned char>(bytes[starts[i]]) & 0xC0, 0x80) << "row " << i;
        }
        if (form == TextForm::Utf16LE && starts[i] < bytes.size()) {
            const auto high = static_cast<unsigned char>(bytes[starts[i] + 1]);
            ASSERT_FALSE(high >= 0xDC && high <= 0xDF) << "row " << i;
        }
    }
    EXPECT_EQ(rows.LastRow(), starts.back());
    std::vector<uint64_t> backwards{starts.back()};
    while (backwards.back() > dataStart) backwards.push_back(rows.PrevRow(backwards.back()));
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(backwards, starts);
    // Every offset near a row's edges, and a sample of the others.
    size_t row = 0;
    for (uint64_t p = dataStart; p < bytes.size(); p += UnitSize(form)) {
        while (row + 1 < starts.size() && starts[row + 1] <= p) ++row;
        const bool nearEdge = p - starts[row] < 8 || (row + 1 < starts.size() && starts[row + 1] - p <= 8);
        if (nearEdge || (p - dataStart) % 61 < UnitSize(form)) {
            ASSERT_EQ(rows.RowStart(p), starts[row]) << "offset " << p;
        }
    }
}

TEST(TextRows, LinesEndRowsAndOnlyOverlongLinesAreCut) {
    std::string text = "first\r\nsecond\n\nfourth without end";
    Fixture f(text);
    TextRows rows(*f.pages, TextForm::Bytes, 0);
    EXPECT_EQ(rows.NextRow(0), 7u);
    EXPECT_EQ(rows.ContentEnd(0, 7), 5u) << "CR LF is the line end";
    EXPECT_EQ(rows.NextRow(7), 14u);
    EXPECT_EQ(rows.ContentEnd(14, rows.NextRow(14)), 14u) << "an empty line";
    EXPECT_EQ(rows.LastRow(), 15u);
    EXPECT_EQ(rows.NextRow(15), text.size());
    EXPECT_FALSE(rows.IsContinuation(15));

    // Lines up to a block long stay whole wherever they lie.
    std::string lines;
    while (lines.size() < 6 * kRowBlock) lines += std::string(kRowBlock - 1, 'x') + "\n";
    CheckRows(lines, TextForm::Bytes, 0);
    Fixture g(lines);
    TextRows whole(*g.pages, TextForm::Bytes, 0);
    EXPECT_EQ(whole.NextRow(0), kRowBlock);
    EXPECT_EQ(whole.NextRow(kRowBlock), 2 * kRowBlock);
}

TEST(TextRows, AllWaysToTheRowsAgreeOnLongLinesInEveryForm) {
    // A line of 100,000 characters of one to four bytes, between short lines, without a final line feed.
    std::string utf8 = "head\n";
    for (int i = 0; i < 25000; ++i) utf8 += "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80";
    utf8 += "\nshort\n" + std::string(3 * kRowBlock, 'z');
    CheckRows(utf8, TextForm::Utf8, 0);
    CheckRows("\xef\xbb\xbf" + utf8, TextForm::Utf8, 3);
    CheckRows(utf8 + "\n", TextForm::Bytes, 0);

    std::u16string wide = u"head\n";
    for (int i = 0; i < 6000; ++i) wide += u"ab\U0001F600";
    wide += u"\nend\n";
    CheckRows("\xff\xfe" + Utf16Le(wide), TextForm::Utf16LE, 2);
}

TEST(TextRows, ACutRowContinuesItsLine) {
    Fixture f(std::string(3 * kRowBlock, 'x') + "\nnext");
    TextRows rows(*f.pages, TextForm::Bytes, 0);
    const uint64_t second = rows.NextRow(0);
    EXPECT_EQ(second, kRowBlock);
    EXPECT_TRUE(rows.IsContinuation(second));
    EXPECT_EQ(rows.ContentEnd(0, second), second) << "a cut row has no line end";
}

TEST(PagedFile, ACharacterSplitAcrossAPageEdgeComesOutWhole) {
    std::string bytes(PagedFile::kPageSize - 1, 'a');
    bytes += "\xe2\x82\xac" + std::string(100, 'b');
    Fixture f(bytes);
    f.pages->Read(0, 10);  // the first page is cached alone
    const std::string_view around = f.pages->Read(PagedFile::kPageSize - 2, 5);
    EXPECT_EQ(around,
              "a\xe2\x82\xac"
              "b");
    Decoder decoder("UTF-8");
    std::u32string chars;
    decoder.Decode(around, true, chars);
    EXPECT_EQ(chars, U"a\u20acb");
    // Reads stop at the size the viewer knows, even when the file is longer.
    f.pages->SetSize(10);
    EXPECT_EQ(f.pages->Read(8, 100), "aa");
    EXPECT_TRUE(f.pages->Read(10, 5).empty());
}

}  // namespace
}  // namespace tp
