#pragma once
// The running file operations: each on a worker of its own that owns its engine; several may run at
// once. Used on the UI thread only.

#include <cstddef>
#include <list>
#include <memory>

#include "fileops/CCopyThread.h"
#include "platform/WorkerService.h"

namespace tp {

class OperationRunner {
public:
    explicit OperationRunner(WorkerService& workers) : workers_(workers) {}
    // Stops every operation (StopAll) and returns at once: an engine finishes its current piece of data
    // on its own and keeps what it finished.
    ~OperationRunner() { StopAll(); }
    OperationRunner(const OperationRunner&) = delete;
    OperationRunner& operator=(const OperationRunner&) = delete;

    // Runs `operation` on a worker of its own and returns at once.
    void Start(std::unique_ptr<CCopyThread> operation);
    // Asks every running operation to stop after its current piece of data, and closes their links: their
    // questions count as Cancel and nothing more of theirs reaches the UI.
    void StopAll();
    // The operations whose workers have not ended.
    size_t Running() const;

private:
    WorkerService& workers_;
    std::list<WorkerHandle> operations_;
};

}  // namespace tp
