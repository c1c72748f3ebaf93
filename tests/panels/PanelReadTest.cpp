// Folders read on a worker: a read held back by the read hook leaves the window and the panel usable,
// showing the folder as being read; rows arrive when it goes on, Esc stops it, and the folder just left
// gets the focus back once its row is read.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "app/CMyCmdLineInfo.h"
#include "base/PathRules.h"
#include "items/CLocalFinder.h"
#include "mainframe/ui/CMainFrame.h"
#include "options/ui/CColorStatic.h"
#include "platform/Paths.h"
#include "platform/ui/QtUiQueue.h"
#include "res/ids.h"
#include "tests/panels/PanelTestSupport.h"

namespace tp {
namespace {

// Holds back every read of one folder until released (or until the test ends). With `error`, that read
// then fails with it, and so does every read of a folder below `failing` (not held).
class HeldRead {
public:
    explicit HeldRead(const std::string& folder, int error = 0, const std::string& failing = {})
        : state_(std::make_shared<State>()) {
        state_->folder = WithTrailingSlash(folder);
        CLocalFinder::SetReadHook([state = state_, error, failing](const std::string& read) {
            if (read != state->folder) return !failing.empty() && read.starts_with(failing) ? error : 0;
            std::unique_lock<std::mutex> lock(state->mutex);
            ++state->held;
            state->changed.notify_all();
            state->changed.wait(lock, [&] { return state->released; });
            return error;
        });
    }
    ~HeldRead() {
        Release();
        CLocalFinder::SetReadHook({});
    }
    void Release() {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->released = true;
        state_->changed.notify_all();
    }
    int Held() {
        std::lock_guard<std::mutex> lock(state_->mutex);
        return state_->held;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::string folder;
        int held = 0;
        bool released = false;
    };
    std::shared_ptr<State> state_;
};

// Runs the event loop until `done` holds (false after 10 s).
template <class F>
bool Until(F done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 10000) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(5);
    }
    return true;
}

// A panel whose worker's posts reach the UI thread through the event loop, as in the program.
struct ReadFixture {
    ReadFixture() {
        SystemColors sys;
        TheAppearances().SetDefaults(sys);
        ::mkdir((dir / "big").c_str(), 0755);
        ::mkdir((dir / "big/sub").c_str(), 0755);
        for (int i = 0; i < 50; ++i) test::WriteFile(dir / ("big/f" + std::to_string(i) + ".txt"), "x");
        ::mkdir((dir / "other").c_str(), 0755);
        test::WriteFile(dir / "other/o.txt", "o");
    }
    ~ReadFixture() {
        panel.reset();
        app.app.Workers().WaitIdle(std::chrono::seconds(5));
    }
    CPanel& MakePanel(const std::string& path) {
        EXPECT_TRUE(test::ShowLeftPanel(frame, panel, path));
        return *panel;
    }
    int Rows() { return panel->List()->Items().Count(); }
    std::string Focused() {
        const FileInfo* f = panel->List()->GetFocusedItem();
        return f ? f->name.str() : std::string("<none>");
    }

    test::TestAppWith<QtUiQueue> app;
    test::TempDir dir;
    test::FakeFrame frame;
    std::unique_ptr<CPanel> panel;
};

TEST(PanelRead, AHeldReadShowsTheFolderAsReadingThenItsRowsArrive) {
    ReadFixture f;
    HeldRead held(f.dir / "big");
    CPanel& panel = f.MakePanel(f.dir / "big");
    // OpenPath came back while the read is held: the folder is the panel's, with ".." only, and says it
    // is being read.
    EXPECT_EQ(panel.GetPath(), f.dir / "big/");
    EXPECT_EQ(f.Rows(), 1);
    EXPECT_EQ(held.Held(), 1);
    EXPECT_FALSE(panel.Source()->IsIdle());
    EXPECT_TRUE(panel.IsCommandEnabled(ids::kCmdStop)) << "Esc stops it";
    EXPECT_TRUE(panel.InfoLine(kViewCurrentItemLine)->text().contains(QString::fromStdString(f.dir / "big")));

    held.Release();
    ASSERT_TRUE(Until([&] { return panel.Source()->IsIdle(); }));
    EXPECT_EQ(f.Rows(), 52) << "..', sub and 50 files";
    EXPECT_EQ(panel.List()->Items().GetItem(1)->name, "sub") << "merged in the sorted order";
    EXPECT_FALSE(panel.IsCommandEnabled(ids::kCmdStop));
}

