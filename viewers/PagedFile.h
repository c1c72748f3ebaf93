#pragma once
// A file read in pages, of which the last few used stay in memory: what the text viewer reads to show
// and measure the rows on the screen, however large the file. One thread uses it (the UI's); the file
// itself may be shared with workers, which read it at offsets of their own.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace tp {

class PagedFile {
public:
    static constexpr uint64_t kPageSize = 64 * 1024;
    static constexpr size_t kPagesKept = 32;

    PagedFile(std::shared_ptr<const fs::File> file, uint64_t size);

    const std::shared_ptr<const fs::File>& File() const { return file_; }
    // The size the viewer shows: the file's size when it was last (re)loaded.
    uint64_t Size() const { return size_; }
    // The file grew or shrank: the pages at the old end are read again.
    void SetSize(uint64_t size);

    // The bytes [offset, offset + length), cut at the size; valid until the next call. A read error gives
    // fewer bytes and is kept in Error().
    std::string_view Read(uint64_t offset, size_t length);
    int Error() const { return error_; }

private:
    struct Page {
        uint64_t index;
        std::string bytes;
    };
    const Page& GetPage(uint64_t index);

    std::shared_ptr<const fs::File> file_;
    uint64_t size_;
    std::list<Page> pages_;  // most recently used first
    std::string joined_;     // a range across a page edge
    int error_ = 0;
};

}  // namespace tp
