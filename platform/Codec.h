#pragma once
// Text in a code page or in UTF-16 turned into characters, and UTF-8 turned into a code page, through
// glibc iconv; plus the character classes that finding text needs. One object per conversion and
// thread: an iconv state is never shared.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

// The iconv name of a Windows code page number: "CP1252", 65001 "UTF-8", 1200 and 1201 UTF-16LE and BE.
std::string CodePageName(unsigned codePage);

class Decoder {
public:
    // `charset` is an iconv name ("UTF-8", "UTF-16LE", "CP437"). When iconv cannot convert from it
    // (a missing gconv module), Ok() is false and every byte from 0x80 up decodes as U+FFFD.
    explicit Decoder(const std::string& charset);
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    bool Ok() const { return ok_; }
    // Bytes per code unit: 2 for UTF-16, else 1.
    size_t UnitSize() const { return unit_; }
    // Whether every character takes exactly one byte (a single-byte code page).
    bool SingleByte() const { return mode_ == Mode::Table; }

    // Appends the characters of `in`. A sequence cut off at the end of `in` is kept and completed by the
    // next call's bytes; with `final` it gives U+FFFD. Bytes the charset does not define give U+FFFD and
    // decoding goes on one code unit later. With `widths`, the number of bytes of each character is
    // appended too (the bytes carried from the call before count for the character they complete).
    void Decode(std::string_view in, bool final, std::u32string& out, std::vector<uint8_t>* widths = nullptr);
    // Forgets a carried partial sequence.
    void Reset() { carry_.clear(); }

private:
    enum class Mode { Utf8, Table, Iconv };
    void DecodeUtf8(std::string_view in, bool final, std::u32string& out, std::vector<uint8_t>* widths);
    void DecodeIconv(std::string_view in, bool final, std::u32string& out, std::vector<uint8_t>* widths);
    void DecodeBulk(std::string& data, bool final, std::u32string& out);
    // Converts the sequence at the start of `in` into one character; the bytes it took, 0 when `in` ends
    // inside the sequence, or -1 when it is not a sequence of the charset.
    int ConvertOne(std::string_view in, char32_t& c);

    Mode mode_ = Mode::Utf8;
    size_t unit_ = 1;
    bool ok_ = true;
    void* cd_ = nullptr;  // iconv_t
    char32_t table_[256] = {};
    std::string carry_;
};

// `utf8` in `charset`; none when a character has no code there (or the conversion is missing).
std::optional<std::string> EncodeUtf8(const std::string& charset, std::string_view utf8);
// UTF-8 of characters; an invalid value (a surrogate, above U+10FFFF) becomes U+FFFD.
void AppendUtf8(std::u32string_view chars, std::string& out);

// The lower-case form of a character (Unicode rules, whatever the user's locale).
char32_t FoldCase(char32_t c);
// Letters, digits and "_": what a whole-word match may not have on either side.
bool IsWordChar(char32_t c);

}  // namespace tp
