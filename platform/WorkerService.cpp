/*
 * Runs worker bodies on threads of their own and routes their calls to the UI thread through one
 * UiLink per worker. Each Worker record shares a State (stop source and running flag) with its
 * WorkerHandle and its thread. The thread clears the running flag under the Core mutex and
 * notifies, and WaitIdle waits on that. Reap joins only threads whose flag is already clear, so
 * its joins return at once. Shutdown closes the links, requests stops, waits up to the bound, then
 * moves leftover threads into a list that is never freed.
 */
#include "platform/WorkerService.h"

#include <atomic>
#include <thread>
#include <utility>

namespace tp {

// --- UiLink

struct UiLink::Call {
    Task task;
    bool started = false;
    bool done = false;
};

void UiLink::Post(Task task) {
    std::unique_lock lock(mutex_);
    if (closed_) {
        lock.unlock();
        return;  // `task` is freed here
    }
    // The closure holds the link through shared_from_this, so the link lives until the queue runs
    // or drops it even after its owner lets go; the closed check is made on the UI thread when the
    // task is about to run.
    ui_.Post([self = shared_from_this(), task = std::move(task)]() mutable {
        if (!self->Closed()) task();
    });
}

bool UiLink::RunBlocking(Task task) {
    // The queue is touched only under the lock of an open link: once Close returns, no worker reaches it
    // any more, and its owner may destroy it.
    std::unique_lock lock(mutex_);
    if (closed_) return false;
    if (ui_.OnUiThread()) {
        lock.unlock();
        task();
        return true;
    }
    auto call = std::make_shared<Call>();
    call->task = std::move(task);
    ui_.Post([self = shared_from_this(), call] {
        {
            std::lock_guard guard(self->mutex_);
            if (self->closed_) return;
            // Setting started under the lock settles the race with Close: once set, the waiter
            // keeps waiting for done; if Close comes first, the waiter returns false and this task
            // is skipped.
            call->started = true;
        }
        call->task();
        {
            std::lock_guard guard(self->mutex_);
            call->done = true;
        }
        self->released_.notify_all();
    });
    // Wakes when the task has finished, or when the link closed before the task began; a closed
    // link with a started task keeps waiting, so a task using the worker's stack finishes first.
    released_.wait(lock, [&] { return call->done || (closed_ && !call->started); });
    return call->done;
}

void UiLink::Close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    released_.notify_all();
}

bool UiLink::Closed() const { return closed_; }

// --- WorkerHandle

struct WorkerHandle::State {
    std::stop_source stop;
    std::atomic<bool> running{true};
};

void WorkerHandle::Stop() {
    if (state_) state_->stop.request_stop();
    if (link_) link_->Close();
}

bool WorkerHandle::Running() const { return state_ && state_->running.load(); }

// --- WorkerService

struct WorkerService::Core {
    std::mutex mutex;
    std::condition_variable ended;
};

struct WorkerService::Worker {
    std::thread thread;
    std::shared_ptr<WorkerHandle::State> state;
    UiLinkPtr link;
};

namespace {

// Threads still stuck when their service shut down. Never destroyed: the program ends without them.
std::list<std::thread>& AbandonedThreads() {
    static auto* threads = new std::list<std::thread>;
    return *threads;
}

}  // namespace

WorkerService::WorkerService(UiQueue& ui) : ui_(ui), core_(std::make_shared<Core>()) {}

WorkerService::~WorkerService() { Shutdown(); }

WorkerHandle WorkerService::Start(std::function<void(WorkerContext&)> body) {
    WorkerHandle handle;
    if (shutDown_) return handle;
    Reap();
    handle.state_ = std::make_shared<WorkerHandle::State>();
    handle.link_ = std::make_shared<UiLink>(ui_);
    Worker& worker = workers_.emplace_back();
    worker.state = handle.state_;
    worker.link = handle.link_;
    worker.thread = std::thread([core = core_, state = handle.state_,
                                 context = WorkerContext{handle.state_->stop.get_token(), handle.link_},
                                 body = std::move(body)]() mutable {
        body(context);
        body = nullptr;  // what the body held goes before the worker counts as ended
        context.link.reset();
        {
            std::lock_guard lock(core->mutex);
            // Cleared under the Core mutex so that WaitIdle cannot test the flag and then miss
            // this notification.
            state->running = false;
        }
        core->ended.notify_all();
    });
    return handle;
}

void WorkerService::Reap() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (!it->state->running.load()) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

bool WorkerService::WaitIdle(std::chrono::milliseconds bound) {
    std::unique_lock lock(core_->mutex);
    const bool idle = core_->ended.wait_for(lock, bound, [this] {
        for (const Worker& w : workers_)
            if (w.state->running.load()) return false;
        return true;
    });
    lock.unlock();
    Reap();
    return idle;
}

size_t WorkerService::Shutdown(std::chrono::milliseconds bound) {
    shutDown_ = true;
    for (Worker& w : workers_) {
        w.link->Close();
        w.state->stop.request_stop();
    }
    WaitIdle(bound);
    const size_t abandoned = workers_.size();
    for (Worker& w : workers_) AbandonedThreads().push_back(std::move(w.thread));
    workers_.clear();
    return abandoned;
}

size_t WorkerService::Running() const {
    size_t n = 0;
    for (const Worker& w : workers_)
        if (w.state->running.load()) ++n;
    return n;
}

}  // namespace tp
