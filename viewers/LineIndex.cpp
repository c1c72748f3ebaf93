/*
 * Counts line feeds and characters of 8-bit, UTF-8 and UTF-16 text so that a line and column can
 * be found without reading the whole file. LineScanner reads in 1 MiB blocks from where it
 * stopped, cuts each block at checkpoint boundaries, can check UTF-8 validity across block ends,
 * and hands its running totals over in IndexPiece batches. LineIndex merges them, and Locate
 * counts forward from the nearest checkpoint through the PagedFile.
 */
#include "viewers/LineIndex.h"

#include <algorithm>
#include <cstring>

#include "platform/Utf8.h"

namespace tp {
namespace {

constexpr size_t kReadBytes = 1 << 20;
constexpr size_t kTailBytes = 64;
constexpr uint64_t kHighBits = 0x8080808080808080ULL;

using Bytes16 = unsigned char __attribute__((vector_size(16)));

// Line feed bytes in [p, p + n), sixteen bytes at a time (SSE2 or NEON, by the compiler's vector
// extension); `ascii` is cleared when a byte from 0x80 up is met.
uint64_t CountNewlineBytes(const char* p, size_t n, bool& ascii) {
    const Bytes16 newline = {'\n', '\n', '\n', '\n', '\n', '\n', '\n', '\n',
                             '\n', '\n', '\n', '\n', '\n', '\n', '\n', '\n'};
    Bytes16 high = {};
    uint64_t count = 0;
    size_t i = 0;
    while (i + 16 <= n) {
        // Each lane counts up to 255 before it is added up.
        Bytes16 lanes = {};
        // A lane is one byte, so its count wraps after 255 matches; each inner run takes at most
        // 255 blocks of 16 bytes and leaves the last partial block to the scalar loop below. For n
        // = 40, 32 bytes go through the lanes and 8 through that loop.
        const size_t stop = std::min(n - n % 16, i + 16 * 255);
        for (; i < stop; i += 16) {
            Bytes16 x;
            std::memcpy(&x, p + i, 16);
            // An equal lane compares as all ones, which is -1, so subtracting it adds one to that
            // lane.
            lanes -= (Bytes16)(x == newline);
            high |= x;
        }
        for (int k = 0; k < 16; ++k) count += lanes[k];
    }
    unsigned char tail = 0;
    for (; i < n; ++i) {
        count += p[i] == '\n';
        tail |= static_cast<unsigned char>(p[i]);
    }
    for (int k = 0; k < 16; ++k) tail |= high[k];
    if (tail & 0x80) ascii = false;
    return count;
}

bool IsUtf16LineFeed(TextForm form, const char* unit) {
    // A line feed unit is 0A 00 in little-endian order and 00 0A in big-endian.
    return form == TextForm::Utf16LE ? unit[0] == '\n' && unit[1] == 0 : unit[0] == 0 && unit[1] == '\n';
}

// Line feeds in `bytes`, which start on a unit boundary; `afterLast` is where the text after the last
// one starts.
uint64_t CountLineFeeds(TextForm form, std::string_view bytes, size_t& afterLast, bool& ascii) {
    // npos stays when there is no line feed; callers read `afterLast` only when the count is
    // nonzero.
    afterLast = std::string_view::npos;
    if (UnitSize(form) == 1) {
        const uint64_t n = CountNewlineBytes(bytes.data(), bytes.size(), ascii);
        if (n) {
            const void* last = memrchr(bytes.data(), '\n', bytes.size());
            afterLast = static_cast<size_t>(static_cast<const char*>(last) - bytes.data()) + 1;
        }
        return n;
    }
    ascii = false;
    uint64_t n = 0;
    for (size_t i = 0; i + 2 <= bytes.size(); i += 2) {
        if (IsUtf16LineFeed(form, bytes.data() + i)) {
            ++n;
            afterLast = i + 2;
        }
    }
    return n;
}

bool IsAsciiWord(const char* p) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    return (word & kHighBits) == 0;
}

}  // namespace

uint64_t CountChars(TextForm form, std::string_view bytes) {
    switch (form) {
        case TextForm::Bytes: return bytes.size();
        case TextForm::Utf8: {
            uint64_t n = 0;
            for (char c : bytes) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            return n;
        }
        default: {
            // In little-endian order a unit's high bits are in its second byte; a unit from DC00
            // to DFFF is a surrogate pair's second and adds no character.
            const size_t high = form == TextForm::Utf16LE ? 1 : 0;
            uint64_t n = 0;
            for (size_t i = 0; i + 2 <= bytes.size(); i += 2) {
                const auto c = static_cast<unsigned char>(bytes[i + high]);
                n += !(c >= 0xDC && c <= 0xDF);
            }
            return n;
        }
    }
}

