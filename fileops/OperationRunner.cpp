#include "fileops/OperationRunner.h"

namespace tp {

OperationRunner::OperationRunner(UiQueue& ui) : ui_(ui), state_(std::make_shared<State>()) {}

OperationRunner::~OperationRunner() {
    StopAll();
    state_->threads.clear();  // joins
}

void OperationRunner::Start(std::unique_ptr<CCopyThread> operation) {
    uint64_t id = state_->nextId++;
    std::weak_ptr<State> weak = state_;
    UiQueue* ui = &ui_;
    state_->threads.emplace(
        id, std::jthread([op = std::move(operation), weak, ui, id](std::stop_token stop) mutable {
            op->SetStopToken(std::move(stop));
            op->Run();
            op.reset();
            // Joining a thread that has nothing left to do but return is immediate.
            ui->Post([weak, id] {
                if (auto state = weak.lock()) state->threads.erase(id);
            });
        }));
}

void OperationRunner::StopAll() {
    for (auto& [id, thread] : state_->threads) thread.request_stop();
}

}  // namespace tp
