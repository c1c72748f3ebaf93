#pragma once
// Finding a text in a file as the text viewer shows it, forward from an offset, reading the file in
// pieces (on a worker). The text is searched in the file's own encoding: encoded once and compared as
// bytes where that is exact (any text with match case; a text of ASCII letters, or any text in a
// single-byte code page, without), else the file is decoded and compared character by character.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "viewers/TextDetect.h"

namespace tp {

struct FindRequest {
    std::string text;  // UTF-8
    bool matchCase = false;
    bool wholeWord = false;
};

struct TextMatch {
    uint64_t offset = 0;
    uint64_t length = 0;
};

class TextFinder {
public:
    // `charset`: how the file's bytes decode (an iconv name); `dataStart`: where its text starts.
    TextFinder(const FindRequest& request, TextForm form, const std::string& charset, uint64_t dataStart);

    // The first match that starts at or after `from` and ends by `to`; none when there is none, or when
    // `stopped` said so (checked between pieces).
    std::optional<TextMatch> Find(const fs::File& file, uint64_t from, uint64_t to,
                                  const std::function<bool()>& stopped) const;

private:
    std::optional<TextMatch> FindBytes(const fs::File& file, uint64_t from, uint64_t to,
                                       const std::function<bool()>& stopped) const;
    std::optional<TextMatch> FindChars(const fs::File& file, uint64_t from, uint64_t to,
                                       const std::function<bool()>& stopped) const;
    // The first candidate in [start, end) of the window at or after `at`; npos when none.
    size_t NextCandidate(const std::string& window, size_t at, size_t end) const;
    // Whether the match at `i` of the window that starts at `base` stands as a whole word.
    bool IsWholeWord(const std::string& window, uint64_t base, size_t i) const;
    char32_t CharBefore(const std::string& window, size_t i) const;
    char32_t CharAt(const std::string& window, size_t i) const;

    FindRequest request_;
    TextForm form_;
    std::string charset_;
    uint64_t dataStart_;
    bool byBytes_ = false;
    bool impossible_ = false;       // the text has no form in this encoding
    std::string needle_;            // bytes (folded when `fold_` is used)
    bool folded_ = false;           // compare through `fold_`
    unsigned char fold_[256] = {};  // byte -> byte of its lower-case character
    size_t skip_[256] = {};         // how far a mismatch may move, by the byte under the needle's end
    std::u32string chars_;          // the folded characters, when comparing characters
    char32_t table_[256] = {};      // what each byte of a single-byte code page is
};

}  // namespace tp