TEST(PanelRead, TheFolderLeftGetsTheFocusWhenItsRowArrives) {
    ReadFixture f;
    CPanel& panel = f.MakePanel(f.dir / "big/sub");
    ASSERT_TRUE(panel.Source()->IsIdle());
    HeldRead held(f.dir / "big");
    QTest::keyClick(panel.List(), Qt::Key_Backspace);
    ASSERT_EQ(panel.GetPath(), f.dir / "big/");
    ASSERT_FALSE(panel.Source()->IsIdle());
    held.Release();
    ASSERT_TRUE(Until([&] { return panel.Source()->IsIdle(); }));
    EXPECT_EQ(f.Focused(), "sub");
}

TEST(PanelRead, AReadThatNeverAnswersLeavesThePanelUsable) {
    ReadFixture f;
    HeldRead held(f.dir / "big");  // never released while the panel is used
    CPanel& panel = f.MakePanel(f.dir / "big");
    ASSERT_FALSE(panel.Source()->IsIdle());
    // Another folder opens at once, whole; the held read no longer counts.
    ASSERT_TRUE(panel.OpenPath(f.dir / "other", kOpenQuiet));
    EXPECT_TRUE(panel.Source()->IsIdle());
    EXPECT_EQ(panel.GetPath(), f.dir / "other/");
    ASSERT_EQ(f.Rows(), 2);
    EXPECT_EQ(panel.List()->Items().GetItem(1)->name, "o.txt");
    held.Release();
    ASSERT_TRUE(f.app.app.Workers().WaitIdle(std::chrono::seconds(5)));
    QApplication::processEvents();
    EXPECT_EQ(f.Rows(), 2) << "the abandoned read's rows never arrive";
}

// The main window is shown while a panel's folder is still being read; the other panel's rows arrive
// meanwhile, and the held one's once it goes on.
TEST(PanelRead, TheMainWindowShowsBeforeTheFolderIsRead) {
    ReadFixture f;
    HeldRead held(f.dir / "big");
    f.app.app.CommandLine().ParseCommandLine({f.dir / "big", "-r", f.dir / "other"});
    CMainFrame frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    CPanel& left = *frame.LeftPanel();
    EXPECT_EQ(left.GetPath(), f.dir / "big/");
    EXPECT_FALSE(left.Source()->IsIdle());
    EXPECT_EQ(left.List()->Items().Count(), 1);
    EXPECT_TRUE(left.InfoLine(kViewCurrentItemLine)->text().contains(QString::fromStdString(f.dir / "big")));
    ASSERT_TRUE(Until([&] { return frame.RightPanel()->Source()->IsIdle(); }));
    EXPECT_EQ(frame.RightPanel()->List()->Items().Count(), 2) << "the other panel is whole";
    held.Release();
    ASSERT_TRUE(Until([&] { return left.Source()->IsIdle(); }));
    EXPECT_EQ(left.List()->Items().Count(), 52);
    EXPECT_EQ(left.List()->GetFocusedItem()->name, "..");
    EXPECT_EQ(left.InfoLine(kViewCurrentItemLine)->text().toStdString().rfind("..", 0), 0u)
        << "the line shows the focused row, no longer the reading";
    EXPECT_TRUE(f.app.questions.asked.empty());
}

