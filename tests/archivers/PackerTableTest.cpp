/*
 * Checks PackerTable and CPacker: loading packers from the "Packers\\name" keys of a SettingsStore
 * over built-in 7z, rar and zip entries, recognising volume extensions, saving back without losing
 * keys or positions, and parsing options text. Options text is 15 positions joined by "|".
 * Position 6 is ignored on read and written empty, and a text with fewer than 15 positions is
 * refused.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "archivers/PackerTable.h"
#include "platform/SettingsStore.h"

namespace tp {
namespace {

// Fifteen positions, the fifth being the fast option, the seventh the list character and the last
// the volume letter.
constexpr const char* kRarOptions = "a -y|d|e -v|x -v|-m1||@|-m5|m|-v1423k|-sfx|-s -mm|t|-p|r";

TEST(PackerTable, WithoutStoredPackersTheBuiltInsAreThere) {
    SettingsStore store;
    PackerTable table;
    // The second argument becomes the program of the built-in 7z packer.
    table.Load(store, "7zz");
    EXPECT_EQ(table.Names(), (std::vector<std::string>{"7z", "rar", "zip"}));
    const CPacker rar = *table.LookupPacker("rar");
    EXPECT_EQ(rar[CPacker::kProgram], "rar");
    EXPECT_EQ(rar.OptionsText(), kRarOptions);
    const CPacker sevenZip = *table.LookupPacker("7z");
    EXPECT_EQ(sevenZip[CPacker::kProgram], "7zz");
    EXPECT_EQ(sevenZip.OptionsText(), "a -y|d|e -y|x -y|-mx=1||@|-mx=9|a -sdel -y|-v1440k|-sfx||t|-p|7");
    const CPacker zip = *table.LookupPacker("zip");
    EXPECT_EQ(zip[CPacker::kAdd], "a -tzip -y");
    EXPECT_EQ(zip[CPacker::kMove], "a -tzip -sdel -y");
    EXPECT_EQ(zip[CPacker::kSfx], "");
    EXPECT_EQ(zip[CPacker::kVolumeLetter], "z");

    struct Case {
        const char* extension;
        bool volume;
    } cases[] = {{"r", true},    {"r00", true}, {"r99", true},  {"z01", true}, {"rar", false},
                 {"001", false}, {"7", false},  {"701", false}, {"r0x", false}};
    for (const Case& c : cases) EXPECT_EQ(table.IsVolumeExtension(c.extension), c.volume) << c.extension;
}

TEST(PackerTable, StoredPackersLoadByTheirNamesExactly) {
    SettingsStore store;
    // Each stored packer has a "Pack" program, an "options" text and an optional "Terminal" value.
    store.SetString("Packers\\arj", "Pack", "/opt/arj");
    store.SetString("Packers\\arj", "options", "a|d|e|x|-m4||!|-m1|m|-v1|-je|-y|t|-g|q");
    store.SetString("Packers\\ZIP", "Pack", "zip");
    store.SetString("Packers\\ZIP", "options", "-r|-d|||-1||@|-9|-m|||-q||-P|?");
    store.SetString("Packers\\rar", "Pack", "/usr/local/bin/rar");
    store.SetString("Packers\\rar", "options", kRarOptions);
    store.SetDword("Packers\\rar", "Terminal", 1);
    PackerTable table;
    table.Load(store, "7z");

    const CPacker arj = *table.LookupPacker("arj");
    EXPECT_EQ(arj[CPacker::kProgram], "/opt/arj");
    EXPECT_EQ(arj[CPacker::kFast], "-m4");
    EXPECT_EQ(arj[CPacker::kListChar], "!");
    EXPECT_EQ(arj[CPacker::kVolumeLetter], "a") << "the name's first character, whatever was stored";
    EXPECT_TRUE(table.IsVolumeExtension("a01"));
    EXPECT_FALSE(arj.terminal);

    // A stored packer replaces the built-in one of its name; "ZIP" takes the place of "zip" (the settings
    // could not keep both) and does not match the extension zip.
    EXPECT_EQ((*table.LookupPacker("rar"))[CPacker::kProgram], "/usr/local/bin/rar");
    EXPECT_TRUE(table.LookupPacker("rar")->terminal);
    EXPECT_TRUE(table.LookupPacker("ZIP"));
    EXPECT_FALSE(table.LookupPacker("zip"));
    // Names come in byte order, so the capital "ZIP" sorts before "arj".
    EXPECT_EQ(table.Names(), (std::vector<std::string>{"7z", "ZIP", "arj", "rar"}));
    EXPECT_FALSE(table.IsVolumeExtension("z01")) << "the letter of ZIP is Z";
}

// "short" has only three positions and "bare" has no options text, so neither loads. Saving must
// still keep their keys and values.
TEST(PackerTable, SavingKeepsEveryPositionLongTextsAndKeysThatDidNotLoad) {
    SettingsStore store;
    const std::string longSpecial(2000, 's');
    CPacker big = BuiltIn7z("7z");
    big[CPacker::kSpecial] = longSpecial;
    big[CPacker::kVolumeLetter] = "b";  // a loaded packer's letter is its name's first character
    store.SetString("Packers\\big", "Pack", "7z");
    store.SetString("Packers\\big", "options", big.OptionsText());
    store.SetString("Packers\\short", "Pack", "x");
    store.SetString("Packers\\short", "options", "a|b|c");
    store.SetString("Packers\\bare", "Pack", "y");
    store.SetString("Packers\\bare", "Note", "kept");
    PackerTable table;
    table.Load(store, "7z");
    EXPECT_EQ((*table.LookupPacker("big"))[CPacker::kSpecial], longSpecial);
    EXPECT_FALSE(table.LookupPacker("short"));
    EXPECT_FALSE(table.LookupPacker("bare"));

    CPacker added = BuiltInZip("7z");
    added[CPacker::kVolumeLetter] = "n";
    table.SetPacker("new", added);
    table.Save(store);
    EXPECT_EQ(store.GetString("Packers\\big", "options", ""), big.OptionsText());
    EXPECT_EQ(store.GetString("Packers\\short", "options", ""), "a|b|c");
    EXPECT_EQ(store.GetString("Packers\\bare", "Note", ""), "kept");
    EXPECT_EQ(store.GetString("Packers\\new", "options", ""),
              "a -tzip -y|d|e -y|x -y|-mx=1||@|-mx=9|a -tzip -sdel -y|-v1440k|||t|-p|n")
        << "empty positions are kept";
    EXPECT_FALSE(store.ReadDword("Packers\\new", "Terminal"));
    // External lists every packer name, each followed by ".".
    EXPECT_EQ(store.GetString("Packers", "External", ""), "7z.big.new.rar.zip.");

    // What was saved loads back the same.
    PackerTable again;
    again.Load(store, "7z");
    EXPECT_EQ(again.Packers(), table.Packers());
    // A packer of the table takes the place of a key that did not load.
    table.SetPacker("short", BuiltInRar());
    table.Save(store);
    EXPECT_EQ(store.GetString("Packers\\short", "options", ""), kRarOptions);
}

TEST(PackerTable, OptionsTextsWithTooFewPositionsAreRefused) {
    CPacker p = BuiltInRar();
    // Fourteen positions are refused, and the packer is left as it was.
    EXPECT_FALSE(p.SetOptionsText("a|b|c|d|e|f|g|h|i|j|k|l|m|n"));
    EXPECT_EQ(p, BuiltInRar());
    EXPECT_TRUE(p.SetOptionsText("1|2|3|4|5|ignored|7|8|9|10|11|12|13|14|15|extra|more"));
    EXPECT_EQ(p[CPacker::kAdd], "1");
    EXPECT_EQ(p[CPacker::kFast], "5");
    EXPECT_EQ(p[CPacker::kListChar], "7");
    EXPECT_EQ(p[CPacker::kVolumeLetter], "15");
    EXPECT_EQ(p.OptionsText(), "1|2|3|4|5||7|8|9|10|11|12|13|14|15");
}

// "7z" is preferred when both programs exist, and the result is nullopt when neither does.
TEST(PackerTable, SevenZipIsWhicheverIsInstalled) {
    auto only = [](std::vector<std::string> present) {
        return [present](const std::string& name) {
            return std::find(present.begin(), present.end(), name) != present.end();
        };
    };
    EXPECT_EQ(FindSevenZip(only({"7z", "7zz"})), "7z");
    EXPECT_EQ(FindSevenZip(only({"7zz"})), "7zz");
    EXPECT_EQ(FindSevenZip(only({})), std::nullopt);
}

}  // namespace
}  // namespace tp
