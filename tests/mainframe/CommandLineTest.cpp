/*
 * Runs the main window's command line end to end. The fixture makes left, right and home folders
 * with a few files, points HOME and SHELL at them, and opens the window with its panels on left
 * and right. It also clears the exit confirmation, auto refresh and saved window position options.
 * Tests send keys to whichever widget has the focus. They then check the panels' paths, the focus,
 * the bar's visibility and the questions the test app recorded. Show must run before any helper
 * that reaches the frame. Restart closes the window and builds a new one, to check what is kept.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>

#include "app/OptionIds.h"
#include "mainframe/ui/CCmdBar.h"
#include "mainframe/ui/CCommandLine.h"
#include "mainframe/ui/CMainFrame.h"
#include "mainframe/ui/CMySplitterCtrl.h"
#include "mainframe/ui/CToolBarEx.h"
#include "options/Appearance.h"
#include "options/ui/CColorStatic.h"
#include "panels/ui/CPanel.h"
#include "panels/ui/CPanelList.h"
#include "res/ids.h"
#include "tests/app/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestApp.h"

namespace tp {
namespace {

using namespace ids;

// The main window over two fixture folders, with auto-hide on unless a test turns it off.
struct CommandLineFixture : ::testing::Test {
    test::TestApp app;
    test::TempDir dir;
    // Both folder paths end in "/", the form in which GetPath is compared against them.
    std::string left = dir / "left/";
    std::string right = dir / "right/";
    test::ScopedEnv home{"HOME", dir / "home/"};
    test::ScopedEnv shell{"SHELL", "/bin/sh"};
    std::unique_ptr<CMainFrame> frame;

    CommandLineFixture() {
        for (const char* folder : {"left/", "right/", "home/", "left/sub/", "left/it's here/"})
            ::mkdir((dir / folder).c_str(), 0700);
        for (const char* name : {"left/Test.txt", "left/test2.doc", "left/my file.txt", "right/c.txt"})
            test::WriteFile(dir / name, "x");
        // The options are changed after ParseCommandLine and before Show, so every window the test
        // builds starts with these settings.
        app.app.CommandLine().ParseCommandLine({left, "-r", right});
        app.app.Options().ClearOption(opt::kConfirmExit);
        app.app.Options().ClearOption(opt::kAutoRefresh);
        app.app.Options().ClearOption(opt::kSaveWindowPosition);
        app.app.Options().SetOption(opt::kAutoHideCommandLine);
    }

    void Show() {
        frame = std::make_unique<CMainFrame>();
        frame->show();
        frame->activateWindow();
        // The window must be active before any key is sent; otherwise the clicks would not reach
        // its widgets.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
    // A restart: the window closes as the user closes it and a new one opens.
    void Restart() {
        frame->close();
        frame.reset();
        Show();
    }

    CPanel* Left() const { return frame->LeftPanel(); }
    CCmdBar* Bar() const { return frame->CommandBar(); }
    CCommandLine* Line() const { return Bar()->Line(); }
    std::string LineText() const { return Line()->currentText().toStdString(); }
    bool LineHasFocus() const { return QApplication::focusWidget() == Line(); }
    bool ListHasFocus(CPanel* panel) const { return QApplication::focusWidget() == panel->List(); }

    // Keys go where the focus is, as the keyboard sends them.
    void Type(const QString& text) {
        // Each character goes to whatever has the focus at that moment. A first key typed into a
        // panel therefore moves the focus to the line, and the keys after it follow. Only
        // characters with a Latin-1 form can be typed this way.
        for (QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    }
    void Focus(CPanel* panel, const std::string& name) {
        // The item must exist before it is focused, so a misspelt name fails here instead of in a
        // later check.
        ASSERT_GE(panel->List()->Items().FindItemByName(name, true), 0) << name;
        panel->List()->FocusItemByName(&name, true);
    }
    // Waits for the programs the typed commands started.
    void WaitForCommands() {
        // Polls at most 1000 times, 10 ms apart, so it gives up after about ten seconds if a
        // process still runs.
        for (int i = 0; i < 1000 && app.app.CheckRunningProcesses() > 0; ++i) QTest::qWait(10);
    }
};

TEST_F(CommandLineFixture, TypingInAPanelOpensTheLineAndCdMovesTheActivePanel) {
    Show();
    EXPECT_TRUE(Bar()->isHidden()) << "auto-hide hides the bar at the start";
    // A printable key in a panel shows the hidden bar, moves the focus to the line and enters that
    // key as the line's first character.
    QTest::keyClick(Left()->List(), 'c');
    ASSERT_TRUE(Bar()->isVisible());
    ASSERT_TRUE(LineHasFocus());
    Type("d sub");
    EXPECT_EQ(LineText(), "cd sub");
    Key(Qt::Key_Return);
    EXPECT_EQ(Left()->GetPath(), left + "sub/");
    EXPECT_TRUE(Bar()->isHidden()) << "the bar hides again after the command";
    EXPECT_TRUE(ListHasFocus(Left()));
    EXPECT_EQ(LineText(), "");

    const struct {
        std::string typed;
        std::string folder;
        std::string focused;
    } steps[] = {
        {"cd ..", left, "sub"},      {"CD  " + right + " ", right, ".."},
        {"cd -", left, ""},  // back where it was
        {"cd", dir / "home/", ".."}, {"cd ~/../left/'it'\\''s here'", left + "it's here/", ".."},
    };
    for (const auto& s : steps) {
        QTest::keyClick(QApplication::focusWidget(), s.typed[0]);
        Type(QString::fromStdString(s.typed.substr(1)));
        Key(Qt::Key_Return);
        EXPECT_EQ(Left()->GetPath(), s.folder) << s.typed;
        if (!s.focused.empty()) {
            EXPECT_EQ(Left()->List()->GetFocusedItem()->name, s.focused) << s.typed;
        }
    }
    EXPECT_TRUE(app.questions.asked.empty());

    // A folder that cannot be opened is the panel's to report; the history keeps the command.
    Type("cd nowhere");
    Key(Qt::Key_Return);
    // A failed cd is reported by one question naming the folder, and it still lands at the front
    // of the history, where the newest entry sits.
    ASSERT_EQ(app.questions.asked.size(), 1u);
    EXPECT_NE(app.questions.asked[0].text.find("nowhere"), std::string::npos);
    EXPECT_EQ(Line()->History().front(), "cd nowhere");
}

TEST_F(CommandLineFixture, EscClearsTheLineAndTheFocusGoesBackToThePanel) {
    Show();
    frame->ActivatePanel(frame->RightPanel());
    QTest::keyClick(frame->RightPanel()->List(), 'x');
    // Backspace empties the line; Esc then hides the bar again and hands the keys back to the
    // panel that had them.
    Key(Qt::Key_Backspace);
    ASSERT_TRUE(LineHasFocus());
    Key(Qt::Key_Escape);
    EXPECT_TRUE(Bar()->isHidden());
    EXPECT_TRUE(ListHasFocus(frame->RightPanel()));

    // Without auto-hide the bar stays; Esc clears the text, Enter keeps the focus in the line.
    app.app.Options().ClearOption(opt::kAutoHideCommandLine);
    // With auto-hide off, this command shows the bar and puts the focus in the line.
    frame->Dispatch(kCmdCommandBar);
    ASSERT_TRUE(Bar()->isVisible());
    ASSERT_TRUE(LineHasFocus());
    Type("cd ..");
    Key(Qt::Key_Return);
    EXPECT_EQ(frame->RightPanel()->GetPath(), dir.path());
    EXPECT_TRUE(LineHasFocus()) << "like a shell prompt";
    Type("typed");
    Key(Qt::Key_Escape);
    EXPECT_EQ(LineText(), "");
    EXPECT_TRUE(Bar()->isVisible());
    EXPECT_TRUE(ListHasFocus(frame->RightPanel()));
}

TEST_F(CommandLineFixture, TheEmptyLineHidesWhenTheFocusLeavesIt) {
    Show();
    frame->Dispatch(kCmdToggleCommandLineFocus);
    ASSERT_TRUE(Bar()->isVisible()) << "Ctrl+Tab shows the hidden bar";
    ASSERT_TRUE(LineHasFocus());
    frame->RightPanel()->List()->setFocus();
    EXPECT_TRUE(Bar()->isHidden());
    EXPECT_TRUE(ListHasFocus(frame->RightPanel())) << "the focus stays on the other panel";

    // A line with text stays; Ctrl+Tab moves between it and the panel it came from.
    Left()->List()->setFocus();
    // The 'l' goes into the line, so the bar now holds text and must stay visible when the focus
    // leaves it.
    QTest::keyClick(Left()->List(), 'l');
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(ListHasFocus(Left()));
    EXPECT_TRUE(Bar()->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(LineHasFocus());
    EXPECT_EQ(LineText(), "l");
}

TEST_F(CommandLineFixture, TheHistoryKeepsItsOrderOverARestartAndIsSteppedThrough) {
    Show();
    for (const char* typed : {"cd sub", "cd ..", "CD .."}) {
        QTest::keyClick(QApplication::focusWidget(), typed[0]);
        Type(typed + 1);
        Key(Qt::Key_Return);
    }
    // Newest first; "CD .." does not add a second entry after "cd ..", as the two-entry result
    // shows.
    EXPECT_EQ(Line()->History(), (std::vector<std::string>{"cd ..", "cd sub"}));
    Restart();
    EXPECT_EQ(Line()->History(), (std::vector<std::string>{"cd ..", "cd sub"}));

    // Ctrl+E puts the newest entry into the line. Ctrl+Down steps to older entries and stops at
    // the oldest; Ctrl+Up steps back.
    QTest::keyClick(Left()->List(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(LineHasFocus());
    EXPECT_EQ(LineText(), "cd ..");
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(LineText(), "cd sub");
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(LineText(), "cd sub") << "the oldest entry is the last";
    Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(LineText(), "cd ..");
    Key(Qt::Key_Return);
    EXPECT_EQ(Left()->GetPath(), dir.path());

    // Alt+F8 drops the history down.
    frame->Dispatch(kCmdCommandHistory);
    EXPECT_TRUE(Bar()->isVisible());
    EXPECT_TRUE(Line()->view()->isVisible());
    Line()->hidePopup();
}

TEST_F(CommandLineFixture, TabCompletesTheLastWordFromTheActivePanel) {
    Show();
    // By name, Test.txt comes before test2.doc: the shared prefix is written as in Test.txt.
    Left()->List()->View()->sort = 1;
    Left()->List()->FillList();
    QTest::keyClick(Left()->List(), 'c');
    Type("at te");
    Key(Qt::Key_Tab);
    EXPECT_EQ(LineText(), "cat Test");
    EXPECT_EQ(frame->GetActivePanel(), Left()) << "Tab stays in the line";
    Type("2");
    Key(Qt::Key_Tab);
    EXPECT_EQ(LineText(), "cat test2.doc");
    Type(" my");
    Key(Qt::Key_Tab);
    EXPECT_EQ(LineText(), "cat test2.doc 'my file.txt'");
    // The caret must end after the inserted text, ready for more typing.
    EXPECT_EQ(Line()->lineEdit()->cursorPosition(), Line()->lineEdit()->text().size());
}

TEST_F(CommandLineFixture, NamesAndFoldersAreInsertedQuotedForTheShell) {
    // Two names that cannot be typed on one line, a newline and an invalid byte, are made for the
    // insertion checks further down.
    test::WriteFile(left + "two\nlines", "x");
    test::WriteFile(left + "bad\xFF", "x");
    Show();
    QTest::keyClick(Left()->List(), 'c');
    Type("d ");
    Left()->List()->setFocus();
    Focus(Left(), "it's here");
    // Ctrl+Return in the list inserts the focused name, quoted for the shell, and the line keeps
    // the focus; Return then runs the cd.
    QTest::keyClick(Left()->List(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(LineText(), "cd 'it'\\''s here'");
    EXPECT_TRUE(LineHasFocus());
    Key(Qt::Key_Return);
    EXPECT_EQ(Left()->GetPath(), left + "it's here/");

    // The caret stays where it was while the focus is in the panel: the path goes in there.
    QTest::keyClick(Left()->List(), 'l');
    Type("s  -l");
    // Caret 3 sits between the two blanks of "ls  -l", so the right path goes in with no blank
    // added on either side.
    Line()->lineEdit()->setCursorPosition(3);
    Left()->List()->setFocus();
    frame->Dispatch(kCmdInsertRightPath);
    EXPECT_EQ(LineText(), "ls " + right + " -l");
    Line()->clearEditText();
    frame->Dispatch(kCmdInsertLeftPath);
    // The left panel is now in "it's here/", so its path is inserted single-quoted, with the quote
    // escaped.
    EXPECT_EQ(LineText(), "'" + left + "it'\\''s here/'");

    // What one line cannot hold stays out, and the status bar says why.
    Line()->clearEditText();
    // Back in left, where the two names that cannot be typed live.
    Left()->OpenPath(left, 0);
    for (const std::string name : {"two\nlines", "bad\xFF"}) {
        Focus(Left(), name);
        frame->Dispatch(kCmdInsertName);
        EXPECT_EQ(LineText(), "") << name;
        EXPECT_NE(frame->statusBar()->currentMessage().indexOf("cannot be put into the command line"), -1);
    }
    Focus(Left(), "Test.txt");
    frame->Dispatch(kCmdInsertPath);
    EXPECT_EQ(LineText(), left + "Test.txt");
}

TEST_F(CommandLineFixture, EditKeysActOnTheLinesText) {
    Show();
    QTest::keyClick(Left()->List(), 'l');
    Type("s -a");
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Line()->lineEdit()->selectedText(), "ls -a");
    EXPECT_EQ(Left()->List()->Items().SelectedCount(), 0) << "no item was selected";
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "ls -a");
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(LineText(), "");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(LineText(), "ls -a");
}

TEST_F(CommandLineFixture, CommandsRunThroughTheShellInTheActiveFolder) {
    // Stand-ins that record how they were started: a terminal and the desktop's opener.
    const std::string bin = dir / "bin/";
    ::mkdir(bin.c_str(), 0700);
    // The recorder writes its working folder to "<name>.cwd" and its arguments, each ended by a
    // NUL, to "<name>.args", so argument boundaries can be compared exactly.
    const std::string recorder = "#!/bin/sh\npwd >\"$0.cwd\"\nprintf '%s\\0' \"$@\" >\"$0.args\"\n";
    for (const char* name : {"term", "xdg-open", "my tool"}) {
        test::WriteFile(bin + name, recorder);
        ::chmod((bin + name).c_str(), 0755);
    }
    // Putting bin first in PATH makes the fake xdg-open and "my tool" the ones found; the Terminal
    // setting names the fake term.
    test::ScopedEnv path{"PATH", bin + ":" + std::getenv("PATH")};
    app.store.SetString("Settings", "Terminal", bin + "term");
    Show();
    const QString idle = frame->statusBar()->currentMessage();

    auto run = [&](const std::string& command) {
        frame->ExecuteCommand(command);
        WaitForCommands();
    };
    // The files appearing in left show that the command ran there. 42 shows that sh expanded the
    // arithmetic.
    run("touch \"new file\" && echo $((6*7)) >answer");
    EXPECT_TRUE(test::Exists(left + "new file"));
    EXPECT_EQ(test::ReadFile(left + "answer"), "42\n");
    EXPECT_EQ(frame->statusBar()->currentMessage(), idle) << "the status text comes back";

    run(">ls -l");
    EXPECT_EQ(test::ReadFile(bin + "term.args"),
              std::string("-e\0/bin/sh\0-c\0ls -l\nexec \"$SHELL\"\0", 34));
    // pwd prints the folder without its trailing slash.
    EXPECT_EQ(test::ReadFile(bin + "term.cwd"), left.substr(0, left.size() - 1) + "\n");

    // A quoted program path with a blank is one word; what follows are its parameters.
    run("\"" + bin + "my tool\" -a");
    EXPECT_EQ(test::ReadFile(bin + "my tool.args"), std::string("-a\0", 3));

    // A name that is a document and not a program goes to the opener, with its full path.
    run("Test.txt");
    EXPECT_EQ(test::ReadFile(bin + "xdg-open.args"), left + "Test.txt" + std::string(1, '\0'));
    EXPECT_TRUE(app.questions.asked.empty());

    run("nosuchcmd-twinpane --help");
    ASSERT_EQ(app.questions.asked.size(), 1u);
    // Only the first word of the command, the program that is missing, is named in the message.
    EXPECT_EQ(app.questions.asked[0].text, "The system cannot find the file:\nnosuchcmd-twinpane");

    // No terminal at all.
    app.questions.asked.clear();
    // With no Terminal setting, an empty TERMINAL and only the fake bin on PATH, a ">" command
    // ends in one question.
    app.store.SetString("Settings", "Terminal", "");
    test::ScopedEnv noTerminal{"TERMINAL", ""};
    test::ScopedEnv onlyBin{"PATH", bin};
    run(">ls");
    ASSERT_EQ(app.questions.asked.size(), 1u);
    EXPECT_EQ(app.questions.asked[0].text, "Command interpreter not found!");
}

TEST_F(CommandLineFixture, TheBarSitsUnderThePanelsWithTheActiveFolderAsItsPrompt) {
    app.app.Options().ClearOption(opt::kAutoHideCommandLine);
    Show();
    ASSERT_TRUE(Bar()->isVisible());
    EXPECT_TRUE(ListHasFocus(Left())) << "the panel has the keys at the start";
    EXPECT_EQ(Bar()->PromptText(), left);
    EXPECT_EQ(Bar()->Prompt()->text().toStdString(), left);
    EXPECT_EQ(Bar()->Prompt()->GetAppearance(), &TheAppearances().Entry(appearance::kCommandLine));
    // Tab in the left list makes the right panel active, and the prompt follows the active folder.
    QTest::keyClick(Left()->List(), Qt::Key_Tab);
    EXPECT_EQ(Bar()->PromptText(), right);

    const QRect bar = Bar()->geometry();
    EXPECT_GE(bar.top(), frame->Splitter()->geometry().bottom());
    EXPECT_LE(bar.bottom(), frame->ButtonBar()->geometry().top());
    // The line's height is kHeight scaled by the logical DPI, never below the 96-DPI size: at 144
    // DPI it is 1.5 times kHeight.
    EXPECT_EQ(Line()->height(), CCmdBar::kHeight * std::max(Bar()->logicalDpiY(), 96) / 96);

    // A long folder takes at most half the bar and is shortened in the middle.
    std::string deep = right;
    for (int i = 0; i < 12; ++i) deep += "a-rather-long-folder-name/";
    // Twelve long folder names make the prompt overflow, so it is cut in the middle to at most
    // half the bar, and the line keeps nearly all of the other half.
    Bar()->SetPrompt(deep);
    EXPECT_LE(Bar()->Prompt()->width(), Bar()->width() / 2);
    EXPECT_NE(Bar()->Prompt()->text().indexOf("..."), -1);
    EXPECT_GT(Line()->width(), Bar()->width() / 2 - 10);

    // Hidden from the Show menu, it stays hidden after a restart.
    frame->Dispatch(kCmdCommandBar);
    EXPECT_FALSE(frame->IsCommandChecked(kCmdCommandBar));
    Restart();
    EXPECT_TRUE(Bar()->isHidden());
    frame->Dispatch(kCmdCommandBar);
    EXPECT_TRUE(Bar()->isVisible());
    EXPECT_TRUE(frame->IsCommandChecked(kCmdCommandBar));
}

}  // namespace
}  // namespace tp
