// The questions of the file operations: what each button ends the dialog with, and the names they take.

#include <QCheckBox>
#include <QLabel>

#include "app/OptionIds.h"
#include "fileops/ui/CConfirmDlg.h"
#include "fileops/ui/CCopyConfirmDlg.h"
#include "fileops/ui/CErrorDlg.h"
#include "fileops/ui/CNameDlg.h"
#include "fileops/ui/COverwriteDlg.h"
#include "fileops/ui/CYesNoDlg.h"
#include "res/ids.h"
#include "tests/fileops/ui/UiFixture.h"

namespace tp {
namespace {

using test::Control;

class Dialogs : public ::testing::Test {
protected:
    // The app object runs Qt for each test and records the message boxes dialogs raise, read
    // through app.Asked() and app.questions.
    test::QtTestApp app;
};

TEST_F(Dialogs, ConfirmDialogResults) {
    struct Case {
        unsigned button;
        bool applyForAll;
        int result;
    } cases[] = {
        {ids::kCtlYes, false, confirm::kYes},     {ids::kCtlYes, true, confirm::kYesToAll},
        {ids::kCtlNo, false, confirm::kNo},       {ids::kCtlNo, true, confirm::kNoToAll},
        {ids::kCtlAbort, false, confirm::kAbort}, {ids::kCtlAbort, true, confirm::kAbort},
    };
    for (const Case& c : cases) {
        CConfirmDlg dialog(ConfirmQuestion{"/tmp/x", "has READONLY attribute.\n\nDo you?", true}, nullptr);
        dialog.show();
        dialog.ApplyForAll()->setChecked(c.applyForAll);
        Control<QPushButton>(&dialog, c.button)->click();
        EXPECT_EQ(dialog.result(), c.result) << c.button << " " << c.applyForAll;
    }
    // The third field of ConfirmQuestion enables apply-for-all. Here it is false, so the checkbox
    // is disabled, and Escape ends the dialog with kAbort.
    CConfirmDlg dialog(ConfirmQuestion{"/tmp/x", "q", false}, nullptr);
    dialog.show();
    EXPECT_FALSE(dialog.ApplyForAll()->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), confirm::kAbort);
    EXPECT_EQ(dialog.windowTitle(), "Confirm");
}

OverwriteQuestion SampleOverwrite() {
    OverwriteQuestion q;
    q.source.SetFolder("/src/");
    q.source.SetName("a.txt");
    q.source.size = 1234;
    q.target.SetFolder("/dst/");
    q.target.SetName("a.txt");
    q.target.size = 5;
    // The forbidden characters include a NUL byte, so the string is built with an explicit length
    // of 3. A plain literal would stop at the NUL.
    q.forbiddenChars = std::string("/:\0", 3);
    return q;
}

TEST_F(Dialogs, OverwriteDialogShowsBothSidesAndEndsWithOlder) {
    for (bool all : {false, true}) {
        COverwriteDlg dialog(SampleOverwrite(), nullptr);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Overwrite");
        EXPECT_EQ(dialog.findChild<QLabel*>("ctl1196")->text(), "1,234 byte");
        EXPECT_EQ(dialog.findChild<QLabel*>("ctl1203")->text(), "5 byte");
        EXPECT_EQ(dialog.findChild<QLabel*>("question")->text(), "already exists. Overwrite it ?");
        EXPECT_EQ(Control<QLabel>(&dialog, ids::kCtlSizeLabel1)->text(), "Size:");
        EXPECT_EQ(Control<QLabel>(&dialog, ids::kCtlTimeLabel2)->text(), "Last modified:");
        dialog.ApplyForAll()->setChecked(all);
        // With apply-for-all checked, the Older button ends with kOlderToAll instead of kOlder.
        dialog.OlderButton()->click();
        EXPECT_EQ(dialog.result(), all ? confirm::kOlderToAll : confirm::kOlder);
    }
}

// Rename: the menu, then the name; a forbidden character keeps the name dialog open, Cancel there goes
// back to the question.
TEST_F(Dialogs, OverwriteRenameTakesANewName) {
    COverwriteDlg dialog(SampleOverwrite(), nullptr);
    test::DialogScript script;
    // The script's steps act on the dialogs as they open. The button click is queued so it runs
    // inside exec's event loop, after the menu choice has been arranged.
    script.Then([](QWidget* d) {
        test::ChooseFromNextMenu(ids::kCmdRenameTarget);
        QMetaObject::invokeMethod(static_cast<COverwriteDlg*>(d)->RenameButton(), &QPushButton::click,
                                  Qt::QueuedConnection);
    });
    script.Then([this](QWidget* d) {
        auto* names = static_cast<CNameDlg*>(d);
        EXPECT_EQ(names->windowTitle(), "Rename target");
        EXPECT_EQ(names->findChild<QLabel*>("prompt")->text(), "Rename '/dst/a.txt' to");
        EXPECT_EQ(names->Edit()->text(), "a.txt");
        // ":" is in forbiddenChars, so OK keeps the name dialog open and a message lists the
        // forbidden characters.
        names->Edit()->setText("a:b");
        names->OkButton()->click();
        EXPECT_TRUE(names->isVisible());
        EXPECT_EQ(app.Asked().back(), "The following characters are not allowed in the name: /:");
        // Blanks around the name are trimmed, so the result is "kept.txt".
        names->Edit()->setText("  kept.txt ");
        names->OkButton()->click();
    });
    dialog.setObjectName("overwrite");
    EXPECT_EQ(dialog.exec(), confirm::kRenameTarget);
    EXPECT_EQ(dialog.NewName(), "kept.txt");

    COverwriteDlg second(SampleOverwrite(), nullptr);
    script.Then([](QWidget* d) {
        test::ChooseFromNextMenu(ids::kCmdUseDifferentName);
        QMetaObject::invokeMethod(static_cast<COverwriteDlg*>(d)->RenameButton(), &QPushButton::click,
                                  Qt::QueuedConnection);
    });
    script.Then([&second](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), "Use different name");
        EXPECT_EQ(d->findChild<QLabel*>("prompt")->text(), "Different name for '/dst/a.txt'");
        // Rejecting the name dialog returns to the overwrite question. It is still visible 20 ms
        // later, and No then ends it with kNo.
        static_cast<CNameDlg*>(d)->reject();
        QTimer::singleShot(20, &second, [&second] {
            EXPECT_TRUE(second.isVisible());
            second.NoButton()->click();
        });
    });
    EXPECT_EQ(second.exec(), confirm::kNo);
}

