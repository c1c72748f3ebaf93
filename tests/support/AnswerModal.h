#pragma once
// Answers the next modal dialog of a widget test.

#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace tp::test {

// Clicks the button with control number `id` of the next modal dialog, once it shows.
inline void AnswerModal(unsigned id) {
    QTimer::singleShot(0, [id] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog) << "a question was expected";
        for (auto* button : dialog->findChildren<QPushButton*>())
            if (button->property("ctlId").toUInt() == id) button->click();
    });
}

}  // namespace tp::test
