#pragma once
// The threads that read for sources (searches, network listings). A source never waits for its worker:
// it raises the worker's stop flag and forgets it. The threads live here instead, so that a worker can end
// on its own after its source is gone, and so that the end of the program (or a test) can wait for the
// stragglers before the queue they post to goes away.

#include <chrono>
#include <functional>

namespace tp {

// Runs `body` on a thread of its own. Whatever `body` holds is released on that thread when it returns.
void StartSourceWorker(std::function<void()> body);

// Waits until every worker has ended, at most `limit`; true when none is left. Not for the UI thread while
// the program runs (a worker may be blocked in a system call on a dead network mount).
bool WaitForSourceWorkers(std::chrono::milliseconds limit);

}  // namespace tp
