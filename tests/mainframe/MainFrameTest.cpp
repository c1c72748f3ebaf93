#include <gtest/gtest.h>

#include <QStatusBar>
#include <QTest>

#include "app/AppCore.h"
#include "mainframe/ui/CMainFrame.h"
#include "tests/support/FakeQuestions.h"

namespace tp {
namespace {

TEST(MainFrame, ShowsTheProgramNameWithVersionAndTheIdlePrompt) {
    SettingsStore store;
    SyncUiQueue ui;
    test::FakeQuestions questions;
    AppCore app(store, ui, questions);
    InstallApp(&app);
    CMainFrame frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_EQ(frame.windowTitle(), "Twinpane 1.28b");
    EXPECT_EQ(frame.statusBar()->currentMessage(),
              "F2 - Rename  F3 - View  F4 - Edit  F5 - Copy  F6 - Move  F7 - New folder  F8 -  Delete");
}

}  // namespace
}  // namespace tp
