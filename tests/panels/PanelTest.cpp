/*
 * Drives CPanel through the shared panel fixture over a temporary folder: opening folders and
 * falling back, the keys that move between folders and the focus they restore, selection and its
 * byte totals, mask selection and the filter dialog's history, refresh, the setup dialog, the
 * settings saved when a panel is destroyed, the caption bar's layout, and the commands that send a
 * folder to the other panel. The panel tests build a panel with MakePanel, act through RunCommand,
 * OpenPath, OpenItem or simulated keys, and then check the rows, the info lines, the questions the
 * test app recorded and the settings store. The last test runs FreeSpaceProbe on its own against a
 * worker service and a Qt UI queue.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <algorithm>

#include "app/GuiServices.h"
#include "app/OptionIds.h"
#include "app/PanelUpdateFlags.h"
#include "base/Columns.h"
#include "base/PathRules.h"
#include "options/ui/CColorStatic.h"
#include "panels/ui/CFilterDlg.h"
#include "panels/ui/CPanelSetupDlg.h"
#include "panels/ui/CToolBarCtrlEx.h"
#include "panels/ui/FreeSpaceProbe.h"
#include "platform/WorkerService.h"
#include "platform/ui/QtUiQueue.h"
#include "res/ids.h"
#include "tests/panels/PanelTestSupport.h"

namespace tp {
namespace {

// Joining gtest's fixture with the shared panel fixture lets each TEST_F body reach panel, dir,
// app and frame directly.
class PanelTest : public ::testing::Test, public test::PanelFixture {
protected:
    // Returns the text of the info line chosen by a view flag bit, such as kViewSelectionLine.
    std::string Line(uint32_t bit) { return panel->InfoLine(bit)->text().toStdString(); }
    // Reads the app-wide folder history from index 0 until Get gives an empty string, newest
    // first: after visiting alpha and then beta it is beta/, alpha/, then the temp folder.
    std::vector<std::string> History() {
        std::vector<std::string> h;
        for (size_t i = 0; !TheApp().FolderHistory().Get(i).empty(); ++i)
            h.push_back(TheApp().FolderHistory().Get(i));
        return h;
    }
};

TEST_F(PanelTest, OpenPathFallsBackToTheDeepestExistingFolder) {
    CPanel& p = MakePanel(dir.path());
    const std::string alpha = dir / "alpha/";
    // None of x, y or z exists below alpha, so the parent flag walks up until it reaches alpha,
    // the first folder that exists; kOpenQuiet keeps the walk from asking anything.
    EXPECT_TRUE(p.OpenPath(alpha + "x/y/z", kOpenQuiet | kOpenParentOnFailure));
    EXPECT_EQ(p.GetPath(), alpha);
    EXPECT_TRUE(app.questions.asked.empty());

    // Without the parent flag a missing folder fails and the panel stays where it was.
    EXPECT_FALSE(p.OpenPath(dir / "nothing/", kOpenQuiet));
    EXPECT_EQ(p.GetPath(), alpha);
    // The failed open left the panel on alpha, and alpha holds nothing, so ".." is its only row.
    EXPECT_EQ(Names(), (std::vector<std::string>{".."}));
}

TEST_F(PanelTest, OpenPathReopensRelativeNamesAndRefusesWhatNoSourceServes) {
    CPanel& p = MakePanel(dir.path());
    CFinder* source = p.Source();
    const std::vector<std::string> history = History();

    // An empty path re-reads the folder: same source, same history, a file made meanwhile shows.
    test::WriteFile(dir / "new.txt", "n");
    EXPECT_TRUE(p.OpenPath("", kOpenQuiet | kOpenParentOnFailure));
    // The same finder object stays in place, so re-reading did not open a new source.
    EXPECT_EQ(p.Source(), source);
    EXPECT_EQ(History(), history);
    EXPECT_GE(Row("new.txt"), 0);

    // A bare name is a folder below the current one.
    EXPECT_TRUE(p.OpenPath("beta", kOpenQuiet | kOpenParentOnFailure));
    EXPECT_EQ(p.GetPath(), dir / "beta/");

    // Share and ftp paths have no source yet: they fail, quietly or with 1514.
    for (const std::string& path : {std::string("smb://host/share/"), std::string("ftp://host/pub/x")}) {
        app.questions.asked.clear();
        // The same path fails both times; only the open without kOpenQuiet asks, and its one
        // question names the path.
        EXPECT_FALSE(p.OpenPath(path, kOpenQuiet | kOpenParentOnFailure)) << path;
        EXPECT_TRUE(app.questions.asked.empty()) << path;
        EXPECT_FALSE(p.OpenPath(path, 0)) << path;
        ASSERT_EQ(app.questions.asked.size(), 1u) << path;
        EXPECT_EQ(app.questions.asked[0].text, "Could not open folder:\n " + path);
        EXPECT_EQ(p.GetPath(), dir / "beta/") << "the panel keeps its folder";
    }
    // A list file, in any case, opens as the view of its entries.
    test::WriteFile(dir / "files.LST", "a.txt\n");
    app.questions.asked.clear();
    EXPECT_TRUE(p.OpenPath(dir / "files.LST", 0));
    EXPECT_TRUE(p.Source()->ServesKind(kLocationListFile));
    EXPECT_TRUE(app.questions.asked.empty());
}

TEST_F(PanelTest, EnterBackspaceAndUpKeepTheFocusOnTheFolderLeft) {
    CPanel& p = MakePanel(dir.path());
    // The simulated keys go to the list, so it has to hold the keyboard focus first.
    List().setFocus();
    List().FocusItem(Row("alpha"));
    QTest::keyClick(&List(), Qt::Key_Return);
    EXPECT_EQ(p.GetPath(), dir / "alpha/");
    // Inside a folder just entered, the focus starts on "..".
    EXPECT_EQ(Focused(), "..");

    QTest::keyClick(&List(), Qt::Key_Backspace);
    EXPECT_EQ(p.GetPath(), dir.path());
    // Backspace goes to the parent and puts the focus on the row of the folder just left.
    EXPECT_EQ(Focused(), "alpha");

    p.OpenItem(Row("beta"));
    // Opening the ".." row works like Backspace: the panel returns to the temp folder with beta
    // focused.
    p.OpenItem(Row(".."));
    EXPECT_EQ(p.GetPath(), dir.path());
    EXPECT_EQ(Focused(), "beta");

    // At the root Up opens nothing and focuses the item named like the folder last left.
    p.OpenPath("/", kOpenQuiet);
    EXPECT_FALSE(p.IsCommandEnabled(ids::kCmdGoUp));
    p.GoUp();
    EXPECT_EQ(p.GetPath(), "/");
}

TEST_F(PanelTest, AFolderThatCannotBeOpenedIsNamedAndKeepsTheFocus) {
    CPanel& p = MakePanel(dir.path());
    // "beta" was a folder when the panel read it; now a file stands there.
    ASSERT_EQ(::rmdir((dir / "beta").c_str()), 0);
    test::WriteFile(dir / "beta", "x");
    app.questions.asked.clear();
    // OpenItem still treats the row as a folder, so the open fails and its single question names
    // the path with a trailing slash.
    p.OpenItem(Row("beta"));
    ASSERT_EQ(app.questions.asked.size(), 1u);
    EXPECT_NE(app.questions.asked[0].text.find(dir / "beta/"), std::string::npos)
        << app.questions.asked[0].text;
    EXPECT_EQ(p.GetPath(), dir.path());
    EXPECT_EQ(Focused(), "beta") << "the focus stays on the folder tried";
}

TEST_F(PanelTest, EnterOnALinkWhoseTargetIsGoneNamesTheMissingTarget) {
    // The link points to an absolute path that does not exist, so IsBrokenLink must hold for it
    // while a.txt stays an ordinary file.
    ASSERT_EQ(::symlink("/no-such-target-tp", (dir / "broken").c_str()), 0);
    CPanel& p = MakePanel(dir.path());
    const FileInfo* link = List().GetItem(Row("broken"));
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->IsBrokenLink());
    EXPECT_FALSE(List().GetItem(Row("a.txt"))->IsBrokenLink());
    app.questions.asked.clear();
    p.OpenItem(Row("broken"));
    ASSERT_EQ(app.questions.asked.size(), 1u);
    EXPECT_EQ(app.questions.asked[0].text,
              "The link '" + (dir / "broken") + "' points to '/no-such-target-tp', which does not exist.");
    // Zero running processes shows that opening the broken link did not start any program.
    EXPECT_EQ(TheApp().CheckRunningProcesses(), 0) << "nothing was started";
}

TEST_F(PanelTest, ScreenReadersHearThePanelsSideAndFolderAndTheRenameField) {
    CPanel& p = MakePanel(dir.path());
    // The list's accessible name joins the side and the folder, and it follows both OpenPath and
    // SetSide.
    EXPECT_EQ(List().accessibleName().toStdString(), "Left panel, " + dir.path());
    EXPECT_EQ(p.CaptionBar()->accessibleName().toStdString(), dir.path());
    p.OpenPath(dir / "alpha", kOpenQuiet);
    EXPECT_EQ(List().accessibleName().toStdString(), "Left panel, " + (dir / "alpha/"));
    p.SetSide(1);
    EXPECT_EQ(List().accessibleName().toStdString(), "Right panel, " + (dir / "alpha/"));

    p.OpenPath(dir.path(), kOpenQuiet);
    List().FocusItem(Row("a.txt"));
    // The panel's window is made active and waited for, so that focusWidget below can report the
    // rename editor.
    p.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
    p.RunCommand(ids::kCmdRename);
    QLineEdit* editor = p.LabelEditor();
    ASSERT_TRUE(editor);
    // The offscreen platform has no accessibility bridge, so no event is delivered here; what a screen
    // reader finds when it asks for the focused object is: the field, named for what it does.
    EXPECT_EQ(QApplication::focusWidget(), editor);
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(editor);
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->state().focused);
    EXPECT_EQ(field->text(QAccessible::Name), "Rename 'a.txt' to");
    // EndEdit closes the editor, so no edit is still open when the fixture tears the panel down.
    List().EndEdit();
}

TEST_F(PanelTest, GoBackWalksTheFolderHistoryAndDropsFoldersThatWent) {
    CPanel& p = MakePanel(dir.path());
    p.OpenPath(dir / "alpha", kOpenQuiet);
    p.OpenPath(dir / "beta", kOpenQuiet);
    ASSERT_EQ(History(), (std::vector<std::string>{dir / "beta/", dir / "alpha/", dir.path()}));

    // The newest entry is the current folder: Go Back skips it.
    p.RunCommand(ids::kCmdGoBack);
    EXPECT_EQ(p.GetPath(), dir / "alpha/");
    p.RunCommand(ids::kCmdGoBack);
    EXPECT_EQ(p.GetPath(), dir.path());
    // Past the last entry the current folder is read again.
    p.RunCommand(ids::kCmdGoBack);
    EXPECT_EQ(p.GetPath(), dir.path());

    // A folder that went is dropped from the history when Go Back cannot open it.
    p.OpenPath(dir / "alpha", kOpenQuiet);
    p.OpenPath(dir / "beta", kOpenQuiet);
    // Alpha is removed after it was visited, so it stands one step back in the history when Go
    // Back runs.
    ASSERT_EQ(::rmdir((dir / "alpha").c_str()), 0);
    app.questions.asked.clear();
    p.GoBack();
    // Go Back finds alpha gone and drops it, and the panel stays on beta without a question.
    EXPECT_EQ(p.GetPath(), dir / "beta/");
    EXPECT_TRUE(app.questions.asked.empty());
    for (const std::string& entry : History()) EXPECT_NE(entry, dir / "alpha/");
}

TEST_F(PanelTest, CollectItemsTakesTheSelectionElseTheFocusedItemNeverTheParent) {
    CPanel& p = MakePanel(dir / "alpha/");
    std::vector<FileInfo*> items;
    List().FocusItem(0);
    EXPECT_EQ(p.CollectItems(items, false, true, false), 0) << "\"..\" alone is nothing to act on";
    EXPECT_EQ(p.CollectItems(items, false, false, true), 1);

    p.OpenPath(dir.path(), kOpenQuiet);
    List().FocusItem(Row("c.doc"));
    ASSERT_EQ(p.CollectItems(items, false, true, false), 1);
    EXPECT_EQ(items[0]->name, "c.doc");
    // Collecting the focused item also marks it as selected, and that mark carries into the next
    // call.
    EXPECT_TRUE(items[0]->IsSelected()) << "the focused item shows as selected afterwards";

    p.SetItemSelected(Row("a.txt"), true);
    p.SetItemSelected(Row("alpha"), true);
    // Three items: a.txt and alpha, selected just now, plus c.doc, which the previous call left
    // selected.
    ASSERT_EQ(p.CollectItems(items, true, true, false), 3);
    std::vector<std::string> names;
    for (const FileInfo* f : items) names.push_back(f->name);
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "c.doc", "a.txt"})) << "in list order";
    // Nothing is selected afterwards and the total is back to zero, so this call unselects what it
    // collected.
    EXPECT_EQ(List().Items().SelectedCount(), 0);
    EXPECT_EQ(p.SelectionTotal(), 0u);
}

TEST_F(PanelTest, SelectionLineShowsTheTotalAndKeepsItWhileHidden) {
    CPanel& p = MakePanel(dir.path());
    EXPECT_EQ(Line(kViewSelectionLine), "No selected Item");
    p.SetItemSelected(Row("a.txt"), true);
    p.SetItemSelected(Row("b.txt"), true);
    // a.txt and b.txt make 350 bytes; once a.txt is unselected 250 remain, so b.txt is 250 bytes
    // and a.txt 100.
    EXPECT_EQ(p.SelectionTotal(), 350u);
    EXPECT_EQ(Line(kViewSelectionLine), "350 byte in 2 items");
    p.SetItemSelected(Row("a.txt"), false);
    EXPECT_EQ(Line(kViewSelectionLine), "250 byte in 1 items");

    // Hidden, the line still follows the total, so showing it again tells the truth.
    p.RunCommand(ids::kCmdToggleSelectionInfo);
    // The toggle's checked state follows whether the selection line is shown.
    ASSERT_FALSE(p.IsCommandChecked(ids::kCmdToggleSelectionInfo));
    EXPECT_FALSE(p.InfoLine(kViewSelectionLine)->isVisible());
    p.SetItemSelected(Row("c.doc"), true);
    // The total goes from 250 to 290, so c.doc adds 40 bytes, the same 40 that the refresh test
    // reports for c.doc alone.
    EXPECT_EQ(p.SelectionTotal(), 290u);
    p.RunCommand(ids::kCmdToggleSelectionInfo);
    EXPECT_TRUE(p.InfoLine(kViewSelectionLine)->isVisible());
    EXPECT_EQ(Line(kViewSelectionLine), "290 byte in 2 items");

    p.RunCommand(ids::kCmdUnselectAll);
    EXPECT_EQ(Line(kViewSelectionLine), "No selected Item");
    EXPECT_EQ(p.SelectionTotal(), 0u);
}

TEST_F(PanelTest, SelectionCountsAFolderWhenTheOptionSaysSo) {
    test::WriteFile(dir / "alpha/inner", std::string(1000, 'x'));
    // With the option set, selecting a folder counts what it holds: alpha holds only inner, 1000
    // bytes, so the total is 1000 and alpha's size becomes known.
    TheApp().Options().SetOption(opt::kCountFolderSizeOnSelect);
    CPanel& p = MakePanel(dir.path());
    p.SetItemSelected(Row("alpha"), true);
    EXPECT_EQ(p.SelectionTotal(), 1000u);
    EXPECT_TRUE(List().GetItem(Row("alpha"))->sizeKnown);
    p.SetItemSelected(Row("alpha"), false);
    EXPECT_EQ(p.SelectionTotal(), 0u);

    // Folder size (Ctrl+G) on the focused folder without the option.
    TheApp().Options().ClearOption(opt::kCountFolderSizeOnSelect);
    List().FocusItem(Row("alpha"));
    // sizeKnown is cleared so that Folder Size has to count alpha again instead of reusing the
    // size from the first part.
    List().GetItem(Row("alpha"))->sizeKnown = false;
    p.RunCommand(ids::kCmdFolderSize);
    EXPECT_EQ(List().GetItem(Row("alpha"))->size, 1000u);
}

// Ctrl+A marks every row but "..", the files' bytes summed at once and each folder on its own (counted
// first when the option says so); a row marked before is not counted twice; Ctrl+- takes it all back.
TEST_F(PanelTest, SelectAllMarksEveryRowButTheParentAndTotalsThem) {
    test::WriteFile(dir / "alpha/inner", std::string(1000, 'x'));
    struct Case {
        bool countFolders;
        uint64_t total;
        const char* line;
    };
    for (const Case c :
         {Case{false, 395, "395 byte in 6 items"}, Case{true, 1395, "1,395 byte in 6 items"}}) {
        SCOPED_TRACE(c.countFolders);
        if (c.countFolders)
            TheApp().Options().SetOption(opt::kCountFolderSizeOnSelect);
        else
            TheApp().Options().ClearOption(opt::kCountFolderSizeOnSelect);
        CPanel& p = MakePanel(dir.path());
        p.SetItemSelected(Row("b.txt"), true);
        p.RunCommand(ids::kCmdSelectAll);
        EXPECT_FALSE(List().Items().IsSelected(0)) << List().GetItem(0)->name;
        EXPECT_EQ(List().Items().SelectedCount(), 6);
        EXPECT_EQ(p.SelectionTotal(), c.total);
        EXPECT_EQ(List().GetItem(Row("alpha"))->sizeKnown, c.countFolders);
        // The view's selection model has to agree with the items' own marks, both after Select All
        // and after Unselect All.
        EXPECT_EQ(List().selectionModel()->selectedRows().size(), 6);
        EXPECT_EQ(Line(kViewSelectionLine), c.line);
        p.RunCommand(ids::kCmdUnselectAll);
        EXPECT_EQ(List().Items().SelectedCount(), 0);
        EXPECT_EQ(p.SelectionTotal(), 0u);
        EXPECT_FALSE(List().selectionModel()->hasSelection());
    }
}

TEST_F(PanelTest, SelectByMaskCases) {
    CPanel& p = MakePanel(dir.path());
    auto selected = [this] {
        std::vector<std::string> names;
        for (const auto& item : List().Items().Items())
            if (item->IsSelected()) names.push_back(item->name);
        std::sort(names.begin(), names.end());
        return names;
    };
    p.SelectByMask(true, false, "*", true, false);
    EXPECT_EQ(selected(), (std::vector<std::string>{"Makefile", "a.txt", "alpha", "b.txt", "beta", "c.doc"}))
        << "every row but \"..\"";
    p.RunCommand(ids::kCmdUnselectAll);
    // With the last argument set the mask unselects, so "*" leaves nothing selected.
    p.SelectByMask(true, false, "*", true, true);
    EXPECT_TRUE(selected().empty());
    // With the second argument false the match ignores case, so "*.TXT" picks a.txt and b.txt.
    p.SelectByMask(false, false, "*.TXT", true, false);
    EXPECT_EQ(selected(), (std::vector<std::string>{"a.txt", "b.txt"}));
    p.SelectByMask(false, true, "*.TXT", false, false);
    EXPECT_EQ(selected(), (std::vector<std::string>{"a.txt", "b.txt"})) << "case-sensitive: no match";
    p.SelectByMask(true, false, "*.txt;a*", false, true);
    EXPECT_EQ(selected(), (std::vector<std::string>{"a.txt", "b.txt"})) << "exclude unselects the others";

    // Same type: "*." and the focused file's extension; Makefile has none and selects nothing.
    p.RunCommand(ids::kCmdUnselectAll);
    List().FocusItem(Row("b.txt"));
    p.RunCommand(ids::kCmdSelectSameType);
    EXPECT_EQ(selected(), (std::vector<std::string>{"a.txt", "b.txt"}));
    p.RunCommand(ids::kCmdUnselectAll);
    List().FocusItem(Row("Makefile"));
    p.RunCommand(ids::kCmdSelectSameType);
    EXPECT_TRUE(selected().empty());
}

TEST_F(PanelTest, SelectGroupDialogKeepsItsHistory) {
    CPanel& p = MakePanel(dir.path());
    test::OnNextDialog<CFilterDlg>([](CFilterDlg& d) {
        EXPECT_EQ(d.windowTitle(), "Select files");
        // The box starts from the newest history entry, and an empty store gives "*".
        EXPECT_EQ(d.MaskBox()->currentText(), "*") << "the history's default";
        d.MaskBox()->setEditText("*.doc");
        d.accept();
    });
    p.RunCommand(ids::kCmdSelectGroup);
    EXPECT_TRUE(List().GetItem(Row("c.doc"))->IsSelected());
    // The history is stored newest first, each entry followed by "|".
    EXPECT_EQ(app.store.GetString("Settings", "Filters", ""), "*.doc|*|");
}

TEST_F(PanelTest, TheMaskIsTakenAsTypedNeverCompletedOrRecasedFromTheHistory) {
    test::WriteFile(dir / "UPPER.TXT", "x");
    test::WriteFile(dir / "upper.txt", "x");
    CPanel& p = MakePanel(dir.path());
    // The history is seeded with entries that could complete or re-case what is typed: "*.txt"
    // against "*.TXT", and "upper*" against "UPPER*".
    app.store.SetString("Settings", "Filters", "*.txt|*.doc|upper*|");
    struct Case {
        const char* typed;
        bool caseSensitive;
        std::vector<std::string> selected;
    } cases[] = {
        {"*.TXT", true, {"UPPER.TXT"}},
        {"*", false, {"Makefile", "UPPER.TXT", "a.txt", "b.txt", "c.doc", "upper.txt"}},
        {"UPPER*", true, {"UPPER.TXT"}},
    };
    for (const Case& c : cases) {
        p.RunCommand(ids::kCmdUnselectAll);
        test::OnNextDialog<CFilterDlg>([&c](CFilterDlg& d) {
            QLineEdit* edit = d.MaskBox()->lineEdit();
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
            // Leaving the box for the check box must not swap the text for a history entry either.
            auto* box = d.findChildren<QCheckBox*>().at(1);
            ASSERT_EQ(box->property("ctlId").toUInt(), ids::kCtlCaseSensitive);
            box->setFocus();
            box->setChecked(c.caseSensitive);
            EXPECT_EQ(d.MaskBox()->currentText(), QString::fromLatin1(c.typed));
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_Return);
        });
        p.RunCommand(ids::kCmdSelectGroup);
        std::vector<std::string> names;
        for (const auto& item : List().Items().Items())
            if (item->IsSelected() && !item->IsFolder()) names.push_back(item->name);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.selected) << c.typed;
        // The mask exactly as typed becomes the first history entry.
        EXPECT_EQ(app.store.GetString("Settings", "Filters", "").substr(0, strlen(c.typed) + 1),
                  std::string(c.typed) + "|");
    }
}

TEST_F(PanelTest, RefreshShowsChangesMadeByOthersAndKeepsFocusAndSelection) {
    CPanel& p = MakePanel(dir.path());
    List().FocusItem(Row("b.txt"));
    p.SetItemSelected(Row("c.doc"), true);

    test::WriteFile(dir / "aa.txt", "new");
    // OnTimer re-reads the folder: the file made meanwhile shows up, and after the next call the
    // deleted one is gone.
    p.OnTimer();
    EXPECT_GE(Row("aa.txt"), 0);
    ASSERT_EQ(::unlink((dir / "a.txt").c_str()), 0);
    p.OnTimer();
    EXPECT_LT(Row("a.txt"), 0);
    EXPECT_EQ(Focused(), "b.txt");
    EXPECT_TRUE(List().GetItem(Row("c.doc"))->IsSelected());
    // Only c.doc is still selected, and it is 40 bytes.
    EXPECT_EQ(p.SelectionTotal(), 40u);

    // Another program's change announced for this folder re-reads at once.
    test::WriteFile(dir / "ab.txt", "new");
    frame.BroadcastChangedFolders({dir.path()});
    EXPECT_GE(Row("ab.txt"), 0);
}

TEST_F(PanelTest, EnterRunsProgramsInThePanelsFolderAndOpensListFiles) {
    test::WriteFile(dir / "list.lst", "a.txt\n");
    // The script writes its working folder to a temporary name and then renames it, so "ran"
    // appears only once it is complete.
    test::WriteFile(dir / "tool", "#!/bin/sh\npwd > ran.tmp && mv ran.tmp ran\n");
    ASSERT_EQ(::chmod((dir / "tool").c_str(), 0755), 0);
    CPanel& p = MakePanel(dir.path());
    p.OpenItem(Row("tool"));
    // Polls for up to about 5 seconds, 500 rounds of 10 ms, since the program runs on its own.
    for (int i = 0; i < 500 && !test::Exists(dir / "ran"); ++i) QTest::qWait(10);
    // The program ran in the panel's folder, written without the trailing slash.
    EXPECT_EQ(test::ReadFile(dir / "ran"), WithoutTrailingSlash(dir.path()) + "\n");

    app.questions.asked.clear();
    p.OpenItem(Row("list.lst"));
    EXPECT_TRUE(app.questions.asked.empty());
    EXPECT_TRUE(p.Source()->ServesKind(kLocationListFile));
    // The panel's path becomes the list file itself, not its folder.
    EXPECT_EQ(p.GetPath(), dir / "list.lst");
}

TEST_F(PanelTest, SetupAppliesColumnsSortLinesAndMask) {
    CPanel& p = MakePanel(dir.path());
    test::OnNextDialog<CPanelSetupDlg>([](CPanelSetupDlg& d) {
        // Show Attributes, sort by Size descending, no drive line, mask "*.*".
        for (int i = 0; i < d.ColumnList()->count(); ++i)
            if (d.ColumnList()->item(i)->data(Qt::UserRole).toUInt() == kColumnAttrib)
                d.ColumnList()->item(i)->setCheckState(Qt::Checked);
        d.SortBox()->setCurrentIndex(d.SortBox()->findData(kColumnSize));
        d.DescendingBox()->setChecked(true);
        d.LineBox(kViewDriveLine)->setChecked(false);
        d.MaskEdit()->setText("*.*");
        d.accept();
    });
    p.RunCommand(ids::kCmdPanelSetup);
    const PanelView& view = p.Source()->View();
    // Attributes is added after the columns already shown.
    EXPECT_EQ(view.columns,
              (std::vector<uint32_t>{kColumnName, kColumnExt, kColumnSize, kColumnModified, kColumnAttrib}));
    EXPECT_EQ(view.sort, -int(kColumnSize));
    // With the drive line unchecked, only the current-item line and the selection line remain
    // among the flags.
    EXPECT_EQ(view.flags, kViewCurrentItemLine | kViewSelectionLine);
    EXPECT_FALSE(p.InfoLine(kViewDriveLine)->isVisible());
    EXPECT_EQ(p.Filter(), "") << "\"*.*\" is no filter";
    // Folders first, then the files, largest first (the folders' names descending too).
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"..", "beta", "alpha", "b.txt", "a.txt", "c.doc", "Makefile"}));

    test::OnNextDialog<CPanelSetupDlg>([](CPanelSetupDlg& d) {
        d.MaskEdit()->setText("*.txt");
        d.accept();
    });
    p.RunCommand(ids::kCmdPanelSetup);
    EXPECT_EQ(p.Filter(), "*.txt");
    // The "*.txt" filter hides files that do not match, but both folders still show.
    EXPECT_EQ(Names(), (std::vector<std::string>{"..", "beta", "alpha", "b.txt", "a.txt"}));
    // The path button shows the folder followed by the mask.
    EXPECT_EQ(p.CaptionBar()->FindButton(ids::kCmdPathButton)->text, dir.path() + "*.txt");
}

TEST_F(PanelTest, DestructionSavesPathAndFilter) {
    CPanel& p = MakePanel(dir / "beta");
    test::OnNextDialog<CPanelSetupDlg>([](CPanelSetupDlg& d) {
        d.MaskEdit()->setText("*.c");
        d.accept();
    });
    p.RunCommand(ids::kCmdPanelSetup);
    // Resetting the pointer destroys the panel; the path and filter are read back afterwards from
    // the left side's section of the store.
    panel.reset();
    EXPECT_EQ(app.store.GetString("Settings\\Left", "Path", ""), dir / "beta/");
    EXPECT_EQ(app.store.GetString("Settings\\Left", "Filter", "x"), "*.c");

    // The next panel of that side starts there, filter and all.
    panel = std::make_unique<CPanel>(&frame, 0);
    // The fake frame is pointed at the new panel so that it stands as side 0's panel and the
    // active one.
    frame.panels[0] = frame.active = panel.get();
    panel->OpenStartPath();
    EXPECT_EQ(panel->GetPath(), dir / "beta/");
    EXPECT_EQ(panel->Filter(), "*.c");
}

TEST_F(PanelTest, CommandLineTextsAreQuotedForTheShell) {
    test::WriteFile(dir / "it's here.txt", "x");
    CPanel& p = MakePanel(dir.path());
    List().FocusItem(Row("it's here.txt"));
    p.RunCommand(ids::kCmdInsertName);
    List().FocusItem(Row("a.txt"));
    p.RunCommand(ids::kCmdInsertName);
    p.RunCommand(ids::kCmdInsertPath);
    // A quote inside a name is closed, escaped and reopened; a.txt needs no quoting; the path goes
    // through QuoteForShell.
    EXPECT_EQ(frame.inserted,
              (std::vector<std::string>{"'it'\\''s here.txt'", "a.txt", QuoteForShell(dir / "a.txt")}));
}

TEST_F(PanelTest, RenameInPlaceRenamesThroughTheSource) {
    CPanel& p = MakePanel(dir.path());
    List().FocusItem(Row("c.doc"));
    p.RunCommand(ids::kCmdRename);
    QLineEdit* editor = p.LabelEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText("d.doc");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(test::Exists(dir / "d.doc"));
    EXPECT_EQ(Focused(), "d.doc");

    // Esc (Stop) ends an edit without renaming.
    p.RunCommand(ids::kCmdRename);
    ASSERT_NE(p.LabelEditor(), nullptr);
    p.LabelEditor()->setText("e.doc");
    p.RunCommand(ids::kCmdStop);
    QApplication::processEvents();
    EXPECT_EQ(p.LabelEditor(), nullptr);
    EXPECT_TRUE(test::Exists(dir / "d.doc"));

    List().FocusItem(0);
    EXPECT_FALSE(p.IsCommandEnabled(ids::kCmdRename)) << "\"..\" cannot be renamed";
}

TEST_F(PanelTest, CommandStates) {
    CPanel& p = MakePanel(dir.path());
    List().FocusItem(Row("alpha"));
    EXPECT_TRUE(p.IsCommandEnabled(ids::kCmdView)) << "F3 on a folder counts its size";
    List().FocusItem(Row("a.txt"));
    EXPECT_TRUE(p.IsCommandEnabled(ids::kCmdView));
    EXPECT_TRUE(p.IsCommandEnabled(ids::kCmdEdit)) << "a file goes to the editor";
    EXPECT_FALSE(p.IsCommandEnabled(ids::kCmdCopy)) << "no file operations are installed";
    EXPECT_FALSE(p.IsCommandEnabled(ids::kCmdCloseResultView));
    EXPECT_TRUE(p.IsCommandEnabled(ids::kCmdGoRoot));
    EXPECT_TRUE(p.IsCommandChecked(ids::kCmdColumnSize));
    EXPECT_FALSE(p.IsCommandChecked(ids::kCmdColumnAttributes));
    p.RunCommand(ids::kCmdColumnAttributes);
    EXPECT_TRUE(p.IsCommandChecked(ids::kCmdColumnAttributes));
    EXPECT_TRUE(CPanel::IsPanelCommand(ids::kCmdDelete));
    EXPECT_FALSE(CPanel::IsPanelCommand(ids::kCmdOptions));
}

TEST_F(PanelTest, CaptionAndLinesShowTheFolderTheItemAndTheFreeSpace) {
    test::WriteFile(dir / "evil\xE2\x80\xAEtxt.exe", "x");
    CPanel& p = MakePanel(dir.path());
    EXPECT_EQ(p.CaptionBar()->FindButton(ids::kCmdPathButton)->text, dir.path());
    EXPECT_NE(Line(kViewDriveLine).find(" free space on "), std::string::npos) << Line(kViewDriveLine);
    List().FocusItem(Row("evil\xE2\x80\xAEtxt.exe"));
    EXPECT_EQ(Line(kViewCurrentItemLine), "evil\\u202Etxt.exe")
        << "a bidirectional control is shown, not obeyed";
    // A non-empty watch list shows that the panel handed its folder to the frame to be watched.
    EXPECT_FALSE(frame.watched.empty());
}

TEST_F(PanelTest, CaptionBarFitsTheButtonsAndShortensTheFolderFromItsMiddle) {
    const std::string deep = dir / "a long folder name/another long folder name/last/";
    ASSERT_EQ(::system(("mkdir -p '" + deep + "'").c_str()), 0);
    CPanel& p = MakePanel(deep);
    CToolBarCtrlEx& bar = *p.CaptionBar();
    // At 260 pixels wide the deep path cannot fit, so the caption bar has to shorten it.
    p.resize(260, 300);
    const QRect drive = bar.ButtonRect(ids::kCmdDrive), path = bar.ButtonRect(ids::kCmdPathButton);
    const QRect up = bar.ButtonRect(ids::kCmdGoUp), root = bar.ButtonRect(ids::kCmdGoRoot);
    EXPECT_EQ(drive.left(), 0);
    EXPECT_EQ(path.left(), drive.right() + 1);
    EXPECT_EQ(up.left(), path.right() + 1);
    // The buttons sit edge to edge (drive, path, up, root), and root ends at 259, the last pixel
    // of the 260-pixel width.
    EXPECT_EQ(root.right(), 259) << "the path button takes what the others leave";
    const QString shown = bar.ShownText(ids::kCmdPathButton);
    // The middle of the path is replaced by "...", keeping its start and its last folder.
    EXPECT_TRUE(shown.endsWith(QStringLiteral(".../last/"))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("/"))) << shown.toStdString();
    EXPECT_EQ(bar.FindButton(ids::kCmdGoUp)->tip, "Up one folder");
}

TEST_F(PanelTest, OpenInPanelPicksTheFolderTheFocusedItemStandsFor) {
    CPanel& p = MakePanel(dir.path());
    // A second panel on side 1 gives the open-in commands a target on the right.
    CPanel right(&frame, 1);
    frame.panels[1] = &right;
    right.OpenPath(dir / "beta", kOpenQuiet);
    struct Case {
        std::string focus;
        unsigned command;
        std::string left, right;
    } cases[] = {
        {"alpha", ids::kCmdOpenInRight, dir.path(), dir / "alpha/"},  // a folder: itself
        {"a.txt", ids::kCmdOpenInRight, dir.path(), dir.path()},      // a file: its folder
        {"alpha", ids::kCmdOpenInLeft, dir / "alpha/", dir.path()},   // this panel's own side
        {"..", ids::kCmdOpenInRight, dir / "alpha/", dir.path()},     // "..": the parent
    };
    // The cases run in order, each starting where the last one left the panels: after the third
    // case the left panel is in alpha, so the last case's ".." stands for the temp folder.
    for (const Case& c : cases) {
        List().FocusItem(Row(c.focus));
        p.RunCommand(c.command);
        EXPECT_EQ(p.GetPath(), c.left) << c.focus;
        EXPECT_EQ(right.GetPath(), c.right) << c.focus;
    }
    // The right panel is a local object destroyed when the test returns, so the frame must not
    // keep pointing at it.
    frame.panels[1] = nullptr;
}

TEST_F(PanelTest, FavoritesAndClipboard) {
    // Records each clipboard text instead of using the system clipboard; ScheduleCommit does
    // nothing here.
    struct Clipboard : GuiServices {
        std::vector<std::string> texts;
        void CopyTextToClipboard(const std::string& text) override { texts.push_back(text); }
        void ScheduleCommit() override {}
    } clipboard;
    app.app.SetGuiServices(&clipboard);
    CPanel& p = MakePanel(dir / "beta");
    // Accepts the favorite's name dialog as it is offered.
    test::OnNextDialog<QDialog>([](QDialog& d) { d.accept(); });
    p.RunCommand(ids::kCmdAddToFavorites);
    ASSERT_EQ(TheApp().Favorites().Size(), 1u);
    EXPECT_EQ(TheApp().Favorites().GetName(0), "&beta");
    EXPECT_EQ(TheApp().Favorites().GetPath(0), dir / "beta/");
    EXPECT_EQ(frame.favoritesRebuilt, 1);

    p.OpenPath(dir.path(), kOpenQuiet);
    p.SetItemSelected(Row("a.txt"), true);
    p.SetItemSelected(Row("c.doc"), true);
    p.RunCommand(ids::kCmdNamesToClipboard);
    List().FocusItem(Row("b.txt"));
    p.RunCommand(ids::kCmdNamesToClipboard);
    // Selected items give their full paths in list order, each ending in a newline; the single
    // focused file gives its path alone.
    EXPECT_EQ(clipboard.texts,
              (std::vector<std::string>{(dir / "c.doc") + "\n" + (dir / "a.txt") + "\n", dir / "b.txt"}));
    EXPECT_FALSE(List().GetItem(Row("b.txt"))->IsSelected()) << "the items are unselected";
    // The services are reset so the app does not keep a pointer to the local Clipboard once the
    // test ends.
    app.app.SetGuiServices(nullptr);
}

TEST_F(PanelTest, PanelUpdateFlags) {
    test::WriteFile(dir / ".hidden", "h");
    // Hidden files are off when the panel is made, so .hidden is missing until the option changes
    // and kReread reads the folder again.
    TheApp().Options().ClearOption(opt::kShowHidden);
    CPanel& p = MakePanel(dir.path());
    ASSERT_LT(Row(".hidden"), 0);
    TheApp().Options().SetOption(opt::kShowHidden);
    p.OnPanelUpdate(upd::kReread);
    EXPECT_GE(Row(".hidden"), 0);

    // The drive line follows a change on its own volume only.
    p.InfoLine(kViewDriveLine)->setText("stale");
    // "/elsewhere/" is not on the panel's volume, so the drive line keeps its marker text.
    p.OnPanelUpdate(upd::kWatchedFolder, "/elsewhere/");
    EXPECT_EQ(Line(kViewDriveLine), "stale");
    p.OnPanelUpdate(upd::kWatchedFolder, p.Source()->GetRoot());
    EXPECT_NE(Line(kViewDriveLine), "stale");

    // Sorting options change: the list is sorted again.
    TheApp().Options().ClearOption(opt::kShowHidden);
    p.Source()->View().sort = -int(kColumnName);
    p.OnPanelUpdate(upd::kResort);
    // Sorted by name descending, beta comes right after "..".
    EXPECT_EQ(Names()[1], "beta");
}

// While a comparison works over a copy of the rows, nothing may change them: the panel takes no command
// and keeps its re-reading and sorting for the moment it is let go.
TEST_F(PanelTest, HeldRowsWaitForTheirRefreshUntilLetGo) {
    CPanel& p = MakePanel(dir.path());
    p.HoldRows(true);
    EXPECT_FALSE(p.IsCommandEnabled(ids::kCmdSelectAll));
    p.RunCommand(ids::kCmdSelectAll);
    EXPECT_EQ(List().Items().SelectedCount(), 0);
    test::WriteFile(dir / "new.txt", "n");
    p.Source()->View().sort = -int(kColumnName);
    p.OnPanelUpdate(upd::kReread | upd::kResort);
    p.OnTimer();
    // While the rows are held, neither the new file nor the new sort shows, even after a timer
    // tick.
    EXPECT_LT(Row("new.txt"), 0);
    EXPECT_EQ(Names()[1], "alpha");
    p.HoldRows(false);
    // Letting go applies the re-read and the sort that were asked for while the rows were held.
    EXPECT_GE(Row("new.txt"), 0);
    EXPECT_EQ(Names()[1], "beta") << "sorted as asked meanwhile";
    EXPECT_TRUE(p.IsCommandEnabled(ids::kCmdSelectAll));
}

TEST(FreeSpaceProbe, ARemoteVolumeIsAskedOnAWorkerAndTheLineFollowsItsAnswer) {
    QtUiQueue ui;
    WorkerService workers(ui);
    test::TempDir dir;
    int answers = 0;
    FreeSpaceProbe probe(workers, [&answers] { ++answers; });
    const std::optional<uint64_t> local = probe.Query(dir.path(), false);
    ASSERT_TRUE(local.has_value()) << "a local volume is asked at once";

    EXPECT_FALSE(probe.Query(dir.path(), true).has_value()) << "nothing known yet, and the UI does not wait";
    EXPECT_FALSE(probe.Query(dir.path(), true).has_value());
    // The callback counts answers delivered through the UI queue; waiting for it shows that the
    // worker has answered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers > 0; }, 60000));
    const std::optional<uint64_t> remote = probe.Query(dir.path(), true);
    ASSERT_TRUE(remote.has_value());
    // Both queries look at the same volume, so their free space should differ by less than 64 MiB,
    // leaving room for other writes in between.
    EXPECT_NEAR(double(*remote), double(*local), 64.0 * 1024 * 1024);
    // One answer for the two remote queries made so far: the second query came while the first
    // call was still pending.
    EXPECT_EQ(answers, 1) << "a pending call is not made again";

    // The next query asks again and shows the last answer meanwhile.
    EXPECT_EQ(probe.Query(dir.path(), true), remote);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers == 2; }, 60000));

    // For a missing path the call still answers, which raises the count to 3, but it brings no
    // value.
    EXPECT_FALSE(probe.Query("/no/such/volume/", true).has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers == 3; }, 60000));
    EXPECT_FALSE(probe.Query("/no/such/volume/", true).has_value()) << "a failed call tells nothing";
}

}  // namespace
}  // namespace tp
