// Compare panels in the main window: the dialog driven by its keys, Ctrl+H on two real folders, the
// comparison on a worker while the window takes nothing but Esc, and the selections it leaves.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <chrono>

#include "app/OptionIds.h"
#include "mainframe/ui/CMainFrame.h"
#include "panels/ui/CPanel.h"
#include "panels/ui/CPanelList.h"
#include "platform/FileSystem.h"
#include "res/ids.h"
#include "tests/fileops/ui/UiFixture.h"
#include "tests/support/TempDir.h"
#include "tools/ui/CCompareDlg.h"

namespace tp {
namespace {

using namespace ids;

TEST(CompareDialog, StartsEmptyEachTimeAndFollowsItsKeys) {
    test::QtTestApp app;
    // A new dialog each time: even after the first one was accepted with choices made, the second
    // starts empty.
    for (int use = 0; use < 2; ++use) {
        CCompareDlg dialog(nullptr);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_EQ(dialog.windowTitle(), "Compare");
        const CompareChoice fresh = dialog.Choice();
        EXPECT_FALSE(fresh.size || fresh.modifiedTime || fresh.content || fresh.accessTime ||
                     fresh.creationTime || fresh.attributes || fresh.caseSensitive);
        EXPECT_EQ(fresh.select, CompareSelect::Difference);
        EXPECT_EQ(test::Control<QCheckBox>(&dialog, kCtlCaseSensitive)->text(), "Case S&ensitive");

        // Alt+S, Alt+O, Alt+H and Alt+E are the access keys of Size, Content, Match and Case
        // Sensitive.
        for (Qt::Key key : {Qt::Key_S, Qt::Key_O, Qt::Key_H, Qt::Key_E})  // Size, Content, Match, case
            QTest::keyClick(&dialog, key, Qt::AltModifier);
        // An access key clicks its button a moment later.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Choice().caseSensitive; }));
        const CompareChoice chosen = dialog.Choice();
        EXPECT_TRUE(chosen.size && chosen.content && chosen.caseSensitive);
        EXPECT_FALSE(chosen.modifiedTime || chosen.accessTime || chosen.creationTime || chosen.attributes);
        EXPECT_EQ(chosen.select, CompareSelect::Match);
        // The first round accepts with Return and the second cancels with Escape, and each gives
        // its own result.
        QTest::keyClick(&dialog, use == 0 ? Qt::Key_Return : Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), use == 0 ? kIdOk : kIdCancel);
    }
}

class ComparePanelsCommand : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::mkdir(left.c_str(), 0755), 0);
        ASSERT_EQ(::mkdir(right.c_str(), 0755), 0);
        for (const char* name : {"left/a.txt", "left/b.txt", "right/b.txt", "right/c.txt"}) {
            test::WriteFile(dir / name, "four");
            ASSERT_EQ(fs::SetTimes(dir / name, {kTime, true}, {kTime, true}), 0);
        }
        app.app.CommandLine().ParseCommandLine({left, "-r", right});
        app.app.Options().ClearOption(opt::kConfirmExit);
        app.app.Options().ClearOption(opt::kAutoRefresh);
        app.app.Options().ClearOption(opt::kSaveWindowPosition);
        frame = std::make_unique<CMainFrame>();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        // The panels must have listed both folders before a test acts on them.
        ASSERT_TRUE(test::WaitForFolders(*frame));
    }
    void TearDown() override { frame.reset(); }

    CPanel* Left() { return frame->LeftPanel(); }
    CPanel* Right() { return frame->RightPanel(); }
    void Select(CPanel* panel, const std::string& name) {
        panel->SetItemSelected(panel->List()->Items().FindItemByName(name, true), true);
    }
    static std::vector<std::string> Selected(CPanel* panel) {
        std::vector<std::string> names;
        for (const auto& item : panel->List()->Items().Items())
            if (item->IsSelected()) names.push_back(item->name);
        return names;
    }
    // Ctrl+H in the active panel; the dialog gets `ticks` and `select` and is closed with `button`.
    void PressCtrlH(std::vector<unsigned> ticks, unsigned select = kCtlSelectDifference,
                    unsigned button = kCtlOk) {
        // Queued before the key press, because the dialog opens inside the keyClick call.
        script.Then([=](QWidget* dialog) {
            for (unsigned id : ticks) test::Control<QCheckBox>(dialog, id)->setChecked(true);
            test::Control<QRadioButton>(dialog, select)->setChecked(true);
            test::Click(button)(dialog);
        });
        // The offscreen platform gives the activation back to no window when a dialog closes.
        QApplication::setActiveWindow(frame.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        QTest::keyClick(frame->GetActivePanel()->List(), Qt::Key_H, Qt::ControlModifier);
        // The queued step must have run, so the dialog did open.
        EXPECT_TRUE(script.Done());
    }
    // "big" in both folders, two equal files of 128 MiB, which both panels show.
    void AddLargeEqualFiles() {
        for (const std::string& folder : {left, right}) {
            const int fd = ::open((folder + "big").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ASSERT_GE(fd, 0);
            // A sparse file of 128 MiB of zeros, large enough that the content comparison is still
            // running when the test acts on the window.
            ASSERT_EQ(::ftruncate(fd, off_t{128} << 20), 0);
            ::close(fd);
        }
        // Reloaded, so that both panels list big.
        Left()->OpenPath({}, kOpenQuiet);
        Right()->OpenPath({}, kOpenQuiet);
    }
    // The worker ends; then its result reaches the panels.
    void LetTheComparisonEnd() {
        // Waits for the worker, then processEvents delivers what it posted to the panels.
        ASSERT_TRUE(app.app.Workers().WaitIdle(std::chrono::seconds(60)));
        QCoreApplication::processEvents();
    }

    // 1.7e9 whole seconds, in nanoseconds.
    static constexpr int64_t kTime = 1'700'000'000'000'000'000;
    test::TempDir dir;
    std::string left = dir / "left/";
    std::string right = dir / "right/";
    test::QtTestApp app;
    std::unique_ptr<CMainFrame> frame;
    test::DialogScript script;
};

TEST_F(ComparePanelsCommand, CtrlHSelectsTheDifferencesOrTheMatchesInBothPanels) {
    // Under Size, a.txt and c.txt have no partner and the two b.txt files are of equal size, so
    // the earlier selection of b.txt is replaced by a.txt.
    Select(Left(), "b.txt");  // an earlier selection goes
    PressCtrlH({kCtlCompareSize});
    LetTheComparisonEnd();
    EXPECT_EQ(Selected(Left()), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(Selected(Right()), std::vector<std::string>{"c.txt"});
    // a.txt holds "four", so its 4 bytes are the total.
    EXPECT_EQ(Left()->SelectionTotal(), 4u) << "the selection line shows the new total";
    EXPECT_FALSE(Left()->RowsHeld() || Right()->RowsHeld());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    PressCtrlH({kCtlCompareSize}, kCtlSelectMatch);
    LetTheComparisonEnd();
    EXPECT_EQ(Selected(Left()), std::vector<std::string>{"b.txt"});
    EXPECT_EQ(Selected(Right()), std::vector<std::string>{"b.txt"});

    // Cancel starts no worker, so the selections from Match remain.
    PressCtrlH({kCtlCompareSize}, kCtlSelectDifference, kCtlCancel);
    EXPECT_EQ(app.app.Workers().Running(), 0u);
    EXPECT_EQ(Selected(Left()), std::vector<std::string>{"b.txt"}) << "Cancel changes nothing";
    EXPECT_EQ(Selected(Right()), std::vector<std::string>{"b.txt"});
}

TEST_F(ComparePanelsCommand, EscDuringAContentComparisonLeavesBothSelectionsAsTheyWere) {
    AddLargeEqualFiles();
    Select(Left(), "big");

    PressCtrlH({kCtlCompareContent});
    // While the comparison runs, a wait cursor shows and both panels hold their rows.
    ASSERT_TRUE(QApplication::overrideCursor());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_TRUE(Left()->RowsHeld() && Right()->RowsHeld());
    // Meanwhile the window takes no other key, and a change to a folder waits.
    QTest::keyClick(Left()->List(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Selected(Left()), std::vector<std::string>{"big"});
    test::WriteFile(left + "new.txt", "n");
    frame->BroadcastChangedFolders({left});
    // The change to the folder is not applied while the rows are held.
    EXPECT_EQ(Left()->List()->Items().FindItemByName("new.txt", true), -1);

    // Esc restores the cursor, releases the rows and applies the change that waited.
    QTest::keyClick(Left()->List(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(Left()->RowsHeld() || Right()->RowsHeld());
    EXPECT_GE(Left()->List()->Items().FindItemByName("new.txt", true), 0) << "the change came after";
    LetTheComparisonEnd();
    // The comparison's result, when it comes, does not replace the selections made before it.
    EXPECT_EQ(Selected(Left()), std::vector<std::string>{"big"});
    EXPECT_TRUE(Selected(Right()).empty());

    // Left to run, the same comparison finds the two equal.
    ::unlink((left + "new.txt").c_str());
    Left()->OpenPath({}, kOpenQuiet);
    PressCtrlH({kCtlCompareContent});
    LetTheComparisonEnd();
    // The two big files are equal and the two b.txt files hold the same "four", so only the
    // unpaired a.txt and c.txt differ.
    EXPECT_EQ(Selected(Left()), (std::vector<std::string>{"a.txt"}));
    EXPECT_EQ(Selected(Right()), (std::vector<std::string>{"c.txt"}));
}

TEST_F(ComparePanelsCommand, ClosingTheWindowEndsARunningComparison) {
    AddLargeEqualFiles();
    PressCtrlH({kCtlCompareContent});
    ASSERT_TRUE(Left()->RowsHeld());
    // Closing the window during the comparison restores the cursor, and the worker still ends
    // within the wait.
    frame->close();  // the panels go first
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    frame.reset();
    EXPECT_TRUE(app.app.Workers().WaitIdle(std::chrono::seconds(60)));
}

}  // namespace
}  // namespace tp
