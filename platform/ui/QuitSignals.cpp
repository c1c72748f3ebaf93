/*
 * Turns SIGTERM, SIGINT and SIGHUP into a call on the UI thread: the handler writes one byte into
 * a socket pair, and a QSocketNotifier on the other end runs onSignal_.
 */
#include "platform/ui/QuitSignals.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <cerrno>

namespace tp {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// This is global because the signal handler cannot reach the object.
int g_pipe[2] = {-1, -1};  // the handler writes to [0], the UI thread reads [1]

// Only async-signal-safe calls here: one byte into the socket, errno as it was.
void OnSignal(int) {
    const int saved = errno;
    const char byte = 1;
    (void)!::write(g_pipe[0], &byte, 1);
    errno = saved;
}

}  // namespace

QuitSignals::QuitSignals(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
    // Non-blocking, so the handler's write never hangs and the drain loop stops once the socket is
    // empty. If this fails, no handler is installed.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) return;
    notifier_ = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char buf[16];
        // Draining everything turns several signals that arrive before the notifier fires into a
        // single call.
        while (::read(g_pipe[1], buf, sizeof buf) > 0) {
        }
        if (onSignal_) onSignal_();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : kSignals) ::sigaction(sig, &action, nullptr);
}

QuitSignals::~QuitSignals() {
    if (!notifier_) return;
    // Default handling comes back before the sockets close.
    for (int sig : kSignals) ::signal(sig, SIG_DFL);
    delete notifier_;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

}  // namespace tp
