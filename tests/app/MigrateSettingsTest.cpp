/*
 * Tests MigrateSettings, which upgrades a store left by an older build. Each row of changes
 * applies when the stored build number is below that row's threshold, and afterwards the current
 * version is stored. Two hooks, passed in a ColourSchemeUpgrade, let the caller convert colours
 * and renumber groups. The tests check each row against a range of stored builds, the case where
 * nothing changes, a store with no version, and the option flags seen after a reset.
 */
#include <gtest/gtest.h>

#include "app/COptions.h"
#include "app/MigrateSettings.h"
#include "platform/SettingsStore.h"

namespace tp {
namespace {

// The major number is in the high half, so kMS is version 1.28, and kLS is build 264.
constexpr uint32_t kMS = (1u << 16) | 28;
constexpr uint32_t kLS = 264;

// A store as an older build left it.
void FillOld(SettingsStore& s, uint32_t build) {
    s.SetDword("Version", "ProductVersionMS", kMS);
    s.SetDword("Version", "ProductVersionLS", build);
    s.SetDword("Settings", "SysOptions", 0x3);
    s.SetDword("Settings", "IntOptions", 0x2);
    s.SetDword("Settings", "options", 7);
    s.SetDword("Settings", "Lang", 1);
    s.SetString("Packers\\zip", "Pack", "zip");
    s.SetString("Settings\\Left", "Path", "/l/");
    s.SetString("Settings\\Right", "Path", "/r/");
    s.SetString("Settings\\Bars", "State", "x");
    s.SetString("History\\Folders", "folder1", "/kept/");
}

// Going by the builds shown, option words go below 151 and panels below 168. Bars go below 171 and
// Lang is converted below 187. Colours are converted for 150 and 151 but not 160, and groups are
// renumbered for 168 but not 170.
TEST(MigrateSettings, EachRowAppliesBelowItsBuild) {
    struct Case {
        uint32_t build;
        bool optionWordsGo, panelsGo, barsGo, langConverted, colours, groups;
    } cases[] = {
        {150, true, true, true, true, true, true},       {151, false, true, true, true, true, true},
        {160, false, true, true, true, false, true},  // keeps the option words
        {168, false, false, true, true, false, true},    {170, false, false, true, true, false, false},
        {171, false, false, false, true, false, false},  {187, false, false, false, false, false, false},
        {263, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.build);
        SettingsStore s;
        FillOld(s, c.build);
        int converted = 0, renumbered = 0;
        // Each hook only counts its calls, so the test can check that it ran once or not at all.
        ColourSchemeUpgrade hooks{[&](SettingsStore&) { ++converted; },
                                  [&](SettingsStore&) { ++renumbered; }};
        MigrateSettings(s, kMS, kLS, hooks);
        EXPECT_EQ(!s.ReadDword("Settings", "SysOptions").has_value(), c.optionWordsGo);
        EXPECT_EQ(!s.ReadDword("Settings", "IntOptions").has_value(), c.optionWordsGo);
        EXPECT_EQ(!s.ReadDword("Settings", "options").has_value(), c.optionWordsGo);
        EXPECT_EQ(!s.KeyExists("Packers"), c.optionWordsGo);
        EXPECT_EQ(!s.KeyExists("Settings\\Left"), c.panelsGo);
        EXPECT_EQ(!s.KeyExists("Settings\\Right"), c.panelsGo);
        EXPECT_EQ(!s.KeyExists("Settings\\Bars"), c.barsGo);
        // A stored Lang of 1 becomes the Language string "Magyar", and Lang itself is removed.
        EXPECT_EQ(s.ReadString("Settings", "Language") == std::optional<std::string>("Magyar"),
                  c.langConverted);
        EXPECT_EQ(!s.ReadDword("Settings", "Lang").has_value(), c.langConverted);
        EXPECT_EQ(converted, c.colours ? 1 : 0);
        EXPECT_EQ(renumbered, c.groups ? 1 : 0);
        // History is never touched, and both version words end at the current version.
        EXPECT_EQ(s.ReadString("History\\Folders", "folder1"), "/kept/");
        EXPECT_EQ(s.ReadDword("Version", "ProductVersionMS"), kMS);
        EXPECT_EQ(s.ReadDword("Version", "ProductVersionLS"), kLS);
    }
}

TEST(MigrateSettings, TheSameBuildChangesNothingAndAFirstStartOnlyStoresTheVersion) {
    SettingsStore same;
    FillOld(same, kLS);
    std::string before = same.Serialize();
    MigrateSettings(same, kMS, kLS);
    // When the build is already current, the serialized store is identical afterwards.
    EXPECT_EQ(same.Serialize(), before);

    SettingsStore fresh;
    int converted = 0;
    // The second hook is left empty, and the migration still runs.
    MigrateSettings(fresh, kMS, kLS, {[&](SettingsStore&) { ++converted; }, {}});
    EXPECT_EQ(converted, 1) << "a stored build of 0 takes every row but the first";
    EXPECT_EQ(fresh.ReadDword("Version", "ProductVersionLS"), kLS);
}

// Lang is removed even though it names no language, and no Language string is written.
TEST(MigrateSettings, AStoredLangOfZeroIsDroppedWithoutChoosingALanguage) {
    SettingsStore s;
    s.SetDword("Version", "ProductVersionLS", 180);
    s.SetDword("Settings", "Lang", 0);
    MigrateSettings(s, kMS, kLS);
    EXPECT_FALSE(s.ReadDword("Settings", "Lang").has_value());
    EXPECT_FALSE(s.ReadString("Settings", "Language").has_value());
}

// After the reset at build 150, LoadFlags sees the default flag words, not the stored 0x3 and 0x2.
TEST(MigrateSettings, Build150ResetsTheOptionWordsBeforeTheyAreRead) {
    SettingsStore s;
    FillOld(s, 150);
    MigrateSettings(s, kMS, kLS);
    COptions o;
    o.LoadFlags(s);
    EXPECT_EQ(o.GetSysFlags(), 0x1DE21u);
    EXPECT_EQ(o.GetIntFlags(), 0xFB027Eu);
}

}  // namespace
}  // namespace tp
