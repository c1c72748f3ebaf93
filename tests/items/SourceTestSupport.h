#pragma once
// Stand-ins for the tests of the sources: a panel that records what its source tells it, and a UI queue
// that keeps posted tasks until the test drains them on its own thread.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/AppCore.h"
#include "items/PanelHost.h"
#include "items/SourceWorkers.h"
#include "tests/support/FakeQuestions.h"
#include "tests/support/TestApp.h"

namespace tp::test {

class RecordingHost : public PanelHost {
public:
    int Side() const override { return side; }
    void ShowStatus(const std::string* text) override {
        statuses.push_back(text ? *text : std::string("<idle>"));
    }
    bool OpenPath(const std::string& path, unsigned flags) override {
        opened.emplace_back(path, flags);
        return openResult;
    }
    void UpdateSelectionInfo(uint64_t added, uint64_t removed) override {
        selectionUpdates.emplace_back(added, removed);
    }
    void UpdateInfoLines() override { ++infoLineUpdates; }
    void SetBusy(bool b) override { busy.push_back(b); }
    void OnAddItem(std::unique_ptr<FileInfo> item) override { items.push_back(std::move(item)); }
    void OnStatus(const std::string* text, unsigned textId) override {
        workerStatuses.emplace_back(text ? *text : std::string(), textId);
    }
    void OnReadDone() override { ++done; }
    void OnOpened(CFinder*) override {}

    int side = 0;
    bool openResult = true;
    std::vector<std::string> statuses;
    std::vector<std::pair<std::string, unsigned>> opened;
    std::vector<std::pair<uint64_t, uint64_t>> selectionUpdates;
    int infoLineUpdates = 0;
    std::vector<bool> busy;
    std::vector<std::unique_ptr<FileInfo>> items;
    std::vector<std::pair<std::string, unsigned>> workerStatuses;
    int done = 0;
};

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

// An application whose UI queue is drained by the test, for sources with a worker.
struct DrainingApp : TestAppWith<DrainQueue> {
    ~DrainingApp() {
        WaitForSourceWorkers(std::chrono::seconds(60));  // nothing may post to the queue once it is gone
        ui.Drain();
    }
};

}  // namespace tp::test
