#pragma once
// The sparse line index of a text: a checkpoint (offset, line, column) at the first character of every
// stretch of kCheckpointSpan bytes, so that the line and column of any offset take counting at most one
// stretch. A worker scans the file (LineScanner) and hands what it found to the UI thread in pieces
// (IndexPiece), where LineIndex keeps it. A file that grew is scanned on from where the scan stopped.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "viewers/PagedFile.h"
#include "viewers/TextDetect.h"

namespace tp {

constexpr uint64_t kCheckpointSpan = 256 * 1024;

// Line and column count from 0; the column counts characters since the line's first one, in the form
// the scan counted (UTF-8 for all 8-bit text); a code page's column is the distance from `lineStart`.
struct LineCheckpoint {
    uint64_t offset = 0;
    uint64_t line = 0;
    uint64_t column = 0;
    uint64_t lineStart = 0;
};

// What one stretch of scanning found.
struct IndexPiece {
    std::vector<LineCheckpoint> checkpoints;
    uint64_t scanned = 0;    // the text up to here is indexed
    uint64_t lineFeeds = 0;  // line feeds before `scanned`
    bool utf8Valid = true;   // no invalid UTF-8 met so far (only when the scan checks it)
};

// Characters in `bytes` of a text of that form, counted so that any split of the bytes adds up: UTF-8
// counts the bytes that start a character, UTF-16 the units that are not a surrogate pair's second.
uint64_t CountChars(TextForm form, std::string_view bytes);

class LineScanner {
public:
    // `checkUtf8`: also tell whether the 8-bit text is valid UTF-8.
    LineScanner(TextForm form, uint64_t dataStart, bool checkUtf8);

    // Scans the file from where the last scan stopped up to `end`, handing over a piece every
    // `pieceBytes` and at the end; returns early when `stopped` says so. 0, or the errno of a failed read.
    int Scan(const fs::File& file, uint64_t end, const std::function<bool()>& stopped,
             const std::function<void(IndexPiece&&)>& deliver, uint64_t pieceBytes = 64 << 20);

    uint64_t Scanned() const { return scanned_; }
    // The last bytes before Scanned(): a file that only grew still holds them there.
    const std::string& Tail() const { return tail_; }

private:
    void ScanBlock(std::string_view block, IndexPiece& piece);
    void CheckUtf8(std::string_view block);

    TextForm form_;
    size_t unit_;
    uint64_t scanned_;
    uint64_t lineFeeds_ = 0;
    uint64_t column_ = 0;  // characters since the last line feed
    uint64_t lineStart_;
    bool checkUtf8_;
    bool utf8Valid_ = true;
    std::string utf8Carry_;  // a sequence cut by the end of the last block
    uint64_t nextCheckpoint_;
    std::string tail_;
};

class LineIndex {
public:
    explicit LineIndex(uint64_t dataStart = 0) { Reset(dataStart); }
    void Reset(uint64_t dataStart);
    void Add(IndexPiece&& piece);

    uint64_t Scanned() const { return scanned_; }
    uint64_t LineFeeds() const { return lineFeeds_; }
    bool Utf8Valid() const { return utf8Valid_; }
    size_t Checkpoints() const { return checkpoints_.size(); }

    // The line and column of `offset` (a character's start) for text of `form`, which may differ from the
    // scan's only as UTF-8 and a code page do; false when the scan has not reached it.
    bool Locate(PagedFile& file, TextForm form, uint64_t offset, uint64_t& line, uint64_t& column) const;

private:
    std::vector<LineCheckpoint> checkpoints_;
    uint64_t scanned_ = 0;
    uint64_t lineFeeds_ = 0;
    bool utf8Valid_ = true;
};

}  // namespace tp
