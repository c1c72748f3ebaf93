/*
 * Checks LineIndex and LineScanner against line and column numbers counted unit by unit over real
 * files. Scanned opens a file and scans it into IndexPieces, adding each to the index. It also
 * wraps the file in a PagedFile for Locate to read from. ScanTo may be called again after the file
 * grows, so the same scanner and index continue. ExpectLocations walks the bytes with a plain
 * counter and compares sampled offsets against Locate for the UTF-8, byte and UTF-16 forms.
 */
#include <gtest/gtest.h>

#include <random>

#include "tests/support/TempDir.h"
#include "viewers/LineIndex.h"

namespace tp {
namespace {

struct Scanned {
    LineIndex index;
    LineScanner scanner;
    std::shared_ptr<fs::File> file = std::make_shared<fs::File>();
    std::unique_ptr<PagedFile> pages;
    int pieces = 0;

    Scanned(const std::string& path, TextForm form, uint64_t dataStart, bool checkUtf8,
            uint64_t pieceBytes = 1 << 20)
        : index(dataStart), scanner(form, dataStart, checkUtf8) {
        EXPECT_EQ(fs::File::OpenRead(path, *file), 0);
        ScanTo(path, pieceBytes);
    }
    void ScanTo(const std::string& path, uint64_t pieceBytes = 1 << 20) {
        fs::FileStat st;
        ASSERT_EQ(fs::Stat(path, st), 0);
        // pages is rebuilt on every ScanTo so Locate can read up to the file's new size.
        pages = std::make_unique<PagedFile>(file, st.size);
        // The first lambda always answers false. Each piece is counted and handed to the index as
        // it arrives, and pieceBytes sets the size of the pieces.
        const int err = scanner.Scan(
            *file, st.size, [] { return false; },
            [this](IndexPiece&& piece) {
                ++pieces;
                index.Add(std::move(piece));
            },
            pieceBytes);
        EXPECT_EQ(err, 0);
    }
};

// Line and column of offsets `step` units apart (and of the end), counted the plain way; `charStart`
// says where characters start.
void ExpectLocations(Scanned& s, TextForm form, const std::string& bytes, uint64_t dataStart, size_t step,
                     const std::function<bool(size_t)>& charStart) {
    // unit is the code-unit size of the form, so i moves one code unit at a time.
    const size_t unit = UnitSize(form);
    uint64_t line = 0, column = 0;
    for (size_t i = dataStart;; i += unit) {
        // Only character starts are checked, at every step-th unit and at the end. The primes used
        // as steps (997, 1009, 101) make the samples land at varying positions within lines.
        if (charStart(i) && ((i - dataStart) / unit % step == 0 || i == bytes.size())) {
            uint64_t l = 0, c = 0;
            ASSERT_TRUE(s.index.Locate(*s.pages, form, i, l, c)) << i;
            ASSERT_EQ(l, line) << "offset " << i;
            ASSERT_EQ(c, column) << "offset " << i;
        }
        if (i >= bytes.size()) break;
        // In UTF-16LE a line feed is 0x0A followed by a zero byte; a 0x0A with any other high byte
        // belongs to another character.
        if (bytes[i] == '\n' && (unit == 1 || bytes[i + 1] == 0)) {
            ++line;
            column = 0;
        } else if (charStart(i)) {
            ++column;
        }
    }
}

TEST(LineIndex, LinesAndColumnsOfEveryOffsetMatchCounting) {
    test::TempDir dir;
    // The fixed seed makes the text the same on every run.
    std::mt19937 random(7);
    std::string bytes;
    // Short lines, empty ones and a line far longer than the checkpoint span, with multi-byte characters.
    for (int i = 0; i < 3000; ++i) {
        const int kind = static_cast<int>(random() % 10);
        if (kind == 0)
            bytes += "\n";
        else if (kind < 8)
            bytes += std::string(random() % 120, 'x') + "\xc3\xa9!\n";
        else
            bytes += "\xe2\x82\xac\t";
        if (i == 1500) {
            // At i == 1500 one line gets 133333 'y' and 66667 two-byte characters, 266667 bytes,
            // far past the checkpoint span.
            for (int k = 0; k < 200000; ++k) bytes += k % 3 ? "y" : "\xc3\xa9";
        }
    }
    test::WriteFile(dir / "t", bytes);
    // 64 KiB pieces instead of the 1 MiB default make the scan hand over several pieces.
    Scanned s(dir / "t", TextForm::Utf8, 0, true, 64 * 1024);
    EXPECT_GE(s.pieces, 2) << "the index arrives in pieces";
    EXPECT_GT(s.index.Checkpoints(), bytes.size() / kCheckpointSpan);
    EXPECT_EQ(s.index.Scanned(), bytes.size());
    EXPECT_EQ(s.index.LineFeeds(), static_cast<uint64_t>(std::count(bytes.begin(), bytes.end(), '\n')));
    EXPECT_TRUE(s.index.Utf8Valid());
    auto utf8Start = [&](size_t i) {
        return i == bytes.size() || (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80;
    };
    ExpectLocations(s, TextForm::Utf8, bytes, 0, 997, utf8Start);
    // Read in a code page, every byte is a character; the same index serves.
    ExpectLocations(s, TextForm::Bytes, bytes, 0, 1009, [](size_t) { return true; });
    uint64_t l = 0, c = 0;
    // One past the end was never scanned, so Locate must refuse it.
    EXPECT_FALSE(s.index.Locate(*s.pages, TextForm::Utf8, bytes.size() + 1, l, c)) << "not indexed";
}

TEST(LineIndex, Utf16LinesCountInUnits) {
    test::TempDir dir;
    std::string bytes = "\xff\xfe";
    for (int i = 0; i < 20000; ++i) {
        // Every seventh entry is a line feed. The others are 'a', 'b', a character written as a
        // surrogate pair, and 'c', each unit stored low byte first.
        for (char16_t u : std::u16string(i % 7 ? u"ab\U0001F600c" : u"\n")) {
            bytes += static_cast<char>(u & 0xFF);
            bytes += static_cast<char>(u >> 8);
        }
    }
    test::WriteFile(dir / "t", bytes);
    Scanned s(dir / "t", TextForm::Utf16LE, 2, false);
    auto unitStart = [&](size_t i) {
        if (i == bytes.size()) return true;
        // A high byte of 0xDC to 0xDF marks a low surrogate, the second half of a pair, which
        // starts no character.
        const auto high = static_cast<unsigned char>(bytes[i + 1]);
        return !(high >= 0xDC && high <= 0xDF);
    };
    ExpectLocations(s, TextForm::Utf16LE, bytes, 2, 101, unitStart);
}

TEST(LineIndex, AGrownFileIsScannedOnFromWhereTheScanStopped) {
    test::TempDir dir;
    std::string bytes;
    for (int i = 0; i < 40000; ++i) bytes += "line " + std::to_string(i) + "\n";
    // The 300001-byte cut ends inside a line; the scanner's Tail is expected to keep the last 64
    // bytes it saw.
    test::WriteFile(dir / "t", bytes.substr(0, 300001));  // cut inside a line
    Scanned grown(dir / "t", TextForm::Utf8, 0, true);
    EXPECT_EQ(grown.scanner.Tail(), bytes.substr(300001 - 64, 64));
    test::WriteFile(dir / "t", bytes);
    // The grown file is scanned on with the same scanner and index. A fresh scan of the whole file
    // is the reference, including offsets on both sides of the old end.
    grown.ScanTo(dir / "t");
    Scanned whole(dir / "t", TextForm::Utf8, 0, true);
    EXPECT_EQ(grown.index.LineFeeds(), whole.index.LineFeeds());
    for (uint64_t offset :
         {uint64_t(0), uint64_t(299990), uint64_t(300001), uint64_t(400000), bytes.size()}) {
        uint64_t l1 = 0, c1 = 0, l2 = 0, c2 = 0;
        ASSERT_TRUE(grown.index.Locate(*grown.pages, TextForm::Utf8, offset, l1, c1))
            << offset << " scanned " << grown.index.Scanned();
        ASSERT_TRUE(whole.index.Locate(*whole.pages, TextForm::Utf8, offset, l2, c2));
        EXPECT_EQ(l1, l2);
        EXPECT_EQ(c1, c2);
    }
}

TEST(LineIndex, TheScanRevisesWhetherTheTextIsUtf8) {
    test::TempDir dir;
    std::string bytes(3 << 20, 'a');
    // The lone byte at 2 MiB, followed by 'a', is not valid UTF-8. Utf8Valid turning false shows
    // that the scan checks beyond the first MiB.
    bytes[2 << 20] = '\xe9';  // a Latin-1 byte far past the first MiB
    test::WriteFile(dir / "t", bytes);
    Scanned latin(dir / "t", TextForm::Utf8, 0, true);
    EXPECT_FALSE(latin.index.Utf8Valid());

    // A character cut by the end of what is there so far (a log being written) is not held against it.
    test::WriteFile(dir / "u", std::string(100, 'a') + "\xe2\x82");
    Scanned cut(dir / "u", TextForm::Utf8, 0, true);
    EXPECT_TRUE(cut.index.Utf8Valid());
}

}  // namespace
}  // namespace tp
