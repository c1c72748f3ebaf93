// Palette files: the initialization-file reading rules, palettes written on Windows, the round trip, and
// files that are refused or cannot be saved.

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "options/IniFile.h"
#include "options/PaletteFile.h"
#include "tests/support/SystemHelpers.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

using test::Entries;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// The colour handed to every load; after loading, the inactive caption, focused line and command
// line parts are expected to have it as their background.
constexpr uint32_t kButtonFace = 0xC0C0C0;

// The second type reuses the first Appearance object, so it keeps every field of the first except
// the name, text and weight set here.
PageScheme SampleScheme() {
    Appearances a;
    PageScheme s = PageScheme::From(a);
    Appearance type;
    type.name = "txt.log";
    type.text = 0x0000FF;
    s.types.push_back(type);
    type.name = "zip";
    type.text = 0x00FF00;
    type.weight = 700;
    s.types.push_back(type);
    return s;
}

// Finds the slot of an appearance entry in s.parts through kPartEntries and returns it by
// reference so tests can change it in place; an entry that is not a part throws rather than
// indexing out of range.
Appearance& Part(PageScheme& s, int entry) {
    for (int p = 0; p < kPartCount; ++p)
        if (kPartEntries[static_cast<size_t>(p)] == entry) return s.parts[static_cast<size_t>(p)];
    throw std::logic_error("not a part");
}

// The text exercises each rule in turn: a key before any section, a commented line, blanks around
// key and value, duplicate keys and sections in another case, quotes, and numbers with junk or
// overflow.
TEST(IniFile, ReadsAsTheProfileFunctionsDo) {
    IniFile ini = IniFile::Parse(
        "ignored=1\r\n"
        "[colors]\r\n"
        "; GroupNum=9\r\n"
        "  GroupNum  =  3  \r\n"
        "groupnum=4\r\n"
        "[ Colors ]\n"
        "Other=1\n"
        "[q]\n"
        "a=\"quoted value\"\n"
        "b=\"unbalanced\n"
        "n=12abc\n"
        "m=abc\n"
        "big=99999999999\n");
    // Section and key match without regard to case, blanks are trimmed, and the first of
    // "GroupNum" and "groupnum" wins, so 4 is never seen.
    EXPECT_EQ(ini.Get("COLORS", "GroupNum"), "3");
    EXPECT_EQ(ini.Get("Colors", "Other"), std::nullopt);  // the first section of a name is the one read
    // Only a balanced pair of quotes is stripped; a lone opening quote stays part of the value.
    EXPECT_EQ(ini.Get("q", "a"), "quoted value");
    EXPECT_EQ(ini.Get("q", "b"), "\"unbalanced");
    // GetInt reads the leading digits and stops at the first other character; no digits gives 0
    // and a too-large number gives the largest 32-bit value, so only an absent key gives nullopt.
    EXPECT_EQ(ini.GetInt("q", "n"), 12u);
    EXPECT_EQ(ini.GetInt("q", "m"), 0u);
    EXPECT_EQ(ini.GetInt("q", "big"), 0xFFFFFFFFu);
    EXPECT_EQ(ini.GetInt("q", "missing"), std::nullopt);
}

TEST(PaletteFile, SavedPaletteBringsTheColoursBackAndHeightsStay) {
    TempDir dir;
    PageScheme saved = SampleScheme();
    Part(saved, appearance::kSelected).text = 0x123456;
    Part(saved, appearance::kCaption).weight = 600;
    ASSERT_TRUE(SavePaletteFile(dir / "mine.pal", saved).ok);
    std::string text = ReadFile(dir / "mine.pal");
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // rfind at position 0 checks that the file starts with this text; GroupNum is 2 because the
    // sample scheme holds two types.
    EXPECT_EQ(text.rfind("[Colors]\nGroupNum=2\n", 0), 0u);
    EXPECT_EQ(text.find("[Tooltip]"), std::string::npos);
    EXPECT_EQ(text.find("[ButtonBar]"), std::string::npos);

    // Each field is changed so the load has to put it back; the height is changed too, to show the
    // file does not carry it.
    PageScheme changed = saved;
    Part(changed, appearance::kSelected).text = 0;
    Part(changed, appearance::kCaption).weight = 400;
    Part(changed, appearance::kCaption).height = 40;
    changed.types.clear();
    ASSERT_EQ(LoadPaletteFile(dir / "mine.pal", changed, kButtonFace).status,
              PaletteLoadResult::Status::Loaded);
    EXPECT_EQ(Part(changed, appearance::kSelected).text, 0x123456u);
    EXPECT_EQ(Part(changed, appearance::kCaption).weight, 600);
    EXPECT_EQ(Part(changed, appearance::kCaption).height, 40);
    EXPECT_EQ(changed.types, saved.types);
    // These parts end up with the background passed to the load, whatever the saved scheme held.
    for (int entry : {appearance::kInactiveCaption, appearance::kFocusedLine, appearance::kCommandLine})
        EXPECT_EQ(Part(changed, entry).background, kButtonFace);
}

