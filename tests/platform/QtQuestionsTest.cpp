/*
 * Checks that QtQuestions::MessageBox shows plain text in which the escape byte, the direction
 * mark and the tab from a name become backslash escapes, while the message's own newline stays.
 * The zero timer fires inside the modal box's loop, reads the text and clicks OK so that the call
 * returns kIdOk.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/UiQueue.h"
#include "platform/ui/QtQuestions.h"

namespace tp {
namespace {

TEST(QtQuestions, ABoxMarksWhatANameBroughtAndKeepsItsOwnLineBreaks) {
    SyncUiQueue ui;
    QtQuestions questions(ui);
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(
        questions.MessageBox("Could not open folder:\n /x/a\x1b[2J\xe2\x80\xaetxt.exe\t", "Twinpane", 0),
        kIdOk);
    EXPECT_EQ(shown, "Could not open folder:\n /x/a\\e[2J\\u202Etxt.exe\\t");
}

}  // namespace
}  // namespace tp
