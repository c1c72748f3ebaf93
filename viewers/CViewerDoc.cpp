/*
 * Builds a change-tracking record from a file's directory entry and compares successive records to
 * tell whether the file appeared, vanished, or changed size or modification time.
 */
#include "viewers/CViewerDoc.h"

#include "res/ids.h"

namespace tp {

FileState ReadFileState(const std::string& path) {
    fs::FileStat st;
    // A failed stat or a broken link counts as no file.
    if (fs::Stat(path, st) != 0 || st.linkBroken) return FileState{};
    return FileStateOf(st);
}

FileState FileStateOf(const fs::FileStat& st) {
    FileState state;
    state.exists = true;
    state.size = st.size;
    state.mtime = st.mtime;
    state.dev = st.dev;
    state.ino = st.ino;
    return state;
}

CViewerDoc::CViewerDoc(std::string path, unsigned keyHelpId, LoadListener& listener)
    : path_(std::move(path)), keyHelpId_(keyHelpId), listener_(listener) {}

void CViewerDoc::AppendPanes(std::vector<PaneRecord>& panes) const {
    panes.push_back({ids::kPaneCheckChanges, pane::kIcon});
    panes.push_back({ids::kPaneAutoReload, pane::kIcon});
}

void CViewerDoc::RecordFile() { recorded_ = ReadFileState(path_); }

bool CViewerDoc::HasChanged() {
    const FileState now = ReadFileState(path_);
    const FileState before = recorded_;
    recorded_ = now;
    // When either record is missing, only a change of existence counts: gone before and gone now
    // is no change.
    if (!now.exists || !before.exists) return now.exists != before.exists;
    return now.size != before.size || now.mtime.ns != before.mtime.ns ||
           now.mtime.valid != before.mtime.valid;
}

bool CViewerDoc::Shows(const fs::FileStat& st) const {
    // Identity is device and inode alone, and only against a recorded file that exists.
    return recorded_.exists && recorded_.dev == st.dev && recorded_.ino == st.ino;
}

}  // namespace tp