// A folder found unreadable only once its read answers falls back to its parent, and is told as its open
// would have told it: the start folder and a quiet open say nothing, a folder the user opened does.
TEST(PanelRead, AFolderFoundUnreadableLateFallsBackToItsParent) {
    ReadFixture f;
    const std::string gone = f.dir / "big/gone";
    {
        SCOPED_TRACE("the start folder");
        HeldRead held(gone);
        f.app.app.CommandLine().ParseCommandLine({gone, "-r", f.dir / "other"});
        CMainFrame frame;
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        CPanel& left = *frame.LeftPanel();
        ASSERT_TRUE(Until([&] { return held.Held() == 1; }));
        EXPECT_EQ(left.GetPath(), gone + "/") << "shown as being read";
        held.Release();
        ASSERT_TRUE(Until([&] { return left.GetPath() == f.dir / "big/" && left.Source()->IsIdle(); }));
        EXPECT_EQ(left.List()->Items().Count(), 52);
        EXPECT_TRUE(f.app.questions.asked.empty());
    }
    struct Case {
        unsigned flags;
        size_t told;
    };
    for (const Case c : {Case{kOpenParentOnFailure, 1}, Case{kOpenQuiet | kOpenParentOnFailure, 0},
                         Case{kOpenNoPrompt | kOpenParentOnFailure, 0}}) {
        SCOPED_TRACE(c.flags);
        f.app.questions.asked.clear();
        CPanel& panel = f.MakePanel(f.dir / "other");
        ASSERT_TRUE(Until([&] { return panel.Source()->IsIdle(); }));
        HeldRead held(gone);
        ASSERT_TRUE(panel.OpenPath(gone, c.flags));
        ASSERT_EQ(panel.GetPath(), gone + "/");
        held.Release();
        ASSERT_TRUE(Until([&] { return panel.GetPath() == f.dir / "big/" && panel.Source()->IsIdle(); }));
        EXPECT_EQ(f.app.questions.asked.size(), c.told);
    }
}

// A start folder on a volume that turns out not ready once its read answers: no question, the panel goes
// to another volume (the home folder when the history has none), as when the start finds it so at once.
TEST(PanelRead, AStartFolderOnAVolumeNotReadyLateGoesElsewhereWithoutAsking) {
    ReadFixture f;
    const std::string stale = f.dir / "big/sub";
    HeldRead held(stale, ESTALE, f.dir / "big");
    f.app.app.CommandLine().ParseCommandLine({stale, "-r", f.dir / "other"});
    CMainFrame frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    CPanel& left = *frame.LeftPanel();
    ASSERT_TRUE(Until([&] { return held.Held() == 1; }));
    held.Release();
    ASSERT_TRUE(Until([&] { return left.Source()->IsIdle() && left.GetPath() != stale + "/"; }));
    EXPECT_EQ(WithTrailingSlash(left.GetPath()), WithTrailingSlash(HomeFolder()));
    EXPECT_TRUE(f.app.questions.asked.empty());
}

TEST(PanelRead, EscStopsTheReadAndNothingArrivesAfterIt) {
    ReadFixture f;
    HeldRead held(f.dir / "big");
    f.app.app.CommandLine().ParseCommandLine({f.dir / "big", "-r", f.dir / "other"});
    CMainFrame frame;
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    CPanel& panel = *frame.LeftPanel();
    ASSERT_FALSE(panel.Source()->IsIdle());
    QTest::keyClick(panel.List(), Qt::Key_Escape);
    EXPECT_TRUE(panel.Source()->IsIdle());
    EXPECT_FALSE(panel.IsCommandEnabled(ids::kCmdStop));
    held.Release();
    ASSERT_TRUE(f.app.app.Workers().WaitIdle(std::chrono::seconds(5)));
    QApplication::processEvents();
    EXPECT_EQ(panel.List()->Items().Count(), 1) << "a stopped read posts nothing";
}

}  // namespace
}  // namespace tp
