/*
 * Tests Texts, which looks up a text by id in the language table first and then in the built-in
 * table. LoadText also checks that a translation has every printf specifier the caller names. If
 * one is missing, it returns the built-in text and reports the problem according to the check
 * mode. Bit 1 of the mode shows a message and bit 2 logs a line, both through the report sink.
 */
#include <gtest/gtest.h>

#include "app/Texts.h"
#include "res/StringTable.h"
#include "res/ids.h"
#include "tests/support/RecordingSink.h"

namespace tp {
namespace {

using test::RecordingSink;

TEST(Texts, LanguageTextsComeFirstThenTheBuiltInOnes) {
    Texts t;
    EXPECT_EQ(t.Get(ids::kStrProgramName), "Twinpane");
    t.SetLanguage("Deutsch", {{ids::kStrVersionFormat, "Fassung %s"}});
    EXPECT_EQ(t.Get(ids::kStrVersionFormat), "Fassung %s");
    EXPECT_EQ(t.Get(ids::kStrProgramName), "Twinpane");
    // For an unknown id, Get gives an empty string while Find gives nullopt.
    EXPECT_EQ(t.Get(1), "");
    EXPECT_FALSE(t.Find(1).has_value());
}

TEST(Texts, MissingSpecifiersFallBackToTheBuiltInTextAndAreReported) {
    struct Case {
        std::string translated;
        std::string specs;
        bool fallsBack;
    } cases[] = {
        {"Fassung %s", "s", false}, {"Fassung", "s", true}, {"%s und %s", "ss", false},
        {"%s allein", "ss", true},   // a repeated specifier needs a repeated occurrence
        {"%d von %s", "sd", false},  // order does not matter
        {"%d", "sd", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.translated);
        // The modes are bit sets: 1 shows, 2 logs, 3 does both, and 0 reports nothing.
        for (int mode : {0, 1, 2, 3}) {
            Texts t;
            RecordingSink sink;
            t.SetReportSink(&sink);
            t.SetCheckMode(mode);
            t.SetLanguage("Deutsch", {{ids::kStrVersionFormat, c.translated}});
            std::string got = t.LoadText(ids::kStrVersionFormat, c.specs);
            EXPECT_EQ(got, c.fallsBack ? std::string(*BuiltinText(ids::kStrVersionFormat)) : c.translated);
            size_t reports = c.fallsBack ? 1 : 0;
            EXPECT_EQ(sink.shown.size(), (mode & 1) ? reports : 0u);
            EXPECT_EQ(sink.logged.size(), (mode & 2) ? reports : 0u);
        }
    }
    Texts t;
    RecordingSink sink;
    t.SetReportSink(&sink);
    t.SetCheckMode(3);
    t.SetLanguage("Deutsch", {{ids::kStrVersionFormat, "Fassung"}});
    // Every missing specifier is listed in the order the caller gave, separated by ", ".
    t.LoadText(ids::kStrVersionFormat, "sd");
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(sink.shown[0],
              "String: 'Fassung' (ID:1596)\ndoes not contain the needed type secifiers: %s, %d");
    // The logged form puts a blank where the shown form has a line break, and it ends in a
    // newline.
    EXPECT_EQ(sink.logged[0],
              "String: 'Fassung' (ID:1596) does not contain the needed type secifiers: %s, %d\n");
}

// A translation that starts with "-> " is still returned, but in log mode it is reported as
// untranslated.
TEST(Texts, ArrowMarksAnUntranslatedText) {
    Texts t;
    RecordingSink sink;
    t.SetReportSink(&sink);
    t.SetCheckMode(2);
    t.SetLanguage("Magyar", {{ids::kStrVersionFormat, "-> Version %s"}});
    EXPECT_EQ(t.LoadText(ids::kStrVersionFormat, "s"), "-> Version %s");
    ASSERT_EQ(sink.logged.size(), 1u);
    EXPECT_EQ(sink.logged[0], "In Magyar: '-> Version %s' seems to be not translated.\n");
    t.SetCheckMode(0);
    t.LoadText(ids::kStrVersionFormat, "s");
    EXPECT_EQ(sink.logged.size(), 1u) << "mode 0 reports nothing";
}

}  // namespace
}  // namespace tp
