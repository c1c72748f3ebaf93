#include "platform/ui/SingleInstance.h"

#include <QLocalSocket>

namespace tp {
namespace {

constexpr int kTimeoutMs = 2000;
const QByteArray kActivate = "activate\n";

}  // namespace

SingleInstance::SingleInstance(const std::string& folder)
    : lockPath_(QString::fromStdString(folder + "twinpane.lock")),
      socketPath_(QString::fromStdString(folder + "twinpane.sock")),
      lock_(lockPath_) {
    // A lock is stale only when its owner is gone, however long a copy has been running.
    lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
    if (owned_) lock_.unlock();
}

bool SingleInstance::TryOwn() {
    if (owned_) return true;
    if (!lock_.tryLock(0)) return false;
    owned_ = true;
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket left behind belongs to a copy that died.
    QLocalServer::removeServer(socketPath_);
    if (server_->listen(socketPath_))
        connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
    return true;
}

bool SingleInstance::SendActivate() {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(kTimeoutMs)) return false;
    socket.write(kActivate);
    bool sent = socket.waitForBytesWritten(kTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kTimeoutMs);
    return sent;
}

void SingleInstance::OnConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto read = [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine() == kActivate && onActivate_) onActivate_();
            }
            // Nothing but the one request is expected; a peer that sends more is not listened to.
            if (socket->bytesAvailable() > 256) socket->abort();
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        read();  // the request may have arrived with the connection
    }
}

}  // namespace tp
