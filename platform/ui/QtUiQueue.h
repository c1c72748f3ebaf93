#pragma once
// UiQueue on Qt's event loop: posted tasks run as queued calls on the thread that owns the queue object.

#include <QObject>

#include "platform/UiQueue.h"

namespace tp {

class QtUiQueue final : public QObject, public UiQueue {
public:
    QtUiQueue();  // create it on the UI thread
    void Post(Task task) override;
    void RunBlocking(Task task) override;
    bool OnUiThread() const override;
};

}  // namespace tp
