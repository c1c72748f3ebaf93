/*
 * Tests QtUiQueue. Post, called from a worker thread, runs the task on the application thread once
 * its event loop turns, and the task's captures are destroyed there too. RunBlocking waits until
 * the UI thread has run the task, or runs it at once when called on that thread.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>
#include <thread>

#include "platform/ui/QtUiQueue.h"

namespace tp {
namespace {

// Records on which thread it was destroyed.
struct Payload {
    // Points to an atomic owned by the test, which outlives the payload.
    std::atomic<QThread*>* destroyedOn;
    ~Payload() { *destroyedOn = QThread::currentThread(); }
};

TEST(QtUiQueue, PostedTasksRunOnTheUiThreadAndOwnTheirPayload) {
    QtUiQueue queue;
    std::atomic<QThread*> ranOn{nullptr};
    std::atomic<QThread*> destroyedOn{nullptr};
    std::thread worker([&] {
        auto payload = std::make_unique<Payload>(Payload{&destroyedOn});
        // The move-only capture means the queue holds the task by moving it. The payload dies with
        // the task.
        queue.Post([&ranOn, p = std::move(payload)] { ranOn = QThread::currentThread(); });
    });
    worker.join();
    EXPECT_EQ(ranOn.load(), nullptr) << "nothing runs before the event loop does";
    // QTRY_VERIFY turns the event loop until the condition holds or it times out.
    QTRY_VERIFY(ranOn.load() != nullptr);
    EXPECT_EQ(ranOn.load(), QCoreApplication::instance()->thread());
    EXPECT_EQ(destroyedOn.load(), QCoreApplication::instance()->thread());
}

TEST(QtUiQueue, RunBlockingWaitsForTheUiThread) {
    QtUiQueue queue;
    std::atomic<bool> workerDone{false};
    int answer = 0;
    QThread* ranOn = nullptr;
    std::thread worker([&] {
        queue.RunBlocking([&] {
            ranOn = QThread::currentThread();
            answer = 42;
        });
        EXPECT_EQ(answer, 42);  // the answer is there when RunBlocking returns
        workerDone = true;
    });
    // The main thread turns its loop here before join. Joining first would block the UI thread
    // that RunBlocking is waiting on.
    QTRY_VERIFY(workerDone.load());
    worker.join();
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());

    // On the UI thread itself it runs at once.
    bool ran = false;
    queue.RunBlocking([&] { ran = true; });
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace tp