LineScanner::LineScanner(TextForm form, uint64_t dataStart, bool checkUtf8)
    : form_(form),
      unit_(UnitSize(form)),
      scanned_(dataStart),
      lineStart_(dataStart),
      checkUtf8_(checkUtf8),
      nextCheckpoint_(dataStart + kCheckpointSpan) {}

int LineScanner::Scan(const fs::File& file, uint64_t end, const std::function<bool()>& stopped,
                      const std::function<void(IndexPiece&&)>& deliver, uint64_t pieceBytes) {
    // Trims `end` to whole units past the position: with 2-byte units, scanned 2 and end 11, end
    // becomes 10.
    if (end > scanned_) end -= (end - scanned_) % unit_;
    IndexPiece piece;
    std::string buffer(kReadBytes, '\0');
    uint64_t delivered = scanned_;
    while (scanned_ < end) {
        // A stopped scan returns without a final piece; the scanner's state stays where it
        // stopped.
        if (stopped()) return 0;
        const size_t want = static_cast<size_t>(std::min<uint64_t>(kReadBytes, end - scanned_));
        size_t got = 0;
        if (int err = file.ReadAt(scanned_, buffer.data(), want, got)) return err;
        // A trailing part of a unit is dropped and read again by the next read, since the position
        // only advances by what is scanned.
        got -= got % unit_;
        if (got == 0) break;  // the file is shorter than it was
        ScanBlock(std::string_view(buffer.data(), got), piece);
        // A piece goes out once `pieceBytes` have been scanned since the last one; the final piece
        // below always goes out, even when nothing was scanned.
        if (scanned_ - delivered >= pieceBytes) {
            piece.scanned = scanned_;
            piece.lineFeeds = lineFeeds_;
            piece.utf8Valid = utf8Valid_;
            deliver(std::move(piece));
            piece = IndexPiece{};
            delivered = scanned_;
        }
    }
    piece.scanned = scanned_;
    piece.lineFeeds = lineFeeds_;
    piece.utf8Valid = utf8Valid_;
    deliver(std::move(piece));
    return 0;
}

void LineScanner::ScanBlock(std::string_view block, IndexPiece& piece) {
    size_t pos = 0;
    while (pos < block.size()) {
        if (scanned_ >= nextCheckpoint_) {
            // The first character that starts here or a little later; the bytes before it add none.
            size_t at = pos;
            // UTF-8 skips continuation bytes, UTF-16 one unit that counts no character; neither
            // holds a line feed, so the counts at `pos` also hold at `offset`.
            if (form_ == TextForm::Utf8) {
                while (at < block.size() && (static_cast<unsigned char>(block[at]) & 0xC0) == 0x80) ++at;
            } else if (unit_ == 2 && CountChars(form_, block.substr(at, 2)) == 0) {
                at += 2;
            }
            // When the skip reaches the block's end no checkpoint is set and it stays due, so the
            // next block tries again.
            if (at < block.size()) {
                const uint64_t offset = scanned_ + (at - pos);
                piece.checkpoints.push_back({offset, lineFeeds_, column_, lineStart_});
                nextCheckpoint_ = offset + kCheckpointSpan;
            }
        }
        // Each part ends at the next checkpoint, so the counts stored there cover exactly the
        // bytes before it; while a checkpoint is due but unset, the rest of the block is one part.
        const uint64_t toCheckpoint = nextCheckpoint_ > scanned_ ? nextCheckpoint_ - scanned_ : block.size();
        const size_t n = static_cast<size_t>(std::min<uint64_t>(block.size() - pos, toCheckpoint));
        const std::string_view part = block.substr(pos, n);
        size_t afterLast = 0;
        bool ascii = true;
        if (const uint64_t feeds = CountLineFeeds(form_, part, afterLast, ascii)) {
            lineFeeds_ += feeds;
            column_ = CountChars(form_, part.substr(afterLast));
            lineStart_ = scanned_ + afterLast;
        } else {
            column_ += CountChars(form_, part);
        }
        // Plain ASCII is UTF-8 already; only other bytes need the closer look.
        if (checkUtf8_ && utf8Valid_ && !(ascii && utf8Carry_.empty())) CheckUtf8(part);
        scanned_ += n;
        pos += n;
    }
    if (block.size() >= kTailBytes) {
        tail_.assign(block.substr(block.size() - kTailBytes));
    } else {
        tail_.append(block);
        if (tail_.size() > kTailBytes) tail_.erase(0, tail_.size() - kTailBytes);
    }
}

