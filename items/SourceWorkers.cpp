#include "items/SourceWorkers.h"

#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

namespace tp {
namespace {

class Registry {
public:
    void Start(std::function<void()> body) {
        std::lock_guard lock(mutex_);
        ReapLocked();
        workers_.emplace_back();
        Worker* worker = &workers_.back();
        worker->thread = std::jthread([this, worker, body = std::move(body)]() mutable {
            body();
            body = nullptr;  // the worker's state goes before it counts as ended
            std::lock_guard done(mutex_);
            worker->finished = true;
            ended_.notify_all();
        });
    }

    bool WaitFor(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        bool all = ended_.wait_for(lock, limit, [this] {
            for (const Worker& w : workers_)
                if (!w.finished) return false;
            return true;
        });
        ReapLocked();
        return all;
    }

private:
    struct Worker {
        std::jthread thread;
        bool finished = false;
    };

    void ReapLocked() {
        for (auto it = workers_.begin(); it != workers_.end();) {
            if (it->finished) {
                it->thread.join();  // it has returned or is returning: no wait to speak of
                it = workers_.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable ended_;
    std::list<Worker> workers_;  // a list: the threads keep pointers to their entries
};

// Never destroyed: a worker still stuck in a system call when the program ends must find its entry
// there, and the exit ends it.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

}  // namespace

void StartSourceWorker(std::function<void()> body) { TheRegistry().Start(std::move(body)); }

bool WaitForSourceWorkers(std::chrono::milliseconds limit) { return TheRegistry().WaitFor(limit); }

}  // namespace tp
