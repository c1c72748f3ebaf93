#include "platform/WorkerService.h"

#include <gtest/gtest.h>

#include <future>
#include <latch>
#include <thread>

#include "tests/support/ServedQueue.h"

namespace tp {
namespace {

using namespace std::chrono_literals;

using test::ServedQueue;

TEST(WorkerService, PostsReachTheUiThreadUntilTheLinkCloses) {
    ServedQueue ui;
    WorkerService service(ui);
    auto payload = std::make_shared<int>(7);
    std::weak_ptr<int> watch = payload;
    int delivered = 0;
    std::latch posted(1);
    WorkerHandle h = service.Start([&, payload = std::move(payload)](WorkerContext& c) mutable {
        c.link->Post([&delivered] { ++delivered; });
        c.link->Post([&delivered, p = std::move(payload)] { delivered += *p; });
        posted.count_down();
    });
    posted.wait();
    ASSERT_TRUE(service.WaitIdle(10s));
    EXPECT_FALSE(h.Running());
    h.Stop();  // the owner no longer wants the results: what is queued is dropped
    ui.Serve();
    EXPECT_EQ(delivered, 0);
    EXPECT_TRUE(watch.expired());  // and its payload freed

    WorkerHandle second =
        service.Start([&](WorkerContext& c) { c.link->Post([&delivered] { ++delivered; }); });
    ASSERT_TRUE(service.WaitIdle(10s));
    ui.Serve();
    EXPECT_EQ(delivered, 1);
}

TEST(WorkerService, RunBlockingAnswersOrIsReleasedByStop) {
    ServedQueue ui;
    WorkerService service(ui);
    std::promise<bool> answered;
    int answer = 0;
    WorkerHandle h = service.Start([&](WorkerContext& c) {
        int local = 0;
        answered.set_value(c.link->RunBlocking([&local] { local = 42; }));
        answer = local;
    });
    ui.Serve(true);
    EXPECT_TRUE(answered.get_future().get());
    ASSERT_TRUE(service.WaitIdle(10s));
    EXPECT_EQ(answer, 42);

    // A question that has not begun when the owner stops the worker never runs.
    std::promise<bool> released;
    bool ran = false;
    std::latch asked(1);
    WorkerHandle q = service.Start([&](WorkerContext& c) {
        asked.count_down();
        released.set_value(c.link->RunBlocking([&ran] { ran = true; }));
    });
    asked.wait();
    while (ui.Queued() == 0) std::this_thread::yield();
    q.Stop();
    EXPECT_FALSE(released.get_future().get());
    ui.Serve();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(service.WaitIdle(10s));
}

TEST(WorkerService, ShutdownStopsWorkersAndAbandonsAStuckOne) {
    ServedQueue ui;
    auto service = std::make_unique<WorkerService>(ui);
    std::atomic<bool> sawStop = false;
    service->Start([&](WorkerContext& c) {
        while (!c.StopRequested()) std::this_thread::yield();
        sawStop = true;
    });
    // Stuck in something that ignores the stop flag, like a read from a dead mount.
    auto unblock = std::make_shared<std::promise<void>>();
    service->Start([gate = unblock->get_future().share()](WorkerContext&) { gate.wait(); });

    EXPECT_EQ(service->Shutdown(200ms), 1u);
    EXPECT_TRUE(sawStop);
    bool ran = false;
    EXPECT_FALSE(service->Start([&](WorkerContext&) { ran = true; }));
    service.reset();  // the stuck thread keeps nothing of the service
    unblock->set_value();
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace tp
