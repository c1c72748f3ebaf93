/*
 * Classifies a file's text from its first bytes. DetectUnicode looks for a UTF-16 byte-order mark,
 * and failing that it counts zero bytes at even and odd positions in the first 512 bytes.
 * InspectTextStart adds the UTF-8 mark and a UTF-8 validity check of up to the first MiB, and
 * records how many mark bytes precede the text. FormOf and Utf16Charset turn the flags into the
 * byte layout and the charset name used downstream.
 */
#include "viewers/TextDetect.h"

#include "platform/Utf8.h"

namespace tp {

unsigned DetectUnicode(std::string_view head, uint64_t fileSize) {
    // Even a file that begins with a byte-order mark counts as 8-bit text when it has 3 bytes or
    // fewer.
    if (fileSize <= 3 || head.size() < 2) return 0;
    const auto b0 = static_cast<unsigned char>(head[0]);
    const auto b1 = static_cast<unsigned char>(head[1]);
    if (b0 == 0xFF && b1 == 0xFE) return unicode::kSignature;
    if (b0 == 0xFE && b1 == 0xFF) return unicode::kReverseSignature;
    // At most 256 pairs are tested, and at least 32 pairs (64 bytes) are needed.
    const size_t pairs = std::min(head.size(), kUnicodeTestBytes) / 2;
    if (pairs < 32) return 0;
    size_t zeroEven = 0, zeroOdd = 0;
    for (size_t i = 0; i < pairs; ++i) {
        zeroEven += head[2 * i] == 0;
        zeroOdd += head[2 * i + 1] == 0;
    }
    // Nearly all of one side zero, nearly none of the other: Latin text in UTF-16 and nothing else.
    auto most = [pairs](size_t n) { return n * 8 >= pairs * 7; };
    // With 256 pairs, "most" means at least 224 zero bytes and "few" means at most 32.
    auto few = [pairs](size_t n) { return n * 8 <= pairs; };
    if (most(zeroOdd) && few(zeroEven)) return unicode::kAscii16;
    if (most(zeroEven) && few(zeroOdd)) return unicode::kReverseAscii16;
    return 0;
}

size_t UnitSize(TextForm form) { return form == TextForm::Utf16LE || form == TextForm::Utf16BE ? 2 : 1; }

TextStart InspectTextStart(std::string_view head, uint64_t fileSize) {
    TextStart start;
    start.unicodeFlags = DetectUnicode(head, fileSize);
    // The byte-order mark is not part of the text.
    if (start.unicodeFlags & (unicode::kSignature | unicode::kReverseSignature)) start.dataStart = 2;
    if (start.unicodeFlags) return start;
    if (head.size() >= 3 && head.substr(0, 3) == "\xEF\xBB\xBF") {
        start.dataStart = 3;
        start.utf8 = true;
        return start;
    }
    // A character the end of the first MiB cuts off is no reason to doubt the rest.
    std::string_view check = head.substr(0, kUtf8CheckBytes);
    // Only a head shorter than the file can end in the middle of a character.
    if (check.size() < fileSize) {
        size_t lead = check.size();
        while (lead > 0 && check.size() - lead < 3 &&
               (static_cast<unsigned char>(check[lead - 1]) & 0xC0) == 0x80)
            --lead;
        if (lead > 0) {
            const auto c = static_cast<unsigned char>(check[lead - 1]);
            // Walking back over up to three continuation bytes reaches a lead byte. For a head
            // ending E2 82, lead stops after E2, which needs 3 bytes while only 2 remain, so the
            // check ends before E2.
            const size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            if (need > check.size() - (lead - 1)) check = check.substr(0, lead - 1);
        }
    }
    start.utf8 = IsValidUtf8(check);
    return start;
}

TextForm FormOf(unsigned unicodeFlags, bool utf8) {
    if (unicodeFlags & unicode::kUtf16Flags)
        return unicodeFlags & unicode::kReverseFlags ? TextForm::Utf16BE : TextForm::Utf16LE;
    return utf8 ? TextForm::Utf8 : TextForm::Bytes;
}

std::string Utf16Charset(unsigned unicodeFlags) {
    return unicodeFlags & unicode::kReverseFlags ? "UTF-16BE" : "UTF-16LE";
}

}  // namespace tp
