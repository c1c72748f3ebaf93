/*
 * Each operation runs on a worker from the shared WorkerService, and its handle stays listed so
 * StopAll and Running can reach every operation still kept.
 */
#include "fileops/OperationRunner.h"

namespace tp {

void OperationRunner::Start(std::unique_ptr<CCopyThread> operation) {
    // Handles whose workers have ended are dropped first, so the list does not grow with every
    // operation ever started.
    operations_.remove_if([](const WorkerHandle& h) { return !h.Running(); });
    // The task lambda holds a shared copy, so the engine lives as long as the worker's task does.
    std::shared_ptr<CCopyThread> op = std::move(operation);
    operations_.push_back(workers_.Start([op](WorkerContext& worker) { op->Run(worker); }));
}

void OperationRunner::StopAll() {
    for (WorkerHandle& h : operations_) h.Stop();
}

size_t OperationRunner::Running() const {
    size_t n = 0;
    for (const WorkerHandle& h : operations_) n += h.Running() ? 1 : 0;
    return n;
}

}  // namespace tp
