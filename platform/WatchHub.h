#pragma once
// Change notification for folders: one inotify descriptor for the whole program, so the per-user limit
// on inotify instances is never reached however many panels and search results watch folders.
//
// A handle is "signalled" once a change in its folder (an entry created, deleted, renamed, written or
// changed in its attributes, or the folder itself deleted or moved) has been read by Poll. It stays
// signalled until Rearm. Subfolders are not watched.
//
// Not thread-safe: use a hub from one thread only (the program's hub from the UI thread).

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace tp {

class WatchHub {
public:
    using Handle = uint64_t;  // 0 is never a handle

    WatchHub() = default;
    ~WatchHub();
    WatchHub(const WatchHub&) = delete;
    WatchHub& operator=(const WatchHub&) = delete;

    // The program's hub.
    static WatchHub& Instance();

    // Starts watching `folder` (links followed). Returns 0 with a new unsignalled handle in `out`, or the
    // errno: ENOENT, ENOTDIR, EACCES, ENOSPC when the per-user watch limit is reached. Watches of one
    // folder share one kernel watch.
    int Watch(const std::string& folder, Handle& out);

    // Reads every pending event without blocking and signals the handles concerned. When the kernel's
    // queue overflowed, every handle is signalled. A handle whose kernel watch ended (its folder deleted,
    // its file system unmounted) is signalled and stays so: it can never report again.
    void Poll();

    bool IsSignalled(Handle h) const;  // false for a closed or unknown handle
    void Rearm(Handle h);              // unsignals the handle (unless its watch has ended)
    void Close(Handle h);              // the kernel watch goes when its last handle is closed

    // The inotify descriptor, readable when events wait (for a socket notifier); -1 before the first Watch.
    int Descriptor() const { return fd_; }

private:
    struct Entry {
        int wd;  // -1 once the kernel ended the watch
        bool signalled;
    };
    void SignalWatch(int wd, bool ended);

    int fd_ = -1;
    Handle next_ = 1;
    std::unordered_map<Handle, Entry> handles_;
    std::unordered_map<int, std::vector<Handle>> byWatch_;  // the handles sharing each kernel watch
};

}  // namespace tp
