/*
 * Tests how AppCore reports a settings file it cannot use. A damaged file produces one box that
 * names a set-aside copy and a backup, and the store is left empty so defaults apply. A commit
 * that cannot write returns false each time, but only the first failure shows a box.
 */
#include <gtest/gtest.h>

#include "app/AppCore.h"
#include "res/ids.h"
#include "tests/support/FakeQuestions.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

TEST(AppCore, DamagedSettingsAreReportedAndDefaultsApply) {
    test::TempDir dir;
    std::string file = dir / "settings.reg";
    test::WriteFile(file, "garbage\n");
    SettingsStore store(file);
    SyncUiQueue ui;
    test::FakeQuestions questions;
    AppCore app(store, ui, questions);
    app.LoadSettings();
    ASSERT_EQ(questions.asked.size(), 1u);
    // After the .corrupt- suffix comes text the test does not fix, so only the prefix is matched.
    EXPECT_NE(questions.asked[0].text.find(file + ".corrupt-"), std::string::npos);
    EXPECT_NE(questions.asked[0].text.find(file + ".bak"), std::string::npos);
    EXPECT_TRUE(store.Subkeys("").empty());
}

TEST(AppCore, AFailedCommitIsReportedOncePerSession) {
    test::TempDir dir;
    // The folder does not exist, so every commit here fails.
    SettingsStore store(dir / "no-such-folder/settings.reg");
    SyncUiQueue ui;
    test::FakeQuestions questions;
    AppCore app(store, ui, questions);
    store.SetDword("Settings", "x", 1);
    EXPECT_FALSE(app.CommitSettings());
    EXPECT_FALSE(app.CommitSettings());
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0].caption, "Error");
    EXPECT_NE(questions.asked[0].text.find("no-such-folder/settings.reg"), std::string::npos);
}

}  // namespace
}  // namespace tp
