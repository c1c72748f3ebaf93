#pragma once
// The application over a Qt UI queue (workers ask through the event loop, as in the program), with
// scripted message boxes, and a script that answers modal dialogs as they open.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "app/AppCore.h"
#include "app/ui/CLangDialog.h"
#include "platform/ui/QtUiQueue.h"
#include "tests/support/FakeQuestions.h"
#include "tests/support/TestApp.h"

namespace tp::test {

struct QtTestApp : TestAppWith<QtUiQueue> {
    std::vector<std::string> Asked() const {
        std::vector<std::string> texts;
        for (const auto& a : questions.asked) texts.push_back(a.text);
        return texts;
    }
};

// The control of `dialog` with the control number `id`.
template <class W = QWidget>
W* Control(QWidget* dialog, unsigned id) {
    for (W* w : dialog->findChildren<W*>())
        if (w->property("ctlId").toUInt() == id) return w;
    return nullptr;
}

// Acts on modal dialogs in the order they open: each step gets the next new one.
class DialogScript {
public:
    using Step = std::function<void(QWidget* dialog)>;
    DialogScript() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    void Then(Step step) { steps_.push_back(std::move(step)); }
    bool Done() const { return steps_.empty(); }
    // Names of the dialogs met, in order.
    std::vector<std::string> seen;

private:
    void Poll() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || steps_.empty() || w->property("scripted").toBool() || !w->isVisible()) return;
        w->setProperty("scripted", true);
        seen.push_back(w->objectName().toStdString());
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(w);
    }
    QTimer timer_;
    std::deque<Step> steps_;
};

// Clicks the button with control number `id` (later, so the dialog's own loop runs it).
inline DialogScript::Step Click(unsigned id) {
    return [id](QWidget* d) {
        QPushButton* b = Control<QPushButton>(d, id);
        ASSERT_NE(b, nullptr) << "no button " << id << " in " << d->objectName().toStdString();
        QMetaObject::invokeMethod(b, &QPushButton::click, Qt::QueuedConnection);
    };
}

// Chooses the item with `command` of the pop-up menu that opens next.
inline void ChooseFromNextMenu(unsigned command) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, command] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions())
            if (a->data().toUInt() == command) {
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
            }
        timer->stop();
        timer->deleteLater();
    });
    timer->start();
}

inline bool WaitUntil(const std::function<bool()>& done, int ms = 20000) {
    for (int waited = 0; !done() && waited < ms; waited += 5) QTest::qWait(5);
    return done();
}

// Waits until both panels of a main window hold their folders: the window shows before they are read.
template <class Frame>
bool WaitForFolders(const Frame& frame) {
    return WaitUntil(
        [&] { return frame.LeftPanel()->Source()->IsIdle() && frame.RightPanel()->Source()->IsIdle(); });
}

}  // namespace tp::test
