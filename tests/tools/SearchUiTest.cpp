// The Search command in the main window: the dialog with its histories and its "..." rule, and searches
// run from Ctrl+F into the active panel, one after the other.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <algorithm>

#include "app/OptionIds.h"
#include "base/LocationKinds.h"
#include "items/CSearchFinder.h"
#include "mainframe/ui/CMainFrame.h"
#include "panels/ui/CPanel.h"
#include "panels/ui/CPanelList.h"
#include "res/ids.h"
#include "tests/fileops/ui/UiFixture.h"
#include "tests/support/TempDir.h"
#include "tools/ui/CSearchDlg.h"
#include "viewers/ui/CTextView.h"
#include "viewers/ui/CViewerFrame.h"
#include "viewers/ui/PagedTextView.h"
#include "viewers/ui/ViewerWindows.h"

namespace tp {
namespace {

using namespace ids;
using namespace std::chrono_literals;

TEST(SearchDialog, HistoriesStartValuesAndTheFolderRule) {
    test::QtTestApp app;
    std::string many;
    // Thirty mask entries, more than the history keeps, each ended by '|'.
    for (int i = 0; i < 30; ++i) many += "*.m" + std::to_string(i) + "|";
    // The dialog reads its histories from these settings keys when it is made.
    app.store.SetString("Settings", "Filters", many);
    app.store.SetString("Settings", "TextFilters", "older|");

    // "/start/" becomes the start value of the folder field.
    CSearchDlg dialog(nullptr, "/start/");
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "Search");
    EXPECT_EQ(dialog.MaskBox()->currentText(), "*.m0");  // the first entry chosen
    // ... and selected, with the keyboard focus: what is typed replaces it.
    EXPECT_TRUE(dialog.MaskBox()->hasFocus());
    EXPECT_EQ(dialog.MaskBox()->lineEdit()->selectedText(), "*.m0");
    EXPECT_EQ(dialog.FolderBox()->currentText(), "/start/");
    // The text history holds one entry, "older", but none is chosen.
    EXPECT_EQ(dialog.TextBox()->currentText(), "");  // nothing chosen
    EXPECT_EQ(dialog.TextBox()->count(), 1);
    EXPECT_TRUE(test::Control<QCheckBox>(&dialog, kCtlRecursive)->isChecked());
    EXPECT_FALSE(test::Control<QCheckBox>(&dialog, kCtlFoldersAlso)->isChecked());

    // "...": a ";" goes between, unless the text ends with one already.
    dialog.AppendFolder("/a/");
    EXPECT_EQ(dialog.FolderBox()->currentText(), "/start/;/a/");
    dialog.FolderBox()->setEditText("/x;");
    dialog.AppendFolder("/b/");
    EXPECT_EQ(dialog.FolderBox()->currentText(), "/x;/b/");
    dialog.FolderBox()->setEditText("");
    dialog.AppendFolder("/c/");
    // An empty text does not end with ';', so one is still put first, giving ";/c/".
    EXPECT_EQ(dialog.FolderBox()->currentText(), ";/c/");

    dialog.MaskBox()->setEditText("*.h");
    dialog.FolderBox()->setEditText("/usr/include;/nonexistent;");
    dialog.TextBox()->setEditText("pthread_create");
    // Alt+W checks the whole-words box; the wait lets the key take effect before Start.
    QTest::keyClick(&dialog, Qt::Key_W, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.WholeWords(); }));
    QTest::keyClick(&dialog, Qt::Key_Return);  // Start is the default button
    EXPECT_EQ(dialog.result(), kIdOk);
    EXPECT_EQ(dialog.Masks(), "*.h");
    EXPECT_EQ(dialog.Folders(), "/usr/include;/nonexistent;");
    EXPECT_EQ(dialog.FindText(), "pthread_create");

    // The mask just used goes first, before the old first entry, and the history is cut to 25
    // entries, each ended by '|'.
    const std::string masks = app.store.GetString("Settings", "Filters", "");
    EXPECT_EQ(masks.substr(0, 9), "*.h|*.m0|");
    EXPECT_EQ(std::count(masks.begin(), masks.end(), '|'), 25) << "capped at 25 entries";
    // The folder history held nothing before, so it now holds just the folders used.
    EXPECT_EQ(app.store.GetString("Settings", "SearchPathes", ""), "/usr/include;/nonexistent;|");
    EXPECT_EQ(app.store.GetString("Settings", "TextFilters", ""), "pthread_create|older|");
}

