/*
 * Checks how an extension is matched against association lists whose entries hold dot-separated
 * extension lists, how duplicate lists are detected, and that viewer and editor lists survive
 * repeated save and load cycles of the settings file. Lookup is exact in case, and the last
 * matching entry in a list wins; duplicate detection ignores case.
 */
#include <gtest/gtest.h>

#include "app/AppCore.h"
#include "app/Associations.h"
#include "tests/support/AssociationPrinter.h"
#include "tests/support/FakeQuestions.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

// "log" appears in "txt.log" and later in "log.ini", and the later entry gives "second"; empty
// parts in ".md." and "c..h" are skipped, yet "" still matches nothing, and neither does a partial
// part like "tx" or a whole list like "txt.log".
TEST(Associations, TheLastEntryNamingTheExtensionWinsAndPartsCompareExactly) {
    // Files' extensions are lower case, so the upper-case entry never serves them.
    const AssociationList list = {
        {"txt.log", "first"}, {".md.", "dots"}, {"c..h", "gap"}, {"log.ini", "second"}, {"LOG", "upper"},
    };
    struct Case {
        const char* extension;
        const char* program;  // nullptr: none
    } cases[] = {
        {"log", "second"}, {"txt", "first"}, {"md", "dots"}, {"h", "gap"},         {"c", "gap"},
        {"tx", nullptr},   {"LOG", "upper"}, {"", nullptr},  {"txt.log", nullptr},
    };
    for (const Case& c : cases) {
        const Association* found = FindAssociation(list, c.extension);
        // A null program in the table means that no entry may match at all.
        if (!c.program)
            EXPECT_EQ(found, nullptr) << c.extension;
        else
            EXPECT_EQ(found ? found->program : "none", c.program) << c.extension;
    }
}

TEST(Associations, EqualExtensionListsAreFoundWithoutCase) {
    // ".txt" and "txt" count as different lists, so whole lists are compared, not their parts.
    EXPECT_FALSE(FindEqualExtensionLists({{"txt", "a"}, {"txt.log", "b"}, {".txt", "c"}}));
    // Entries 1 and 3 differ only in case and are reported as the index pair {1, 3}; the earlier
    // index comes first.
    const auto same = FindEqualExtensionLists({{"c", ""}, {"txt.LOG", "a"}, {"h", ""}, {"TXT.log", "b"}});
    ASSERT_TRUE(same);
    EXPECT_EQ(*same, (std::pair<size_t, size_t>{1, 3}));
}

// The settings file as the program keeps it between runs: each run reads it, changes nothing, saves.
TEST(Associations, OrderAndWinnerSurviveRestartsWithoutLengthLimits) {
    test::TempDir config;
    const std::string file = config / "settings.reg";
    // A program path over 2000 characters and an extension list of at least 1000 characters check
    // that nothing truncates long values.
    const std::string longProgram = "/opt/" + std::string(1995, 'p');
    std::string longList;
    while (longList.size() < 1000) longList += "e" + std::to_string(longList.size()) + ".";
    // "log" is named by both the first and the last entry; the last one has an empty program and
    // still wins after reloading.
    const AssociationList viewers = {{"txt.log", "/usr/bin/first"}, {longList, longProgram}, {"log", ""}};
    // Programs differing only in case stay distinct.
    const AssociationList editors = {{"c", "vim"}, {"c.h", "Vim"}};
    SyncUiQueue ui;
    test::FakeQuestions questions;
    {
        SettingsStore store(file);
        AppCore app(store, ui, questions);
        app.InitResources();
        app.Viewers() = viewers;
        app.Editors() = editors;
        ASSERT_TRUE(app.SaveAllSettings());
    }
    for (int run = 0; run < 3; ++run) {
        SettingsStore store(file);
        store.Load();
        AppCore app(store, ui, questions);
        app.InitResources();
        EXPECT_EQ(app.Viewers(), viewers) << "run " << run;
        EXPECT_EQ(app.Editors(), editors) << "run " << run;
        EXPECT_EQ(FindAssociation(app.Viewers(), "log")->program, "") << "the later entry still wins";
        ASSERT_TRUE(app.SaveAllSettings());
    }
    // None of these runs may ask the user anything.
    EXPECT_TRUE(questions.asked.empty());
}

}  // namespace
}  // namespace tp
