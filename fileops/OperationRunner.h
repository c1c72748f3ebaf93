#pragma once
// The running file operations: each on a thread of its own that owns its engine; several may run at
// once. Used on the UI thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <thread>

#include "fileops/CCopyThread.h"
#include "platform/UiQueue.h"

namespace tp {

class OperationRunner {
public:
    explicit OperationRunner(UiQueue& ui);
    // Asks every operation to stop and waits for them. A worker may be waiting for a question on the UI
    // thread, so destroy the runner only once Running() is 0 (StopAll, then keep serving the UI queue).
    ~OperationRunner();
    OperationRunner(const OperationRunner&) = delete;
    OperationRunner& operator=(const OperationRunner&) = delete;

    // Runs `operation` on a new thread and returns at once. When it ends, the thread posts its own removal.
    void Start(std::unique_ptr<CCopyThread> operation);
    // Asks every running operation to stop after its current piece of data.
    void StopAll();
    size_t Running() const { return state_->threads.size(); }

private:
    struct State {
        std::map<uint64_t, std::jthread> threads;
        uint64_t nextId = 0;
    };
    UiQueue& ui_;
    std::shared_ptr<State> state_;
};

}  // namespace tp
