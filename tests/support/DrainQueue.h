#pragma once
// A UI queue that keeps posted tasks until the test drains them on its own thread, as the event loop
// serves the real one.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/UiQueue.h"

namespace tp::test {

class DrainQueue : public UiQueue {
public:
    void Post(Task task) override {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        posted_.notify_all();
    }
    void RunBlocking(Task task) override {
        auto ran = std::make_shared<bool>(false);
        Post([&task, ran, this] {
            task();
            std::lock_guard lock(mutex_);
            *ran = true;
            posted_.notify_all();
        });
        std::unique_lock lock(mutex_);
        posted_.wait(lock, [&] { return *ran; });
    }

    // Runs every task posted so far on the calling thread; returns how many ran.
    int Drain() {
        std::deque<Task> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(tasks_);
        }
        for (Task& t : batch) t();
        return static_cast<int>(batch.size());
    }
    // Waits until a task waits to run, at most `limit`; true when one does.
    bool WaitForTask(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        return posted_.wait_for(lock, limit, [this] { return !tasks_.empty(); });
    }
    // Drains until `done` holds or `limit` has passed; returns `done`.
    bool DrainUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            Drain();
            if (done()) return true;
            std::unique_lock lock(mutex_);
            if (!posted_.wait_until(lock, end, [this] { return !tasks_.empty(); })) return done();
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<Task> tasks_;
};

}  // namespace tp::test
