/*
 * Tests SettingsStore, a tree of keys holding dword, string and binary values, saved to a text
 * file with a header line. It covers the round trip through Commit and Load, including odd bytes,
 * and names that ignore case but keep their first spelling. It also covers value and subkey order,
 * defaults for missing or mistyped values, deletion, a first start, corrupt files moved aside, and
 * the .bak copy kept on commit.
 */
#include <gtest/gtest.h>

#include "platform/SettingsStore.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

TEST(SettingsStore, TypedValuesSurviveTheFileIncludingOddBytes) {
    TempDir dir;
    std::string file = dir / "settings.reg";
    // The name holds bytes that are not valid UTF-8, plus a quote and a backslash. A raw 0xff in a
    // file counts as corrupt below, so the writer must escape such bytes.
    const std::string oddName = std::string("/media/\xff\xfe usb/") + "\"q\"\\";
    {
        SettingsStore s(file);
        s.SetDword("Settings", "IntOptions", 0xFB027E);
        s.SetString("Settings", "TimeFormat", "%x %X");
        s.SetString("Settings\\Left", "Path",
                    "tab\there\nline \"quoted\" back\\slash \x01 \xc3\xa9t\xc3\xa9");
        s.SetBinary("Settings\\Left", "Columns", {1, 0, 0, 0, 0xff});
        s.SetBinary("Settings\\Left", "Empty", {});
        s.SetString("History\\Drives", oddName, oddName);
        ASSERT_TRUE(s.Commit().ok);
    }
    std::string text = ReadFile(file);
    // rfind with position 0 matches only at the start, so this checks that the header opens the
    // file.
    EXPECT_EQ(text.rfind("; twinpane settings 1\n", 0), 0u);
    // A dword is written as 8 lowercase hex digits: 0xFB027E becomes 00fb027e.
    EXPECT_NE(text.find("\"IntOptions\"=dword:00fb027e\n"), std::string::npos);
    // Binary values are written as two-digit hex bytes joined by commas.
    EXPECT_NE(text.find("\"Columns\"=hex:01,00,00,00,ff\n"), std::string::npos);
    EXPECT_NE(text.find("\xc3\xa9t\xc3\xa9"), std::string::npos) << "valid UTF-8 is written as is";

    SettingsStore r(file);
    EXPECT_EQ(r.Load().status, SettingsLoadResult::Status::Loaded);
    // The lowercase names find the keys and values stored as "Settings" and "IntOptions".
    EXPECT_EQ(r.GetDword("settings", "intoptions", 0), 0xFB027Eu);
    EXPECT_EQ(r.GetString("Settings\\Left", "Path", ""),
              "tab\there\nline \"quoted\" back\\slash \x01 \xc3\xa9t\xc3\xa9");
    EXPECT_EQ(r.ReadBinary("Settings\\Left", "Columns"), (std::vector<uint8_t>{1, 0, 0, 0, 0xff}));
    // An empty stored value reads back as an empty vector, while a missing one tests false.
    EXPECT_EQ(r.ReadBinary("Settings\\Left", "Empty"), std::vector<uint8_t>{});
    EXPECT_EQ(r.GetString("History\\Drives", oddName, ""), oddName);
    // Serializing the loaded store reproduces the committed file byte for byte.
    EXPECT_EQ(r.Serialize(), text) << "reading and writing again changes nothing";
}

