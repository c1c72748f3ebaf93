#pragma once
// A UI queue served by the test's thread, as the real one is by the event loop: workers post into it and
// the test runs what they posted when it chooses.

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/UiQueue.h"

namespace tp::test {

class ServedQueue final : public UiQueue {
public:
    void Post(Task task) override {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        posted_.notify_all();
    }
    void RunBlocking(Task) override { FAIL() << "workers wait through their link"; }
    bool OnUiThread() const override { return std::this_thread::get_id() == owner_; }
    // Runs what is queued; with `wait`, first waits until something is.
    void Serve(bool wait = false) {
        std::unique_lock lock(mutex_);
        if (wait) posted_.wait(lock, [this] { return !tasks_.empty(); });
        while (!tasks_.empty()) {
            Task t = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            t();
            t = Task();
            lock.lock();
        }
    }
    size_t Queued() {
        std::lock_guard lock(mutex_);
        return tasks_.size();
    }

private:
    std::thread::id owner_ = std::this_thread::get_id();
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<Task> tasks_;
};

}  // namespace tp::test