class SearchCommand : public ::testing::Test {
protected:
    // a.txt holds "alpha", sub/a2.txt "alpha beta" and sub/b.txt "beta", so searching for alpha
    // and for beta finds different sets.
    void SetUp() override {
        ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0755), 0);
        test::WriteFile(dir / "a.txt", "alpha");
        test::WriteFile(dir / "sub/a2.txt", "alpha beta");
        test::WriteFile(dir / "sub/b.txt", "beta");
        app.app.CommandLine().ParseCommandLine({dir.path()});
        app.app.Options().ClearOption(opt::kConfirmExit);
        app.app.Options().ClearOption(opt::kAutoRefresh);
        app.app.Options().ClearOption(opt::kSaveWindowPosition);
        frame = std::make_unique<CMainFrame>();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        ASSERT_TRUE(test::WaitForFolders(*frame));
    }
    void TearDown() override { frame.reset(); }

    CPanel* Panel() { return frame->GetActivePanel(); }
    // Ctrl+F with these texts, then Start; waits for the end of the search.
    void Search(const std::string& mask, const std::string& text) {
        script.Then([=](QWidget* dialog) {
            auto* d = static_cast<CSearchDlg*>(dialog);
            d->MaskBox()->setEditText(QString::fromStdString(mask));
            d->TextBox()->setEditText(QString::fromStdString(text));
            test::Click(kCtlStart)(dialog);
        });
        // The frame is made active again before each Ctrl+F, since the key must reach the panel's
        // list.
        QApplication::setActiveWindow(frame.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        QTest::keyClick(Panel()->List(), Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(script.Done());
        // Waits for the workers to go idle, then processes events so the results land in the
        // panel.
        ASSERT_TRUE(app.app.Workers().WaitIdle(60s));
        QCoreApplication::processEvents();
    }
    // Unlike the list-file tests, no entry is filtered out here; paths are cut below dir and
    // sorted.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (const auto& item : Panel()->List()->Items().Items())
            rows.push_back(item->GetFullPath({}).substr(dir.path().size()));
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // GetCaption fills both a caption and a title; only the caption is kept.
    std::string Caption() {
        std::string caption, title;
        Panel()->Source()->GetCaption(caption, title);
        return caption;
    }

    test::TempDir dir;
    test::QtTestApp app;
    std::unique_ptr<CMainFrame> frame;
    test::DialogScript script;
};

TEST_F(SearchCommand, TwoSearchesInARowShowTheSecondOnly) {
    Search("*.txt", "alpha");
    EXPECT_TRUE(Panel()->Source()->ServesKind(kLocationSearchResults));
    // alpha is in a.txt and sub/a2.txt but not in sub/b.txt.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a.txt", "sub/a2.txt"}));
    // The caption gives the count, the text and the mask.
    EXPECT_EQ(Caption(), "Found: 2 'alpha' in '*.txt'");
    EXPECT_EQ(frame->statusBar()->currentMessage(), "2 item found");
    // Stop is disabled once the search has ended.
    EXPECT_FALSE(Panel()->IsCommandEnabled(kCmdStop));

    // An empty text searches by mask alone, and its result replaces the first one.
    Search("b*", "");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"sub/b.txt"}));
    // With no text given, the caption leaves out the text part.
    EXPECT_EQ(Caption(), "Found: 1 'b*'");

    // Close goes back to the folder the search started from.
    Panel()->RunCommand(kCmdCloseResultView);
    EXPECT_TRUE(Panel()->Source()->ServesKind(kLocationDrivePath));
    EXPECT_EQ(Panel()->GetPath(), dir.path());

    // Cancel changes nothing.
    script.Then(test::Click(kCtlCancel));
    QTest::keyClick(Panel()->List(), Qt::Key_F, Qt::ControlModifier);
    // No search runs, so the panel still shows the folder.
    EXPECT_TRUE(Panel()->Source()->ServesKind(kLocationDrivePath));
}

