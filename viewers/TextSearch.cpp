/*
 * Searches a file for a request's text, from one offset to another. The constructor picks one of
 * two methods. The byte method encodes the text once, folding bytes for a search that ignores
 * case, and scans windows read in 1 MiB pieces with memmem or a Horspool skip table. The character
 * method decodes the file piece by piece with the charset, folds each character, and compares it
 * with the folded text while tracking each character's byte offset and width. CharAt and
 * CharBefore decode the characters around a byte match for the whole-word test. Find does not
 * change the finder's state.
 */
#include "viewers/TextSearch.h"

#include <cstring>

#include "platform/Codec.h"
#include "platform/Utf8.h"

namespace tp {
namespace {

constexpr size_t kPiece = 1 << 20;
constexpr size_t kContext = 4;  // bytes around a piece for the characters beside a match

std::u32string DecodeAll(const std::string& charset, std::string_view bytes) {
    Decoder decoder(charset);
    std::u32string out;
    decoder.Decode(bytes, true, out);
    return out;
}

}  // namespace

TextFinder::TextFinder(const FindRequest& request, TextForm form, const std::string& charset,
                       uint64_t dataStart)
    : request_(request), form_(form), charset_(charset), dataStart_(dataStart) {
    if (request.text.empty()) {
        impossible_ = true;
        return;
    }
    Decoder decoder(charset);
    // For a single-byte charset, table_ maps each byte to its character, and the whole-word test
    // and case folding both use it.
    if (decoder.SingleByte()) {
        std::string all(256, '\0');
        for (size_t b = 0; b < 256; ++b) all[b] = static_cast<char>(b);
        const std::u32string chars = DecodeAll(charset, all);
        for (size_t b = 0; b < 256 && b < chars.size(); ++b) table_[b] = chars[b];
    }
    bool ascii = true;
    for (char c : request.text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    for (size_t b = 0; b < 256; ++b) fold_[b] = static_cast<unsigned char>(b);

    // The byte method is chosen when case matters, when the text is ASCII and the file is UTF-8,
    // or when each byte is one character. In each of these cases a fixed byte sequence can stand
    // for the text.
    if (request.matchCase || (form == TextForm::Utf8 && ascii) || decoder.SingleByte()) {
        byBytes_ = true;
        std::optional<std::string> encoded = EncodeUtf8(charset, request.text);
        // When EncodeUtf8 gives no bytes for the charset, nothing can match.
        if (!encoded || encoded->empty()) {
            impossible_ = true;
            return;
        }
        needle_ = std::move(*encoded);
        if (!request.matchCase) {
            folded_ = true;
            for (size_t b = 0; b < 256; ++b) {
                // For UTF-8 and multibyte charsets only ASCII A to Z fold, because other bytes may
                // be parts of characters.
                if (form == TextForm::Utf8 || !decoder.SingleByte()) {
                    if (b >= 'A' && b <= 'Z') fold_[b] = static_cast<unsigned char>(b - 'A' + 'a');
                    continue;
                }
                const char32_t lower = FoldCase(table_[b]);
                if (lower == table_[b]) continue;
                std::string utf8;
                AppendUtf8(std::u32string_view(&lower, 1), utf8);
                std::optional<std::string> byte = EncodeUtf8(charset, utf8);
                // A byte is folded only when its lowercase character is again a single byte in
                // this charset.
                if (byte && byte->size() == 1) fold_[b] = static_cast<unsigned char>((*byte)[0]);
            }
            // The needle is folded with the same table that NextCandidate applies to the window.
            for (char& c : needle_) c = static_cast<char>(fold_[static_cast<unsigned char>(c)]);
        }
        const size_t m = needle_.size();
        for (size_t& s : skip_) s = m;
        // Each byte maps to its distance from its last place in the needle before the final
        // position. Every other byte maps to m. For "abcab", a is 1, b is 3, c is 2 and every
        // other byte 5.
        for (size_t i = 0; i + 1 < m; ++i) skip_[static_cast<unsigned char>(needle_[i])] = m - 1 - i;
        return;
    }
    // The text is decoded from UTF-8 and folded per character, the same way FindChars treats the
    // file.
    chars_ = DecodeAll("UTF-8", request.text);
    for (char32_t& c : chars_) c = FoldCase(c);
}

std::optional<TextMatch> TextFinder::Find(const fs::File& file, uint64_t from, uint64_t to,
                                          const std::function<bool()>& stopped) const {
    if (impossible_) return std::nullopt;
    // The byte-order mark is never searched.
    from = std::max(from, dataStart_);
    return byBytes_ ? FindBytes(file, from, to, stopped) : FindChars(file, from, to, stopped);
}

size_t TextFinder::NextCandidate(const std::string& window, size_t at, size_t end) const {
    const size_t m = needle_.size();
    if (!folded_) {
        // Returns the window index of the first match lying wholly in [at, end), or npos.
        if (at >= end || end - at < m) return std::string::npos;
        const void* hit = memmem(window.data() + at, end - at, needle_.data(), m);
        return hit ? static_cast<size_t>(static_cast<const char*>(hit) - window.data()) : std::string::npos;
    }
    auto byte = [&](size_t i) { return fold_[static_cast<unsigned char>(window[i])]; };
    // After a mismatch, the shift comes from the folded byte under the needle's last position.
    for (size_t i = at; i + m <= end; i += skip_[byte(i + m - 1)]) {
        size_t j = m - 1;
        while (byte(i + j) == static_cast<unsigned char>(needle_[j])) {
            if (j == 0) return i;
            --j;
        }
    }
    return std::string::npos;
}

char32_t TextFinder::CharBefore(const std::string& window, size_t i) const {
    switch (form_) {
        case TextForm::Utf8: {
            const size_t start = Utf8PreviousStart(window, i);
            const size_t n = Utf8SequenceLength(std::string_view(window).substr(start, i - start));
            // A malformed sequence before i counts as U+FFFD.
            return n ? Utf8Decode(std::string_view(window).substr(start), n) : 0xFFFD;
        }
        case TextForm::Bytes: return table_[static_cast<unsigned char>(window[i - 1])];
        default: return CharAt(window, i - 2);
    }
}

char32_t TextFinder::CharAt(const std::string& window, size_t i) const {
    switch (form_) {
        case TextForm::Utf8: {
            const size_t n = Utf8SequenceLength(std::string_view(window).substr(i));
            return n ? Utf8Decode(std::string_view(window).substr(i), n) : 0xFFFD;
        }
        case TextForm::Bytes: return table_[static_cast<unsigned char>(window[i])];
        default: {
            // A unit cut off by the window's end counts as 0.
            if (i + 2 > window.size()) return 0;
            const auto a = static_cast<unsigned char>(window[i]),
                       b = static_cast<unsigned char>(window[i + 1]);
            return form_ == TextForm::Utf16LE ? char32_t(a | (b << 8)) : char32_t((a << 8) | b);
        }
    }
}

bool TextFinder::IsWholeWord(const std::string& window, uint64_t base, size_t i) const {
    const size_t unit = UnitSize(form_);
    // The character before is tested only when the match is not at the text's start and a whole
    // unit before it is in the window.
    if (base + i > dataStart_ && i >= unit && IsWordChar(CharBefore(window, i))) return false;
    const size_t after = i + needle_.size();
    // A match that ends the window counts as ending a word.
    return after >= window.size() || !IsWordChar(CharAt(window, after));
}

std::optional<TextMatch> TextFinder::FindBytes(const fs::File& file, uint64_t from, uint64_t to,
                                               const std::function<bool()>& stopped) const {
    const size_t m = needle_.size();
    const size_t unit = UnitSize(form_);
    // Moves a UTF-16 start onto the unit grid.
    if ((from - dataStart_) % unit) ++from;
    std::string window;
    for (uint64_t pos = from; pos + m <= to; pos += kPiece) {
        if (stopped()) return std::nullopt;
        // Each window reaches up to kContext bytes before its piece and m + kContext bytes past
        // it. Matches that cross the piece's end, and the characters beside a match, are then in
        // view.
        const uint64_t base = pos - std::min<uint64_t>(pos, kContext);
        const uint64_t end = pos + kPiece + m + kContext;
        window.resize(static_cast<size_t>(end - base));
        size_t got = 0;
        // A read error ends the search with no match.
        if (file.ReadAt(base, window.data(), window.size(), got) != 0) return std::nullopt;
        window.resize(got);
        // Candidates start in this piece and end by `to`.
        const uint64_t lastStart = std::min<uint64_t>(pos + kPiece, to - m + 1);
        const size_t searchEnd =
            static_cast<size_t>(std::min<uint64_t>(lastStart - base + m - 1, window.size()));
        for (size_t i = NextCandidate(window, static_cast<size_t>(pos - base), searchEnd);
             i != std::string::npos; i = NextCandidate(window, i + 1, searchEnd)) {
            const uint64_t at = base + i;
            // A byte match that starts in the middle of a UTF-16 unit is not a match.
            if ((at - dataStart_) % unit) continue;
            if (request_.wholeWord && !IsWholeWord(window, base, i)) continue;
            return TextMatch{at, m};
        }
    }
    return std::nullopt;
}

std::optional<TextMatch> TextFinder::FindChars(const fs::File& file, uint64_t from, uint64_t to,
                                               const std::function<bool()>& stopped) const {
    const size_t m = chars_.size();
    Decoder decoder(charset_);
    std::u32string chars;           // folded characters not yet passed
    std::vector<uint64_t> offsets;  // where each starts
    std::vector<uint8_t> widths;
    std::u32string fresh;
    // The character before `from`, for a whole word at the very start.
    char32_t before = 0;
    if (from > dataStart_) {
        // Decodes up to kContext bytes before from. The last character gives the whole-word test
        // at the first match its preceding character. After a failed or short read, before stays 0
        // and does not count as a word character.
        const uint64_t back = std::min<uint64_t>(from - dataStart_, kContext);
        std::string head(static_cast<size_t>(back), '\0');
        size_t got = 0;
        if (file.ReadAt(from - back, head.data(), head.size(), got) == 0 && got == head.size()) {
            std::u32string decoded;
            Decoder(charset_).Decode(head, true, decoded);
            if (!decoded.empty()) before = FoldCase(decoded.back());
        }
    }
    std::string piece;
    uint64_t readAt = from;
    uint64_t offset = from;  // where the next decoded character starts
    bool final = false;
    while (!final) {
        if (stopped()) return std::nullopt;
        // Reads stop at to, so characters after to are never compared.
        piece.resize(static_cast<size_t>(std::min<uint64_t>(kPiece, to - readAt)));
        size_t got = 0;
        if (file.ReadAt(readAt, piece.data(), piece.size(), got) != 0) return std::nullopt;
        piece.resize(got);
        readAt += got;
        // The last piece is the one that reaches to or comes back empty. Only then does the
        // decoder finish a cut sequence.
        final = got == 0 || readAt >= to;
        fresh.clear();
        widths.clear();
        // The decoder keeps its state between pieces, so a character split across two reads is
        // decoded once. widths gives each character's byte count.
        decoder.Decode(piece, final, fresh, &widths);
        for (size_t k = 0; k < fresh.size(); ++k) {
            chars.push_back(FoldCase(fresh[k]));
            offsets.push_back(offset);
            offset += widths[k];
        }
        // A match needs the character after it, unless the text ends there.
        size_t p = 0;
        for (; p + m <= chars.size(); ++p) {
            // A match ending at the last decoded character waits for the next piece, so the
            // character after it can be tested.
            if (p + m == chars.size() && !final) break;
            if (chars.compare(p, m, chars_) != 0) continue;
            if (request_.wholeWord) {
                // A 0 before a match means nothing precedes it, so it is not a word character.
                const char32_t prev = p ? chars[p - 1] : before;
                if ((prev && IsWordChar(prev)) || (p + m < chars.size() && IsWordChar(chars[p + m])))
                    continue;
            }
            // The match's byte length runs to the next character's start, or to the end of what
            // was decoded.
            const uint64_t end = p + m < offsets.size() ? offsets[p + m] : offset;
            return TextMatch{offsets[p], end - offsets[p]};
        }
        // What a match could still start with stays, and the character before it is remembered.
        if (p > 0) {
            // With m 3 and 10 characters not yet final, the scan stops at p 7, so characters 7 to
            // 9 are kept and character 6 becomes before.
            before = chars[p - 1];
            chars.erase(0, p);
            offsets.erase(offsets.begin(), offsets.begin() + static_cast<std::ptrdiff_t>(p));
        }
    }
    return std::nullopt;
}

}  // namespace tp
