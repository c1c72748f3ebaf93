/*
 * Tests the main window's bars and small widgets under Qt: the tool bar's layout and commands, the
 * hover-framed button, the splitter's share and swap, the exit dialog, the help window and the key
 * sequences built for accelerators. Most tests show a widget, wait until it is exposed and then
 * drive it with synthetic mouse events or clicks. They then check its geometry, its grabbed pixels
 * or the signals it emits. SendMouse builds raw mouse events for the splitter handle. AnswerModal
 * queues a click that runs once a modal dialog's own event loop is turning.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitterHandle>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "app/ui/CMyButton.h"
#include "mainframe/Accelerators.h"
#include "mainframe/ui/CExitDlg.h"
#include "mainframe/ui/CHelpWindow.h"
#include "mainframe/ui/CMySplitterCtrl.h"
#include "mainframe/ui/CToolBarEx.h"
#include "mainframe/ui/KeySequences.h"
#include "options/ui/CColorStatic.h"
#include "res/ids.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestApp.h"

namespace tp {
namespace {

// A move event names no button of its own, yet it still carries `buttons` as held, so a move
// during a drag reads as the left button being down. The global point is mapped from the widget,
// so it agrees with the local one.
void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST(CToolBarEx, SevenButtonsFillA703PixelBarAndF7TakesTheRest) {
    CToolBarEx bar;
    const unsigned commands[] = {ids::kCmdRename, ids::kCmdView,      ids::kCmdEdit,  ids::kCmdCopy,
                                 ids::kCmdMove,   ids::kCmdNewFolder, ids::kCmdDelete};
    for (unsigned c : commands) bar.AddButton(c, QIcon());
    bar.SetRemainderCommand(ids::kCmdNewFolder);
    bar.resize(703, CToolBarEx::kHeight);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    int right = 0;
    for (int i = 0; i < bar.ButtonCount(); ++i) {
        const QRect g = bar.Button(i)->geometry();
        // Worked numbers: 703 wide minus six 4-pixel separators leaves 679. Seven 96-pixel buttons
        // take 672, and the 7 left over go to button 5, the remainder command kCmdNewFolder, which
        // is therefore 103 wide.
        EXPECT_EQ(g.width(), i == 5 ? 103 : 96) << i;
        EXPECT_EQ(g.x(), right + (i ? CToolBarEx::kSeparatorWidth : 0))
            << "a 4-pixel separator before button " << i;
        right = g.x() + g.width();
    }
    EXPECT_EQ(right, 703);
    // After shrinking, only the last button's right edge is checked, and it must end exactly at
    // 350.
    bar.resize(350, CToolBarEx::kHeight);
    EXPECT_EQ(bar.Button(6)->geometry().right() + 1, 350) << "the row follows the bar's width";
}

TEST(CToolBarEx, ButtonsSendTheirCommandAndADisabledOneShowsEmbossedGreyText) {
    CToolBarEx bar;
    bar.AddButton(ids::kCmdRename, QIcon());
    bar.AddButton(ids::kCmdView, QIcon());
    bar.SetButtonText(0, "F2 Rename");
    bar.SetButtonText(1, "F3 View");
    bar.resize(300, CToolBarEx::kHeight);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    std::vector<unsigned> chosen;
    QObject::connect(&bar, &CToolBarEx::CommandChosen, [&](unsigned c) { chosen.push_back(c); });
    QTest::mouseClick(bar.Button(1), Qt::LeftButton);
    EXPECT_EQ(chosen, std::vector<unsigned>{ids::kCmdView});

    bar.Button(1)->setEnabled(false);
    QTest::mouseClick(bar.Button(1), Qt::LeftButton);
    EXPECT_EQ(chosen.size(), 1u) << "a disabled button sends nothing";
    // grab renders the disabled button off screen. The scan looks for exact palette colours, so
    // both the light and the grey text colour must appear unblended somewhere in the button.
    const QImage image = bar.Button(1)->grab().toImage();
    const QColor light = bar.palette().color(QPalette::Light);
    const QColor grey = bar.palette().color(QPalette::Disabled, QPalette::Text);
    bool sawLight = false, sawGrey = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            sawLight |= c == light;
            sawGrey |= c == grey;
        }
    EXPECT_TRUE(sawLight && sawGrey) << "the text is drawn light, then grey over it";
}

TEST(CMyButton, ShowsARaisedFrameOnlyWhileThePointerIsOverIt) {
    QWidget window;
    auto* button = new CMyButton(&window);
    button->setText("...");
    button->setGeometry(10, 10, 24, 24);
    window.resize(100, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QColor face = button->palette().color(QPalette::Button);
    auto topLeft = [&] { return button->grab().toImage().pixelColor(0, 0); };
    EXPECT_EQ(topLeft(), face) << "flat while the pointer is elsewhere";
    // The enter event is sent and WA_UnderMouse is set by hand. For the leave the order is
    // reversed: the attribute is cleared first, then the event is sent.
    QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QApplication::sendEvent(button, &enter);
    button->setAttribute(Qt::WA_UnderMouse, true);
    EXPECT_NE(topLeft(), face) << "a raised frame while the pointer is over it";
    QEvent leave(QEvent::Leave);
    button->setAttribute(Qt::WA_UnderMouse, false);
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(topLeft(), face);

    // Once a background colour is set, the corner pixel takes it even though the pointer is not
    // over the button.
    button->SetBackgroundColor(Qt::red);
    EXPECT_EQ(topLeft(), QColor(Qt::red));
}

TEST(CMySplitterCtrl, KeepsTheDraggedShareOnResizeAndDoubleClickGoesBackToHalf) {
    CMySplitterCtrl splitter;
    splitter.addWidget(new QWidget);
    splitter.addWidget(new QWidget);
    splitter.resize(1000, 300);
    splitter.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splitter));
    QSplitterHandle* handle = splitter.handle(1);
    const int bar = splitter.handleWidth();
    // The splitter starts at half. Both panes share the width left after the handle, with integer
    // division: with a 6-pixel handle, (1000 - 6) / 2 = 497.
    EXPECT_EQ(splitter.widget(0)->width(), (1000 - bar) / 2);

    // Drag the bar to 30 % of the width.
    const QPoint grip(handle->width() / 2, 10);
    // The press starts tracking and creates the tip. The move puts the handle at x 300 of a
    // 1000-pixel splitter, so the tip reads "30%". The release ends the drag.
    SendMouse(handle, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    ASSERT_TRUE(splitter.TrackingTip());
    const int target = 300;
    SendMouse(handle, QEvent::MouseMove, handle->mapFrom(&splitter, QPoint(target + grip.x(), 10)),
              Qt::LeftButton);
    EXPECT_EQ(splitter.TrackingTip()->text(), "30%");
    SendMouse(handle, QEvent::MouseButtonRelease, handle->mapFrom(&splitter, QPoint(target + grip.x(), 10)),
              Qt::NoButton);
    EXPECT_FALSE(splitter.TrackingTip()) << "the tip goes when the drag ends";
    EXPECT_NEAR(splitter.Ratio(), 0.3, 0.002);

    // The dragged share survives a resize: at 2000 wide, the left pane keeps about 0.3 of the
    // width left after the handle.
    splitter.resize(2000, 300);
    EXPECT_NEAR(double(splitter.widget(0)->width()) / (2000 - bar), 0.3, 0.002);

    // A double click on the handle resets the share to exactly 0.5, and the pane widths follow it.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(grip), QPointF(handle->mapToGlobal(grip)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &dbl);
    EXPECT_EQ(splitter.Ratio(), 0.5);
    EXPECT_EQ(splitter.widget(0)->width(), (2000 - bar) / 2);
}

TEST(CMySplitterCtrl, SwappingExchangesTheWidgetsAndTwiceRestoresThem) {
    CMySplitterCtrl splitter;
    auto* a = new QWidget;
    auto* b = new QWidget;
    splitter.addWidget(a);
    splitter.addWidget(b);
    // One swap puts the second widget first; a second swap must bring back the original order.
    splitter.SwapColumns();
    EXPECT_EQ(splitter.widget(0), b);
    splitter.SwapColumns();
    EXPECT_EQ(splitter.widget(0), a);
}

// Clicks the button with control number `id` of the modal dialog once it shows.
void AnswerModal(unsigned id) {
    // singleShot(0) fires only once an event loop turns. dialog.exec() starts that loop, so
    // activeModalWidget is the dialog by then. Buttons are matched by their "ctlId" property, not
    // by their text.
    QTimer::singleShot(0, [id] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        for (auto* button : dialog->findChildren<QPushButton*>())
            if (button->property("ctlId").toUInt() == id) button->click();
    });
}

TEST(CExitDlg, AsksTheQuestionAndEndsWithTheButtonsNumber) {
    test::TestApp app;
    // Each answer gets a fresh dialog, and exec must return the control number of the button that
    // was clicked.
    for (unsigned answer : {ids::kCtlYes, ids::kCtlNo, ids::kCtlMinimize}) {
        CExitDlg dialog(nullptr);
        AnswerModal(answer);
        EXPECT_EQ(dialog.exec(), int(answer));
        EXPECT_EQ(dialog.windowTitle(), "Twinpane");
        QStringList texts;
        for (auto* label : dialog.findChildren<QLabel*>()) texts << label->text();
        EXPECT_TRUE(texts.contains("Are you sure you want to quit?"));
        QStringList buttons;
        for (auto* button : dialog.findChildren<QPushButton*>()) buttons << button->text();
        // The expected list follows the order in which findChildren returns the buttons.
        EXPECT_EQ(buttons, (QStringList{"&Yes", "&No", "&Minimize"}));
    }
}

TEST(CHelpWindow, ShowsThePageAtItsTopicAndReportsAMissingPage) {
    test::TestApp app;
    test::TempDir dir;
    const std::string page = dir / "help.html";
    // The 200 paragraphs push the "33002" anchor below the first screen of a 400x300 window. A
    // non-zero scroll value therefore shows that ShowTopic scrolled down to it.
    std::string html = "<html><body><p>Top</p>";
    for (int i = 0; i < 200; ++i) html += "<p>line</p>";
    html += "<h2><a name=\"33002\"></a>Keyboard</h2><p>Keys</p></body></html>";
    test::WriteFile(page, html);
    CHelpWindow help;
    help.resize(400, 300);
    ASSERT_TRUE(help.ShowTopic(page, "33002"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    // processEvents lets the browser lay the page out and scroll before the scroll bar is read.
    QApplication::processEvents();
    EXPECT_EQ(help.windowTitle(), "Twinpane Help");
    EXPECT_GT(help.Browser()->verticalScrollBar()->value(), 0) << "scrolled to the topic";

    // For a missing page, ShowTopic returns false and asks exactly one question through the test
    // app, and that question names the file.
    EXPECT_FALSE(help.ShowTopic(dir / "missing.html", {}));
    ASSERT_EQ(app.questions.asked.size(), 1u);
    EXPECT_NE(app.questions.asked[0].text.find("missing.html"), std::string::npos);
}

TEST(KeySequences, EnterAndShiftedBracketsHaveEveryFormTheKeyboardSends) {
    // Ctrl+Enter must match both the main Return key and the keypad Enter. Ctrl+Shift+[ must match
    // both BracketLeft and BraceLeft, because Shift can turn the key into a brace.
    EXPECT_EQ(KeySequences({Key::Enter, keymod::kCtrl, 0}),
              (QList<QKeySequence>{
                  QKeySequence(Qt::CTRL | Qt::Key_Return),
                  QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Enter))}));
    EXPECT_EQ(KeySequences({CharKey('['), keymod::kCtrl | keymod::kShift, 0}),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_BracketLeft),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_BraceLeft)}));
    // Every main accelerator must produce at least one key sequence, except NumPlus and NumMinus,
    // for which KeySequences must be empty.
    for (const Accelerator& a : MainAccelerators()) {
        const bool keypad = a.key == Key::NumPlus || a.key == Key::NumMinus;
        EXPECT_EQ(KeySequences(a).isEmpty(), keypad) << KeyText(a) << ": the list takes keypad keys itself";
    }
}

}  // namespace
}  // namespace tp
