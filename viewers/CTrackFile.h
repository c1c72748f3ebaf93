#pragma once
// The file through which a viewer document loads. Its length is taken at the first read and nothing
// past it is read, so a file that grows during the load cannot overrun what the load planned for; each
// read reports the share read so far, 0 to 200, when it changed. Used on the loading worker.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/FileSystem.h"

namespace tp {

constexpr int kLoadProgressRange = 200;

class CTrackFile {
public:
    using Progress = std::function<void(int)>;

    explicit CTrackFile(Progress progress = {}) : progress_(std::move(progress)) {}

    // Opens a regular file; a folder, FIFO, socket or device is refused (never read, never waited on).
    int Open(const std::string& path);
    // Reads at most `size` bytes, and never past the length taken at the first read.
    int Read(void* buffer, size_t size, size_t& got);
    // Reads everything up to the length, at most `limit` bytes, into `out`.
    int ReadAll(std::string& out, size_t limit);
    // The length taken at the first read; -1 before it.
    int64_t Length() const { return length_; }
    uint64_t Count() const { return count_; }
    void Close();

    // `count` of `length` bytes as a position of 0 to 200, exact for any 64-bit sizes.
    static int Position(uint64_t count, uint64_t length);

private:
    fs::File file_;
    int64_t length_ = -1;
    uint64_t count_ = 0;
    int reported_ = -1;
    Progress progress_;
};

}  // namespace tp