// The error box of a running operation: Enter skips, Esc cancels, Retry only where it can help, and a
// name's control characters show as marks.
TEST_F(Dialogs, ErrorBoxKeysAndButtons) {
    for (auto [key, result] :
         {std::pair{Qt::Key_Return, onerror::kSkip}, std::pair{Qt::Key_Escape, onerror::kCancel}}) {
        // The true argument offers Retry, so the button exists. noRetry below passes false and
        // gets none.
        CErrorDlg dialog("'/x/a\x1b[31mb':\nPermission denied", true, nullptr);
        dialog.show();
        EXPECT_EQ(dialog.findChild<QLabel*>("error")->text(),
                  QString::fromUtf16(u"'/x/a\\e[31mb':\nPermission denied"));
        EXPECT_NE(Control<QPushButton>(&dialog, ids::kStrRetry), nullptr);
        EXPECT_EQ(Control<QPushButton>(&dialog, ids::kStrSkipAll)->text(), "S&kip all");
        QTest::keyClick(&dialog, key);
        EXPECT_EQ(dialog.result(), result);
    }
    CErrorDlg noRetry("x", false, nullptr);
    EXPECT_EQ(Control<QPushButton>(&noRetry, ids::kStrRetry), nullptr);
}

// Bytes of a name that are not UTF-8 survive an edit of the rest of it.
TEST_F(Dialogs, NameDialogKeepsBytesThatAreNotUtf8) {
    // The name holds bytes that are not valid UTF-8. End moves to the end of the text, "2" is
    // typed, and Name() returns the original bytes plus "2".
    CNameDlg dialog(0, 0, nullptr, false, true, std::string("/\0", 2));
    dialog.SetName("bad\xff\xfe.txt");
    dialog.show();
    QTest::keyClick(dialog.Edit(), Qt::Key_End);
    QTest::keyClicks(dialog.Edit(), "2");
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), kIdOk);
    EXPECT_EQ(dialog.Name(), "bad\xff\xfe.txt2");
}

