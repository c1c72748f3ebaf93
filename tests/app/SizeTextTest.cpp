/*
 * Tests FormatSize, which renders a byte count for a field width. Width 0 gives the full number
 * with thousands separators, a positive width steps to a larger unit until the number fits, and a
 * negative width gives a short form of three significant digits followed by a blank and the unit.
 * Units are 1024-based, and a true third argument writes "byte". Also tests FitPathToWidth, which
 * keeps the last name and cuts whole characters from the end of the folder part, marking the cut
 * with "...".
 */
#include <gtest/gtest.h>

#include "app/SizeText.h"
#include "platform/Utf8.h"

namespace tp {
namespace {

// Some traces: 5000000 / 1048576 = 4.77 MB. 1000 stays in bytes, but 1001 / 1024 = 0.9775 rounds
// to "0.978 KB".
TEST(FormatSize, Examples) {
    struct Case {
        uint64_t size;
        int width;
        bool unit;
        const char* text;
    } cases[] = {
        {1234567, 0, true, "1,234,567 byte"},
        {123456789, 9, false, "117MB"},
        {1234567890, 9, false, "1,177MB"},
        {5000000, -1, false, "4.77 MB"},
        {1000000000, -1, false, "954 MB"},
        {512, -1, false, "512 "},
        {512, -1, true, "512 byte"},  // one blank before the unit, not two
        {0, -1, true, "0 byte"},
        {0, 0, true, "0 byte"},
        {999, 0, false, "999"},
        {1000, 0, false, "1,000"},
        {123, 0, false, "123"},
        {1234, 0, false, "1,234"},
        {1000, -1, false, "1000 "},
        {1001, -1, false, "0.978 KB"},
        {1023, -1, false, "0.999 KB"},
        {999999, 6, false, "976KB"},
        {123, 6, true, "123 byte"},
        {uint64_t(1) << 62, 6, false, "4"},  // past TB: no unit
        {123456789, 1, false, "0GB"},        // widths below 3 count as 3, so the loop ends
        {123456789, -5, false, "118 MB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatSize(c.size, c.width, c.unit), c.text) << c.size << " " << c.width;
}

// One pixel per character, so widths read as character counts.
int CharWidth(std::string_view s) { return static_cast<int>(Utf8Length(s)); }

// Width 0 leaves the path unchanged. "/usr/.../file.txt" is exactly 17 characters. When only the
// name is left it keeps no trailing slash, and a name longer than the width is kept whole.
TEST(FitPathToWidth, CutsTheEndOfTheFolderPart) {
    struct Case {
        const char* path;
        int width;
        const char* fitted;
    } cases[] = {
        {"/usr/share/doc/file.txt", 40, "/usr/share/doc/file.txt"},
        {"/usr/share/doc/file.txt", 0, "/usr/share/doc/file.txt"},
        {"/usr/share/doc/file.txt", 17, "/usr/.../file.txt"},
        {"/usr/share/doc/file.txt", 18, "/usr/s.../file.txt"},
        {"/usr/share/doc/", 12, "/usr.../doc/"},
        {"averyveryverylongname/", 5, "averyveryverylongname"},
        {"/a/averyveryverylongname", 5, ".../averyveryverylongname"},
        {"/\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9/x", 7, "/\xc3\xa9.../x"},  // whole characters go
    };
    for (const auto& c : cases) EXPECT_EQ(FitPathToWidth(c.path, c.width, CharWidth), c.fitted) << c.path;
}

}  // namespace
}  // namespace tp