TEST_F(SearchCommand, ARenamedResultStaysInItsFolder) {
    Search("a2.txt", "");
    ASSERT_EQ(Rows(), std::vector<std::string>{"sub/a2.txt"});
    // A new name with a folder part, or "..", is refused, and the file stays where it was.
    EXPECT_FALSE(Panel()->RenameItem(0, "../x"));
    EXPECT_FALSE(Panel()->RenameItem(0, ".."));
    EXPECT_EQ(::access((dir / "sub/a2.txt").c_str(), F_OK), 0);
    // Onto an existing name: the overwrite question, answered No.
    script.Then(test::Click(kCtlNo));
    // The rename is refused when No is answered, and b.txt keeps its content.
    EXPECT_FALSE(Panel()->RenameItem(0, "b.txt"));
    EXPECT_EQ(test::ReadFile(dir / "sub/b.txt"), "beta");
    // A free name in the same folder succeeds, and the row then shows the new path.
    EXPECT_TRUE(Panel()->RenameItem(0, "c.txt"));
    EXPECT_EQ(::access((dir / "sub/c.txt").c_str(), F_OK), 0);
    ASSERT_EQ(Rows(), std::vector<std::string>{"sub/c.txt"});
}

// F3 on a result of a text search opens the program's viewer on the result's own file with the search's
// text found; F4 edits that file.
TEST_F(SearchCommand, F3FindsTheTextInTheResultAndF4EditsIt) {
    // Upper-case BETA still matches a2.txt and b.txt, which hold the word in lower case.
    Search("*.txt", "BETA");
    ASSERT_EQ(Rows(), (std::vector<std::string>{"sub/a2.txt", "sub/b.txt"}));
    CPanelList* list = Panel()->List();
    const std::string name = "a2.txt";
    ASSERT_GE(list->FocusItemByName(&name, true), 0);

    frame->RunCommand(kCmdView);
    ViewerWindows& viewers = frame->Viewers();
    // The viewer loads in the background, so the test waits for a single frame that has finished
    // loading.
    ASSERT_TRUE(test::WaitUntil([&] {
        const auto frames = viewers.Frames();
        return frames.size() == 1 && !frames[0]->IsLoading();
    }));
    CViewerFrame* viewer = viewers.Frames()[0];
    auto& text = static_cast<CTextView&>(viewer->View());
    // The anchor offset can only be read from a paged surface; a null result fails the test.
    auto* paged = dynamic_cast<PagedTextView*>(text.Surface());
    ASSERT_NE(paged, nullptr);
    // "alpha beta": the hit starts after "alpha ", found regardless of case as the search did.
    ASSERT_TRUE(test::WaitUntil([&] { return paged->AnchorOffset() == 6; }));
    // The viewer's last find keeps the search's text exactly as it was typed.
    EXPECT_EQ(text.LastFind().text, "BETA");
    EXPECT_EQ(app.app.ViewedFiles().Get(0), dir / "sub/a2.txt");
    viewers.CloseAll();

    // Maps txt files to the command true, which does nothing and exits, so editing starts no real
    // editor.
    app.app.Editors() = {{"txt", "true"}};
    frame->RunCommand(kCmdEdit);
    // The editor is handed the result's own file, not a path under the folder where the search
    // started.
    EXPECT_EQ(app.app.EditedFiles().Get(0), dir / "sub/a2.txt");
}

}  // namespace
}  // namespace tp
