// The colour scheme in the settings: the entry rules, the round trip, the custom colours and the upgrade of
// older builds' colour values.

#include <gtest/gtest.h>

#include "app/MigrateSettings.h"
#include "options/ColourScheme.h"
#include "platform/SettingsStore.h"

namespace tp {
namespace {

// A per-type entry with only its extension list as name and a text colour; everything else keeps
// the defaults.
Appearance TypeEntry(const std::string& name, uint32_t text) {
    Appearance e;
    e.name = name;
    e.text = text;
    return e;
}

TEST(ColourScheme, FontStyleIsPackedIntoOneNumber) {
    Appearance e;
    e.weight = 700;
    e.italic = 1;
    // Checked against a fixed number here and, below, by a round trip of weight, underline and
    // italic.
    EXPECT_EQ(PackFontStyle(e), 716801u);
    e.italic = 0;
    e.underline = 1;
    e.weight = 600;
    Appearance back;
    UnpackFontStyle(PackFontStyle(e), back);
    EXPECT_EQ(back.weight, 600);
    EXPECT_EQ(back.underline, 1);
    EXPECT_EQ(back.italic, 0);
}

TEST(ColourScheme, AnEntryWritesWhatItHasAndReadsBackAllButItsHeight) {
    SettingsStore store;
    Appearance e;
    e.text = kNoColor;
    e.background = kNoColor;
    e.shadow = 0x123456;
    e.face.clear();
    e.height = 22;
    SettingsEntryValues values(store, "K");
    // WriteEntry leaves out the text and background set to kNoColor and the empty face, and writes
    // Settings, Height and Shadow in that order.
    WriteEntry(e, values);
    std::vector<std::string> names;
    for (const SettingsValue& v : store.Values("K")) names.push_back(v.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Settings", "Height", "Shadow"}));

    // Values written straight into the store, as if read from a settings file.
    store.SetDword("K", "Height", 40);
    store.SetDword("K", "Text", 0x0000FF);
    store.SetDword("K", "Background", 0x00FF00);  // given to an entry drawn on the place's background
    store.SetString("K", "Face", "Courier");
    Appearance read;
    read.height = 15;
    // ReadEntry skips Height, so 15 stays, and read comes out with kNoColor despite the stored
    // Background; withBackground, set to 1 first, takes 0x00FF00.
    ReadEntry(read, values);
    EXPECT_EQ(read.height, 15);
    EXPECT_EQ(read.text, 0x0000FFu);
    EXPECT_EQ(read.background, kNoColor);
    EXPECT_EQ(read.shadow, 0x123456u);
    EXPECT_EQ(read.face, "Courier");

    Appearance withBackground;
    withBackground.background = 1;
    ReadEntry(withBackground, values);
    EXPECT_EQ(withBackground.background, 0x00FF00u);
}

TEST(ColourScheme, SavedSchemeLoadsBackWithItsTypesInOrder) {
    SettingsStore store;
    Appearances saved;
    saved.Entry(appearance::kSelected).text = 0x010203;
    saved.Entry(appearance::kCaption).weight = 600;
    saved.Entry(appearance::kCaption).height = 30;
    saved.TypeEntries().push_back(std::make_unique<Appearance>(TypeEntry("txt.log", 1)));
    saved.TypeEntries().push_back(std::make_unique<Appearance>(TypeEntry("txt", 2)));
    saved.TypeEntries().push_back(std::make_unique<Appearance>(TypeEntry("zip", 3)));
    saved.MapTypeEntries();
    store.SetDword("Colors\\7", "Text", 9);  // a stale group goes with the old tree
    // SaveScheme writes one numbered group per type entry with GroupNum 3, and the program entries
    // under ProgramColors by name.
    SaveScheme(store, saved);
    EXPECT_EQ(store.GetDword("Colors", "GroupNum", 0), 3u);
    EXPECT_FALSE(store.KeyExists("Colors\\7"));
    EXPECT_EQ(store.GetDword("ProgramColors\\Selected", "Text", 0), 0x010203u);

    Appearances loaded;
    LoadScheme(store, loaded);
    EXPECT_EQ(loaded.Entry(appearance::kSelected).text, 0x010203u);
    EXPECT_EQ(loaded.Entry(appearance::kCaption).weight, 600);
    EXPECT_EQ(loaded.Entry(appearance::kCaption).height, 16);  // heights keep their defaults
    ASSERT_EQ(loaded.TypeEntries().size(), 3u);
    // Type entries come back equal and in their saved order, so the map again gives txt to the
    // later entry, text 2, and log to the first.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(*loaded.TypeEntries()[i], *saved.TypeEntries()[i]);
    EXPECT_EQ(loaded.ExtMap().Find("txt")->text, 2u);
    EXPECT_EQ(loaded.ExtMap().Find("log")->text, 1u);
}

TEST(ColourScheme, GroupsBeyondTheCountAndUnnamedGroupsAreNotLoaded) {
    SettingsStore store;
    // GroupNum 2 limits loading to groups 0 and 1; group 1 has no Name and is skipped and group 2
    // lies beyond the count, leaving only c.
    store.SetDword("Colors", "GroupNum", 2);
    store.SetString("Colors\\0", "Name", "c");
    store.SetDword("Colors\\1", "Text", 5);  // no name
    store.SetString("Colors\\2", "Name", "h");
    Appearances a;
    LoadScheme(store, a);
    ASSERT_EQ(a.TypeEntries().size(), 1u);
    EXPECT_EQ(a.TypeEntries()[0]->name, "c");
}

TEST(ColourScheme, CustomColoursAreWhiteUntilStored) {
    SettingsStore store;
    CustomColors colors = LoadCustomColors(store);
    // All custom colours start white when none are stored; index 15 is written under the value
    // name CustColor15.
    for (uint32_t c : colors) EXPECT_EQ(c, 0xFFFFFFu);
    colors[15] = 0x00AB12;
    SaveCustomColors(store, colors);
    EXPECT_EQ(store.GetDword("Settings\\CustomColors", "CustColor15", 0), 0x00AB12u);
    EXPECT_EQ(LoadCustomColors(store), colors);
}

TEST(ColourScheme, SettingsOfBuild150StartWithTheirOldColours) {
    SettingsStore store;
    // Settings text in the store's file format with the colours under the older Settings\Colors
    // key and the type groups numbered 1 and 3 under GroupNum 2.
    ASSERT_TRUE(
        store.Parse("; twinpane settings 1\n"
                    "[Version]\n\"ProductVersionMS\"=dword:00010010\n\"ProductVersionLS\"=dword:00000096\n"
                    "[Settings\\Colors]\n\"SelectedText\"=dword:000000ff\n"
                    "\"SelectedBackground\"=dword:00112233\n\"CaptionShadow\"=dword:00445566\n"
                    "[Colors]\n\"GroupNum\"=dword:00000002\n"
                    "[Colors\\1]\n\"Name\"=\"c.h\"\n\"Text\"=dword:00000007\n"
                    "[Colors\\3]\n\"Name\"=\"txt\"\n\"Text\"=dword:00000008\n"));
    // Migrates up to build 264, which is written back into the Version key; ConvertOldColourValues
    // removes Settings\Colors with its values landing where LoadScheme reads them, and
    // RenumberColourGroups renumbers the groups from 0.
    MigrateSettings(store, 0x10001C, 264, {ConvertOldColourValues, RenumberColourGroups});
    EXPECT_FALSE(store.KeyExists("Settings\\Colors"));
    EXPECT_EQ(store.GetDword("Version", "ProductVersionLS", 0), 264u);

    Appearances a;
    LoadScheme(store, a);
    EXPECT_EQ(a.Entry(appearance::kSelected).text, 0x0000FFu);
    EXPECT_EQ(a.Entry(appearance::kSelected).background, 0x112233u);
    EXPECT_EQ(a.Entry(appearance::kCaption).shadow, 0x445566u);
    // An entry with no old value keeps the defaults of a fresh Appearances.
    EXPECT_EQ(a.Entry(appearance::kDefault), Appearances().Entry(appearance::kDefault));
    ASSERT_EQ(a.TypeEntries().size(), 2u);
    EXPECT_EQ(a.ExtMap().Find("h")->text, 7u);
    EXPECT_EQ(a.ExtMap().Find("txt")->text, 8u);
    EXPECT_TRUE(store.KeyExists("Colors\\0"));
    // The groups 1 and 3 became 0 and 1, so the key Colors\3 is gone.
    EXPECT_FALSE(store.KeyExists("Colors\\3"));
}

}  // namespace
}  // namespace tp
