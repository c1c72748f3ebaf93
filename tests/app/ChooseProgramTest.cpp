/*
 * Tests ChooseProgram, which opens a file dialog titled "Select Program" at the current program,
 * and on a choice stores the chosen path and returns true. A file that is not executable is still
 * taken, but a warning goes through the questions service; cancelling returns false and leaves the
 * path unchanged.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "app/ui/ChooseProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestApp.h"

namespace tp {
namespace {

// Answers the next file dialog: chooses `file`, or cancels when it is empty.
void Answer(const std::string& file, QString* title = nullptr, QString* shown = nullptr) {
    // Zero delay lets the timer fire once the dialog's modal loop runs.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (title) *title = dialog->windowTitle();
        // The first selected file is the one the dialog preselected when it opened.
        if (shown) *shown = dialog->selectedFiles().value(0);
        if (file.empty()) return dialog->reject();
        dialog->selectFile(QString::fromStdString(file));
        // accept is a slot, so it is invoked by name through the meta-object system.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

TEST(ChooseProgram, TakesTheChosenFileAndWarnsWhenItCannotRun) {
    test::TestApp app;
    test::TempDir dir;
    test::WriteFile(dir / "run me", "#!/bin/sh\n");
    ASSERT_EQ(::chmod((dir / "run me").c_str(), 0755), 0);
    test::WriteFile(dir / "notes.txt", "text");

    std::string path = dir / "run me";
    QString title, shown;
    Answer(dir / "notes.txt", &title, &shown);
    // notes.txt is not executable, yet it is still taken; only a warning is asked.
    ASSERT_TRUE(ChooseProgram(nullptr, path));
    EXPECT_EQ(title, "Select Program");
    EXPECT_EQ(shown.toStdString(), dir / "run me") << "the dialog starts at the current program";
    EXPECT_EQ(path, dir / "notes.txt");
    ASSERT_EQ(app.questions.asked.size(), 1u);
    EXPECT_EQ(app.questions.asked[0].text,
              dir / "notes.txt\ncannot be started as a program: it is not marked executable.");

    Answer(dir / "run me");
    ASSERT_TRUE(ChooseProgram(nullptr, path));
    EXPECT_EQ(path, dir / "run me");
    EXPECT_EQ(app.questions.asked.size(), 1u) << "a program is taken without a word";

    // An empty name makes Answer cancel the dialog.
    Answer({});
    EXPECT_FALSE(ChooseProgram(nullptr, path));
    EXPECT_EQ(path, dir / "run me");
}

}  // namespace
}  // namespace tp
