// The list-file commands in the main window: Ctrl+L on a selection, Enter on the list written, the list
// check of a list with problems, the reader's questions, and Save result of a search and of a list view.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <algorithm>

#include "app/OptionIds.h"
#include "base/LocationKinds.h"
#include "mainframe/ui/CMainFrame.h"
#include "panels/ui/CFilterDlg.h"
#include "panels/ui/CListCtrlEx.h"
#include "panels/ui/CPanel.h"
#include "panels/ui/CPanelList.h"
#include "res/ids.h"
#include "tests/fileops/ui/UiFixture.h"
#include "tests/support/TempDir.h"
#include "tools/ui/CFileListDlg.h"
#include "tools/ui/CListFileLogDlg.h"
#include "tools/ui/CSearchDlg.h"

namespace tp {
namespace {

using namespace ids;
using namespace std::chrono_literals;

// Collects the text of each row of a list control, in display order.
std::vector<std::string> RowsOf(const CListCtrlEx& list) {
    std::vector<std::string> rows;
    for (int row = 0; row < list.RowCount(); ++row) rows.push_back(list.RowText(row));
    return rows;
}

TEST(ListCheckDialog, TheBoxesChooseWhatIsShown) {
    test::QtTestApp app;
    ListFileProblems problems;
    // One problem of each kind the dialog sorts into its three categories: lines with bad
    // characters, duplicates with their count, and missing names.
    problems.badLines = {"stray\rcr"};
    problems.duplicates = {{"a.txt", 2}};
    problems.missing = {"gone", "\xff"};
    CListFileLogDlg dialog(problems, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "List check");
    EXPECT_EQ(RowsOf(*dialog.List()), (std::vector<std::string>{"stray\\rcr", "a.txt > 2", "gone", "\uFFFD"}))
        << "control characters as marks, bytes that are not UTF-8 as the replacement character";
    dialog.DuplicatesBox()->setChecked(false);
    EXPECT_EQ(RowsOf(*dialog.List()), (std::vector<std::string>{"stray\\rcr", "gone", "\uFFFD"}));
    dialog.DuplicatesBox()->setChecked(true);
    EXPECT_EQ(RowsOf(*dialog.List()), (std::vector<std::string>{"stray\\rcr", "gone", "\uFFFD", "a.txt > 2"}))
        << "a category checked again goes at the end";
    dialog.BadCharsBox()->setChecked(false);
    dialog.NotExistingBox()->setChecked(false);
    EXPECT_EQ(RowsOf(*dialog.List()), std::vector<std::string>{"a.txt > 2"});
    // Show all brings back all four rows and checks both boxes that were cleared.
    test::Control<QPushButton>(&dialog, kCtlShowAll)->click();
    EXPECT_EQ(dialog.List()->RowCount(), 4);
    EXPECT_TRUE(dialog.BadCharsBox()->isChecked() && dialog.NotExistingBox()->isChecked());
}

class ListFileCommands : public ::testing::Test {
protected:
    // The panel opens on w from the command line, and these options are cleared before the frame
    // is made, so it is created with them off.
    void SetUp() override {
        ASSERT_EQ(::mkdir(w.c_str(), 0755), 0);
        ASSERT_EQ(::mkdir((w + "sub").c_str(), 0755), 0);
        for (const char* f : {"a.txt", "b c.txt", "c.txt", "d.txt", "sub/s1"}) test::WriteFile(w + f, "x");
        app.app.CommandLine().ParseCommandLine({w});
        app.app.Options().ClearOption(opt::kConfirmExit);
        app.app.Options().ClearOption(opt::kAutoRefresh);
        app.app.Options().ClearOption(opt::kSaveWindowPosition);
        frame = std::make_unique<CMainFrame>();
        frame->show();
        // The window must be exposed, its folders read, and the window active before keys are sent
        // to its list.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        ASSERT_TRUE(test::WaitForFolders(*frame));
        QApplication::setActiveWindow(frame.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
    void TearDown() override { frame.reset(); }

    CPanel* Panel() { return frame->GetActivePanel(); }
    CPanelList* List() { return Panel()->List(); }
    // Index of the named item in the active panel; a negative index means it is absent, as the
    // checks on Row below rely on.
    int Row(const std::string& name) { return List()->Items().FindItemByName(name, true); }
    // Full paths of the panel's items, with the parent entry left out, cut below dir and sorted:
    // a.txt in w shows as "w/a.txt".
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (const auto& item : List()->Items().Items())
            if (!item->IsParent()) rows.push_back(item->GetFullPath({}).substr(dir.path().size()));
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // Enter on the item `name` of the panel.
    void Enter(const std::string& name) {
        ASSERT_GE(List()->FocusItemByName(&name, true), 0) << name;
        QTest::keyClick(List(), Qt::Key_Return);
    }

    test::TempDir dir;
    const std::string w = dir / "w/";
    test::QtTestApp app;
    std::unique_ptr<CMainFrame> frame;
    // Holds the steps that answer the dialogs a test opens, one step per dialog, in order.
    test::DialogScript script;
};

TEST_F(ListFileCommands, CtrlLWritesTheSelectionAndEnterShowsIt) {
    for (const char* name : {"a.txt", "b c.txt", "d.txt"}) Panel()->SetItemSelected(Row(name), true);
    // The make-list dialog opens on "w.lst" in the panel's folder with every option box off.
    script.Then([](QWidget* dialog) {
        auto* d = static_cast<CFileListDlg*>(dialog);
        EXPECT_EQ(d->NameEdit()->text(), "w.lst");
        EXPECT_FALSE(d->RecursiveBox()->isChecked() || d->AppendBox()->isChecked() ||
                     d->FullPathBox()->isChecked());
        test::Click(kCtlOk)(dialog);
    });
    QTest::keyClick(List(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(script.Done());
    // One line per selected file, relative to w because the list lies in w; only the name with a
    // blank is quoted.
    EXPECT_EQ(test::ReadFile(w + "w.lst"), "a.txt\n\"b c.txt\"\nd.txt\n");
    EXPECT_EQ(List()->Items().SelectedCount(), 0) << "each item is unselected as it is taken";
    EXPECT_GE(Row("w.lst"), 0) << "the panel showing the list's folder read it again";

    Enter("w.lst");
    // Enter on a list file opens it as a list-file location rather than as a plain file.
    ASSERT_TRUE(Panel()->Source()->ServesKind(kLocationListFile));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"w/a.txt", "w/b c.txt", "w/d.txt"}));
    EXPECT_TRUE(Panel()->IsCommandEnabled(kCmdSaveResult));
    EXPECT_FALSE(Panel()->IsCommandEnabled(kCmdGoUp));
    // Ctrl+R re-reads nothing and goes nowhere.
    QTest::keyClick(List(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(Panel()->Source()->ServesKind(kLocationListFile));

    // Save result writes the items back into the list itself, replaced whole.
    test::WriteFile(w + "w.lst", "a.txt\nb c.txt\nd.txt\ngone\n");
    Panel()->RunCommand(kCmdSaveResult);
    EXPECT_EQ(test::ReadFile(w + "w.lst"), "a.txt\n\"b c.txt\"\nd.txt\n");

    // Closing the result view returns the panel to w, the folder it came from.
    Panel()->RunCommand(kCmdCloseResultView);
    EXPECT_TRUE(Panel()->Source()->ServesKind(kLocationDrivePath));
    EXPECT_EQ(Panel()->GetPath(), w);
}

TEST_F(ListFileCommands, NothingSelectedAsksWhatToSelectUntilCancelled) {
    // Makes a dialog step that types a mask into the filter dialog and presses OK.
    auto select = [](const char* mask) {
        return [mask](QWidget* dialog) {
            static_cast<CFilterDlg*>(dialog)->MaskBox()->setEditText(mask);
            test::Click(kCtlOk)(dialog);
        };
    };
    // With nothing selected, each Ctrl+L asks for a mask; the picks a* and d* add up, and Cancel
    // stops the asking and goes on to the make-list dialog.
    script.Then(select("a*"));
    script.Then(select("d*"));
    script.Then(test::Click(kCtlCancel));
    script.Then([](QWidget* dialog) {
        auto* d = static_cast<CFileListDlg*>(dialog);
        // A name with a folder part puts the list in w/sub, so the items in w are no longer in the
        // list's own folder.
        d->NameEdit()->setText("sub/picked.lst");
        d->PrefixEdit()->setText("cp");
        d->SuffixEdit()->setText("/backup/");
        test::Click(kCtlOk)(dialog);
    });
    QTest::keyClick(List(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(script.Done());
    // Three filter dialogs come first, then the make-list dialog.
    EXPECT_EQ(script.seen, (std::vector<std::string>{"dialog316", "dialog316", "dialog316", "makeFileList"}));
    // Only what lies in the list's own folder, which the reader resolves against, is named relative to it.
    EXPECT_EQ(test::ReadFile(w + "sub/picked.lst"),
              "cp " + w + "a.txt /backup/\ncp " + w + "d.txt /backup/\n");
}

TEST_F(ListFileCommands, NamesALineCannotHoldAreReportedAndAFailureIsTold) {
    test::WriteFile(w + "new\nline", "x");
    // Reopens the folder so the panel shows the new file whose name holds a line break.
    Panel()->OpenPath({}, 0);
    for (const char* name : {"a.txt", "new\nline"}) Panel()->SetItemSelected(Row(name), true);
    script.Then(test::Click(kCtlOk));
    QTest::keyClick(List(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(test::ReadFile(w + "w.lst"), "a.txt\n") << "the rest is written";
    // Asked records each message shown; a single message lists the names left out.
    ASSERT_EQ(app.Asked().size(), 1u);
    EXPECT_EQ(app.Asked()[0],
              "A list file cannot hold a name with a line break. Left out of '" + w + "w.lst':\nnew\\nline\n")
        << "the name shown with a mark for its line break";

    // A list that cannot be written is told, naming it; the items stay taken.
    Panel()->SetItemSelected(Row("a.txt"), true);
    script.Then([](QWidget* dialog) {
        // A folder that does not exist under w makes the write fail.
        static_cast<CFileListDlg*>(dialog)->NameEdit()->setText("no such folder/x.lst");
        test::Click(kCtlOk)(dialog);
    });
    frame->RunCommand(kCmdMakeFileList);
    ASSERT_TRUE(script.Done());
    ASSERT_EQ(app.Asked().size(), 2u);
    // Only the start of the message is fixed; whatever follows is not checked.
    EXPECT_TRUE(
        app.Asked()[1].starts_with("An error occured while writing '" + w + "no such folder/x.lst' !"))
        << app.Asked()[1];
}

TEST(MakeListFileDialog, AChosenFileInThePanelsFolderIsNamedAlone) {
    test::QtTestApp app;
    // The dialog gets the panel's folder and a default name, and FilePath joins the two.
    CFileListDlg dialog(nullptr, "/data/w/", "w.lst");
    EXPECT_EQ(dialog.FilePath(), "/data/w/w.lst");
    // A chosen file inside the panel's folder shows by name alone; one elsewhere shows its full
    // path.
    dialog.TakeChosenFile("/data/w/other.lst");
    EXPECT_EQ(dialog.NameEdit()->text(), "other.lst");
    dialog.TakeChosenFile("/data/x/other.lst");
    EXPECT_EQ(dialog.NameEdit()->text(), "/data/x/other.lst");
    EXPECT_EQ(dialog.FilePath(), "/data/x/other.lst");
    dialog.NameEdit()->setText("../up.lst");
    // A relative name resolves against the panel's folder with ".." taken out: /data/w/../up.lst
    // gives /data/up.lst.
    EXPECT_EQ(dialog.FilePath(), "/data/up.lst");
    // A name that is not UTF-8 keeps its bytes while it stands in the field unchanged.
    dialog.TakeChosenFile("/data/w/n\xff.lst");
    EXPECT_EQ(dialog.FilePath(), "/data/w/n\xff.lst");
}

TEST_F(ListFileCommands, AListWithProblemsShowsTheListCheck) {
    // Five lines: a.txt twice (a duplicate), nothere (missing), a line with a carriage return (bad
    // characters), and c.txt with blanks around it, which reads as c.txt.
    test::WriteFile(w + "bad.lst", "a.txt\nnothere\na.txt\nstray\rcr\n  c.txt  \n");
    std::vector<std::string> reported;
    script.Then([&](QWidget* dialog) {
        reported = RowsOf(*static_cast<CListFileLogDlg*>(dialog)->List());
        test::Click(kCtlOk)(dialog);
    });
    Panel()->OpenPath({}, 0);
    Enter("bad.lst");
    ASSERT_TRUE(script.Done());
    // Rows come in the dialog's category order: bad characters, then duplicates, then missing.
    EXPECT_EQ(reported, (std::vector<std::string>{"stray\\rcr", "a.txt > 2", "nothere"}));
    // Only existing files are listed, each of them once.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"w/a.txt", "w/c.txt"}));

    // Open containing folder (Shift+Enter) opens the focused item's own folder with the item focused.
    const std::string name = "c.txt";
    ASSERT_GE(List()->FocusItemByName(&name, true), 0);
    frame->RunCommand(kCmdOpenContainingFolder);
    EXPECT_EQ(Panel()->GetPath(), w);
    ASSERT_NE(List()->GetFocusedItem(), nullptr);
    EXPECT_EQ(List()->GetFocusedItem()->name, "c.txt");
}

TEST_F(ListFileCommands, TheQuestionsOfTheItemTree) {
    // sub is a folder and sub/s1 lies below it, so opening this list asks how to treat the folder.
    test::WriteFile(w + "tree.lst", "sub\nsub/s1\n");
    Panel()->OpenPath({}, 0);
    script.Then(test::Click(kCtlNo));
    Enter("tree.lst");
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(Rows(), std::vector<std::string>{"w/sub/s1"}) << "No lists the item below the folder instead";

    // Back to the folder, so the list can be entered a second time.
    Panel()->RunCommand(kCmdCloseResultView);
    script.Then(test::Click(kCtlAbort));
    Enter("tree.lst");
    ASSERT_TRUE(script.Done());
    EXPECT_TRUE(Panel()->Source()->ServesKind(kLocationDrivePath)) << "Abort shows nothing: the folder stays";
    EXPECT_EQ(Panel()->GetPath(), w);
}

TEST_F(ListFileCommands, SaveResultOfASearchReopensAsTheSameItems) {
    script.Then([](QWidget* dialog) {
        // Two masks joined by ';' match the four .txt files in w and s1 in sub.
        static_cast<CSearchDlg*>(dialog)->MaskBox()->setEditText("*.txt;s1");
        test::Click(kCtlStart)(dialog);
    });
    QTest::keyClick(List(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(script.Done());
    // The search runs on worker threads; once they are idle, processing events lets the results
    // reach the panel.
    ASSERT_TRUE(app.app.Workers().WaitIdle(60s));
    QCoreApplication::processEvents();
    const std::vector<std::string> found = Rows();
    ASSERT_EQ(found, (std::vector<std::string>{"w/a.txt", "w/b c.txt", "w/c.txt", "w/d.txt", "w/sub/s1"}));

    script.Then([](QWidget* dialog) {
        static_cast<CFileListDlg*>(dialog)->NameEdit()->setText("found.lst");
        test::Click(kCtlOk)(dialog);
    });
    // Save result on search results asks for a file name, unlike on a list view, where it rewrote
    // the list that was open.
    Panel()->RunCommand(kCmdSaveResult);
    ASSERT_TRUE(script.Done());
    const std::string text = test::ReadFile(w + "found.lst");
    EXPECT_NE(text.find(w + "sub/s1\n"), std::string::npos) << "full paths: " << text;
    ASSERT_TRUE(Panel()->OpenPath(w + "found.lst", 0));
    // Opening the saved list gives the same items that the search found.
    EXPECT_EQ(Rows(), found);
}

}  // namespace
}  // namespace tp
