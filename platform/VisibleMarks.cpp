/*
 * Turns bytes into display text by walking them one UTF-8 sequence at a time. Walk sends each run
 * of characters that may be shown as they are to one callback, and each mark to another, flushing
 * the pending run before every mark so order is kept. MarkFor picks the mark for a decoded
 * character, and a byte that does not start a valid sequence becomes U+FFFD. NeedsMarks,
 * VisiblePieces and VisibleMarks differ only in what their callbacks do with runs and marks.
 */
#include "platform/VisibleMarks.h"

#include "platform/Utf8.h"

namespace tp {
namespace {

std::string Hex(char32_t c, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out(static_cast<size_t>(digits), '0');
    // Fills from the last digit leftwards, shifting four bits per digit, so only the low `digits`
    // nibbles appear; e.g. 0x1B with 2 digits gives "1B", and 0x202E with 4 gives "202E".
    for (int i = digits - 1; i >= 0; --i, c >>= 4) out[static_cast<size_t>(i)] = kDigits[c & 0xF];
    return out;
}

// The mark of a character that must not be shown as it is; "" for one that may.
std::string MarkFor(char32_t c, bool keepLineBreaks) {
    switch (c) {
        // With keepLineBreaks a newline gets no mark, so it stays inside the plain run and reaches
        // the screen as a real line break.
        case '\n': return keepLineBreaks ? std::string() : "\\n";
        case '\t': return "\\t";
        case '\r': return "\\r";
        case 0x1B: return "\\e";
        default: break;
    }
    if (c < 0x20 || c == 0x7F) return "\\x" + Hex(c, 2);
    if ((c >= 0x80 && c <= 0x9F) || IsBidiControl(c)) return "\\u" + Hex(c, 4);
    return {};
}

// Calls plain(bytes) for each run shown as it is and mark(text) for each mark, in order.
template <class Plain, class Mark>
void Walk(std::string_view bytes, bool keepLineBreaks, Plain plain, Mark mark) {
    size_t runStart = 0, i = 0;
    auto flush = [&] {
        if (i > runStart) plain(bytes.substr(runStart, i - runStart));
    };
    while (i < bytes.size()) {
        const size_t len = Utf8SequenceLength(bytes.substr(i));
        // U+FFFD for a byte that is not UTF-8.
        std::string shown = len == 0 ? std::string("\xEF\xBF\xBD")
                                     : MarkFor(Utf8Decode(bytes.substr(i), len), keepLineBreaks);
        if (shown.empty()) {
            i += len;
            continue;
        }
        flush();
        mark(std::move(shown));
        // An invalid byte is replaced alone and the walk resumes at the very next byte, so one bad
        // byte never swallows the valid sequence after it.
        i += len == 0 ? 1 : len;
        runStart = i;
    }
    flush();
}

}  // namespace

bool NeedsMarks(std::string_view bytes, bool keepLineBreaks) {
    bool marks = false;
    Walk(
        bytes, keepLineBreaks, [](std::string_view) {}, [&](std::string) { marks = true; });
    return marks;
}

std::vector<VisiblePiece> VisiblePieces(std::string_view bytes, bool keepLineBreaks) {
    std::vector<VisiblePiece> pieces;
    Walk(
        bytes, keepLineBreaks,
        [&](std::string_view run) {
            pieces.push_back({std::string(run), false});
        },
        [&](std::string mark) {
            pieces.push_back({std::move(mark), true});
        });
    return pieces;
}

std::string VisibleMarks(std::string_view bytes, bool keepLineBreaks) {
    std::string out;
    out.reserve(bytes.size());
    Walk(
        bytes, keepLineBreaks, [&](std::string_view run) { out += run; },
        [&](const std::string& mark) { out += mark; });
    return out;
}

}  // namespace tp