TEST(SettingsStore, RegistryRules) {
    SettingsStore s;
    // Names match without ASCII case and keep the case they were created with.
    s.SetString("Packers\\zip", "Pack", "a");
    // The second write replaces the value "a" with "b" but keeps the first spellings "zip" and
    // "Pack".
    s.SetString("PACKERS\\ZIP", "pack", "b");
    EXPECT_EQ(s.Subkeys("packers"), std::vector<std::string>{"zip"});
    ASSERT_EQ(s.Values("Packers\\Zip").size(), 1u);
    EXPECT_EQ(s.Values("Packers\\Zip")[0].name, "Pack");
    EXPECT_EQ(s.Values("Packers\\Zip")[0].text, "b");

    // Values enumerate in stored order, subkeys alphabetically without case.
    s.SetDword("K", "zeta", 1);
    s.SetDword("K", "Alpha", 2);
    s.SetDword("K", "mid", 3);
    std::vector<std::string> names;
    for (auto& v : s.Values("K")) names.push_back(v.name);
    EXPECT_EQ(names, (std::vector<std::string>{"zeta", "Alpha", "mid"}));
    s.CreateKey("K\\b");
    s.CreateKey("K\\C");
    s.CreateKey("K\\a");
    // Subkeys sort without case: a, b, C.
    EXPECT_EQ(s.Subkeys("K"), (std::vector<std::string>{"a", "b", "C"}));

    // Missing values and values of another type give the default.
    EXPECT_EQ(s.GetDword("K", "missing", 7), 7u);
    // "Pack" holds a string, so asking for a dword gives the default 9.
    EXPECT_EQ(s.GetDword("Packers\\zip", "Pack", 9), 9u);
    EXPECT_EQ(s.GetString("K", "zeta", "def"), "def");
    EXPECT_FALSE(s.ReadBinary("Nowhere", "x"));

    // Delete a value, then a whole subtree.
    EXPECT_TRUE(s.DeleteValue("k", "ZETA"));
    // The value is already gone, so a second delete returns false.
    EXPECT_FALSE(s.DeleteValue("K", "zeta"));
    EXPECT_EQ(s.Values("K").size(), 2u);
    s.SetDword("K\\b\\deep", "v", 1);
    // Removes "b" and its child "deep"; the sibling "C" stays. A second call returns false.
    EXPECT_TRUE(s.DeleteTree("k\\B"));
    EXPECT_FALSE(s.KeyExists("K\\b\\deep"));
    EXPECT_TRUE(s.KeyExists("K\\C"));
    EXPECT_FALSE(s.DeleteTree("K\\b"));
}

TEST(SettingsStore, MissingFileIsAFirstStart) {
    TempDir dir;
    SettingsStore s(dir / "settings.reg");
    // A missing file loads as an empty tree and is not reported as corrupt.
    EXPECT_EQ(s.Load().status, SettingsLoadResult::Status::Missing);
    EXPECT_EQ(s.Subkeys("").size(), 0u);
}

TEST(SettingsStore, CorruptFilesAreMovedAsideNeverOverwritten) {
    // An empty file has no header, so it counts as corrupt too.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"no header", "[Settings]\n\"a\"=dword:00000001\n"},
        {"bad line", "; twinpane settings 1\n[Settings]\n\"a\"=dword:zz\n"},
        {"value before any key", "; twinpane settings 1\n\"a\"=\"b\"\n"},
        {"bad escape", "; twinpane settings 1\n[S]\n\"a\"=\"\\q\"\n"},
        {"not UTF-8", "; twinpane settings 1\n[S]\n\"a\"=\"\xff\"\n"},
        {"empty", ""},
    };
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        TempDir dir;
        std::string file = dir / "settings.reg";
        WriteFile(file, content);
        SettingsStore s(file);
        SettingsLoadResult r = s.Load();
        EXPECT_EQ(r.status, SettingsLoadResult::Status::Corrupt);
        // The moved copy is named after the file plus ".corrupt-" and a suffix, checked here by
        // prefix only.
        EXPECT_EQ(r.movedTo.rfind(file + ".corrupt-", 0), 0u);
        EXPECT_EQ(ReadFile(r.movedTo), content);
        // Only the reported backup path is checked, not whether that file exists.
        EXPECT_EQ(r.backupPath, file + ".bak");
        EXPECT_FALSE(test::Exists(file));
        EXPECT_TRUE(s.Subkeys("").empty()) << "defaults apply";
        s.SetDword("Settings", "x", 1);
        ASSERT_TRUE(s.Commit().ok);
        EXPECT_EQ(ReadFile(r.movedTo), content) << "the damaged file is kept for the user";
    }
}

// Each Commit moves the previous file to file.bak. After two commits, .bak holds the first
// version.
TEST(SettingsStore, CommitKeepsTheFormerFileAsBackup) {
    TempDir dir;
    std::string file = dir / "settings.reg";
    SettingsStore s(file);
    s.SetDword("Settings", "v", 1);
    ASSERT_TRUE(s.Commit().ok);
    std::string first = ReadFile(file);
    s.SetDword("Settings", "v", 2);
    ASSERT_TRUE(s.Commit().ok);
    EXPECT_EQ(ReadFile(file + ".bak"), first);
    EXPECT_NE(ReadFile(file), first);
    // Nothing but the file and its backup is left in the folder.
    EXPECT_EQ(system(("test $(ls -A " + dir.path() + " | wc -l) -eq 2").c_str()), 0);
}

}  // namespace
}  // namespace tp
