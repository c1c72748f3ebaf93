#pragma once
// The record of the hidden copies a file operation has in flight, so that copies stranded by a killed
// program can be deleted later, and nothing else.
//
// Each operation keeps one journal file in a folder of the program's state, locked (flock) by the process
// for as long as it runs: a journal whose lock can be taken belongs to a program that has ended. A hidden
// copy is recorded before it is created (its folder, by path and identity, and its name) and again once it
// exists (with its own identity), before any data goes into it. The clean-up deletes a recorded entry
// only while it still is that copy: the same folder, the same device and inode, owned by this user,
// named like the program's hidden copies. Writes reach the kernel at once, so a killed process leaves a
// complete journal; they are not synced (a power cut leaves no trustworthy copies to clean anyway).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Dir.h"

namespace tp::fs {

// The name prefix of the engine's hidden copies; six letters or digits follow it.
inline constexpr std::string_view kHiddenCopyPrefix = ".twinpane-";
// Whether `name` has the form of one of those copies.
bool IsHiddenCopyName(std::string_view name);

class TempJournal {
public:
    // A new journal in `folder` (made when missing, mode 0700), locked by this process; null when none
    // can be made (`err`), in which case the operation goes on unrecorded.
    static std::unique_ptr<TempJournal> Create(const std::string& folder, int& err);
    ~TempJournal();  // the journal file goes: what it listed is renamed or removed by then
    TempJournal(const TempJournal&) = delete;
    TempJournal& operator=(const TempJournal&) = delete;

    // `name` is about to be created in `folder` (whose path is `folderPath`).
    void Creating(const Dir& folder, const std::string& folderPath, std::string_view name);
    // It exists now, as the file `st` describes.
    void Created(const Dir& folder, const std::string& folderPath, std::string_view name, const FileStat& st);
    // Nothing recorded so far is in flight any more: the journal starts over.
    void Clear();

private:
    TempJournal(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    void Append(const std::string& record);

    int fd_;
    std::string path_;
    bool empty_ = true;
};

// Where the program keeps its journals: $XDG_STATE_HOME/twinpane/copies/.
std::string JournalFolder();

// Deletes the hidden copies listed in the journals in `folder` whose program has ended, and those
// journals. Returns how many copies it deleted.
size_t CleanStrandedCopies(const std::string& folder);

}  // namespace tp::fs
