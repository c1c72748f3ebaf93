#pragma once
// Finds a text in a stream of bytes fed block by block: the content test of searches.
//
// Every occurrence is found, also one that starts inside a partial match ("ab" in "aab"): each block is
// scanned with memmem (a two-way search) together with the last bytes of the block before, so an
// occurrence across a block edge is seen whole. Without case sensitivity A-Z fold to a-z on both sides and
// every other byte compares as it is. With whole words an occurrence counts only at word boundaries: the
// byte before it and its first character, and its last character and the byte after it, may not both be
// letters or digits (bytes from 0x80 up count as letters, so a UTF-8 word is one word), nor both ASCII
// punctuation. The start and the end of the stream are boundaries.

#include <cstdint>
#include <string>
#include <string_view>

namespace tp {

class ContentMatcher {
public:
    ContentMatcher(std::string_view text, bool caseSensitive, bool wholeWords);

    // Takes the next block; true once the text has been found (nothing more needs to be fed).
    bool Feed(std::string_view block);
    // Ends the stream; true when the text was found.
    bool Finish();

    // A buffer the caller may read into directly: Feed(Buffer() ... ) of up to `size` bytes avoids one
    // copy. The bytes carried from the last block sit before it.
    char* Buffer(size_t size);
    // Takes `got` bytes the caller read into Buffer().
    bool FeedBuffer(size_t got);

private:
    // Scans window_[0, end): every candidate whose following byte is known (or, `last`, the stream ended).
    bool Scan(bool last);
    bool AtBoundaries(size_t at) const;

    std::string text_;  // folded when the case does not count
    bool caseSensitive_;
    bool wholeWords_;
    std::string window_;  // carried bytes, then the block being scanned
    size_t carried_ = 0;  // bytes at the start of window_ kept from the block before
    size_t filled_ = 0;   // bytes of window_ in use
    int before_ = -1;     // the byte before window_[0]; -1 at the start of the stream
    bool found_ = false;
};

}  // namespace tp
