#pragma once
// Viewers over the test application: scripted message boxes and yes/no answers, the viewer options of
// the test's choice, fresh files in a temporary folder.

#include <gtest/gtest.h>

#include <QTest>
#include <deque>

#include "options/Appearance.h"
#include "res/ids.h"
#include "tests/fileops/ui/UiFixture.h"
#include "tests/support/TempDir.h"
#include "viewers/ui/CMyStatusBar.h"
#include "viewers/ui/CViewerFrame.h"
#include "viewers/ui/ViewerWindows.h"

namespace tp::test {

struct ViewerFixture : ::testing::Test {
    QtTestApp app;
    TempDir dir;
    int helpShown = 0;
    std::vector<std::string> yesNo;  // the questions asked
    int answer = kIdNo;
    std::unique_ptr<ViewerWindows> viewers;

    ViewerFixture() {
        TheAppearances().SetDefaults(SystemColors{});
        app.app.Options().SetViewerFlags(0);
        viewers = std::make_unique<ViewerWindows>(ViewerServices{[this] { ++helpShown; },
                                                                 {},
                                                                 [this](const std::string& text, QWidget*) {
                                                                     yesNo.push_back(text);
                                                                     return answer;
                                                                 },
                                                                 &app.questions});
    }
    ~ViewerFixture() override {
        viewers.reset();
        app.app.Workers().WaitIdle(std::chrono::seconds(10));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::string Write(const std::string& name, const std::string& bytes) {
        WriteFile(dir / name, bytes);
        return dir / name;
    }

    // Opens `path` and waits until its viewer has loaded it; null when no viewer remains.
    CViewerFrame* Open(const std::string& path) {
        if (!viewers->Open(path)) return nullptr;
        CViewerFrame* frame = Newest();
        if (!frame) return nullptr;
        QPointer<CViewerFrame> guard(frame);
        WaitUntil([&] { return !guard || (!guard->IsLoading() && guard->isVisible()); });
        return guard.data();
    }
    CViewerFrame* Newest() const {
        const auto frames = viewers->Frames();
        return frames.empty() ? nullptr : frames.back();
    }
    // The pane with `id` of `frame`.
    static StatusPane* Pane(CViewerFrame* frame, unsigned id) { return frame->Bar()->Pane(id); }
    static QString PaneText(CViewerFrame* frame, unsigned id) { return Pane(frame, id)->Text(); }
    static bool PaneOn(CViewerFrame* frame, unsigned id) { return Pane(frame, id)->IsOn(); }
    // Sends a key to what has the window's keyboard focus.
    static void Key(CViewerFrame* frame, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                    bool repeat = false) {
        QWidget* target = frame->focusWidget() ? frame->focusWidget() : frame->View().Widget();
        QKeyEvent press(QEvent::KeyPress, key, mods, QString(), repeat);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, QString(), repeat);
        QApplication::sendEvent(target, &release);
    }
    std::vector<std::string> Messages() const { return app.Asked(); }
};

}  // namespace tp::test
