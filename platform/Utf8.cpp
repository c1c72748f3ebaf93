/*
 * UTF-8 helpers for names that may hold any bytes: validation, stepping backwards, decoding,
 * counting, control-character tests and a reversible escape. Utf8SequenceLength is the core the
 * others build on; it accepts only well-formed sequences and gives 0 otherwise. EscapeBytes turns
 * each byte that starts no valid sequence into a three-byte private-use character, so its result
 * is always valid UTF-8, and UnescapeBytes reverses that given the original name.
 */
#include "platform/Utf8.h"

namespace tp {

size_t Utf8SequenceLength(std::string_view s) {
    if (s.empty()) return 0;
    auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = b(0);
    if (c < 0x80) return 1;
    size_t len;
    // lo and hi bound the second byte; the narrower ranges set below reject overlong forms (E0,
    // F0) and values above U+10FFFF (F4).
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        // 0x80 to 0xC1 (continuation bytes and overlong two-byte leads) and 0xF5 upwards start no
        // sequence.
        return 0;
    }
    if (s.size() < len) return 0;
    if (b(1) < lo || b(1) > hi) return 0;
    for (size_t i = 2; i < len; ++i)
        if (b(i) < 0x80 || b(i) > 0xBF) return 0;
    return len;
}

bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        size_t n = Utf8SequenceLength(s.substr(i));
        if (n == 0) return false;
        i += n;
    }
    return true;
}

size_t Utf8PreviousStart(std::string_view s, size_t pos) {
    if (pos == 0) return 0;
    // The shortest tail is tried first: for C3 A9 and pos 2, A9 alone is no sequence but C3 A9 is,
    // so the start is 0; a stray byte falls back to pos - 1.
    for (size_t back = 1; back <= 4 && back <= pos; ++back) {
        size_t start = pos - back;
        if (Utf8SequenceLength(s.substr(start, back)) == back) return start;
    }
    return pos - 1;
}

// len must be what Utf8SequenceLength returned for s; the bytes are not checked again.
char32_t Utf8Decode(std::string_view s, size_t len) {
    auto b = [&](size_t i) { return char32_t(static_cast<unsigned char>(s[i])); };
    switch (len) {
        case 1: return b(0);
        case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        default: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    }
}

bool IsBidiControl(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F ||
           c == 0x061C;
}

bool IsControlOrBidi(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || IsBidiControl(c); }

size_t Utf8Length(std::string_view s) {
    size_t count = 0, i = 0;
    while (i < s.size()) {
        size_t n = Utf8SequenceLength(s.substr(i));
        // An invalid byte counts as one character, so the loop always advances.
        i += n ? n : 1;
        ++count;
    }
    return count;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

namespace {
constexpr unsigned kByteEscapeBase = 0xF700;  // U+F780 ... U+F7FF stand for the bytes 0x80 ... 0xFF
}  // namespace

std::string EscapeBytes(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        size_t len = Utf8SequenceLength(name.substr(i));
        if (len) {
            out.append(name.substr(i, len));
            i += len;
            continue;
        }
        // A lone byte of 0x80 or more (ASCII is always a valid sequence): three bytes of UTF-8.
        const unsigned c = kByteEscapeBase + static_cast<unsigned char>(name[i++]);
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string UnescapeBytes(std::string_view text, std::string_view original) {
    // A valid original had nothing escaped, so the text comes back as it is.
    if (IsValidUtf8(original)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // U+F780 ... U+F7FF is EF 9E 80 ... EF 9F BF.
        if (i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xEF &&
            (static_cast<unsigned char>(text[i + 1]) == 0x9E ||
             static_cast<unsigned char>(text[i + 1]) == 0x9F)) {
            // The lead EF gives 0xF000; for EF 9F 83 the rest adds 0x7C3, so c is 0xF7C3 and the
            // byte is 0xC3.
            const unsigned c = ((0xF) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6) |
                               (static_cast<unsigned char>(text[i + 2]) & 0x3F);
            out += static_cast<char>(c - kByteEscapeBase);
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

}  // namespace tp
