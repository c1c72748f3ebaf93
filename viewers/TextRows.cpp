/*
 * Finds row edges in a text held in a PagedFile without indexing the whole file. Each query reads
 * a window of a few kRowBlock blocks around an offset. In that window it looks for the nearest
 * line feed unit, then tries block boundaries where CutAt may split a long line. NextRow scans
 * forward, while RowStart scans backward and backs PrevRow and LastRow. ContentEnd and
 * IsContinuation read only the last one or two units before a row's end. All positions are file
 * offsets, aligned to the unit counted from dataStart_.
 */
#include "viewers/TextRows.h"

#include <cstring>

namespace tp {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

TextRows::TextRows(PagedFile& file, TextForm form, uint64_t dataStart)
    : file_(file), form_(form), unit_(UnitSize(form)), dataStart_(dataStart) {}

bool TextRows::IsLineFeed(std::string_view window, uint64_t base, uint64_t pos) const {
    // A position off the unit grid or outside the window is never a line feed. This keeps a zero
    // byte of one UTF-16 unit and the next unit's byte from being read as a line feed.
    if (pos < base || pos < dataStart_ || (pos - dataStart_) % unit_ != 0) return false;
    const uint64_t i = pos - base;
    if (i + unit_ > window.size()) return false;
    switch (form_) {
        case TextForm::Utf16LE: return window[i] == '\n' && window[i + 1] == 0;
        case TextForm::Utf16BE: return window[i] == 0 && window[i + 1] == '\n';
        default: return window[i] == '\n';
    }
}

bool TextRows::HasLineFeed(std::string_view window, uint64_t base, uint64_t from, uint64_t to) const {
    from = std::max(from, base);
    to = std::min<uint64_t>(to, base + window.size());
    if (from >= to) return false;
    if (unit_ == 1) return std::memchr(window.data() + (from - base), '\n', to - from) != nullptr;
    // Aligns to the UTF-16 unit grid before stepping by two bytes.
    if ((from - dataStart_) % 2) ++from;
    for (uint64_t pos = from; pos < to; pos += 2)
        if (IsLineFeed(window, base, pos)) return true;
    return false;
}

bool TextRows::CutAt(std::string_view window, uint64_t base, uint64_t b, uint64_t& rowStart) const {
    const uint64_t size = file_.Size();
    if (b <= dataStart_ || b >= size) return false;
    // The block just before b is the one that must hold no line feed.
    const uint64_t from = b > dataStart_ + kRowBlock ? b - kRowBlock : dataStart_;
    // When the window does not reach back to that block, no cut is claimed, because the rule
    // cannot be checked.
    if (from < base || HasLineFeed(window, base, from, b)) return false;
    uint64_t start = b;
    const uint64_t end = std::min<uint64_t>(size, base + window.size());
    if (form_ == TextForm::Utf8) {
        while (start < end && start - b < 3 && IsContinuationByte(window[start - base])) ++start;
    } else if (unit_ == 2 && start + 2 <= end) {
        const auto high =
            static_cast<unsigned char>(window[start - base + (form_ == TextForm::Utf16LE ? 1 : 0)]);
        // A high byte of DC to DF marks a low surrogate, so the cut moves past it to keep the
        // surrogate pair in one row.
        if (high >= 0xDC && high <= 0xDF) start += 2;
    }
    if (start >= size) return false;
    rowStart = start;
    return true;
}

uint64_t TextRows::NextRow(uint64_t start) {
    const uint64_t size = file_.Size();
    if (start >= size) return size;
    // The window reaches one block back, so CutAt can check the block before a boundary. It
    // reaches two blocks and 8 bytes forward, the longest a row can be.
    const uint64_t base = start > dataStart_ + kRowBlock ? start - kRowBlock : dataStart_;
    const uint64_t end = std::min<uint64_t>(size, start + 2 * kRowBlock + 8);
    const std::string_view window = file_.Read(base, static_cast<size_t>(end - base));
    const uint64_t windowEnd = base + window.size();
    uint64_t next = size;
    if (unit_ == 1) {
        const void* lf = std::memchr(window.data() + (start - base), '\n', window.size() - (start - base));
        if (lf) next = base + static_cast<uint64_t>(static_cast<const char*>(lf) - window.data()) + 1;
    } else {
        for (uint64_t pos = start; pos + 2 <= windowEnd; pos += 2) {
            if (IsLineFeed(window, base, pos)) {
                next = pos + 2;
                break;
            }
        }
    }
    // Only the first boundary after start that cuts is used. It shortens the row only when its cut
    // falls between start and the line feed. With no line feed from 0 and dataStart_ 0, the
    // boundary 4096 cuts, and the next row starts at 4096 or a few bytes later.
    for (uint64_t b = (start / kRowBlock + 1) * kRowBlock; b < next && b < windowEnd; b += kRowBlock) {
        uint64_t cut = 0;
        if (CutAt(window, base, b, cut)) {
            if (cut > start && cut < next) next = cut;
            break;
        }
    }
    // A read error leaves the rest of the window unknown; never loop on the same row.
    if (next == size && windowEnd < end) next = std::max(windowEnd, start + unit_);
    return next;
}

uint64_t TextRows::RowStart(uint64_t offset) {
    const uint64_t size = file_.Size();
    // An offset at or past the end is moved to the text's last unit, which gives the last row.
    if (offset >= size) offset = size > dataStart_ ? size - unit_ : dataStart_;
    if (offset <= dataStart_) return dataStart_;
    // Three blocks and 8 bytes back covers the longest row plus the block that CutAt checks before
    // its first boundary.
    const uint64_t reach = 3 * kRowBlock + 8;
    const uint64_t base = offset > dataStart_ + reach ? offset - reach : dataStart_;
    const uint64_t end = std::min<uint64_t>(size, offset + 8);
    const std::string_view window = file_.Read(base, static_cast<size_t>(end - base));
    uint64_t start = dataStart_;
    const uint64_t scanEnd = std::min<uint64_t>(offset, base + window.size());
    if (unit_ == 1) {
        if (scanEnd > base) {
            const void* lf = memrchr(window.data(), '\n', scanEnd - base);
            if (lf) start = base + static_cast<uint64_t>(static_cast<const char*>(lf) - window.data()) + 1;
        }
    } else {
        if (scanEnd >= base + 2) {
            uint64_t pos = scanEnd - 2;
            // Keeps the backward scan on the UTF-16 unit grid.
            if ((pos - dataStart_) % 2) --pos;
            while (pos >= base) {
                if (IsLineFeed(window, base, pos)) {
                    start = pos + 2;
                    break;
                }
                if (pos < base + 2) break;
                pos -= 2;
            }
        }
    }
    for (uint64_t b = offset / kRowBlock * kRowBlock; b > start; b -= kRowBlock) {
        // A boundary whose preceding block lies before the window cannot be checked. When the
        // window starts at the text's start, every boundary can be.
        if (b < base + kRowBlock && base != dataStart_) break;
        uint64_t cut = 0;
        // A cut that moves past offset belongs to a later row, so the next lower boundary is tried
        // instead.
        if (CutAt(window, base, b, cut) && cut <= offset) {
            start = std::max(start, cut);
            break;
        }
        // Stops before b -= kRowBlock could wrap below zero.
        if (b < kRowBlock) break;
    }
    return start;
}

uint64_t TextRows::PrevRow(uint64_t start) {
    // The unit before start belongs to the previous row.
    return start <= dataStart_ ? dataStart_ : RowStart(start - unit_);
}

uint64_t TextRows::LastRow() { return RowStart(file_.Size()); }

uint64_t TextRows::ContentEnd(uint64_t start, uint64_t next) {
    if (next <= start) return start;
    const uint64_t back = std::min<uint64_t>(next - start, 2 * unit_);
    const std::string_view tail = file_.Read(next - back, static_cast<size_t>(back));
    const uint64_t base = next - back;
    uint64_t end = next;
    if (!IsLineFeed(tail, base, next - unit_)) return end;
    end -= unit_;
    // A carriage return is stripped only when it lies inside the row.
    if (end >= start + unit_) {
        const uint64_t i = end - unit_ - base;
        // For a UTF-8 row "ab\r\n" from 10 to 14, the line feed at 13 gives end 13, and the
        // carriage return at 12 gives end 12.
        const bool cr = unit_ == 1                   ? tail[i] == '\r'
                        : form_ == TextForm::Utf16LE ? tail[i] == '\r' && tail[i + 1] == 0
                                                     : tail[i] == 0 && tail[i + 1] == '\r';
        if (cr) end -= unit_;
    }
    return end;
}

bool TextRows::IsContinuation(uint64_t next) {
    if (next <= dataStart_ || next >= file_.Size()) return false;
    const std::string_view before = file_.Read(next - unit_, unit_);
    // A row continues a cut line when the unit before it is not a line feed.
    return !IsLineFeed(before, next - unit_, next - unit_);
}

}  // namespace tp
