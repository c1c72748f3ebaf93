/*
 * Tests ParseLanguageFile and AppCore's language loading. A file needs a header section carrying a
 * matching version, then a [strings] section of id=text lines and [menu.N] sections. Loading
 * searches the user's folder before the program's folder, keeps the previous texts when it fails,
 * and says why. A translation that lacks a needed format specifier falls back to the built-in text
 * and is reported according to the check mode.
 */
#include <gtest/gtest.h>

#include "app/AppCore.h"
#include "app/LanguageFile.h"
#include "platform/Paths.h"
#include "res/StringTable.h"
#include "res/ids.h"
#include "tests/app/ScopedEnv.h"
#include "tests/support/FakeQuestions.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

// The sample has a byte-order mark, CRLF line ends, a text with a leading blank, escapes, a line
// without "=", a non-numeric key, a foreign section, and a menu text that contains "=".
const std::string kGood =
    "\xEF\xBB\xBF; a translation for the tests\r\n"
    "[Twinpane Language]\r\n"
    "Version = 1.28\r\n"
    "[strings]\r\n"
    "99=Zwillingsfenster\r\n"
    "1584= Byte\r\n"
    "1596=Fassung\r\n"
    "1633=Deutsch\r\n"
    "1551=Pfad fehlt:\\n'%s'\\t\\\"\\x41\\q\r\n"
    "oops\r\n"
    "x1=not a number\r\n"
    "[menu.99]\r\n"
    "32893=&Kopieren\r\n"
    "[other]\r\n"
    "1=ignored\r\n"
    "[menu.205]\r\n"
    "32893=K&opieren=hier\r\n";

TEST(LanguageFile, ParsesStringsMenusAndEscapes) {
    // The second argument is the version the file must carry.
    ParsedLanguage p = ParseLanguageFile(kGood, "1.28");
    ASSERT_EQ(p.status, ParsedLanguage::Status::Ok);
    const auto& s = p.tables.strings;
    EXPECT_EQ(s.at(99), "Zwillingsfenster");
    EXPECT_EQ(s.at(1584), " Byte") << "a text keeps its leading blank";
    // \n, \t, \" and \x41 are decoded, while \q is left as written.
    EXPECT_EQ(s.at(1551), "Pfad fehlt:\n'%s'\t\"A\\q") << "an unknown escape stays as written";
    EXPECT_EQ(s.count(1), 0u) << "sections other than ours are skipped";
    // Five numeric lines are in [strings]. "oops" and "x1" are dropped, and so is [other].
    EXPECT_EQ(s.size(), 5u);
    EXPECT_EQ(p.tables.menus.at(99).at(32893), "&Kopieren");
    // Only the first "=" separates the key from the text.
    EXPECT_EQ(p.tables.menus.at(205).at(32893), "K&opieren=hier");
    // The major number sits in the high 16 bits and the minor in the low bits, so (1<<16)|28
    // formats as "1.28".
    EXPECT_EQ(LanguageVersion((1u << 16) | 28), "1.28");
}

TEST(LanguageFile, HeaderAndVersionAreChecked) {
    using S = ParsedLanguage::Status;
    struct Case {
        std::string text;
        S status;
    } cases[] = {
        {"[Twinpane Language]\nVersion=1.28\n", S::Ok},
        {"[Twinpane Language]\nVersion=1.27\n[strings]\n1=x\n", S::OtherVersion},
        {"[Twinpane Language]\n[strings]\n1=x\n", S::BadHeader},  // no version
        {"[strings]\n1=x\n[Twinpane Language]\nVersion=1.28\n", S::BadHeader},
        {"1=x\n[Twinpane Language]\nVersion=1.28\n", S::BadHeader},
        {"", S::BadHeader},
        {"[Twinpane Language]\nVersion=1.28\n[strings]\n1=\xff\n", S::BadHeader},  // not UTF-8
        {"MZ\x90\x00\x03", S::BadHeader},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseLanguageFile(c.text, "1.28").status, c.status);
    }
}

class LanguageLoading : public ::testing::Test {
protected:
    // Makes the user's language folder under XDG_DATA_HOME and a "language" folder in the shared
    // folder.
    void SetUp() override {
        userFolder = data / "twinpane/language/";
        ASSERT_TRUE(MakeFolders(userFolder));
        ASSERT_TRUE(MakeFolders(shared / "language"));
        InstallApp(&app);
    }
    // The log file is written under XDG_STATE_HOME/twinpane.
    std::string Log() { return test::ReadFile(state / "twinpane/twinpane.log"); }

    // Members are built in declaration order, so these folders exist before the ScopedEnv members
    // below read their paths.
    test::TempDir data, state, shared;
    test::ScopedEnv dataHome{"XDG_DATA_HOME", data.path()};
    test::ScopedEnv stateHome{"XDG_STATE_HOME", state.path()};
    std::string userFolder;
    SettingsStore store;
    SyncUiQueue ui;
    test::FakeQuestions questions;
    AppCore app{store, ui, questions};
};

