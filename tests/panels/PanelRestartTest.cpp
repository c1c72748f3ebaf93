/*
 * Tests that quitting and starting again restores both panels from the saved settings alone. Each
 * restart test builds a CMainFrame inside an inner scope on a shared test app, changes the panels'
 * columns or sort, and lets that frame be destroyed. It then resets the command line to a default
 * one and builds a second frame whose folders and views can come only from what the first frame
 * left in the settings. The last test checks that the next-pane command moves the active panel to
 * the other side and back again.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "base/Columns.h"
#include "mainframe/ui/CMainFrame.h"
#include "panels/ui/CPanel.h"
#include "panels/ui/CPanelList.h"
#include "res/ids.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestApp.h"

namespace tp {
namespace {

// Quit and start again over the same settings: both panels come back on their folders, with the sort
// order and the columns they had.
TEST(PanelRestart, BothPanelsComeBackOnTheirFoldersWithTheirViews) {
    test::TempDir dir;
    ASSERT_EQ(::mkdir((dir / "left").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir / "right").c_str(), 0755), 0);
    test::TestApp app;
    app.app.CommandLine().ParseCommandLine({dir / "left", "-r", dir / "right"});
    {
        CMainFrame frame;
        ASSERT_EQ(frame.LeftPanel()->GetPath(), dir / "left/");
        ASSERT_EQ(frame.RightPanel()->GetPath(), dir / "right/");
        frame.LeftPanel()->RunCommand(ids::kCmdColumnAttributes);
        // A negative sort column is that column in descending order, as View().sort reports it
        // after the restart below.
        frame.RightPanel()->List()->SetSortColumn(-int(kColumnModified));
        frame.RightPanel()->List()->FillList();
    }
    // A default command line names no start folders, so the second frame's paths can only come
    // from the saved settings.
    app.app.CommandLine() = CMyCmdLineInfo();
    CMainFrame frame;
    EXPECT_EQ(frame.LeftPanel()->GetPath(), dir / "left/");
    EXPECT_EQ(frame.RightPanel()->GetPath(), dir / "right/");
    EXPECT_GE(frame.LeftPanel()->Source()->View().ColumnIndex(kColumnAttrib), 0);
    EXPECT_EQ(frame.RightPanel()->Source()->View().sort, -int(kColumnModified));
    // Only the left panel got the attribute column, so this shows that a view change stays with
    // its own side.
    EXPECT_EQ(frame.RightPanel()->Source()->View().ColumnIndex(kColumnAttrib), -1);
    EXPECT_TRUE(frame.LeftPanel()->IsActive());
    EXPECT_FALSE(frame.RightPanel()->IsActive());
}

TEST(PanelRestart, AfterASwapEachFolderComesBackWithItsOwnView) {
    test::TempDir dir;
    ASSERT_EQ(::mkdir((dir / "left").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir / "right").c_str(), 0755), 0);
    test::TestApp app;
    app.app.CommandLine().ParseCommandLine({dir / "left", "-r", dir / "right"});
    {
        CMainFrame frame;
        frame.LeftPanel()->RunCommand(ids::kCmdColumnAttributes);
        frame.RightPanel()->List()->SetSortColumn(-int(kColumnModified));
        // After the swap the folders have changed sides, so the checks below show whether each
        // view follows its folder or stays with its side.
        frame.SwapPanels();
    }
    app.app.CommandLine() = CMyCmdLineInfo();
    CMainFrame frame;
    CPanel* left = frame.LeftPanel();
    CPanel* right = frame.RightPanel();
    EXPECT_EQ(left->GetPath(), dir / "right/");
    EXPECT_EQ(left->Source()->View().sort, -int(kColumnModified));
    EXPECT_EQ(left->Source()->View().ColumnIndex(kColumnAttrib), -1);
    EXPECT_EQ(right->GetPath(), dir / "left/");
    EXPECT_GE(right->Source()->View().ColumnIndex(kColumnAttrib), 0);
    // The folder now on the right kept its own sort, not the one set on the other panel before the
    // swap.
    EXPECT_NE(right->Source()->View().sort, -int(kColumnModified));
}

TEST(PanelRestart, TabSwitchesTheActivePanel) {
    test::TempDir dir;
    test::TestApp app;
    app.app.CommandLine().ParseCommandLine({dir.path(), "-r", dir.path()});
    CMainFrame frame;
    frame.RunCommand(ids::kCmdNextPane);
    EXPECT_EQ(frame.GetActivePanel(), frame.RightPanel());
    EXPECT_TRUE(frame.RightPanel()->IsActive());
    EXPECT_FALSE(frame.LeftPanel()->IsActive());
    frame.RunCommand(ids::kCmdNextPane);
    EXPECT_EQ(frame.GetActivePanel(), frame.LeftPanel());
}

}  // namespace
}  // namespace tp
