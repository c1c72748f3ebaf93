#pragma once
// What every viewer document shares: the viewed file's path and its directory entry as last seen, the
// test whether the file changed since, the status panes of its kind and the text that names its keys.
// Documents load on a worker and tell their window how the load goes through a LoadListener.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ErrorCode.h"
#include "platform/FileSystem.h"

namespace tp {

// The status panes of a viewer window: a pane's id is its first text, its icon and the command a
// double click on it sends.
namespace pane {
constexpr int kFitsText = 0x1;  // as wide as its text
constexpr int kIcon = 0x2;      // shows the icon with its id
}  // namespace pane

struct PaneRecord {
    unsigned id;
    int kind;
};

// A file's directory entry as far as change tracking looks at it.
struct FileState {
    bool exists = false;
    uint64_t size = 0;
    fs::FileTime mtime;  // compared to the nanosecond
    uint64_t dev = 0;
    uint64_t ino = 0;
};
FileState ReadFileState(const std::string& path);
FileState FileStateOf(const fs::FileStat& st);

// What a loading document tells its window, on the UI thread.
class LoadListener {
public:
    virtual ~LoadListener() = default;
    // The share loaded so far, 0 to 200.
    virtual void OnLoadProgress(int position) = 0;
    // What there is to show can be shown (the load may still go on, as a text's line index does).
    virtual void OnLoadReady() = 0;
    // The load ended: with success when `error` is ok.
    virtual void OnLoadEnded(const ErrorCode& error) = 0;
};

class CViewerDoc {
public:
    CViewerDoc(std::string path, unsigned keyHelpId, LoadListener& listener);
    virtual ~CViewerDoc() = default;
    CViewerDoc(const CViewerDoc&) = delete;
    CViewerDoc& operator=(const CViewerDoc&) = delete;

    const std::string& Path() const { return path_; }
    // The text naming the keys of the kind, shown after the keys every viewer has.
    unsigned KeyHelpId() const { return keyHelpId_; }

    // Appends the kind's own panes and then those of every viewer (check changes, auto reload).
    virtual void AppendPanes(std::vector<PaneRecord>& panes) const;

    // Starts loading the file (again); a load under way is given up first. The listener hears the rest.
    virtual void Load() = 0;
    virtual void CancelLoad() = 0;
    virtual bool Loading() const = 0;

    // Records the file's directory entry as it is now, or as the open file being loaded describes it. A
    // load records before it reads, never after: a change while it reads shows at the next look.
    void RecordFile();
    void RecordFile(const fs::FileStat& opened) { recorded_ = FileStateOf(opened); }
    const FileState& Recorded() const { return recorded_; }
    // Whether the file is gone, or its size or modification time differs from what was recorded. The
    // new state is recorded either way, so one change is reported once, and a file that stays gone
    // only once.
    bool HasChanged();
    // Whether this document shows the file described by `st`.
    bool Shows(const fs::FileStat& st) const;

protected:
    LoadListener& Listener() { return listener_; }

private:
    std::string path_;
    unsigned keyHelpId_;
    LoadListener& listener_;
    FileState recorded_;
};

}  // namespace tp
