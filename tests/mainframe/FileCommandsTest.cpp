// The panels' file commands in the main window: the keys' commands reach the file operations, their
// dialogs ask, the work is done on real files and both panels show the result.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QLineEdit>
#include <QMenu>

#include "mainframe/ui/CMainFrame.h"
#include "panels/ui/CPanel.h"
#include "panels/ui/CPanelList.h"
#include "res/ids.h"
#include "tests/fileops/ui/UiFixture.h"
#include "tests/support/TempDir.h"
#include "viewers/ui/ViewerWindows.h"

namespace tp {
namespace {

// Each test gets a left folder with a.txt and b.txt, an empty right folder, and a main frame
// opened on them. The frame is built only after the options and the command line are set, and a
// test starts only once both panels have listed their folders.
class FileCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::mkdir((dir / "left").c_str(), 0755), 0);
        ASSERT_EQ(::mkdir((dir / "right").c_str(), 0755), 0);
        test::WriteFile(dir / "left/a.txt", "alpha");
        test::WriteFile(dir / "left/b.txt", "beta");
        // Cleared before the frame is created, so no test depends on the recycle bin setting.
        app.app.Options().ClearOption(opt::kDeleteToRecycleBin);
        // The left folder comes first and the right one after -r, and the panels open on these.
        app.app.CommandLine().ParseCommandLine({dir / "left", "-r", dir / "right"});
        frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(test::WaitForFolders(*frame));
    }
    // Destroys the frame first, ahead of every member, including the dialog script declared after
    // it.
    void TearDown() override { frame.reset(); }

    void Focus(CPanel* panel, const std::string& name) {
        // Fails the test unless the name is found and really becomes the focused item.
        ASSERT_GE(panel->List()->FocusItemByName(&name, true), 0);
        ASSERT_EQ(panel->List()->GetFocusedItem()->name, name);
    }
    bool Lists(CPanel* panel, const std::string& name) {
        return panel->List()->Items().FindItemByName(name, true) >= 0;
    }

    test::TempDir dir;
    test::QtTestApp app;
    std::unique_ptr<CMainFrame> frame;
    test::DialogScript script;
};

TEST_F(FileCommands, F5CopiesTheFocusedFileToTheOtherPanel) {
    Focus(frame->LeftPanel(), "a.txt");
    // Queued before the command, since the dialog opens inside RunCommand and has to be answered
    // there.
    script.Then(test::Click(ids::kCtlOk));  // the Copy dialog, with the other panel's folder
    frame->RunCommand(ids::kCmdCopy);
    // The copy shows in the right panel only after the operation has run and the panel has
    // refreshed, so the test waits instead of checking at once.
    ASSERT_TRUE(test::WaitUntil([&] { return Lists(frame->RightPanel(), "a.txt"); }));
    EXPECT_EQ(test::ReadFile(dir / "right/a.txt"), "alpha");
    EXPECT_TRUE(Lists(frame->LeftPanel(), "a.txt"));
    EXPECT_EQ(frame->LeftPanel()->List()->Items().SelectedCount(), 0) << "the items went to the operation";
}

TEST_F(FileCommands, ShiftDeleteRemovesTheSelectionForGood) {
    CPanelList* list = frame->LeftPanel()->List();
    list->SetItemSelected(list->Items().FindItemByName("a.txt", true), true);
    list->SetItemSelected(list->Items().FindItemByName("b.txt", true), true);
    script.Then(test::Click(ids::kCtlYes));
    frame->RunCommand(ids::kCmdDeletePermanently);
    // b.txt vanishing from the list marks the end of the operation, and both files are then
    // checked on disk.
    ASSERT_TRUE(test::WaitUntil([&] { return !Lists(frame->LeftPanel(), "b.txt"); }));
    EXPECT_FALSE(test::Exists(dir / "left/a.txt"));
    EXPECT_FALSE(test::Exists(dir / "left/b.txt"));
}

