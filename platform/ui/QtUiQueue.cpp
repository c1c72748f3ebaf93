/*
 * Runs tasks on the thread that owns this object through Qt's queued calls; RunBlocking also makes
 * the caller wait for the task to finish.
 */
#include "platform/ui/QtUiQueue.h"

#include <QThread>
#include <memory>

namespace tp {

QtUiQueue::QtUiQueue() = default;

void QtUiQueue::Post(Task task) {
    auto shared = std::make_shared<Task>(std::move(task));
    QMetaObject::invokeMethod(
        this, [shared] { (*shared)(); }, Qt::QueuedConnection);
}

bool QtUiQueue::OnUiThread() const { return QThread::currentThread() == thread(); }

void QtUiQueue::RunBlocking(Task task) {
    // On its own thread, a blocking queued call would wait on its own event loop, so the task runs
    // at once instead.
    if (OnUiThread()) {
        task();
        return;
    }
    auto shared = std::make_shared<Task>(std::move(task));
    QMetaObject::invokeMethod(
        this, [shared] { (*shared)(); }, Qt::BlockingQueuedConnection);
}

}  // namespace tp
