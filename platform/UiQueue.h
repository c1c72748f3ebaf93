#pragma once
// The way from a worker thread to the user-interface thread. Workers never touch widgets: they post
// tasks that own their payloads. A worker that needs an answer blocks in RunBlocking; the UI thread
// never waits for a worker.

#include "platform/Task.h"

namespace tp {

class UiQueue {
public:
    virtual ~UiQueue() = default;
    // Runs `task` later on the UI thread; the task (and what it owns) is destroyed there.
    virtual void Post(Task task) = 0;
    // Runs `task` on the UI thread and returns when it has run. Called from the UI thread, it runs at once.
    virtual void RunBlocking(Task task) = 0;
    // Whether the caller runs on the UI thread.
    virtual bool OnUiThread() const { return false; }
    // Whether a posted task runs at once on the posting thread (then a worker must not post UI work).
    virtual bool RunsAtOnce() const { return false; }
};

// The stand-in for logic tests: everything runs at once on the calling thread.
class SyncUiQueue final : public UiQueue {
public:
    void Post(Task task) override { task(); }
    void RunBlocking(Task task) override { task(); }
    bool OnUiThread() const override { return true; }
    bool RunsAtOnce() const override { return true; }
};

}  // namespace tp
