#pragma once
// What kind of text a file holds, from its first bytes: UTF-16 of either byte order (by a byte-order
// mark, or by a strict test of zero bytes), UTF-8, or 8-bit text in a code page.

#include <cstdint>
#include <string>
#include <string_view>

namespace tp {

// The Unicode test's result flags; the text is UTF-16 when any of kUtf16Flags is set.
namespace unicode {
constexpr unsigned kAscii16 = 0x01;           // little-endian: most odd bytes are zero
constexpr unsigned kSignature = 0x08;         // FF FE
constexpr unsigned kReverseAscii16 = 0x10;    // big-endian: most even bytes are zero
constexpr unsigned kReverseSignature = 0x80;  // FE FF
constexpr unsigned kUtf16Flags = 0xBB;
constexpr unsigned kReverseFlags = 0xF0;
}  // namespace unicode

// How much of a file the first look reads: the test looks at 512 bytes, the UTF-8 check at a MiB.
constexpr size_t kUnicodeTestBytes = 512;
constexpr size_t kUtf8CheckBytes = 1 << 20;

// The Unicode test of a file's first bytes (`head`; the file has `fileSize` bytes). A file of 3 bytes or
// less is 8-bit text. Without a byte-order mark, UTF-16 needs at least 64 bytes in which nearly all odd
// (or all even) bytes are zero and nearly none of the others, so that 8-bit text is never taken for it.
unsigned DetectUnicode(std::string_view head, uint64_t fileSize);

// How the bytes of a text make characters, as far as splitting it into rows needs to know.
enum class TextForm {
    Bytes,    // a code page: every byte may start a character
    Utf8,     // continuation bytes never start one
    Utf16LE,  // two-byte units
    Utf16BE,
};
size_t UnitSize(TextForm form);

// What the first bytes of a text file say.
struct TextStart {
    unsigned unicodeFlags = 0;  // 0 for 8-bit text
    uint64_t dataStart = 0;     // the byte-order mark's bytes, which are not shown
    bool utf8 = false;          // 8-bit text in UTF-8: a UTF-8 mark, or the first MiB is valid UTF-8
};
// `head` holds the first bytes (up to kUtf8CheckBytes) of a file of `fileSize` bytes.
TextStart InspectTextStart(std::string_view head, uint64_t fileSize);

// The form of a UTF-16 text (by its flags) or of 8-bit text decoded as UTF-8 or a code page.
TextForm FormOf(unsigned unicodeFlags, bool utf8);
// The iconv name of the UTF-16 byte order the flags give.
std::string Utf16Charset(unsigned unicodeFlags);

}  // namespace tp
