// The end of the program while a search reads in a panel and its walk is stuck (a folder that never
// answers): the window goes, the workers are shut down within the bound, and the stuck walk, once it
// wakes, touches nothing that went.

#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <future>

#include "app/OptionIds.h"
#include "items/CFinder.h"
#include "mainframe/ui/CMainFrame.h"
#include "panels/ui/CPanel.h"
#include "platform/ui/QtUiQueue.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestApp.h"

namespace tp {
namespace {

// Says when the walk's record, and with it everything the stuck worker held, is gone.
struct Sentinel {
    std::promise<void> gone;
    ~Sentinel() { gone.set_value(); }
};

TEST(Quit, ARunningSearchDoesNotHoldTheEndAndWakesToNothing) {
    test::TestAppWith<QtUiQueue> app;
    test::TempDir dir;
    for (const char* name : {"a", "b", "c"}) test::WriteFile(dir / name, "x");
    app.app.CommandLine().ParseCommandLine({dir.path(), "-r", dir.path()});
    app.app.Options().ClearOption(opt::kConfirmExit);
    app.app.Options().ClearOption(opt::kAutoRefresh);

    auto frame = std::make_unique<CMainFrame>();
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    // The folders are read in the background: their readers are not the stuck worker counted below.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return frame->LeftPanel()->Source()->IsIdle() && frame->RightPanel()->Source()->IsIdle(); },
        60000));

    // The walk sends its first item, then hangs as on a dead network mount until the test lets it go.
    std::promise<void> walking;
    std::promise<void> wake;
    std::shared_future<void> woken = wake.get_future().share();
    auto sentinel = std::make_shared<Sentinel>();
    std::future<void> released = sentinel->gone.get_future();
    bool first = true;
    WalkSpec spec;
    spec.callback = [&, woken, sentinel](FileInfo& item, const WalkSpec& s) {
        s.PostItem(std::make_unique<FileInfo>(item));
        if (first) {
            first = false;
            walking.set_value();
            woken.wait();
        }
        return true;
    };
    sentinel.reset();
    frame->LeftPanel()->Source()->StartSearch(dir.path(), spec);
    spec = {};
    ASSERT_EQ(walking.get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
    QTest::qWait(0);  // the item the walk posted reaches the panel

    // The end, as the application object makes it: the window closes and goes, then the workers.
    const auto start = std::chrono::steady_clock::now();
    frame->close();
    frame.reset();
    const size_t abandoned = app.app.Workers().Shutdown();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(abandoned, 1u) << "the stuck walk is left to itself";
    EXPECT_LT(took, std::chrono::seconds(2));

    // It wakes after everything went: whatever it posts is dropped, and it frees only its own record.
    wake.set_value();
    ASSERT_EQ(released.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    QTest::qWait(0);
}

}  // namespace
}  // namespace tp