TEST_F(FileCommands, F7MakesAFolderAndFocusesIt) {
    script.Then([](QWidget* d) {
        // Types into the first line edit found in the dialog before confirming.
        d->findChild<QLineEdit*>()->setText("new folder");
        test::Click(ids::kCtlOk)(d);
    });
    frame->RunCommand(ids::kCmdNewFolder);
    EXPECT_TRUE(script.Done());
    struct stat st;
    ASSERT_EQ(::stat((dir / "left/new folder").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(frame->LeftPanel()->List()->GetFocusedItem()->name, "new folder");
}

TEST_F(FileCommands, RenameInPlaceAsksBeforeReplacingAnotherFile) {
    CPanel* left = frame->LeftPanel();
    const int row = left->List()->Items().FindItemByName("a.txt", true);
    script.Then(test::Click(ids::kCtlNo));  // the overwrite question: keep b.txt
    // Answering No to the overwrite question makes RenameItem return false and leaves both files
    // as they were.
    EXPECT_FALSE(left->RenameItem(row, "b.txt"));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(test::ReadFile(dir / "left/b.txt"), "beta");
    EXPECT_EQ(test::ReadFile(dir / "left/a.txt"), "alpha");

    // A free name needs no question, and focus follows the renamed item.
    EXPECT_TRUE(left->RenameItem(left->List()->Items().FindItemByName("a.txt", true), "c.txt"));
    EXPECT_EQ(test::ReadFile(dir / "left/c.txt"), "alpha");
    EXPECT_EQ(left->List()->GetFocusedItem()->name, "c.txt");
}

// F3 and F4 on files, Shift+F4 and the history menus all go to the viewer and editor of the application.
TEST_F(FileCommands, ViewAndEditReachTheViewerAndTheEditorAndFillTheHistories) {
    std::vector<std::string> viewed;
    // Replaces the viewer with a recorder that notes each path and whether a find request came
    // with it.
    app.app.SetInternalViewer([&](const std::string& path, const FindTextRecord* find) {
        viewed.push_back(path + (find ? " with a find request" : ""));
        return true;
    });
    // Gives txt files an editor command, so F4 on b.txt goes to that editor and the file lands in
    // EditedFiles.
    app.app.Editors() = {{"txt", "true"}};
    Focus(frame->LeftPanel(), "a.txt");
    frame->RunCommand(ids::kCmdView);
    EXPECT_EQ(viewed, std::vector<std::string>{dir / "left/a.txt"});
    Focus(frame->LeftPanel(), "b.txt");
    frame->RunCommand(ids::kCmdEdit);
    EXPECT_EQ(app.app.EditedFiles().Get(0), dir / "left/b.txt");

    script.Then([](QWidget* d) {
        d->findChild<QLineEdit*>()->setText("new.txt");
        test::Click(ids::kCtlOk)(d);
    });
    frame->RunCommand(ids::kCmdEditNewFile);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(test::Exists(dir / "left/new.txt"));
    // The newest edit comes first in the history, which pushes b.txt to the second place.
    EXPECT_EQ(app.app.EditedFiles().Get(0), dir / "left/new.txt");
    EXPECT_EQ(app.app.EditedFiles().Get(1), dir / "left/b.txt");

    // The history menus list the files, latest first, and choosing one opens it again.
    for (unsigned popup : {ids::kPopupViewHistory, ids::kPopupEditHistory}) {
        QMenu* menu = frame->PopupMenu(popup);
        ASSERT_NE(menu, nullptr);
        // Emitting aboutToShow lets the frame fill the menu as it would when the menu opens. The
        // first action is then the latest file.
        emit menu->aboutToShow();
        ASSERT_FALSE(menu->actions().isEmpty());
        EXPECT_TRUE(menu->actions()[0]->isEnabled());
        menu->actions()[0]->trigger();
    }
    EXPECT_EQ(viewed.size(), 2u);
    EXPECT_EQ(viewed.back(), dir / "left/a.txt");
    // Two entries, new.txt and b.txt, so reopening new.txt did not add it a second time.
    EXPECT_EQ(frame->PopupMenu(ids::kPopupEditHistory)->actions().size(), 2);
    EXPECT_EQ(app.app.EditedFiles().Get(0), dir / "left/new.txt");
}

// F3 on a file no viewer is associated with opens the program's own viewer, and the file goes into the
// view history.
TEST_F(FileCommands, ViewWithoutAnAssociationOpensTheOwnViewer) {
    Focus(frame->LeftPanel(), "a.txt");
    frame->RunCommand(ids::kCmdView);
    // A file with no association raises no question, and the frame's own viewer opens straight
    // away.
    EXPECT_TRUE(app.questions.asked.empty());
    ASSERT_EQ(frame->Viewers().Frames().size(), 1u);
    EXPECT_EQ(app.app.ViewedFiles().Get(0), dir / "left/a.txt");
    // Closes the viewer so none is left open when the fixture destroys the frame.
    frame->Viewers().CloseAll();
}

}  // namespace
}  // namespace tp
