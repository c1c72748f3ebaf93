/*
 * Exercises the Qt user-interface helpers against a real widget event loop: the splash window's
 * look and its handling of the first key press, combo-box history kept in the settings store, the
 * favorite-name modal dialog, and the delayed settings commit of AppGuiServices. The fixture
 * builds an AppCore over an in-memory SettingsStore, a SyncUiQueue and FakeQuestions, and installs
 * it before each test. Modal dialogs are driven by zero-delay single-shot timers, which only fire
 * once the dialog's own event loop is running.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/AppCore.h"
#include "app/ui/AppGuiServices.h"
#include "app/ui/CSplashWnd.h"
#include "app/ui/ComboHistoryBox.h"
#include "app/ui/FavoriteNameDialog.h"
#include "tests/support/FakeQuestions.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

// The members are declared in this order so that store, ui and questions are built before app,
// which is constructed with references to them.
class AppUi : public ::testing::Test {
protected:
    // The combo helpers below are given no store, yet their reads and writes land in this
    // fixture's store, so they reach the settings through the installed app.
    void SetUp() override { InstallApp(&app); }
    SettingsStore store;
    SyncUiQueue ui;
    test::FakeQuestions questions;
    AppCore app{store, ui, questions};
};

TEST_F(AppUi, TheSplashShowsTheVersionAndTheFirstKeyClosesItAndIsSwallowed) {
    QLineEdit edit;
    edit.show();
    // The edit must be active and exposed so that the key click later has a real target window
    // while the splash is up.
    edit.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    CSplashWnd splash;
    splash.ShowCentred();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    EXPECT_EQ(splash.size(), QSize(CSplashWnd::kWidth, CSplashWnd::kHeight));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);

    // "Version 1.28b" in yellow starts at (15, 15).
    QImage picture = splash.grab().toImage();
    // Counts exact-colour pixels in the 135 by 25 box at the text's start; more than 50 means the
    // version line was drawn, not a stray pixel.
    int yellow = 0;
    for (int y = 15; y < 40; ++y)
        for (int x = 15; x < 150; ++x)
            if (picture.pixelColor(x, y) == QColor(245, 230, 30)) ++yellow;
    EXPECT_GT(yellow, 50);
    EXPECT_EQ(picture.pixelColor(5, 5).blue() > picture.pixelColor(5, 5).red(), true) << "the dark blue sky";

    // The key goes to the edit, not to the splash, so the splash must be catching input meant for
    // other windows.
    QTest::keyClick(&edit, Qt::Key_A);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(edit.text(), "") << "the key that closed the splash goes no further";
    QTest::keyClick(&edit, Qt::Key_B);
    EXPECT_EQ(edit.text(), "b");
}

// Closing through CloseSplash, as start-up does, must not leave a key waiting to be swallowed, so
// the very first key reaches the edit.
TEST_F(AppUi, ASplashClosedAtTheEndOfStartUpLetsInputThrough) {
    QLineEdit edit;
    edit.show();
    CSplashWnd splash;
    splash.ShowCentred();
    splash.CloseSplash();
    EXPECT_FALSE(splash.isVisible());
    QTest::keyClick(&edit, Qt::Key_C);
    EXPECT_EQ(edit.text(), "c");
}

TEST_F(AppUi, ComboBoxesKeepTheirHistoryInTheSettings) {
    // Entries are each ended by "|", so "|*.txt|" holds an empty entry followed by "*.txt"; the
    // stored value wins over the "*|" default passed to LoadCombo.
    store.SetString("Settings", "Filters", "|*.txt|");
    QComboBox box;
    box.setEditable(true);
    LoadCombo(&box, "Filters", "*|", true);
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.itemText(0), "");
    EXPECT_EQ(box.itemText(1), "*.txt");
    EXPECT_EQ(box.currentIndex(), 0);

    // "*.TXT" replaces "*.txt" instead of being added, leaving two entries, so the history match
    // ignores case; the current text is saved first, giving "*.TXT||".
    box.setEditText("*.TXT");
    EXPECT_EQ(SaveCombo(&box, "Filters"), "*.TXT");
    EXPECT_EQ(store.ReadString("Settings", "Filters"), "*.TXT||");
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.currentText(), "*.TXT");

    QComboBox fresh;
    // A missing key with an empty default gives no items at all.
    LoadCombo(&fresh, "TextFilters", "", false);
    EXPECT_EQ(fresh.count(), 0);
    // With the last flag false, the items load from the default but none is selected.
    LoadCombo(&fresh, "SearchPathes", "/a/|/b/|", false);
    EXPECT_EQ(fresh.count(), 2);
    EXPECT_EQ(fresh.currentIndex(), -1);
}

TEST_F(AppUi, TheFavoriteNameDialogProposesAndRefusesAnEmptyName) {
    bool okWasDisabled = false;
    // The timer fires from inside the dialog's modal loop, once AskFavoriteNameDialog has shown it
    // and is blocked.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Add to Favorites");
        auto* edit = dialog->findChild<QLineEdit*>("name");
        EXPECT_EQ(edit->text(), "&Docs");
        auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        // Clearing the name must disable OK, which is how an empty name is refused.
        edit->clear();
        okWasDisabled = !ok->isEnabled();
        edit->setText("&My docs");
        ok->click();
    });
    EXPECT_EQ(AskFavoriteNameDialog(nullptr, "&Docs"), "&My docs");
    EXPECT_TRUE(okWasDisabled);

    // Closing the dialog without pressing OK yields no name.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_EQ(AskFavoriteNameDialog(nullptr, "&Docs"), std::nullopt);
}

// Both RememberDriveFolder calls request a commit, but the file is written once, only after the
// delay, through the installed AppGuiServices.
TEST(AppGuiServices, CommitsSoonAfterTheFirstRequestAndOnceForMany) {
    test::TempDir dir;
    SettingsStore store(dir / "settings.reg");
    SyncUiQueue ui;
    test::FakeQuestions questions;
    AppCore app(store, ui, questions);
    AppGuiServices gui(app);
    app.SetGuiServices(&gui);
    app.RememberDriveFolder("/", "/home/");
    app.RememberDriveFolder("/media/usb/", "/media/usb/x/");
    EXPECT_FALSE(test::Exists(dir / "settings.reg")) << "not at once";
    EXPECT_TRUE(gui.CommitPending());
    // Waits up to the commit delay plus a second of slack for the file to appear.
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::Exists(dir / "settings.reg"); },
                                AppGuiServices::kCommitDelayMs + 1000));
    EXPECT_FALSE(gui.CommitPending());
    EXPECT_NE(test::ReadFile(dir / "settings.reg").find("\"/media/usb/\"=\"/media/usb/x/\""),
              std::string::npos);
    // gui is destroyed before app, because locals go in reverse order, so app must drop its
    // pointer first.
    app.SetGuiServices(nullptr);
}

}  // namespace
}  // namespace tp
