#include "items/ContentMatcher.h"

#include <string.h>
#include <algorithm>
#include <cstring>

#include "base/Ascii.h"

namespace tp {
namespace {

void FoldAll(char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) p[i] = FoldAscii(p[i]);
}

// 1 letters and digits (and every byte from 0x80 up), 2 ASCII punctuation, 0 blanks and controls.
int CharClass(unsigned char c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80) return 1;
    if (c > 0x20 && c < 0x7F) return 2;
    return 0;
}

// Two neighbours that belong to one word (or one run of punctuation).
bool Joined(unsigned char a, unsigned char b) {
    int ca = CharClass(a);
    return ca != 0 && ca == CharClass(b);
}

}  // namespace

ContentMatcher::ContentMatcher(std::string_view text, bool caseSensitive, bool wholeWords)
    : text_(text), caseSensitive_(caseSensitive), wholeWords_(wholeWords) {
    if (!caseSensitive_) FoldAll(text_.data(), text_.size());
    found_ = text_.empty();
}

char* ContentMatcher::Buffer(size_t size) {
    if (window_.size() < carried_ + size) window_.resize(carried_ + size);
    return window_.data() + carried_;
}

bool ContentMatcher::Feed(std::string_view block) {
    if (found_) return true;
    std::copy(block.begin(), block.end(), Buffer(block.size()));
    return FeedBuffer(block.size());
}

bool ContentMatcher::FeedBuffer(size_t got) {
    if (found_) return true;
    if (!caseSensitive_) FoldAll(window_.data() + carried_, got);
    filled_ = carried_ + got;
    if (Scan(false)) return true;
    // Keep what may still start an occurrence (n - 1 bytes, or n with whole words, whose last candidate
    // waited for the byte after it), and the byte before those.
    const size_t n = text_.size();
    const size_t keep = std::min(filled_, wholeWords_ ? n : n - 1);
    const size_t from = filled_ - keep;
    if (from > 0) before_ = static_cast<unsigned char>(window_[from - 1]);
    std::memmove(window_.data(), window_.data() + from, keep);
    carried_ = keep;
    return false;
}

bool ContentMatcher::Finish() {
    if (found_) return true;
    filled_ = carried_;
    return Scan(true);
}

bool ContentMatcher::AtBoundaries(size_t at) const {
    const size_t n = text_.size();
    const int before = at > 0 ? static_cast<unsigned char>(window_[at - 1]) : before_;
    if (before >= 0 && Joined(static_cast<unsigned char>(before), static_cast<unsigned char>(text_[0])))
        return false;
    if (at + n < filled_ &&
        Joined(static_cast<unsigned char>(text_[n - 1]), static_cast<unsigned char>(window_[at + n])))
        return false;
    return true;
}

bool ContentMatcher::Scan(bool last) {
    const size_t n = text_.size();
    const char* base = window_.data();
    size_t at = 0;
    while (at + n <= filled_) {
        const void* hit = memmem(base + at, filled_ - at, text_.data(), n);
        if (!hit) return false;
        at = static_cast<const char*>(hit) - base;
        if (!wholeWords_) return found_ = true;
        // The byte after the occurrence decides; at the end of a block it comes with the next one.
        if (at + n == filled_ && !last) return false;
        if (AtBoundaries(at)) return found_ = true;
        ++at;
    }
    return false;
}

}  // namespace tp
