#pragma once
// Copying one regular file's bytes and metadata into a new hidden file beside its target, so that the
// target's name only ever holds a complete copy: the caller renames the finished file over the target.
// Both files are reached through their folders' handles (platform/Dir.h).
//
// The data goes by the fastest way the file systems allow: a reflink (FICLONE), else copy_file_range,
// else a read/write loop with a large buffer; a way the volumes refused once is not tried again in the
// same operation (CopyRefusals). Holes of a sparse source stay holes. Errors are errnos taken at the
// failure site, with the side (reading the source or writing the copy) they came from.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Dir.h"
#include "platform/FileSystem.h"
#include "platform/TempJournal.h"

namespace tp::fs {

// What the volumes of one operation refused, by pair of devices (source, copy), and the umask that new
// files get, read once.
class CopyRefusals {
public:
    CopyRefusals();
    uint32_t Umask() const { return umask_; }

private:
    friend class FileCopy;
    using Pair = std::pair<uint64_t, uint64_t>;
    std::set<Pair> noClone_;
    std::set<Pair> noRange_;
    uint32_t umask_;
};

class FileCopy {
public:
    enum class Side { Read, Write };

    explicit FileCopy(CopyRefusals& refusals) : refusals_(refusals) {}
    ~FileCopy();  // closes both files and removes an unfinished or uncommitted copy
    FileCopy(const FileCopy&) = delete;
    FileCopy& operator=(const FileCopy&) = delete;

    // Opens the regular file `name` in `folder`: never through a link, never blocking on a FIFO or
    // device (anything but a regular file gives EINVAL, a folder EISDIR, a link ELOOP).
    [[nodiscard]] int OpenSource(const Dir& folder, std::string_view name);
    // The source as it was when opened.
    const FileStat& SourceStat() const { return sourceStat_; }

    // Creates the copy: a new file with a hidden random name in `folder`, which must stay open until the
    // copy is finished or released; `mode` (less the umask) is the mode it will have. A `journal` records
    // it (with `folderPath`, the folder's path) before it is created and once it exists.
    [[nodiscard]] int CreateCopy(const Dir& folder, uint32_t mode, TempJournal* journal = nullptr,
                                 const std::string& folderPath = {});
    const std::string& CopyName() const { return copyName_; }

    // Copies the next piece of data (at most a few megabytes) and adds its length to `advanced`; `done`
    // is set once the source's end has been copied. On failure `side` tells which file failed.
    [[nodiscard]] int CopyChunk(uint64_t& advanced, bool& done, Side& side);

    // Gives the copy `mode` (where the umask took bits of it; none: it keeps what the file system gave
    // it) and the source's access and modification times, and closes it (a failed write a network file
    // system reports only at close comes back here). The copy stays on disk.
    [[nodiscard]] int Finish(std::optional<uint32_t> mode);

    // Removes an unfinished copy now (the destructor would).
    void Discard();
    // The copy now has its final name (or was removed by the caller): the destructor leaves it alone.
    void Release() { copyName_.clear(); }

private:
    enum class Method { Clone, Range, ReadWrite };
    int CopyRange(uint64_t offset, uint64_t length, uint64_t& copied, Side& side);
    int CopyReadWrite(uint64_t offset, uint64_t length, uint64_t& copied, Side& side);
    void StartWriteBack(uint64_t end);
    CopyRefusals::Pair Devices() const { return {sourceStat_.dev, copyDir_ ? copyDir_->Device() : 0}; }

    CopyRefusals& refusals_;
    File src_;
    File dst_;
    FileStat sourceStat_;
    bool sparse_ = false;
    uint64_t offset_ = 0;       // where the next piece starts
    uint64_t writtenBack_ = 0;  // the copy's bytes already handed to write-back
    Method method_ = Method::Clone;
    std::unique_ptr<char[]> buffer_;
    const Dir* copyDir_ = nullptr;
    std::string copyName_;
    uint32_t createdMode_ = 0;
};

}  // namespace tp::fs