TEST_F(LanguageLoading, TheUserFolderComesFirstAndTheNameIsStored) {
    test::WriteFile(userFolder + "Deutsch.lng", kGood);
    // LoadLanguage finds Deutsch.lng in the user's folder, installs its texts, and stores the name
    // in the options.
    ASSERT_TRUE(app.LoadLanguage("Deutsch"));
    EXPECT_EQ(app.Strings().Get(ids::kStrProgramName), "Zwillingsfenster");
    EXPECT_EQ(app.Strings().MenuText(99, 32893), "&Kopieren");
    EXPECT_FALSE(app.Strings().MenuText(99, 32894).has_value());
    EXPECT_EQ(app.Options().Language(), "Deutsch");
    EXPECT_TRUE(questions.asked.empty());

    // An empty name returns to the built-in texts and clears the stored name.
    ASSERT_TRUE(app.LoadLanguage(""));
    EXPECT_EQ(app.Strings().Get(ids::kStrProgramName), "Twinpane");
    EXPECT_EQ(app.Options().Language(), "");
}

TEST_F(LanguageLoading, TheProgramsFolderIsTheFallback) {
    std::string programs = shared / "language/";
    test::WriteFile(programs + "Deutsch.lng", kGood);
    // The folders are searched in the order given. The result is returned without being installed.
    auto tables = app.OpenLanguageLibrary("Deutsch", false, {userFolder, programs});
    ASSERT_TRUE(tables.has_value());
    EXPECT_EQ(tables->strings.at(1633), "Deutsch");
    // The user's own copy hides it.
    test::WriteFile(userFolder + "Deutsch.lng", "[Twinpane Language]\nVersion=1.28\n[strings]\n1633=Meins\n");
    EXPECT_EQ(app.OpenLanguageLibrary("Deutsch", false, {userFolder, programs})->strings.at(1633), "Meins");
}

// For each failure, one question is asked naming the file, and the previous texts and stored name
// stay. In silent mode nothing is asked.
TEST_F(LanguageLoading, FailuresSayWhyAndKeepThePreviousTexts) {
    test::WriteFile(userFolder + "Deutsch.lng", kGood);
    ASSERT_TRUE(app.LoadLanguage("Deutsch"));
    test::WriteFile(userFolder + "Old.lng", "[Twinpane Language]\nVersion=1.27\n[strings]\n99=Alt\n");
    test::WriteFile(userFolder + "Broken.lng", "[Language]\nVersion=1.28\n[strings]\n99=Kaputt\n");
    struct Case {
        std::string name;
        std::string message;
    } cases[] = {
        {"Old", "Unable to load '" + userFolder + "Old.lng', because it has different version number!"},
        {"Broken", "Cannot load language DLL '" + userFolder + "Broken.lng'."},
        {"Missing", "Cannot load language DLL '"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        questions.asked.clear();
        EXPECT_FALSE(app.LoadLanguage(c.name));
        ASSERT_EQ(questions.asked.size(), 1u);
        EXPECT_EQ(questions.asked[0].text.substr(0, c.message.size()), c.message);
        EXPECT_EQ(app.Strings().Get(ids::kStrProgramName), "Zwillingsfenster");
        EXPECT_EQ(app.Options().Language(), "Deutsch");
        questions.asked.clear();
        EXPECT_FALSE(app.OpenLanguageLibrary(c.name, true).has_value());
        EXPECT_TRUE(questions.asked.empty()) << "silent";
    }
}

// LoadText is given the specifiers the text needs. "Fassung" lacks %s, so the built-in text is
// returned. Mode 1 shows a question, and mode 2 writes a log line instead.
TEST_F(LanguageLoading, AMissingSpecifierFallsBackAndIsReportedByTheCheckMode) {
    // 1596 needs %s; the translation lacks it.
    test::WriteFile(userFolder + "Deutsch.lng", kGood);
    ASSERT_TRUE(app.LoadLanguage("Deutsch"));
    const std::string builtin(*BuiltinText(ids::kStrVersionFormat));

    app.Strings().SetCheckMode(1);
    EXPECT_EQ(app.LoadText(ids::kStrVersionFormat, "s"), builtin);
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0].text,
              "String: 'Fassung' (ID:1596)\ndoes not contain the needed type secifiers: %s");
    // Mode 1 writes no log file.
    EXPECT_FALSE(test::Exists(state / "twinpane/twinpane.log"));

    questions.asked.clear();
    app.Strings().SetCheckMode(2);
    EXPECT_EQ(app.LoadText(ids::kStrVersionFormat, "s"), builtin);
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_EQ(Log(), "String: 'Fassung' (ID:1596) does not contain the needed type secifiers: %s\n");
}

}  // namespace
}  // namespace tp
