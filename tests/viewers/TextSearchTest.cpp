/*
 * Checks TextFinder against small files. The Searched helper writes the given bytes into a
 * temporary file, keeps it open, and runs a finder from an offset to the end of the file. A table
 * of cases covers matching case, whole words, UTF-8, a code page and UTF-16, and checks the offset
 * and byte length found. Two further tests place matches across the 1 MiB reading pieces and count
 * how often the stop callback is asked.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "platform/Codec.h"
#include "tests/support/TempDir.h"
#include "viewers/TextSearch.h"

namespace tp {
namespace {

// Owns the temporary directory and the open file, so both live as long as the searches. The size
// comes from the bytes written, so Find always searches up to the end of the file.
struct Searched {
    test::TempDir dir;
    fs::File file;
    uint64_t size;
    explicit Searched(const std::string& bytes) : size(bytes.size()) {
        test::WriteFile(dir / "t", bytes);
        // OpenRead gives 0 on success here; a failure is reported but the object is still built.
        EXPECT_EQ(fs::File::OpenRead(dir / "t", file), 0);
    }
    std::optional<TextMatch> Find(const FindRequest& r, TextForm form, const std::string& charset,
                                  uint64_t from = 0, uint64_t dataStart = 0) {
        // The stop callback always answers false, so these searches never end early; dataStart
        // goes to the finder unchanged and is 0 unless a caller gives it.
        return TextFinder(r, form, charset, dataStart).Find(file, from, size, [] { return false; });
    }
};

// Each code unit becomes its low byte and then its high byte, so u"A" gives 0x41, 0x00.
std::string Utf16Le(const std::u16string& s) {
    std::string out;
    for (char16_t u : s) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}

// Reduces a match to its offset, so the expectations compare plain optionals and print them
// readably.
std::optional<uint64_t> At(const std::optional<TextMatch>& m) {
    return m ? std::optional<uint64_t>(m->offset) : std::nullopt;
}

TEST(TextSearch, CaseAndWholeWordsInEachEncoding) {
    // The request is {text, match case, whole words}, as the first cases show: "two" with match
    // case finds offset 8 in "one Two two", while "TWO" in any case finds "Two" at 4. The length
    // is in bytes of the file, so a match of two UTF-16 units has length 4.
    struct Case {
        const char* what;
        std::string bytes;
        TextForm form;
        const char* charset;
        FindRequest request;
        std::optional<uint64_t> at;
        uint64_t length = 0;
    } cases[] = {
        {"exact", "one Two two", TextForm::Utf8, "UTF-8", {"two", true, false}, 8, 3},
        {"any case", "one Two two", TextForm::Utf8, "UTF-8", {"TWO", false, false}, 4, 3},
        {"whole word", "twofold two", TextForm::Utf8, "UTF-8", {"two", false, true}, 8, 3},
        {"whole word at the start", "two, twofold", TextForm::Utf8, "UTF-8", {"two", false, true}, 0, 3},
        {"not a whole word", "twofold", TextForm::Utf8, "UTF-8", {"two", false, true}, std::nullopt},
        {"letters beyond ASCII",
         "\xc3\x89t\xc3\xa9 \xc3\xa9T\xc3\x89",
         TextForm::Utf8,
         "UTF-8",
         {"\xc3\xa9t\xc3\xa9", false, false},
         0,
         5},
        {"a word ends at an accented letter",
         "caf\xc3\xa9s cafe",
         TextForm::Utf8,
         "UTF-8",
         {"caf", false, true},
         std::nullopt},
        {"a code page folds its own letters",
         "\xc9T\xc9 \xe9t\xe9",
         TextForm::Bytes,
         "CP1252",
         {"\xc3\xa9t\xc3\xa9"},
         0,
         3},
        {"a code page cannot hold the text",
         "abc",
         TextForm::Bytes,
         "CP437",
         {"\xe2\x82\xac", true},
         std::nullopt},
        {"UTF-16 with match case",
         Utf16Le(u"xA\u00e9 a\u00e9"),
         TextForm::Utf16LE,
         "UTF-16LE",
         {"a\xc3\xa9", true, false},
         8,
         4},
        {"UTF-16 in any case",
         Utf16Le(u"x a\u00c9"),
         TextForm::Utf16LE,
         "UTF-16LE",
         {"A\xc3\xa9", false, true},
         4,
         4},
        {"UTF-16 never matches between units",
         std::string("\0a\0b", 4),
         TextForm::Utf16LE,
         "UTF-16LE",
         {"a", true},
         std::nullopt},
        {"an empty text finds nothing", "abc", TextForm::Utf8, "UTF-8", {""}, std::nullopt},
    };
    // Each case gets a fresh file. SCOPED_TRACE puts the case's name on any failure inside the
    // loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Searched s(c.bytes);
        const auto match = s.Find(c.request, c.form, c.charset);
        EXPECT_EQ(At(match), c.at);
        // The length is only compared when a match was both expected and found, so the cases that
        // expect nothing can leave it at 0.
        if (match && c.at) {
            EXPECT_EQ(match->length, c.length);
        }
    }
}

TEST(TextSearch, FindsForwardFromAnOffsetAcrossPieceEdges) {
    // Matches that straddle the 1 MiB pieces the file is read in, one in each way of comparing.
    std::string bytes(3 << 20, '.');
    // The first needle occupies bytes 1048574 to 1048579, so it crosses the first 1 MiB edge two
    // bytes in. The second, 7-byte word starts one byte before the 2 MiB edge.
    const uint64_t first = (1 << 20) - 2, second = (2 << 20) - 1;
    bytes.replace(first, 6, "needle");
    bytes.replace(second, 7,
                  "N\xc3\x89"
                  "EDLE");
    Searched s(bytes);
    EXPECT_EQ(At(s.Find({"needle", true}, TextForm::Utf8, "UTF-8")), first);
    // Starting one byte past the first needle, exact "needle" finds nothing: the second word is
    // upper case and has a two-byte letter in it.
    EXPECT_EQ(At(s.Find({"needle", true}, TextForm::Utf8, "UTF-8", first + 1)), std::nullopt);
    // Ignoring case does not help either, because the second word's second letter is not an E.
    EXPECT_EQ(At(s.Find({"NEEDLE", false}, TextForm::Utf8, "UTF-8", first + 1)), std::nullopt);
    // Only a needle with the same two-byte letter, compared in any case, finds the word that
    // crosses the 2 MiB edge.
    EXPECT_EQ(At(s.Find({"n\xc3\xa9"
                         "edle",
                         false},
                        TextForm::Utf8, "UTF-8", first + 1)),
              second);
    // The same first needle is found through the code page's byte comparison too.
    EXPECT_EQ(At(s.Find({"needle", false}, TextForm::Bytes, "CP1252")), first);
}

TEST(TextSearch, AStopEndsTheSearch) {
    // 4 MiB of 'a' and one 'b' make five pieces, the last holding only the 'b'.
    Searched s(std::string(4 << 20, 'a') + "b");
    std::atomic<int> asked = 0;
    // The callback's first call answers false (1 > 1) and its second answers true. So the search
    // stops after reading two pieces and never reaches the 'b'.
    const auto match = TextFinder({"b", true}, TextForm::Utf8, "UTF-8", 0).Find(s.file, 0, s.size, [&] {
        return ++asked > 1;
    });
    EXPECT_FALSE(match);
    EXPECT_EQ(asked, 2) << "asked between pieces, not after the end";
}

}  // namespace
}  // namespace tp
