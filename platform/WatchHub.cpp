/*
 * Keeps one non-blocking inotify descriptor, created by the first Watch, and two maps: from each
 * handle to its kernel watch descriptor, and from each watch descriptor to the handles sharing it.
 * Poll drains the descriptor and signals handles through the second map. An IN_IGNORED event ends
 * a watch, setting its handles' wd to -1 so that Rearm can no longer clear them. Close drops a
 * handle and removes the kernel watch once no handle shares it.
 */
#include "platform/WatchHub.h"

#include <sys/inotify.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

namespace tp {
namespace {

constexpr uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY |
                                   IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

}  // namespace

WatchHub::~WatchHub() {
    if (fd_ >= 0) ::close(fd_);
}

WatchHub& WatchHub::Instance() {
    static WatchHub hub;
    return hub;
}

int WatchHub::Watch(const std::string& folder, Handle& out) {
    if (fd_ < 0) {
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ < 0) return errno;
    }
    // Every watch asks for the same events, so adding the folder again just returns its watch.
    int wd = ::inotify_add_watch(fd_, folder.c_str(), kFolderEvents);
    if (wd < 0) return errno;
    // Handles start at 1 and only grow, so the number of a closed handle is never handed out
    // again.
    out = next_++;
    handles_[out] = Entry{wd, false};
    byWatch_[wd].push_back(out);
    return 0;
}

void WatchHub::SignalWatch(int wd, bool ended) {
    auto it = byWatch_.find(wd);
    if (it == byWatch_.end()) return;  // a watch we already removed
    for (Handle h : it->second) {
        Entry& e = handles_[h];
        e.signalled = true;
        if (ended) e.wd = -1;
    }
    if (ended) byWatch_.erase(it);
}

void WatchHub::Poll() {
    if (fd_ < 0) return;
    alignas(struct inotify_event) char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            return;  // EAGAIN: drained
        }
        for (ssize_t pos = 0; pos < n;) {
            const auto* ev = reinterpret_cast<const struct inotify_event*>(buffer + pos);
            // An overflow event belongs to no watch, so its changes cannot be attributed; every
            // handle is signalled instead.
            if (ev->mask & IN_Q_OVERFLOW) {
                for (auto& [handle, entry] : handles_) entry.signalled = true;
            } else {
                SignalWatch(ev->wd, (ev->mask & IN_IGNORED) != 0);
            }
            // Each record is the fixed header followed by `len` bytes of name, so adding both
            // lands on the next record in the buffer.
            pos += static_cast<ssize_t>(sizeof(struct inotify_event) + ev->len);
        }
    }
}

bool WatchHub::IsSignalled(Handle h) const {
    auto it = handles_.find(h);
    return it != handles_.end() && it->second.signalled;
}

void WatchHub::Rearm(Handle h) {
    auto it = handles_.find(h);
    if (it != handles_.end() && it->second.wd >= 0) it->second.signalled = false;
}

void WatchHub::Close(Handle h) {
    auto it = handles_.find(h);
    if (it == handles_.end()) return;
    int wd = it->second.wd;
    handles_.erase(it);
    // A handle whose watch the kernel ended was already taken out of byWatch_, so there is nothing
    // left to update.
    if (wd < 0) return;
    auto watch = byWatch_.find(wd);
    if (watch == byWatch_.end()) return;
    std::vector<Handle>& sharing = watch->second;
    sharing.erase(std::remove(sharing.begin(), sharing.end(), h), sharing.end());
    if (sharing.empty()) {
        byWatch_.erase(watch);
        ::inotify_rm_watch(fd_, wd);
    }
}

}  // namespace tp
