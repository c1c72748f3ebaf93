/*
 * Drives a shown main window over a test application and two temporary folders. It checks how
 * commands from menus, keys and buttons reach the left, right or active panel, how menu items are
 * enabled and described, how panels swap, and how placement, bars and the active side are saved
 * and restored. Most tests build the window through Show, which waits until it is exposed, so
 * geometry and focus are real. Some construct CMainFrame directly when only its constructor-time
 * state matters. Modal questions are answered in advance with AnswerModal, or by a zero-delay
 * timer that acts inside the blocking popup or dialog.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/OptionIds.h"
#include "app/ui/AppGuiServices.h"
#include "archivers/PackerTable.h"
#include "items/ItemList.h"
#include "mainframe/ui/CHelpWindow.h"
#include "mainframe/ui/CMainFrame.h"
#include "mainframe/ui/CMySplitterCtrl.h"
#include "mainframe/ui/CToolBarEx.h"
#include "options/ui/CMyPropPage.h"
#include "options/ui/COptionSheet.h"
#include "panels/ui/CPanel.h"
#include "panels/ui/CPanelList.h"
#include "res/ids.h"
#include "tests/support/AnswerModal.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestApp.h"

namespace tp {
namespace {

using test::AnswerModal;

using namespace ids;

// An application over stand-ins with two fixture folders for the panels.
struct FrameFixture : ::testing::Test {
    test::TestApp app;
    test::TempDir dir;
    // Both folder paths end in a slash, and the tests compare titles and GetPath against them
    // verbatim, so the slash is part of every expected value.
    std::string left = dir / "left/";
    std::string right = dir / "right/";

    FrameFixture() {
        ::mkdir(left.c_str(), 0700);
        ::mkdir(right.c_str(), 0700);
        // The left folder gets two files and the right one, which is what the selection counts
        // below rely on, e.g. 2 after selecting all on the left and 1 on the right.
        for (const char* name : {"left/a.txt", "left/b.txt", "right/c.txt"}) test::WriteFile(dir / name, "x");
        // The plain argument is the left panel's folder and "-r" names the right one; the left
        // panel starts active.
        app.app.CommandLine().ParseCommandLine({left, "-r", right});
        // Questions and timers stay out of the way unless a test wants them.
        app.app.Options().ClearOption(opt::kConfirmExit);
        app.app.Options().ClearOption(opt::kAutoRefresh);
        // Without this option the frame starts at its default geometry and does not write x, cx or
        // show at close, as the test without it checks.
        app.app.Options().ClearOption(opt::kSaveWindowPosition);
    }

    // ASSERT cannot be used in a function that returns a value, hence EXPECT; the unique_ptr
    // destroys the frame when the test ends.
    std::unique_ptr<CMainFrame> Show(PackerTable* packers = nullptr) {
        auto frame = std::make_unique<CMainFrame>(packers);
        frame->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        return frame;
    }
};

// Counts the selected items in the panel's list, whatever is focused.
int SelectedIn(CPanel* panel) { return panel->List()->Items().SelectedCount(); }

TEST_F(FrameFixture, ShowsTheTitleTheIdlePromptAndBothPanels) {
    auto frame = Show();
    // The title is the active panel's folder, " - " and the program name.
    EXPECT_EQ(frame->windowTitle().toStdString(), left + " - Twinpane 1.28b")
        << "the active folder comes first";
    EXPECT_EQ(frame->statusBar()->currentMessage(),
              "F2 - Rename  F3 - View  F4 - Edit  F5 - Copy  F6 - Move  F7 - New folder  F8 -  Delete");
    ASSERT_TRUE(frame->LeftPanel() && frame->RightPanel());
    EXPECT_EQ(frame->LeftPanel()->GetPath(), left);
    EXPECT_EQ(frame->RightPanel()->GetPath(), right);
    EXPECT_EQ(frame->GetActivePanel(), frame->LeftPanel());
    EXPECT_EQ(frame->Splitter()->widget(0), frame->LeftPanel());
    // Tab on the left list moves the active side to the right, and the title follows at once.
    QTest::keyClick(frame->LeftPanel()->List(), Qt::Key_Tab);
    EXPECT_EQ(frame->windowTitle().toStdString(), right + " - Twinpane 1.28b");

    // The option is read when a frame is built, so a second frame is shown to see the title
    // without a path.
    app.app.Options().ClearOption(opt::kPathInCaption);
    auto plain = Show();
    EXPECT_EQ(plain->windowTitle(), "Twinpane 1.28b");
}

TEST_F(FrameFixture, TheButtonBarSharesTheWindowsWidth) {
    auto frame = Show();
    CToolBarEx* bar = frame->ButtonBar();
    // Make the bar 703 pixels wide through the window's width.
    frame->resize(frame->width() + 703 - bar->width(), frame->height());
    QApplication::processEvents();
    ASSERT_EQ(bar->width(), 703);
    for (int i = 0; i < bar->ButtonCount(); ++i)
        EXPECT_EQ(bar->Button(i)->width(), bar->Command(i) == kCmdNewFolder ? 103 : 96) << i;
    // The button at index 6 ends on the bar's last pixel, so the buttons fill the whole width.
    EXPECT_EQ(bar->Button(6)->geometry().right() + 1, 703);
    EXPECT_EQ(bar->Button(0)->text(), "F2 Rename");
    EXPECT_EQ(bar->Button(5)->text(), "F7 New folder");
}

TEST_F(FrameFixture, TabMakesTheOtherPanelActive) {
    auto frame = Show();
    QTest::keyClick(frame->LeftPanel()->List(), Qt::Key_Tab);
    EXPECT_EQ(frame->GetActivePanel(), frame->RightPanel());
    // Both panels' own active flags flip, not only the frame's pointer.
    EXPECT_TRUE(frame->RightPanel()->IsActive());
    EXPECT_FALSE(frame->LeftPanel()->IsActive());
    QTest::keyClick(frame->RightPanel()->List(), Qt::Key_Tab);
    EXPECT_EQ(frame->GetActivePanel(), frame->LeftPanel());
}

TEST_F(FrameFixture, LeftMenuCommandsReachTheLeftPanelWhileTheRightIsActive) {
    auto frame = Show();
    frame->ActivatePanel(frame->RightPanel());
    // A command of the Left menu acts on the left panel even though the right one is active.
    frame->MenuAction(kCmdLeftSelectAll)->trigger();
    EXPECT_EQ(SelectedIn(frame->LeftPanel()), 2);
    EXPECT_EQ(SelectedIn(frame->RightPanel()), 0);
    // The same command from the keys goes to the active panel.
    QTest::keyClick(frame->RightPanel()->List(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(SelectedIn(frame->RightPanel()), 1);
    // Qt::KeypadModifier marks the minus key of the numeric keypad.
    QTest::keyClick(frame->RightPanel()->List(), Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(SelectedIn(frame->RightPanel()), 0) << "Ctrl+Num- unselects all";
    frame->MenuAction(kCmdRightInvertSelection)->trigger();
    EXPECT_EQ(SelectedIn(frame->RightPanel()), 1);
}

TEST_F(FrameFixture, MenuItemsAreEnabledAsThePanelsAnswer) {
    auto frame = Show();
    QMenu* leftMenu = frame->PopupMenu(kPopupLeft);
    ASSERT_TRUE(leftMenu);
    // Emitting aboutToShow runs the handler that sets each item's enabled state, as a real popup
    // does before it appears.
    emit leftMenu->aboutToShow();
    QAction* goRoot = frame->MenuAction(kCmdLeftGoRoot);
    EXPECT_TRUE(goRoot->isEnabled()) << "the left panel is below the root";
    ASSERT_TRUE(frame->LeftPanel()->OpenPath("/", 0));
    emit leftMenu->aboutToShow();
    EXPECT_FALSE(goRoot->isEnabled()) << "at the root there is nowhere to go";
    // The left menu's item takes its state from the left panel's answer for the plain Go root
    // command.
    EXPECT_EQ(goRoot->isEnabled(), frame->LeftPanel()->IsCommandEnabled(kCmdGoRoot));
    EXPECT_TRUE(frame->MenuAction(kCmdRightGoRoot)->isEnabled());

    // Every item agrees with the routing rule, the frame's own and the missing ones included.
    for (unsigned popup : {kPopupFile, kPopupCommands, kPopupShow, kPopupRight, kPopupHelp}) {
        QMenu* menu = frame->PopupMenu(popup);
        emit menu->aboutToShow();
        for (QAction* action : menu->actions()) {
            const unsigned id = action->data().toUInt();
            // Separators and submenu entries carry no command id, so a zero id is skipped.
            if (id) {
                EXPECT_EQ(action->isEnabled(), frame->IsCommandEnabled(id)) << id;
            }
        }
    }
    EXPECT_TRUE(frame->MenuAction(kCmdSearch)->isEnabled());
    EXPECT_TRUE(frame->MenuAction(kCmdMakeFileList)->isEnabled());
    EXPECT_FALSE(frame->MenuAction(kCmdMapNetworkDrive)->isEnabled());
    // A greyed item's status tip gives the reason.
    EXPECT_EQ(frame->MenuAction(kCmdMapNetworkDrive)->statusTip(), "Not available in this version");
    EXPECT_TRUE(frame->MenuAction(kCmdSwapPanels)->isEnabled());
    EXPECT_TRUE(frame->MenuAction(kCmdToolBar)->isChecked());
    // Triggering hides the main toolbar at once; the check mark is refreshed only on the next
    // aboutToShow.
    frame->MenuAction(kCmdToolBar)->trigger();
    emit frame->PopupMenu(kPopupShow)->aboutToShow();
    EXPECT_FALSE(frame->MenuAction(kCmdToolBar)->isChecked());
    EXPECT_TRUE(frame->MainToolBar()->isHidden());
}

TEST_F(FrameFixture, EveryMenuItemHasAPromptAndEveryButtonATip) {
    auto frame = Show();
    QMenu* commands = frame->PopupMenu(kPopupCommands);
    emit commands->aboutToShow();
    QAction* drives = frame->MenuAction(kCmdMapNetworkDrive);
    EXPECT_EQ(drives->statusTip(), "Not available in this version")
        << "disabled: no network drives in this version";
    // showStatusText with the frame as target puts the item's status tip on the frame's status
    // bar.
    drives->showStatusText(frame.get());
    EXPECT_EQ(frame->statusBar()->currentMessage(), "Not available in this version");
    frame->MenuAction(kCmdComparePanels)->showStatusText(frame.get());
    EXPECT_EQ(frame->statusBar()->currentMessage(), "Compare the two panel's contents");
    frame->MenuAction(kCmdSwapPanels)->showStatusText(frame.get());
    EXPECT_EQ(frame->statusBar()->currentMessage(), "Swaps the left and the right panel");

    for (unsigned popup : {kPopupFile, kPopupNew, kPopupClipboard, kPopupCommands, kPopupShow,
                           kPopupFavorites, kPopupLeft, kPopupRight, kPopupHelp}) {
        QMenu* menu = frame->PopupMenu(popup);
        ASSERT_TRUE(menu) << popup;
        emit menu->aboutToShow();
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && !action->menu()) {
                EXPECT_FALSE(action->statusTip().isEmpty()) << action->text().toStdString();
            }
    }
    frame->ActivatePanel(frame->LeftPanel());
    // Lets any work queued by the activation run before the toolbar's tips are read.
    QApplication::processEvents();
    for (QAction* action : frame->MainToolBar()->actions())
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->toolTip().isEmpty()) << action->data().toUInt();
        }
    for (int i = 0; i < frame->ButtonBar()->ButtonCount(); ++i)
        EXPECT_FALSE(frame->ButtonBar()->Button(i)->toolTip().isEmpty()) << i;
    // A button's tip is the command's name followed by its key in parentheses.
    EXPECT_EQ(frame->ButtonBar()->Button(3)->toolTip(), "Copy (F5)");
    // The panels' clipboard is not there yet: its items say so.
    emit frame->PopupMenu(kPopupClipboard)->aboutToShow();
    EXPECT_FALSE(frame->MenuAction(kCmdClipboardPaste)->isEnabled());
    EXPECT_EQ(frame->MenuAction(kCmdClipboardPaste)->statusTip(), "Not available in this version");
}

TEST_F(FrameFixture, PrintHandsTheFocusedFileToLpAndIsGreyedWithItsReasonWithoutIt) {
    test::TempDir bin;
    const std::string oldPath = std::getenv("PATH");
    ::setenv("PATH", bin.path().c_str(), 1);
    auto frame = Show();
    CPanelList* list = frame->LeftPanel()->List();
    list->FocusItem(list->Items().FindItemByName("a.txt", true));
    emit frame->PopupMenu(kPopupFile)->aboutToShow();
    EXPECT_FALSE(frame->MenuAction(kCmdPrint)->isEnabled());
    EXPECT_EQ(frame->MenuAction(kCmdPrint)->statusTip(),
              "Printing needs the program lp (package cups-client), which is not installed");

    // A stand-in for lp records what it was given, whole before the record appears.
    test::WriteFile(bin / "lp",
                    "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.part\" && /bin/mv \"$0.part\" \"$0.args\"\n");
    ::chmod((bin / "lp").c_str(), 0755);
    // Emitting aboutToShow again searches PATH anew, so the item turns on without a new frame.
    emit frame->PopupMenu(kPopupFile)->aboutToShow();
    ASSERT_TRUE(frame->MenuAction(kCmdPrint)->isEnabled());
    EXPECT_EQ(frame->MenuAction(kCmdPrint)->statusTip(), "Prints the focused file");
    frame->MenuAction(kCmdPrint)->trigger();
    // Waits up to 20000 ms for the record, because printing starts a separate process.
    EXPECT_TRUE(QTest::qWaitFor([&] { return test::Exists(bin / "lp.args"); }, 20000));
    // printf writes one argument per line: "--" ends the options, so a file name beginning with a
    // dash is not read as one, then the focused file's full path.
    EXPECT_EQ(test::ReadFile(bin / "lp.args"), "--\n" + left + "a.txt\n");
    ::setenv("PATH", oldPath.c_str(), 1);
}

TEST_F(FrameFixture, TheFirstStartTakesTwoThirdsOfTheScreenAndTheWindowKeepsALeastSize) {
    // The option is on but the store holds no placement, which is how a first start looks.
    app.app.Options().SetOption(opt::kSaveWindowPosition);
    auto frame = Show();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Integer division, e.g. an area of 1920 by 1040 gives 1280 by 693.
    EXPECT_EQ(frame->geometry().size(), QSize(area.width() * 2 / 3, area.height() * 2 / 3));
    // Centred as well as the window frame, which is only known once shown, allows.
    const int border = frame->frameGeometry().width() - frame->width() + 1;
    EXPECT_NEAR(frame->geometry().center().x(), area.center().x(), border);
    EXPECT_NEAR(frame->geometry().center().y(), area.center().y(), border);

    // Made as small as the window allows, both panels still show the Name column whole.
    frame->resize(200, 150);
    QApplication::processEvents();
    // The window refuses the smaller size and stays above it.
    EXPECT_GT(frame->width(), 200);
    EXPECT_GT(frame->height(), 150);
    for (CPanel* panel : {frame->LeftPanel(), frame->RightPanel()}) {
        CPanelList* list = panel->List();
        EXPECT_GE(list->viewport()->width(), list->MinimumNameWidth());
        // At least two rows of the default height stay visible.
        EXPECT_GE(list->viewport()->height(), 2 * list->verticalHeader()->defaultSectionSize());
    }
}

TEST_F(FrameFixture, FavoritesHaveAltKeysUpToTheTenthAndOpenInTheActivePanel) {
    for (int i = 0; i < 11; ++i)
        app.app.Favorites().AddFavorite("Fav&" + std::to_string(i), i == 1 ? right : left);
    auto frame = Show();
    QMenu* favorites = frame->PopupMenu(kPopupFavorites);
    const QList<QAction*> items = favorites->actions();
    // The 11 favorites, then a separator and the Add and Edit items.
    ASSERT_EQ(items.size(), 14);
    EXPECT_EQ(items[0]->text(), "Fav&0\tAlt+0");
    EXPECT_EQ(items[9]->text(), "Fav&9\tAlt+9");
    // From the eleventh favorite on, the text has no Alt key.
    EXPECT_EQ(items[10]->text(), "Fav&10");
    EXPECT_TRUE(items[11]->isSeparator());
    EXPECT_EQ(items[10]->statusTip(), QString::fromStdString("Open '" + left + "'"));

    // Alt+1 opens favorite 1, the right folder, in the active left panel.
    QTest::keyClick(frame->LeftPanel()->List(), Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(frame->LeftPanel()->GetPath(), right) << "Alt+1 opens the second favorite";

    app.app.Favorites().RemoveAll();
    // Called explicitly after RemoveAll.
    frame->RebuildFavoritesMenu();
    EXPECT_EQ(favorites->actions().size(), 3) << "only the separator, Add and Edit stay";
}

TEST_F(FrameFixture, HistoryEntriesShowAnAmpersandAsItself) {
    // The ampersand in the folder name is what the history text must escape.
    const std::string rnd = dir / "R&D/";
    ::mkdir(rnd.c_str(), 0700);
    auto frame = Show();
    ASSERT_TRUE(frame->RightPanel()->OpenPath(rnd, 0));
    auto* back =
        qobject_cast<QToolButton*>(frame->MainToolBar()->widgetForAction(frame->ToolBarAction(kCmdGoBack)));
    ASSERT_TRUE(back && back->menu());
    emit back->menu()->aboutToShow();
    const QList<QAction*> entries = back->menu()->actions();
    ASSERT_FALSE(entries.isEmpty());
    // The text doubles the ampersand so Qt does not take it as an access key.
    EXPECT_TRUE(entries[0]->text().endsWith("R&&D/")) << entries[0]->text().toStdString();
    EXPECT_TRUE(entries[0]->iconText().endsWith("R&D/")) << "shown as one ampersand";

    // Choosing an entry from the arrow opens it in the active panel.
    frame->ActivatePanel(frame->LeftPanel());
    // The entry was recorded by the right panel but opens in the panel that is active now.
    entries[0]->trigger();
    EXPECT_EQ(frame->LeftPanel()->GetPath(), rnd);
}

TEST_F(FrameFixture, AFolderHistoryEntryThatCannotBeOpenedLeavesTheHistory) {
    auto frame = Show();
    const std::string gone = dir / "gone/";
    // The folder is never created, so opening it fails.
    app.app.FolderHistory().Add(gone);
    ASSERT_EQ(app.app.FolderHistory().Get(0), gone);
    // ShowFolderHistoryMenu blocks in the popup's own loop; the zero timer runs inside that loop,
    // picks the first entry and presses Return.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        menu->setActiveAction(menu->actions().value(0));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    frame->ShowFolderHistoryMenu(QPoint(50, 50), frame->RightPanel());
    // The failed entry is removed and the right panel keeps its folder.
    EXPECT_NE(app.app.FolderHistory().Get(0), gone);
    EXPECT_EQ(frame->RightPanel()->GetPath(), right);
}

TEST_F(FrameFixture, SwappingTwiceRestoresThePanelsAndTheActiveSideIsSaved) {
    auto frame = Show();
    CPanel* a = frame->LeftPanel();
    CPanel* b = frame->RightPanel();
    frame->ActivatePanel(b);
    // Ctrl+U swaps the panel objects themselves between the sides.
    QTest::keyClick(b->List(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(frame->LeftPanel(), b);
    EXPECT_EQ(frame->Splitter()->widget(0), b);
    EXPECT_EQ(b->Side(), 0);
    EXPECT_EQ(a->Side(), 1);
    EXPECT_EQ(b->GetPath(), right) << "a panel keeps its contents";
    EXPECT_EQ(frame->GetActivePanel(), b) << "and the active one stays active";
    frame->close();
    // The default 9 keeps a missing value from passing as 0.
    EXPECT_EQ(app.store.GetDword("Settings", "ActivePanel", 9), 0u) << "the active panel is now on the left";

    auto again = Show();
    again->SwapPanels();
    // Two swaps return the original order and sides.
    again->SwapPanels();
    EXPECT_EQ(again->Splitter()->widget(0), again->LeftPanel());
    EXPECT_EQ(again->LeftPanel()->Side(), 0);
}

TEST_F(FrameFixture, ConfirmExitAsksOnlyWhenTheOptionIsOn) {
    auto frame = Show();
    // With the option off, the frame returns true without asking.
    EXPECT_TRUE(frame->ConfirmExit()) << "no question without the option";
    app.app.Options().SetOption(opt::kConfirmExit);
    // The answer is queued before the call, which blocks until the question closes.
    AnswerModal(kCtlYes);
    EXPECT_TRUE(frame->ConfirmExit());
    AnswerModal(kCtlNo);
    EXPECT_FALSE(frame->ConfirmExit());
    // Minimize declines the exit and minimizes the window instead.
    AnswerModal(kCtlMinimize);
    EXPECT_FALSE(frame->ConfirmExit());
    EXPECT_TRUE(frame->isMinimized());
}

TEST_F(FrameFixture, F10AsksAndNoKeepsTheWindow) {
    app.app.Options().SetOption(opt::kConfirmExit);
    auto frame = Show();
    AnswerModal(kCtlNo);
    // F10 exits through the confirmation; No keeps the window and its panels.
    QTest::keyClick(frame->LeftPanel()->List(), Qt::Key_F10);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->LeftPanel());
    frame->activateWindow();
    // The window is active again before the next key, so Alt+X reaches it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    AnswerModal(kCtlYes);
    QTest::keyClick(frame->LeftPanel()->List(), Qt::Key_X, Qt::AltModifier);
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(FrameFixture, PlacementIsClampedToTheScreenAndWrittenAtClose) {
    app.app.Options().SetOption(opt::kSaveWindowPosition);
    app.store.SetDword("Settings", "x", 100000);
    // The negative y is stored wrapped as an unsigned dword.
    app.store.SetDword("Settings", "y", static_cast<uint32_t>(-50));
    app.store.SetDword("Settings", "cx", 700);
    app.store.SetDword("Settings", "cy", 500);
    // Never shown: the stored placement is applied while the frame is constructed.
    CMainFrame frame;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // An x beyond the screen is pulled back so 30 pixels stay visible, e.g. 1890 on a screen 1920
    // wide; the negative y becomes 0.
    EXPECT_EQ(frame.geometry().x(), screen.width() - 30);
    EXPECT_EQ(frame.geometry().y(), 0);
    EXPECT_EQ(frame.geometry().size(), QSize(700, 500));

    frame.setGeometry(20, 30, 800, 600);
    frame.ActivatePanel(frame.RightPanel());
    frame.close();
    EXPECT_EQ(app.store.GetDword("Settings", "x", 0), 20u);
    EXPECT_EQ(app.store.GetDword("Settings", "y", 0), 30u);
    EXPECT_EQ(app.store.GetDword("Settings", "cx", 0), 800u);
    EXPECT_EQ(app.store.GetDword("Settings", "cy", 0), 600u);
    EXPECT_EQ(app.store.GetDword("Settings", "show", 0), 1u);
    EXPECT_EQ(app.store.GetDword("Settings", "ActivePanel", 0), 1u);
    // The bars' state is stored as binary under its own subkey.
    EXPECT_TRUE(app.store.ReadBinary("Settings\\Bars", "State"));

    // The next window comes back with the right panel active and the same bars.
    CMainFrame next;
    // A new frame reads back the active side and the exact geometry written at close.
    EXPECT_EQ(next.GetActivePanel(), next.RightPanel());
    EXPECT_EQ(next.geometry(), QRect(20, 30, 800, 600));
}

TEST_F(FrameFixture, WithoutThePlacementOptionOnlyBarsAndActivePanelAreWritten) {
    auto frame = Show();
    // Hiding the status bar changes the bars' state, which is written even without the placement
    // option.
    frame->MenuAction(kCmdStatusBar)->trigger();
    frame->close();
    // ReadDword yields a false value when nothing was written.
    EXPECT_FALSE(app.store.ReadDword("Settings", "x"));
    EXPECT_FALSE(app.store.ReadDword("Settings", "show"));
    EXPECT_TRUE(app.store.ReadDword("Settings", "ActivePanel"));
    CMainFrame next;
    EXPECT_TRUE(next.statusBar()->isHidden()) << "the hidden status bar stays hidden";
}

TEST_F(FrameFixture, EditCommandsGoToTheLabelEditorFirst) {
    auto frame = Show();
    CPanelList* list = frame->LeftPanel()->List();
    list->FocusItem(1);
    // EditLabel opens the line editor on the focused item, the one at index 1.
    ASSERT_TRUE(list->EditLabel());
    QLineEdit* editor = frame->LeftPanel()->LabelEditor();
    ASSERT_TRUE(editor);
    editor->setText("renamed.txt");
    editor->setSelection(0, 7);
    // The menu's Copy takes the editor's selection, the first 7 characters.
    frame->MenuAction(kCmdClipboardCopy)->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "renamed");
    // Dispatch runs a command as if it were chosen; Cut removes the selected text and leaves
    // ".txt".
    frame->Dispatch(kCmdClipboardCut);
    EXPECT_EQ(editor->text(), ".txt");
    frame->Dispatch(kCmdUndo);
    EXPECT_EQ(editor->text(), "renamed.txt");
    frame->Dispatch(kCmdSelectAll);
    EXPECT_EQ(editor->selectedText(), "renamed.txt");
    EXPECT_EQ(SelectedIn(frame->LeftPanel()), 0) << "Select all went to the text, not the items";
    list->EndEdit();
    // Once the edit has ended, Undo is disabled.
    EXPECT_FALSE(frame->IsCommandEnabled(kCmdUndo)) << "Undo means nothing outside a text field";
}

TEST_F(FrameFixture, EnterAndEscDuringALabelEditOnlyEndTheEdit) {
    ::mkdir((left + "sub").c_str(), 0700);
    auto frame = Show();
    CPanel* panel = frame->LeftPanel();
    CPanelList* list = panel->List();
    list->FocusItem(list->Items().FindItemByName("sub", true));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(list, Qt::Key_F2);
        QLineEdit* editor = panel->LabelEditor();
        ASSERT_TRUE(editor);
        // Key_Enter is the keypad's Enter key and is sent with KeypadModifier.
        QTest::keyClick(editor, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QApplication::processEvents();
        EXPECT_EQ(panel->LabelEditor(), nullptr) << key;
        // The key only closed the editor and did not open the focused folder.
        EXPECT_EQ(panel->GetPath(), left) << "the folder was entered after the edit ended by " << key;
        ASSERT_TRUE(list->GetFocusedItem());
        EXPECT_EQ(list->GetFocusedItem()->name, "sub");
        EXPECT_EQ(frame->GetActivePanel(), panel);
    }
}

TEST_F(FrameFixture, KeypadPlusAndMinusWithCtrlOrAltSelectAndUnselect) {
    // A third file with another extension, for the Alt case.
    test::WriteFile(dir / "left/c.doc", "x");
    auto frame = Show();
    CPanelList* list = frame->LeftPanel()->List();
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    QTest::keyClick(list, Qt::Key_Plus, keypad | Qt::ControlModifier);
    // Ctrl with keypad plus selects every item of the panel.
    EXPECT_EQ(SelectedIn(frame->LeftPanel()), 3);
    QTest::keyClick(list, Qt::Key_Minus, keypad | Qt::ControlModifier);
    EXPECT_EQ(SelectedIn(frame->LeftPanel()), 0);
    list->FocusItem(list->Items().FindItemByName("a.txt", true));
    QTest::keyClick(list, Qt::Key_Plus, keypad | Qt::AltModifier);
    // Alt with keypad plus selects the items that share the focused file's extension.
    EXPECT_EQ(SelectedIn(frame->LeftPanel()), 2) << "a.txt and b.txt";
    QTest::keyClick(list, Qt::Key_Minus, keypad | Qt::AltModifier);
    EXPECT_EQ(SelectedIn(frame->LeftPanel()), 0);
    EXPECT_EQ(SelectedIn(frame->RightPanel()), 0);
}

TEST_F(FrameFixture, PanelFoldersGoToTheClipboard) {
    AppGuiServices gui(app.app);
    // The real GUI services are needed for the clipboard; they are removed at the end because gui
    // is local and is destroyed with the test.
    app.app.SetGuiServices(&gui);
    auto frame = Show();
    // Ctrl+Shift+] puts the other panel's folder on the clipboard, here the right one.
    QTest::keyClick(frame->LeftPanel()->List(), Qt::Key_BracketRight,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), right);
    frame->Dispatch(kCmdLeftPathToClipboard);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), left);
    app.app.SetGuiServices(nullptr);
}

TEST_F(FrameFixture, TheWatchTimerRunsOnlyWithTheOptionAndNotMinimised) {
    auto frame = Show();
    EXPECT_FALSE(frame->IsWatchTimerRunning());
    app.app.Options().SetOption(opt::kAutoRefresh);
    // The option alone does not start the timer; EnableWatchTimer must be called too.
    frame->EnableWatchTimer(true);
    EXPECT_TRUE(frame->IsWatchTimerRunning());
    // Shift+Esc minimizes the window, which stops the timer; showNormal starts it again.
    QTest::keyClick(frame->LeftPanel()->List(), Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(frame->isMinimized());
    EXPECT_FALSE(frame->IsWatchTimerRunning());
    frame->showNormal();
    EXPECT_TRUE(frame->IsWatchTimerRunning());
    frame->EnableWatchTimer(false);
    EXPECT_FALSE(frame->IsWatchTimerRunning());
}

TEST_F(FrameFixture, ThePanelsVolumesAreWatched) {
    auto frame = Show();
    const std::vector<std::string> roots = frame->Volumes().Roots();
    ASSERT_FALSE(roots.empty());
    // The left panel's root is the first watched volume.
    EXPECT_EQ(roots.front(), frame->LeftPanel()->Source()->GetRoot());
    // The false argument, for a root that no panel shows, removes it at once.
    frame->WatchFolder("/no/such/volume/", false);
    EXPECT_FALSE(frame->Volumes().Contains("/no/such/volume/")) << "a root no panel shows goes at once";
}

TEST_F(FrameFixture, HelpOpensAtTheKeyboardTopic) {
    auto frame = Show();
    frame->Dispatch(kCmdHelpKeyboard);
    ASSERT_TRUE(frame->HelpWindow());
    EXPECT_TRUE(frame->HelpWindow()->isVisible()) << "the program's help page is in its data folder";
    // No question was asked, so the help page was found.
    EXPECT_TRUE(app.questions.asked.empty());
    EXPECT_TRUE(frame->HelpWindow()->Browser()->toPlainText().contains("Keyboard"));
}

TEST_F(FrameFixture, ANewLanguageRebuildsMenusButtonsAndTitle) {
    app.app.Options().ClearOption(opt::kPathInCaption);
    auto frame = Show();
    EXPECT_EQ(frame->PopupMenu(kPopupFile)->title(), "&File");
    LanguageTables tables;
    // Translations are keyed by menu id and then by popup or command id.
    tables.menus[kMenuMain][kPopupFile] = "&Datei";
    tables.menus[kMenuMain][kCmdSwapPanels] = "&Tauschen\tStrg + U";
    tables.strings[kStrButtonBarTexts] = "F2 Umbenennen\tF3 Ansehen";
    tables.strings[kStrIdlePrompt] = "F2 - Umbenennen";
    app.app.Strings().SetLanguage("Deutsch", tables);
    // ReloadTexts applies the new language to the menus, the buttons, the idle prompt and the
    // title.
    frame->ReloadTexts();
    EXPECT_EQ(frame->PopupMenu(kPopupFile)->title(), "&Datei");
    EXPECT_EQ(frame->MenuAction(kCmdSwapPanels)->text(), "&Tauschen\tStrg + U");
    EXPECT_EQ(frame->MenuAction(kCmdOpen)->text(), "&Open\tEnter") << "an item the language lacks stays";
    EXPECT_EQ(frame->ButtonBar()->Button(1)->text(), "F3 Ansehen");
    EXPECT_EQ(frame->statusBar()->currentMessage(), "F2 - Umbenennen");
    // With the path option off, the title is only the program name.
    EXPECT_EQ(frame->windowTitle(), "Twinpane 1.28b");
}

TEST_F(FrameFixture, CheckModeMarksTheTitleAndReportsClashingAccessKeys) {
    app.app.Options().ClearOption(opt::kPathInCaption);
    // With the sink set, check findings are recorded as questions in app.questions.
    app.app.Strings().SetReportSink(&app.app);
    LanguageTables tables;
    tables.menus[kMenuMain][kCmdOpen] = "&Qa";
    // Two items of the File menu now share the access key q.
    tables.menus[kMenuMain][kCmdView] = "&Qb";
    app.app.Strings().SetLanguage("Test", tables);
    // Check mode 1 adds a marker to the title and reports clashes while the menus are built.
    app.app.Strings().SetCheckMode(1);
    auto frame = Show();
    EXPECT_EQ(frame->windowTitle(), "Twinpane 1.28b  [translator:pop]");
    ASSERT_EQ(app.questions.asked.size(), 1u);
    EXPECT_NE(app.questions.asked[0].text.find("Duplicate mnemonics found:'q'"), std::string::npos);
    EXPECT_NE(app.questions.asked[0].text.find("in menu 99 > &File"), std::string::npos)
        << app.questions.asked[0].text;
    app.app.Strings().SetCheckMode(0);
}

TEST_F(FrameFixture, TheCommandPromptOpensATerminalInTheActiveFolder) {
    const std::string script = dir / "term.sh";
    test::WriteFile(script, "#!/bin/sh\npwd > \"" + dir / "cwd.txt" + "\"\n");
    ::chmod(script.c_str(), 0700);
    app.store.SetString("Settings", "Terminal", script);
    auto frame = Show();
    frame->ActivatePanel(frame->RightPanel());
    frame->Dispatch(kCmdCommandPrompt);
    // Polls up to 100 times 50 ms; the file exists once the shell opens it for the redirect,
    // before pwd has written, so an extra 100 ms follows.
    for (int i = 0; i < 100 && !test::Exists(dir / "cwd.txt"); ++i) QTest::qWait(50);
    QTest::qWait(100);
    // pwd prints the folder without its trailing slash.
    EXPECT_EQ(test::ReadFile(dir / "cwd.txt"), right.substr(0, right.size() - 1) + "\n");

    // Without any terminal the user is told so.
    app.store.SetString("Settings", "Terminal", "");
    const QByteArray path = qgetenv("PATH");
    const QByteArray terminal = qgetenv("TERMINAL");
    // The terminal setting is empty, PATH points to a folder that does not exist, and TERMINAL is
    // unset, so no terminal can be found.
    qputenv("PATH", QByteArray::fromStdString(dir / "empty"));
    qunsetenv("TERMINAL");
    frame->Dispatch(kCmdCommandPrompt);
    qputenv("PATH", path);
    // qgetenv returns a null array when the variable was unset, and it is then left unset.
    if (!terminal.isNull()) qputenv("TERMINAL", terminal);
    ASSERT_EQ(app.questions.asked.size(), 1u);
    EXPECT_EQ(app.questions.asked[0].text, "Command interpreter not found!");
}

TEST_F(FrameFixture, OptionsOpenOnInterfaceAndEditFavoritesOnFavorites) {
    PackerTable packers;
    // The option sheet is given a packer table through the frame.
    auto frame = Show(&packers);
    struct Case {
        unsigned command;
        unsigned page;
        int index;
    } cases[] = {{kCmdOptions, kDlgInterfacePage, 0}, {kCmdEditFavorites, kDlgFavoritesPage, 6}};
    for (const Case& c : cases) {
        unsigned shown = 0;
        int index = -1;
        std::vector<unsigned> pages;
        // The timer fires inside the sheet's modal loop, records what it shows and rejects it so
        // Dispatch returns; the captured values are read afterwards.
        QTimer::singleShot(0, [&] {
            auto* sheet = qobject_cast<COptionSheet*>(QApplication::activeModalWidget());
            ASSERT_TRUE(sheet);
            shown = sheet->ActivePage()->PageId();
            index = sheet->Tabs()->currentIndex();
            for (int i = 0; i < sheet->PageCount(); ++i) pages.push_back(sheet->Page(i)->PageId());
            sheet->reject();
        });
        frame->Dispatch(c.command);
        EXPECT_EQ(shown, c.page) << c.command;
        EXPECT_EQ(index, c.index) << c.command;
        EXPECT_EQ(pages, (std::vector<unsigned>{kDlgInterfacePage, kDlgGeneralPage, kDlgSystemPage,
                                                kDlgAssociationsPage, kDlgAppearancePage, kDlgPackersPage,
                                                kDlgFavoritesPage}));
    }
}

}  // namespace
}  // namespace tp
