#pragma once
// Copying one regular file's bytes and metadata into a new hidden file beside its target, so that the
// target's name only ever holds a complete copy: the caller renames the finished file over the target.
//
// The data goes by the fastest way the file systems allow: a reflink (FICLONE), else copy_file_range,
// else a read/write loop with a large buffer. Holes of a sparse source stay holes. Errors are errnos
// taken at the failure site, with the side (reading the source or writing the copy) they came from.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/FileSystem.h"

namespace tp::fs {

class FileCopy {
public:
    enum class Side { Read, Write };

    FileCopy() = default;
    ~FileCopy();  // closes both files and removes an unfinished or uncommitted copy
    FileCopy(const FileCopy&) = delete;
    FileCopy& operator=(const FileCopy&) = delete;

    // Opens `source`: a regular file, never through a final link, never blocking on a FIFO or device
    // (anything but a regular file gives EINVAL, a folder EISDIR, a link ELOOP).
    int OpenSource(const std::string& source);
    // The source as it was when opened.
    const FileStat& SourceStat() const { return sourceStat_; }

    // Creates the copy: a new file with a hidden random name in `folder` (ending with "/"), mode 0600.
    int CreateCopy(const std::string& folder);
    const std::string& CopyPath() const { return copyPath_; }
    // The device the copy is on.
    uint64_t CopyDevice() const { return copyDevice_; }

    // Copies the next piece of data (at most a few megabytes) and adds its length to `advanced`; `done`
    // is set once the source's end has been copied. On failure `side` tells which file failed.
    int CopyChunk(uint64_t& advanced, bool& done, Side& side);

    // Gives the copy `mode` and the source's access and modification times, and closes it (a failed
    // write a network file system reports only at close comes back here). The copy stays on disk.
    int Finish(uint32_t mode);

    // The copy now has its final name (or was removed by the caller): the destructor leaves it alone.
    void Release() { copyPath_.clear(); }

private:
    enum class Method { Clone, Range, ReadWrite };
    int CopyRange(uint64_t offset, uint64_t length, uint64_t& copied, Side& side);
    int CopyReadWrite(uint64_t offset, uint64_t length, uint64_t& copied, Side& side);
    void StartWriteBack(uint64_t end);

    int src_ = -1;
    int dst_ = -1;
    FileStat sourceStat_;
    bool sparse_ = false;
    uint64_t offset_ = 0;       // where the next piece starts
    uint64_t writtenBack_ = 0;  // the copy's bytes already handed to write-back
    Method method_ = Method::Clone;
    std::unique_ptr<char[]> buffer_;
    std::string copyPath_;
    uint64_t copyDevice_ = 0;
};

// Makes what was written on one file system durable with one call for many files (syncfs), so a batch
// of copies costs one journal commit instead of one per file. Errors of write-back on that file system
// since Open are reported by Sync.
class FileSystemSync {
public:
    FileSystemSync() = default;
    ~FileSystemSync();
    FileSystemSync(const FileSystemSync&) = delete;
    FileSystemSync& operator=(const FileSystemSync&) = delete;

    // Opens `folder`, which names the file system; replaces an earlier one.
    int Open(const std::string& folder);
    bool IsOpen() const { return fd_ >= 0; }
    int Sync();
    void Close();

private:
    int fd_ = -1;
};

// Makes one file's data and metadata durable (fsync).
int SyncFile(const std::string& path);

}  // namespace tp::fs
