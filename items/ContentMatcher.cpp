#include "items/ContentMatcher.h"

#include "base/Ascii.h"

namespace tp {
namespace {

// 1 letters and digits, 2 punctuation, 0 anything else (blanks, controls, bytes above 0x7F).
int CharClass(unsigned char c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return 1;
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
    if (!caseSensitive_)
        for (char& c : text_) c = FoldAscii(c);
    border_.assign(text_.size(), 0);
    for (size_t i = 1, k = 0; i < text_.size(); ++i) {
        while (k > 0 && text_[i] != text_[k]) k = border_[k - 1];
        if (text_[i] == text_[k]) ++k;
        border_[i] = k;
    }
    recent_.assign(text_.size() + 1, '\0');
    found_ = text_.empty();
}

void ContentMatcher::Take(unsigned char c) {
    const size_t n = text_.size();
    if (endPending_) {
        endPending_ = false;
        if (!Joined(static_cast<unsigned char>(text_.back()), c)) {
            found_ = true;
            return;
        }
    }
    const char folded = caseSensitive_ ? static_cast<char>(c) : FoldAscii(static_cast<char>(c));
    while (matched_ > 0 && text_[matched_] != folded) matched_ = border_[matched_ - 1];
    if (text_[matched_] == folded) ++matched_;
    const uint64_t here = position_++;
    recent_[here % (n + 1)] = static_cast<char>(c);
    if (matched_ < n) return;
    matched_ = border_[n - 1];  // later occurrences may overlap this one
    if (!wholeWords_) {
        found_ = true;
        return;
    }
    // The occurrence spans here - n + 1 .. here; the byte before it is still in the ring.
    const bool atStart = here + 1 == n;
    if (atStart || !Joined(static_cast<unsigned char>(recent_[(here - n) % (n + 1)]),
                           static_cast<unsigned char>(text_.front())))
        endPending_ = true;
}

bool ContentMatcher::Feed(std::string_view block) {
    for (size_t i = 0; i < block.size() && !found_; ++i) Take(static_cast<unsigned char>(block[i]));
    return found_;
}

bool ContentMatcher::Finish() {
    if (endPending_) found_ = true;  // the end of the stream closes the word
    endPending_ = false;
    return found_;
}

}  // namespace tp
