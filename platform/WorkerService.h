#pragma once
// The one way to run work off the UI thread. The composition root owns the service, and every worker
// (folder reads, searches, file operations, viewer loads, free-space probes, comparisons) starts here.
//
// A worker reaches the UI thread only through its UiLink. Its owner closes the link when it no longer
// wants the results (Stop, or the owner goes): whatever the worker posts after that is dropped, and the
// payload freed, on the UI thread, and a worker waiting for an answer in RunBlocking is released at once.
// The UI thread never waits for a worker.
//
// Nothing is detached. Shutdown closes every link, asks every worker to stop and joins them within a
// bound. A worker still stuck in a system call after that (a dead network mount) is abandoned: its thread
// object is kept for good, so nothing it may still touch is freed, and the program ends without it.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <stop_token>

#include "platform/Task.h"
#include "platform/UiQueue.h"

namespace tp {

class UiLink : public std::enable_shared_from_this<UiLink> {
public:
    explicit UiLink(UiQueue& ui) : ui_(ui) {}
    UiLink(const UiLink&) = delete;
    UiLink& operator=(const UiLink&) = delete;

    // Any thread. `task` runs on the UI thread unless the link is closed by then; either way it is
    // destroyed there (or here, at once, when the link is already closed).
    void Post(Task task);
    // Worker thread: runs `task` on the UI thread and waits for it. False when the link was closed before
    // the task began; the task then never runs. A task that has begun (a question on the screen) is
    // waited for, so it may refer to the worker's stack. On the UI thread it runs the task at once.
    bool RunBlocking(Task task);
    // UI thread. Later posts are dropped, and a RunBlocking waiting for its turn returns false.
    void Close();
    bool Closed() const;

private:
    struct Call;
    UiQueue& ui_;
    // Recursive: a synchronous queue (tests) runs a posted task at once, on the posting thread, and the
    // task may post again.
    std::recursive_mutex mutex_;
    std::condition_variable_any released_;
    std::atomic<bool> closed_{false};
};
using UiLinkPtr = std::shared_ptr<UiLink>;

// What a worker's body receives.
struct WorkerContext {
    std::stop_token stop;
    UiLinkPtr link;
    bool StopRequested() const { return stop.stop_requested(); }
};

// The owner's side of one worker (UI thread). Dropping the handle neither stops nor waits: Stop does.
class WorkerHandle {
public:
    WorkerHandle() = default;
    // Asks the worker to stop and closes its link; returns at once.
    void Stop();
    // Whether the worker's body has not returned yet.
    bool Running() const;
    const UiLinkPtr& Link() const { return link_; }
    explicit operator bool() const { return link_ != nullptr; }

private:
    friend class WorkerService;
    struct State;
    std::shared_ptr<State> state_;
    UiLinkPtr link_;
};

class WorkerService {
public:
    explicit WorkerService(UiQueue& ui);
    // Shutdown with the default bound.
    ~WorkerService();
    WorkerService(const WorkerService&) = delete;
    WorkerService& operator=(const WorkerService&) = delete;

    static constexpr std::chrono::milliseconds kShutdownBound{1500};

    // Runs `body` on a thread of its own and returns at once. What `body` holds is released on that
    // thread when it returns.
    WorkerHandle Start(std::function<void(WorkerContext&)> body);
    // Closes every link, asks every worker to stop and waits at most `bound` for them to end. Returns the
    // number abandoned (still running). Later Starts are refused (their body never runs).
    size_t Shutdown(std::chrono::milliseconds bound = kShutdownBound);
    // For tests and the end of the program: waits at most `bound` until no worker runs. Never on the UI
    // thread while workers may need it (RunBlocking).
    bool WaitIdle(std::chrono::milliseconds bound);
    size_t Running() const;

private:
    struct Core;
    struct Worker;
    // Joins the workers that have ended (an immediate join).
    void Reap();

    UiQueue& ui_;
    std::shared_ptr<Core> core_;  // shared with the threads, which may outlive the service
    std::list<Worker> workers_;   // touched by the owner's thread only
    bool shutDown_ = false;
};

}  // namespace tp
