/*
 * Tests main-window logic that needs no widgets: sharing the button bar's width, reading and
 * writing window placement, active panel and bar state in a SettingsStore, choosing the web site
 * address and the help page, and watching volumes for free-space changes. VolumeWatch is driven by
 * Tick and a free-space callback. Local roots are measured during Tick. Network roots are measured
 * on a WorkerService whose results are posted to a DrainQueue and handled only when the test
 * drains it. Each network test therefore waits for the workers and drains the queue before looking
 * at the reported changes.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <set>

#include "mainframe/ButtonBarLayout.h"
#include "mainframe/ExternalPrograms.h"
#include "mainframe/HelpFile.h"
#include "mainframe/VolumeWatch.h"
#include "mainframe/WindowPlacement.h"
#include "platform/SettingsStore.h"
#include "platform/WorkerService.h"
#include "tests/support/DrainQueue.h"

namespace tp {
namespace {

TEST(ButtonBarLayout, SharesTheWidthAndTheRemainderButtonFillsTheBar) {
    // Seven buttons with six separators; the sixth button (F7) takes the rest.
    auto items = ShareButtonBarWidth(703, 13, 10);
    ASSERT_EQ(items.size(), 13u);
    for (int i = 0; i < 13; ++i) {
        // Odd items are separators 4 wide and item 10 is the remainder button, so 6 × 4 + 6 × 96 +
        // 103 = 703.
        const int expected = i % 2 ? 4 : i == 10 ? 103 : 96;
        EXPECT_EQ(items[i].width, expected) << i;
    }
    EXPECT_EQ(items.back().x + items.back().width, 703);
    // Whatever the width, the last item ends exactly at the bar's right edge, so rounding never
    // leaves a gap.
    for (int width : {120, 500, 701, 1920}) {
        auto fit = ShareButtonBarWidth(width, 13, 10);
        EXPECT_EQ(fit.back().x + fit.back().width, width) << width;
    }
    // A zero width gives no items at all.
    EXPECT_TRUE(ShareButtonBarWidth(0, 13, 10).empty());
}

TEST(WindowPlacement, StoredPlacesAreBroughtOntoTheScreen) {
    SettingsStore store;
    // With nothing stored, the window sits at x 0 and is 640 wide and 400 high.
    WindowPlacement fresh = ReadPlacement(store, 1024, 768);
    EXPECT_EQ(fresh.x, 0);
    EXPECT_EQ(fresh.cx, 640);
    EXPECT_EQ(fresh.cy, 400);

    WritePlacement(store, {-10, -5, 800, 600, 3});
    WindowPlacement negative = ReadPlacement(store, 1024, 768);
    EXPECT_EQ(negative.x, 0);
    EXPECT_EQ(negative.y, 0);
    EXPECT_EQ(negative.cx, 800);
    EXPECT_EQ(negative.show, 3);

    WritePlacement(store, {3000, 2000, 800, 600, 1});
    WindowPlacement beyond = ReadPlacement(store, 1024, 768);
    // A stored place past the screen is pulled back to leave 30 by 20 pixels on it: 1024 − 30 =
    // 994 and 768 − 20 = 748.
    EXPECT_EQ(beyond.x, 1024 - 30);
    EXPECT_EQ(beyond.y, 768 - 20);

    WritePlacement(store, {1024, 768, 800, 600, 1});
    // An x equal to the screen width is kept, and only a greater value moves.
    EXPECT_EQ(ReadPlacement(store, 1024, 768).x, 1024) << "only a place beyond the edge moves";
}

TEST(WindowPlacement, WithNothingStoredTheWindowTakesTwoThirdsCentred) {
    SettingsStore store;
    EXPECT_FALSE(HasStoredPlacement(store));
    // Two thirds of the 1280 by 776 area, rounded down, gives 853 and 517. Centring gives (1280 −
    // 853) / 2 = 213 and 24 + (776 − 517) / 2 = 153.
    const WindowPlacement p = FirstStartPlacement(0, 24, 1280, 776);
    EXPECT_EQ(p.cx, 853);
    EXPECT_EQ(p.cy, 517);
    EXPECT_EQ(p.x, 213);
    EXPECT_EQ(p.y, 24 + 129);
    // A single stored value is enough for HasStoredPlacement to report true.
    store.SetDword("Settings", "cy", 300);
    EXPECT_TRUE(HasStoredPlacement(store)) << "from then on the stored values rule";
}

TEST(WindowPlacement, ActivePanelAndBarsRoundTrip) {
    SettingsStore store;
    EXPECT_EQ(ReadActivePanel(store), 0);
    WriteActivePanel(store, 1);
    EXPECT_EQ(ReadActivePanel(store), 1);
    store.SetDword("Settings", "ActivePanel", 7);
    EXPECT_EQ(ReadActivePanel(store), 0) << "an unknown side means the left panel";

    // With nothing stored, the bar state reads as none rather than as a default layout.
    EXPECT_FALSE(ReadBarState(store));
    WriteBarState(store, {{1, 2, 3}, false});
    auto bars = ReadBarState(store);
    ASSERT_TRUE(bars);
    EXPECT_EQ(bars->layout, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(bars->statusBarVisible);
}

TEST(ExternalPrograms, OnlyWebAddressesAreOpened) {
    SettingsStore store;
    auto def = WebSiteAddress(store, "");
    ASSERT_TRUE(def);
    EXPECT_TRUE(def->starts_with("https://"));
    // An upper-case HTTP scheme is accepted and returned unchanged.
    store.SetString("Settings", "WebSite", "HTTP://example.org/x");
    EXPECT_EQ(WebSiteAddress(store, ""), "HTTP://example.org/x");
    store.SetString("Settings", "WebSiteMagyar", "https://example.hu/");
    EXPECT_EQ(WebSiteAddress(store, "Magyar"), "https://example.hu/");
    // A language without its own WebSite key falls back to the plain WebSite entry.
    EXPECT_EQ(WebSiteAddress(store, "Deutsch"), "HTTP://example.org/x");
    // Each of these is refused: other schemes, an empty or malformed host, a space or a line
    // break, a text that starts like an option, and an empty value.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https:///x",
                            "https://a b", "https://a\nb", "--help", ""}) {
        store.SetString("Settings", "WebSite", bad);
        EXPECT_FALSE(WebSiteAddress(store, "")) << bad;
    }
}

TEST(HelpFile, ALanguagesOwnPageComesFirstThenTheProgramsPage) {
    std::set<std::string> present;
    auto exists = [&](const std::string& p) { return present.count(p) > 0; };
    // The search order is the user folder's language page, then the program folder's language
    // page, then the program's own help page.
    EXPECT_EQ(HelpFilePath("", "/u/", "/p/", exists), "/p/help/twinpane.html");
    EXPECT_EQ(HelpFilePath("Deutsch", "/u/", "/p/", exists), "/p/help/twinpane.html") << "no page of its own";
    present.insert("/p/language/Deutsch.html");
    EXPECT_EQ(HelpFilePath("Deutsch", "/u/", "/p/", exists), "/p/language/Deutsch.html");
    present.insert("/u/language/Deutsch.html");
    EXPECT_EQ(HelpFilePath("Deutsch", "/u/", "/p/", exists), "/u/language/Deutsch.html");
}

// A volume server that answers when the test lets it, counting the calls.
struct HeldServer {
    std::atomic<int> calls{0};
    std::atomic<uint64_t> free{1000};
    std::promise<void> answer;
    // A shared future, so every pending call blocks on the same release. Once answer is set, later
    // calls return at once.
    std::shared_future<void> released = answer.get_future().share();

    VolumeWatch::FreeSpaceFn Fn() {
        return [this](const std::string&, fs::SpaceInfo& out) {
            ++calls;
            released.wait();
            out.free = free;
            return 0;
        };
    }
};

TEST(VolumeWatch, ReportsAChangeOfALocalVolumeAfterItsFirstMeasurement) {
    test::DrainQueue ui;
    WorkerService workers(ui);
    uint64_t free = 1000;
    std::vector<std::string> changed;
    VolumeWatch watch(
        workers, [&](const std::string& r) { changed.push_back(r); },
        [&](const std::string& root, fs::SpaceInfo& out) {
            if (root == "/gone/") return ENOENT;
            out.free = free;
            return 0;
        });
    watch.Add("/", false);
    watch.Add("/gone/", false);
    watch.Tick();
    EXPECT_TRUE(changed.empty()) << "the first measurement is the baseline";
    watch.Tick();
    EXPECT_TRUE(changed.empty());
    free = 900;
    watch.Tick();
    EXPECT_EQ(changed, std::vector<std::string>{"/"});
    // Given only /gone/, Prune drops /, so the later change to 800 is not reported.
    watch.Prune({"/gone/"});
    EXPECT_FALSE(watch.Contains("/"));
    free = 800;
    watch.Tick();
    EXPECT_EQ(changed.size(), 1u);
    EXPECT_EQ(workers.Running(), 0u) << "local volumes are measured at once";
}

TEST(VolumeWatch, ANetworkVolumeIsMeasuredOnAWorkerAndNeverTwiceAtOnce) {
    test::DrainQueue ui;
    WorkerService workers(ui);
    HeldServer server;
    std::vector<std::string> changed;
    VolumeWatch watch(
        workers, [&](const std::string& r) { changed.push_back(r); }, server.Fn(), std::chrono::minutes(5));
    watch.Add("/mnt/nfs/", true);
    // Three ticks while the first measurement is held: the pending one keeps the next two from
    // starting.
    watch.Tick();
    watch.Tick();
    watch.Tick();
    server.answer.set_value();
    ASSERT_TRUE(workers.WaitIdle(std::chrono::seconds(60)));
    EXPECT_EQ(server.calls, 1) << "no second measurement while one is pending";
    // The worker's result arrives as one item on the UI queue, and any change is judged only when
    // that item is drained.
    EXPECT_EQ(ui.Drain(), 1);
    EXPECT_TRUE(changed.empty()) << "the first measurement is the baseline";

    server.free = 500;
    watch.Tick();
    ASSERT_TRUE(workers.WaitIdle(std::chrono::seconds(60)));
    EXPECT_EQ(ui.Drain(), 1);
    EXPECT_EQ(server.calls, 2);
    EXPECT_EQ(changed, std::vector<std::string>{"/mnt/nfs/"});
}

TEST(VolumeWatch, ALateAnswerIsNotBelievedAndAnAnswerAfterTheEndIsDropped) {
    test::DrainQueue ui;
    WorkerService workers(ui);
    HeldServer server;
    std::vector<std::string> changed;
    {
        // Every answer comes after a zero timeout: the measurements run, none counts.
        VolumeWatch watch(
            workers, [&](const std::string& r) { changed.push_back(r); }, server.Fn(),
            std::chrono::milliseconds(0));
        watch.Add("/mnt/nfs/", true);
        watch.Tick();
        server.answer.set_value();
        ASSERT_TRUE(workers.WaitIdle(std::chrono::seconds(60)));
        EXPECT_EQ(ui.Drain(), 1);
        server.free = 10;
        watch.Tick();
        ASSERT_TRUE(workers.WaitIdle(std::chrono::seconds(60)));
        EXPECT_EQ(ui.Drain(), 1);
        EXPECT_EQ(server.calls, 2) << "the next measurement starts again";
        EXPECT_TRUE(changed.empty()) << "an answer after the timeout does not count";
    }
    HeldServer stuck;
    {
        VolumeWatch watch(
            workers, [&](const std::string& r) { changed.push_back(r); }, stuck.Fn(),
            std::chrono::minutes(5));
        watch.Add("/mnt/nfs/", true);
        // The watch is destroyed while its worker still waits, so draining the queue afterwards
        // must not reach the destroyed watch.
        watch.Tick();
    }
    // The watch is gone while its worker still waits for the server: the answer goes nowhere.
    stuck.answer.set_value();
    ASSERT_TRUE(workers.WaitIdle(std::chrono::seconds(60)));
    ui.Drain();
    EXPECT_EQ(stuck.calls, 1);
    EXPECT_TRUE(changed.empty());
}

}  // namespace
}  // namespace tp