TEST(PaletteFile, WindowsPaletteLoadsAsWindowsReadIt) {
    TempDir dir;
    // Written by hand the way Windows writes profiles: CR LF, the Windows code page (quotes and the euro
    // sign among 0x80 to 0x9F), sections and keys in any case, blanks around "=".
    WriteFile(dir / "old.pal",
              "[colors]\r\n"
              "GroupNum = 2\r\n"
              "\r\n"
              "[0]\r\n"
              "Name = \x93"
              "caf\xE9\x94 \x80\r\n"
              "Text = 255\r\n"
              "Text = 7\r\n"
              "[1]\r\n"
              "Text=3\r\n"
              "[SELECTED]\r\n"
              "text=65280\r\n"
              "Background=16711680\r\n"
              "[Folder]\r\n"
              "Background=255\r\n"
              "Settings=716801\r\n"
              "Face=Arial\r\n");
    // The scheme starts with two sample types, so the check on the count shows the file's types
    // replaced them.
    PageScheme s = SampleScheme();
    ASSERT_EQ(LoadPaletteFile(dir / "old.pal", s, kButtonFace).status, PaletteLoadResult::Status::Loaded);
    ASSERT_EQ(s.types.size(), 1u);                               // [1] has no name
    EXPECT_EQ(s.types[0].name, "\u201Ccaf\u00E9\u201D \u20AC");  // 0x80 to 0x9F are not Latin-1
    // Of the two Text lines in [0], the first one is read.
    EXPECT_EQ(s.types[0].text, 255u);
    EXPECT_EQ(Part(s, appearance::kSelected).text, 65280u);
    EXPECT_EQ(Part(s, appearance::kSelected).background, 16711680u);
    EXPECT_EQ(Part(s, appearance::kFolder).background, kNoColor);  // the part keeps no background
    // The single Settings value supplies both the weight and the italic flag.
    EXPECT_EQ(Part(s, appearance::kFolder).weight, 700);
    EXPECT_EQ(Part(s, appearance::kFolder).italic, 1);
    EXPECT_EQ(Part(s, appearance::kFolder).face, "Arial");
}

TEST(PaletteFile, UnicodeTextAndAByteOrderMarkAreRead) {
    // A UTF-8 byte order mark is dropped and UTF-8 text passes through unchanged.
    EXPECT_EQ(PaletteText("\xEF\xBB\xBF[0]\nName=\xC3\xA9t\xC3\xA9"), "[0]\nName=\xC3\xA9t\xC3\xA9");
    PageScheme s;
    ReadPalette("[Colors]\nGroupNum=1\n[0]\nName=t\n", s, kButtonFace);
    ASSERT_EQ(s.types.size(), 1u);
    // Reading into a scheme that already holds a type empties its types when [Colors] is missing,
    // so types are replaced, not merged.
    ReadPalette("[Selected]\nText=1\n", s, kButtonFace);
    EXPECT_TRUE(s.types.empty());  // no [Colors]: no types
}

