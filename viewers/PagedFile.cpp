/*
 * Serves byte ranges of a file through a cache of 64 KiB pages kept in most-recently-used order.
 * Read works out which pages a range touches and fetches each through GetPage, which moves a hit
 * to the front or reads a miss from the file and drops the oldest page. A range within one page is
 * returned as a view into that page; a range across pages is copied into joined_. SetSize drops
 * the cached pages that the change of size could make stale.
 */
#include "viewers/PagedFile.h"

#include <algorithm>

namespace tp {

PagedFile::PagedFile(std::shared_ptr<const fs::File> file, uint64_t size)
    : file_(std::move(file)), size_(size) {}

void PagedFile::SetSize(uint64_t size) {
    // Pages wholly below the smaller of the old and new sizes stay valid. For example, growing
    // from 100000 to 200000 bytes gives edge 1, so page 0 is kept and page 1, which was read
    // short, is dropped.
    const uint64_t edge = std::min(size, size_) / kPageSize;
    pages_.remove_if([edge](const Page& p) { return p.index >= edge; });
    size_ = size;
}

const PagedFile::Page& PagedFile::GetPage(uint64_t index) {
    auto it = std::find_if(pages_.begin(), pages_.end(), [index](const Page& p) { return p.index == index; });
    if (it != pages_.end()) {
        // A hit is moved to the front without copying, so pages_ stays ordered by last use.
        pages_.splice(pages_.begin(), pages_, it);
        return pages_.front();
    }
    if (pages_.size() >= kPagesKept) pages_.pop_back();
    Page page{index, {}};
    const uint64_t start = index * kPageSize;
    // The last page is read short, only up to size_.
    page.bytes.resize(static_cast<size_t>(std::min(kPageSize, size_ - start)));
    size_t got = 0;
    if (int err = file_->ReadAt(start, page.bytes.data(), page.bytes.size(), got)) error_ = err;
    // After a failed or short read the page keeps only the bytes that arrived, and Read stops at
    // such a page.
    page.bytes.resize(got);
    pages_.push_front(std::move(page));
    return pages_.front();
}

std::string_view PagedFile::Read(uint64_t offset, size_t length) {
    if (offset >= size_) return {};
    length = static_cast<size_t>(std::min<uint64_t>(length, size_ - offset));
    const uint64_t first = offset / kPageSize;
    // For length 0, last equals first and the single-page path returns an empty view. For offset
    // 65530 and length 10, first is 0 and last is 1.
    const uint64_t last = (offset + length - (length ? 1 : 0)) / kPageSize;
    if (first == last) {
        const Page& page = GetPage(first);
        const size_t from = static_cast<size_t>(offset - first * kPageSize);
        if (from >= page.bytes.size()) return {};
        return std::string_view(page.bytes).substr(from, length);
    }
    // In the example above, 6 bytes come from the end of page 0 and 4 bytes from the start of page
    // 1.
    joined_.clear();
    for (uint64_t index = first; index <= last; ++index) {
        const Page& page = GetPage(index);
        const uint64_t pageStart = index * kPageSize;
        const size_t from = index == first ? static_cast<size_t>(offset - pageStart) : 0;
        const size_t to =
            static_cast<size_t>(std::min<uint64_t>(page.bytes.size(), offset + length - pageStart));
        if (from >= to) break;
        joined_.append(page.bytes, from, to - from);
        if (page.bytes.size() < kPageSize) break;  // a short page: the file ended there
    }
    return joined_;
}

}  // namespace tp
