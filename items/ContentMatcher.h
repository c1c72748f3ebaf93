#pragma once
// Finds a text in a stream of bytes fed block by block: the content test of searches.
//
// Every occurrence is found, also one that starts inside a partial match ("ab" in "aab"): the scan never
// goes back and never skips (Knuth-Morris-Pratt). Without case sensitivity A-Z fold to a-z on both sides
// and every other byte compares as it is. With whole words an occurrence counts only at word boundaries:
// the byte before it and its first character, and its last character and the byte after it, may not both
// be ASCII letters or digits, nor both ASCII punctuation. The start and the end of the stream are
// boundaries.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

class ContentMatcher {
public:
    ContentMatcher(std::string_view text, bool caseSensitive, bool wholeWords);

    // Takes the next block; true once the text has been found (nothing more needs to be fed).
    bool Feed(std::string_view block);
    // Ends the stream; true when the text was found.
    bool Finish();

private:
    void Take(unsigned char c);

    std::string text_;            // folded when the case does not count
    std::vector<size_t> border_;  // border_[i]: the longest proper border of text_[0..i]
    bool caseSensitive_;
    bool wholeWords_;
    size_t matched_ = 0;       // characters of the text matched so far
    uint64_t position_ = 0;    // bytes taken so far
    std::string recent_;       // the last text length + 1 bytes, as a ring
    bool endPending_ = false;  // an occurrence waits for the byte after it
    bool found_ = false;
};

}  // namespace tp