TEST_F(Dialogs, YesNoDialogResults) {
    for (auto [button, result] : {std::pair{ids::kCtlYes, kIdYes}, std::pair{ids::kCtlNo, kIdNo}}) {
        CYesNoDlg dialog("Do you really want to delete '/x' ?", 2, nullptr);
        dialog.show();
        Control<QPushButton>(&dialog, button)->click();
        EXPECT_EQ(dialog.result(), result);
    }
    CYesNoDlg dialog("Do you really want to move '/x' to the Recycle Bin?", 1, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Confirmation");
    // Escape ends the yes/no dialog with No.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), kIdNo);
}

TEST_F(Dialogs, NameDialogEnablesOkAndRefusesForbiddenNames) {
    CNameDlg dialog(ids::kStrFolderNamePrompt, ids::kStrNewFolder, nullptr, false, true,
                    std::string("/\0", 2));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "New folder");
    EXPECT_FALSE(dialog.OkButton()->isEnabled()) << "empty name";
    // ".." is refused: the dialog stays open and exactly one message is raised.
    dialog.Edit()->setText("..");
    dialog.OkButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(app.questions.asked.size(), 1u);
    // Only "/" and NUL are forbidden here, so ":" passes and the surrounding blanks are trimmed.
    dialog.Edit()->setText(" a:b ");  // ":" is a name character on this volume
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), kIdOk);
    EXPECT_EQ(dialog.Name(), "a:b");

    CNameDlg label(0, ids::kStrSetVolumeName, nullptr, true, true, {});
    label.SetName("DATA");
    label.show();
    // This dialog's OK stays disabled until the name differs from the one given. Clearing it
    // counts as a change.
    EXPECT_FALSE(label.OkButton()->isEnabled()) << "must change";
    label.Edit()->clear();
    EXPECT_TRUE(label.OkButton()->isEnabled());
    label.OkButton()->click();
    EXPECT_EQ(label.result(), kIdCancel) << "an emptied name ends as Cancel";
}

TEST_F(Dialogs, CopyDialogKeepsTheBytesOfTheTarget) {
    const std::string folder = "/data/\xff\xfe/";
    CCopyConfirmDlg dialog("Move '/x/a'", FileOpKind::Move, folder, "a", true, false, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Move");
    EXPECT_TRUE(dialog.CheckFreeSpace());
    EXPECT_FALSE(dialog.RemoveReadOnly());
    // The target starts as folder plus name, keeping the non-UTF-8 bytes of the folder.
    EXPECT_EQ(dialog.Target(), folder + "a");
    // Trailing blanks typed after the target are dropped, and the folder's original bytes come
    // back.
    dialog.TargetEdit()->setText(QString::fromUtf8(folder) + "b  ");
    EXPECT_EQ(dialog.Target(), folder + "b");
    // Leading blanks are dropped as well, but a relative target is returned as typed, not
    // resolved.
    dialog.TargetEdit()->setText("  ../other/");
    EXPECT_EQ(dialog.Target(), "../other/");
    Control<QPushButton>(&dialog, ids::kCtlCancel)->click();
    EXPECT_EQ(dialog.result(), kIdCancel);
    EXPECT_EQ(Control<QCheckBox>(&dialog, ids::kCtlCheckFreeSpace)->text(),
              "&Check free disk space on target drive");
}

}  // namespace
}  // namespace tp
