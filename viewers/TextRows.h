#pragma once
// The rows the text viewer shows: a row ends after a line feed, and a line too long to lay out at once
// is cut into rows at block edges. Every rule is local, so the row around any offset is found by reading
// a few blocks around it, forwards or backwards, without an index of the whole file.
//
// A block boundary (a multiple of kRowBlock) cuts the line that crosses it when the block before it
// holds no line feed; the cut moves forward to the next character's start. So no row is longer than two
// blocks and a few bytes, and lines shorter than a block are never cut.

#include <cstdint>
#include <string_view>

#include "viewers/PagedFile.h"
#include "viewers/TextDetect.h"

namespace tp {

constexpr uint64_t kRowBlock = 4096;

class TextRows {
public:
    // `dataStart`: where the text starts (after a byte-order mark).
    TextRows(PagedFile& file, TextForm form, uint64_t dataStart);

    uint64_t DataStart() const { return dataStart_; }
    TextForm Form() const { return form_; }
    size_t Unit() const { return unit_; }

    // The start of the row holding the byte at `offset` (the last row for the end of the text).
    uint64_t RowStart(uint64_t offset);
    // The start of the row after the one starting at `start`; the file's size after the last row.
    uint64_t NextRow(uint64_t start);
    // The start of the row before the one starting at `start`; DataStart() for the first row.
    uint64_t PrevRow(uint64_t start);
    uint64_t LastRow();
    // Where the row's text ends: before its line feed and a carriage return in front of it.
    uint64_t ContentEnd(uint64_t start, uint64_t next);
    // Whether the row starting at `next` continues a line a cut divided.
    bool IsContinuation(uint64_t next);

private:
    // Whether a line feed unit starts at `pos` of the window that starts at `base`.
    bool IsLineFeed(std::string_view window, uint64_t base, uint64_t pos) const;
    bool HasLineFeed(std::string_view window, uint64_t base, uint64_t from, uint64_t to) const;
    // Whether the block boundary `b` cuts a line, and the row start it then gives.
    bool CutAt(std::string_view window, uint64_t base, uint64_t b, uint64_t& rowStart) const;

    PagedFile& file_;
    TextForm form_;
    size_t unit_;
    uint64_t dataStart_;
};

}  // namespace tp
