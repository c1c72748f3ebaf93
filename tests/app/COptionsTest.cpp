/*
 * Tests COptions, which keeps an interface flag word and a system flag word. An odd identifier
 * names system bits once bit 0 is dropped, an even one names interface bits, and bit 0 of the
 * system word stays set through every set and clear. Other tests cover saving and loading every
 * value in a fixed order with fallbacks for bad stored values, the first-start choice of packer
 * from what is on the PATH, the redo flags that Apply reports for the panels, and time formatting.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "app/COptions.h"
#include "app/PanelUpdateFlags.h"
#include "platform/SettingsStore.h"
#include "tests/app/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

TEST(COptions, DefaultsAndIdentifiers) {
    COptions o;
    EXPECT_EQ(o.GetSysFlags(), 0x1DE21u);
    EXPECT_EQ(o.GetIntFlags(), 0xFB027Eu);
    EXPECT_TRUE(o.IsSet(opt::kAutoRefresh));
    EXPECT_FALSE(o.IsSet(opt::kAllowMultipleInstances));
    EXPECT_FALSE(o.IsSet(opt::kShowHidden));
    // An odd identifier means system bits without bit 0; an even one interface bits.
    EXPECT_FALSE(o.IsSet(0x1));
    // The same 0x800 bit reads on through the odd identifier 0x801 (system word) and off through
    // the even identifier 0x800 (interface word).
    EXPECT_TRUE(o.IsSet(0x801));   // system 0x800: auto-refresh, on
    EXPECT_FALSE(o.IsSet(0x800));  // interface 0x800: not used, off
}

TEST(COptions, SetAndClearKeepBitZeroOfTheSystemWord) {
    COptions o;
    o.ClearOption(opt::kAllowMultipleInstances);
    o.ClearOption(opt::kBeepAfterFileOperation);
    // Clearing two system options leaves bit 0 set, because it is what makes system identifiers
    // odd.
    EXPECT_EQ(o.GetSysFlags() & 1u, 1u);
    EXPECT_FALSE(o.IsSet(opt::kBeepAfterFileOperation));
    o.SetOption(opt::kAllowMultipleInstances);
    EXPECT_TRUE(o.IsSet(opt::kAllowMultipleInstances));
    o.ClearOption(opt::kAllowMultipleInstances);
    EXPECT_FALSE(o.IsSet(opt::kAllowMultipleInstances));
    EXPECT_EQ(o.GetSysFlags() & 1u, 1u);
    o.SetOption(opt::kShowHidden);
    EXPECT_TRUE(o.IsSet(opt::kShowHidden));
    o.ClearOption(opt::kShowHidden);
    EXPECT_FALSE(o.IsSet(opt::kShowHidden));
}

TEST(COptions, SaveWritesEveryValueAndLoadReadsThemBack) {
    SettingsStore s;
    COptions fresh;
    fresh.Load(s);
    fresh.Save(s);
    EXPECT_EQ(s.ReadDword("Settings", "IntOptions"), 0xFB027Eu);
    EXPECT_EQ(s.ReadDword("Settings", "SysOptions"), 0x1DE21u);
    EXPECT_EQ(s.ReadString("Settings", "TimeFormat"), "%x %X");
    // With no system hover time available, 250 is written.
    EXPECT_EQ(s.ReadDword("Settings", "MouseHoverTime"), 250u) << "no hover time to ask for: 250";
    EXPECT_EQ(s.ReadDword("Viewer", "Options"), 0u);
    EXPECT_TRUE(s.ReadString("Settings", "DefaultPacker").has_value());
    EXPECT_TRUE(s.ReadString("Settings", "Language").has_value());
    EXPECT_TRUE(s.ReadString("Settings", "TEMPDir").has_value());
    EXPECT_TRUE(s.ReadString("Settings", "DefaultEditor").has_value());
    std::vector<std::string> order;
    for (auto& v : s.Values("Settings")) order.push_back(v.name);
    // Save writes the values in this fixed order.
    EXPECT_EQ(order,
              (std::vector<std::string>{"IntOptions", "SysOptions", "Language", "TEMPDir", "MouseHoverTime",
                                        "TimeFormat", "DefaultEditor", "DefaultPacker"}));

    // A stored system word without bit 0 reads back with it set, so 0x800 becomes 0x801.
    s.SetDword("Settings", "SysOptions", 0x800);  // a stored even word still reads odd
    // A format that is only blank characters falls back to "%x %X".
    s.SetString("Settings", "TimeFormat", "  \t ");
    s.SetDword("Settings", "MouseHoverTime", 400);
    COptions o;
    o.LoadFlags(s);
    o.Load(s);
    EXPECT_EQ(o.GetSysFlags(), 0x801u);
    EXPECT_EQ(o.TimeFormat(), "%x %X");
    EXPECT_EQ(o.HoverDelay(), 400);
    // -400 is stored as a huge unsigned value; Load rejects it and uses 250.
    s.SetDword("Settings", "MouseHoverTime", static_cast<uint32_t>(-400));
    o.Load(s);
    EXPECT_EQ(o.HoverDelay(), 250);
}

TEST(COptions, TheFirstStartPacksWith7ZipWhenItIsInstalled) {
    test::TempDir bin;
    // The PATH holds only the empty temporary folder, so no packer program can be found.
    test::ScopedEnv path{"PATH", bin.path()};
    SettingsStore s;
    COptions o;
    o.Load(s);
    EXPECT_EQ(o.DefaultPacker(), "rar") << "no 7-Zip on the PATH";
    // Either 7zz or 7z on the PATH is enough to make 7z the default; each is removed before the
    // next is tried.
    for (const char* program : {"7zz", "7z"}) {
        test::WriteFile(bin / program, "#!/bin/sh\n");
        ASSERT_EQ(::chmod((bin / program).c_str(), 0755), 0);
        o.Load(s);
        EXPECT_EQ(o.DefaultPacker(), "7z") << program;
        ASSERT_EQ(::unlink((bin / program).c_str()), 0);
    }
    // Once a packer is stored, Load keeps it even though 7z is now on the PATH.
    s.SetString("Settings", "DefaultPacker", "rar");
    test::WriteFile(bin / "7z", "#!/bin/sh\n");
    ASSERT_EQ(::chmod((bin / "7z").c_str(), 0755), 0);
    o.Load(s);
    EXPECT_EQ(o.DefaultPacker(), "rar") << "a stored choice stays";
}

TEST(COptions, ApplyReportsWhatThePanelsMustRedo) {
    struct Case {
        uint32_t intXor, sysXor;
        uint32_t expected;
    } cases[] = {
        {opt::kShowHidden | opt::kArchivesFirst, 0, upd::kReread | upd::kResort},
        {opt::kShowIcons, 0, upd::kIcons},
        {opt::kOwnIcons | opt::kShowIcons, 0, upd::kIcons},
        {0, opt::kCountFolderSizeOnSelect & ~1u, upd::kRecountSizes},
        {opt::kConfirmExit, opt::kBeepAfterFileOperation & ~1u, 0},
    };
    for (const auto& c : cases) {
        COptions o;
        int asked = 0;
        // An empty language name counts as the current one, so the loader callback must never run.
        uint32_t got = o.Apply(o.GetIntFlags() ^ c.intXor, o.GetSysFlags() ^ c.sysXor, "", 0,
                               [&](const std::string&) { return ++asked, true; });
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(asked, 0) << "the same language is not loaded again";
        EXPECT_EQ(o.GetIntFlags(), opt::kDefaultIntFlags ^ c.intXor);
    }
    COptions o;
    // A language that loads adds kTexts to the extra flags given in (0x10 here) and becomes the
    // current language.
    EXPECT_EQ(
        o.Apply(o.GetIntFlags(), o.GetSysFlags(), "Deutsch", 0x10, [](const std::string&) { return true; }),
        0x10u | upd::kTexts);
    EXPECT_EQ(o.Language(), "Deutsch");
    EXPECT_EQ(
        o.Apply(o.GetIntFlags(), o.GetSysFlags(), "Magyar", 0, [](const std::string&) { return false; }), 0u);
    EXPECT_EQ(o.Language(), "Deutsch") << "a language that fails to load is not taken";
}

TEST(COptions, FormatTimeUsesTheFormat) {
    COptions o;
    o.SetTimeFormat("%Y-%m-%d");
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = 14;
    tm.tm_hour = 12;
    // mktime reads the fields as local time, and the format prints only the date.
    EXPECT_EQ(o.FormatTime(std::mktime(&tm)), "2026-12-14");
}

}  // namespace
}  // namespace tp