void LineScanner::CheckUtf8(std::string_view block) {
    std::string joined;
    if (!utf8Carry_.empty()) {
        // A joined length n longer than the carry means the block's first n minus carry bytes
        // finish the sequence: a carry of two with n = 3 drops one byte.
        joined = utf8Carry_;
        joined.append(block.substr(0, 4));
        const size_t n = Utf8SequenceLength(joined);
        // Still incomplete only when all of a block shorter than four bytes went into `joined` and
        // no length came out.
        if (n == 0 && joined.size() < 4 && block.size() < 4) {
            utf8Carry_ = joined;  // still not complete
            return;
        }
        if (n == 0 || n <= utf8Carry_.size()) {
            utf8Valid_ = false;
            return;
        }
        block.remove_prefix(n - utf8Carry_.size());
        utf8Carry_.clear();
    }
    size_t i = 0;
    while (i < block.size()) {
        if (i + 8 <= block.size() && IsAsciiWord(block.data() + i)) {
            i += 8;
            continue;
        }
        if (static_cast<unsigned char>(block[i]) < 0x80) {
            ++i;
            continue;
        }
        const size_t n = Utf8SequenceLength(block.substr(i));
        if (n) {
            i += n;
            continue;
        }
        // A sequence cut by the block's end waits for the next block; anything else is not UTF-8.
        const size_t rest = block.size() - i;
        const auto lead = static_cast<unsigned char>(block[i]);
        const size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // A cut needs a lead from C2 to F4, fewer bytes left than it needs, and only continuation
        // bytes after it: a block ending F0 9F is carried, since F0 needs four.
        bool cut = lead >= 0xC2 && lead <= 0xF4 && rest < need;
        for (size_t k = 1; cut && k < rest; ++k)
            cut = (static_cast<unsigned char>(block[i + k]) & 0xC0) == 0x80;
        if (!cut) {
            utf8Valid_ = false;
            return;
        }
        utf8Carry_.assign(block.substr(i));
        return;
    }
}

void LineIndex::Reset(uint64_t dataStart) {
    // The first checkpoint sits at `dataStart` with line and column 0, so Locate finds one at or
    // before any offset from there on.
    checkpoints_.assign(1, LineCheckpoint{dataStart, 0, 0, dataStart});
    scanned_ = dataStart;
    lineFeeds_ = 0;
    utf8Valid_ = true;
}

void LineIndex::Add(IndexPiece&& piece) {
    for (const LineCheckpoint& c : piece.checkpoints)
        if (c.offset > checkpoints_.back().offset) checkpoints_.push_back(c);
    scanned_ = piece.scanned;
    lineFeeds_ = piece.lineFeeds;
    utf8Valid_ = piece.utf8Valid;
}

bool LineIndex::Locate(PagedFile& file, TextForm form, uint64_t offset, uint64_t& line,
                       uint64_t& column) const {
    if (offset > scanned_) return false;
    auto it = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), offset,
                               [](uint64_t o, const LineCheckpoint& c) { return o < c.offset; });
    // The checkpoint before the first one past `offset` is the nearest at or before it; an offset
    // before every checkpoint uses the first.
    const LineCheckpoint& from = *(it == checkpoints_.begin() ? it : it - 1);
    line = from.line;
    // For the code page form the scan's column counted another form, so the byte distance from the
    // line's start is used.
    column = form == TextForm::Bytes ? from.offset - from.lineStart : from.column;
    uint64_t pos = from.offset;
    while (pos < offset) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(PagedFile::kPageSize, offset - pos));
        const std::string_view part = file.Read(pos, want);
        if (part.empty()) break;
        size_t afterLast = 0;
        bool ascii = true;
        if (const uint64_t feeds = CountLineFeeds(form, part, afterLast, ascii)) {
            line += feeds;
            column = CountChars(form, part.substr(afterLast));
        } else {
            column += CountChars(form, part);
        }
        pos += part.size();
    }
    return true;
}

}  // namespace tp
