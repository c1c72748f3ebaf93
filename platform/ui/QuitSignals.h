#pragma once
// The end of a session (SIGTERM), a closed terminal (SIGHUP) and Ctrl+C (SIGINT) as a call on the UI
// thread, so that the program ends as after File > Exit: settings saved, workers stopped, exit code 0.
// One at a time; the signals get their default handling back when it goes.

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace tp {

class QuitSignals final : public QObject {
public:
    explicit QuitSignals(std::function<void()> onSignal);
    ~QuitSignals() override;
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tp
