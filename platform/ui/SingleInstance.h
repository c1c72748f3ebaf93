#pragma once
// One running copy per user session: the copy that holds the lock file is the first; a later copy asks it
// over a local socket to come forward and ends.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <functional>
#include <memory>
#include <string>

namespace tp {

class SingleInstance final : public QObject {
    Q_OBJECT
public:
    // `folder` (with a trailing "/") holds twinpane.lock and twinpane.sock; the runtime folder.
    explicit SingleInstance(const std::string& folder);
    ~SingleInstance() override;

    // Takes the lock without waiting (a lock left by a copy that died is taken over); the owner listens
    // for requests. True when this copy owns it.
    bool TryOwn();
    bool Owns() const { return owned_; }
    // After a failed TryOwn: whether a running copy holds the lock (rather than the lock file being
    // impossible to make, when nobody can own it).
    bool HeldByAnother() const { return !owned_ && lock_.error() == QLockFile::LockFailedError; }
    // Asks the owner to bring its window forward. False when no owner answered.
    bool SendActivate();
    // Runs when another copy asks this one to come forward.
    void SetOnActivate(std::function<void()> onActivate) { onActivate_ = std::move(onActivate); }

private:
    void OnConnection();

    QString lockPath_;
    QString socketPath_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
    bool owned_ = false;
    std::function<void()> onActivate_;
};

}  // namespace tp