TEST(PaletteFile, FilesThatAreNoPalettesChangeNothing) {
    TempDir dir;
    // The length of 19 keeps the NUL byte that follows the 18 characters of text.
    WriteFile(dir / "nul.pal", std::string("[Selected]\nText=1\n\0", 19));
    // The semicolons alone reach kMaxPaletteSize, so the header pushes the file past it.
    WriteFile(dir / "big.pal", "[Selected]\nText=1\n" + std::string(kMaxPaletteSize, ';'));
    const PageScheme before = SampleScheme();
    struct Case {
        std::string file;
        PaletteLoadResult::Status status;
    } cases[] = {
        {"nul.pal", PaletteLoadResult::Status::HasNul},
        {"big.pal", PaletteLoadResult::Status::TooLarge},
        {"missing.pal", PaletteLoadResult::Status::CannotRead},
    };
    // missing.pal is never written; every refused file must leave types and parts exactly as they
    // were.
    for (const Case& c : cases) {
        PageScheme s = before;
        EXPECT_EQ(LoadPaletteFile(dir / c.file, s, kButtonFace).status, c.status) << c.file;
        EXPECT_EQ(s.types, before.types) << c.file;
        EXPECT_EQ(s.parts, before.parts) << c.file;
    }
}

TEST(PaletteFile, APaletteOfManySectionsLoadsWhole) {
    // Each entry is looked up by its section: near 1 MiB of short sections must not take quadratic time.
    std::string text = "[Colors]\nGroupNum=100000\n";
    int n = 0;
    while (text.size() < kMaxPaletteSize - 32) text += "[" + std::to_string(n++) + "]\nName=t\n";
    TempDir dir;
    WriteFile(dir / "many.pal", text);
    PageScheme s;
    ASSERT_EQ(LoadPaletteFile(dir / "many.pal", s, kButtonFace).status, PaletteLoadResult::Status::Loaded);
    // GroupNum asks for more types than there are sections, and the test expects exactly one type
    // per section present.
    EXPECT_EQ(s.types.size(), static_cast<size_t>(n));
}

TEST(PaletteFile, SaveKeepsTheModeOfThePaletteItReplaces) {
    TempDir dir;
    const std::string file = dir / "shared.pal";
    WriteFile(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    ASSERT_TRUE(SavePaletteFile(file, SampleScheme()).ok);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The 07777 mask drops the file type bits and keeps only permissions.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

// Returns an empty string when the failed save left everything in place, or else a description of
// the first check that failed.
std::string SaveIntoReadOnlyFolder(const std::string& folder) {
    const std::string file = folder + "/old.pal";
    const std::string before = ReadFile(file);
    WriteResult r = SavePaletteFile(file, SampleScheme());
    if (r.ok) return "the save reported success";
    if (r.error != EACCES) return "unexpected error " + std::to_string(r.error);
    if (ReadFile(file) != before) return "the old palette changed";
    // Only the old file may remain, so no partly written file is left behind.
    if (Entries(folder) != std::vector<std::string>{"old.pal"}) return "debris left";
    return {};
}

TEST(PaletteFile, FailedSaveLeavesTheOldPaletteAsItWas) {
    TempDir dir;
    const std::string folder = dir / "ro";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    WriteFile(folder + "/old.pal", "[Colors]\r\nGroupNum=0\r\n");
    // The folder becomes read-only while the surrounding directory stays searchable, so another
    // user can reach the file but not write in the folder.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    // An empty result means every check in SaveIntoReadOnlyFolder passed.
    EXPECT_EQ(test::RunAsNobody([&] { return SaveIntoReadOnlyFolder(folder); }), "");

    const std::string mnt = dir / "mnt";
    ASSERT_EQ(::mkdir(mnt.c_str(), 0700), 0);
    std::string why;
    // Without permission to mount, the disk-full half is skipped with the reason given.
    if (!test::MountTmpfs(mnt, "size=64k", why)) GTEST_SKIP() << why;
    // The destructor detaches the mount when the test leaves the scope, also after a failed
    // assertion.
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{mnt};
    const std::string file = mnt + "/old.pal";
    WriteFile(file, "[Colors]\r\nGroupNum=0\r\n");
    PageScheme huge = SampleScheme();
    huge.types.assign(4000, huge.types[0]);  // far more than the 64 KiB the disk holds
    WriteResult r = SavePaletteFile(file, huge);
    EXPECT_FALSE(r.ok);
    // r.step is printed with a failure to name the stage of the save that failed.
    EXPECT_EQ(r.error, ENOSPC) << r.step;
    EXPECT_EQ(ReadFile(file), "[Colors]\r\nGroupNum=0\r\n");
    EXPECT_EQ(Entries(mnt), std::vector<std::string>{"old.pal"});
}

}  // namespace
}  // namespace tp
