/*
 * Decodes bytes into characters in one of three ways, chosen once when a Decoder is built. UTF-8
 * is decoded in place. A single-byte code page goes through a 256-entry table that is filled by
 * asking iconv about each byte once. Every other charset, multi-byte or UTF-16, goes through iconv
 * itself. Between Decode calls, carry_ holds the bytes of a character that a block cut off, and
 * the next block completes it. EncodeUtf8 converts the other way, and FoldCase and IsWordChar
 * classify characters through one C.UTF-8 locale that is looked up once.
 */
#include "platform/Codec.h"

#include <iconv.h>
#include <locale.h>
#include <wctype.h>
#include <cerrno>

#include "base/Ascii.h"
#include "platform/Utf8.h"

namespace tp {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// The value iconv_open returns when it cannot convert.
const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);

// iconv is asked for UTF-32LE, so the four output bytes are assembled low byte first; for example,
// 41 00 00 00 gives U+0041.
char32_t FromLittleEndian(const unsigned char* p) {
    return char32_t(p[0]) | (char32_t(p[1]) << 8) | (char32_t(p[2]) << 16) | (char32_t(p[3]) << 24);
}

// The user's locale may be "C", which knows no letters beyond ASCII; find and fold by Unicode rules.
locale_t UnicodeLocale() {
    // Made once and shared; it is null when the system has no C.UTF-8 locale, so callers check it
    // before use.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    return locale;
}

}  // namespace

// Any other number just gets a "CP" prefix; for example, 1252 gives "CP1252".
std::string CodePageName(unsigned codePage) {
    switch (codePage) {
        case 65001: return "UTF-8";
        case 1200: return "UTF-16LE";
        case 1201: return "UTF-16BE";
        default: return "CP" + std::to_string(codePage);
    }
}

Decoder::Decoder(const std::string& charset) {
    // UTF-8 names keep the default Utf8 mode, so no iconv handle is opened and cd_ stays null.
    if (SameName(charset, "UTF-8") || SameName(charset, "UTF8")) return;
    // Matches on the first six characters only, so "UTF-16LE" and "UTF-16BE" both count as UTF-16.
    const bool utf16 = charset.size() >= 6 && SameName(std::string_view(charset).substr(0, 6), "UTF-16");
    iconv_t cd = iconv_open("UTF-32LE", charset.c_str());
    if (cd == kNoConversion) {
        ok_ = false;
        mode_ = Mode::Table;
        // Without a converter, bytes below 0x80 decode as themselves and all others as U+FFFD.
        for (unsigned b = 0; b < 256; ++b) table_[b] = b < 0x80 ? char32_t(b) : kReplacement;
        return;
    }
    cd_ = cd;
    mode_ = Mode::Iconv;
    if (utf16) {
        unit_ = 2;
        return;
    }
    // A code page is single-byte when every byte converts by itself; a lead byte of a multi-byte one
    // is cut off alone.
    for (unsigned b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        char32_t c = kReplacement;
        const int took = ConvertOne(std::string_view(&byte, 1), c);
        // A byte that needs more bytes makes the charset multi-byte, so the mode stays Iconv and
        // the partly filled table is never read.
        if (took == 0) return;
        table_[b] = took < 0 ? kReplacement : c;
    }
    // In Table mode cd_ stays open and is closed only by the destructor.
    mode_ = Mode::Table;
}

Decoder::~Decoder() {
    if (cd_) iconv_close(static_cast<iconv_t>(cd_));
}

// The state is reset before each conversion, and the output buffer holds exactly one UTF-32
// character, so a full buffer means exactly one character was produced. If iconv reports an
// incomplete input (EINVAL) or takes all the input without producing any output, the result is 0,
// meaning more bytes are needed; any other failure gives -1.
int Decoder::ConvertOne(std::string_view in, char32_t& c) {
    auto cd = static_cast<iconv_t>(cd_);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    unsigned char buffer[4];
    char* outPtr = reinterpret_cast<char*>(buffer);
    size_t outLeft = sizeof buffer;
    const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    const int err = r == size_t(-1) ? errno : 0;
    if (outLeft == 0) {
        c = FromLittleEndian(buffer);
        return static_cast<int>(in.size() - inLeft);
    }
    if (err == EINVAL || (err == 0 && inLeft == 0)) return 0;
    return -1;
}

void Decoder::Decode(std::string_view in, bool final, std::u32string& out, std::vector<uint8_t>* widths) {
    switch (mode_) {
        case Mode::Utf8: DecodeUtf8(in, final, out, widths); break;
        case Mode::Iconv: DecodeIconv(in, final, out, widths); break;
        case Mode::Table:
            // Table mode is always one character per byte, so every width is 1.
            out.reserve(out.size() + in.size());
            for (char ch : in) out.push_back(table_[static_cast<unsigned char>(ch)]);
            if (widths) widths->insert(widths->end(), in.size(), 1);
            break;
    }
}

void Decoder::DecodeUtf8(std::string_view in, bool final, std::u32string& out, std::vector<uint8_t>* widths) {
    std::string joined;
    std::string_view data = in;
    // Bytes carried from the last call are placed in front of the new block, so the width of the
    // completed character includes them.
    if (!carry_.empty()) {
        joined = carry_ + std::string(in);
        data = joined;
        carry_.clear();
    }
    out.reserve(out.size() + data.size());
    size_t i = 0;
    while (i < data.size()) {
        const auto lead = static_cast<unsigned char>(data[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            if (widths) widths->push_back(1);
            ++i;
            continue;
        }
        // A result of 0 means there is no complete, valid sequence at i.
        const size_t n = Utf8SequenceLength(data.substr(i));
        if (n) {
            out.push_back(Utf8Decode(data.substr(i), n));
            if (widths) widths->push_back(static_cast<uint8_t>(n));
            i += n;
            continue;
        }
        // A sequence that the end of the block cuts off waits for the next block.
        const size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const size_t rest = data.size() - i;
        // Bytes are carried only when the block is not final, the lead byte is one from C2 to F4,
        // fewer bytes remain than the sequence needs, and every remaining byte is a continuation
        // byte. For example, a block ending in E2 82 is carried, while a block ending in E2 41
        // gives U+FFFD for E2 and then decodes 41 as 'A'.
        bool cut = !final && lead >= 0xC2 && lead <= 0xF4 && rest < need;
        for (size_t k = 1; cut && k < rest; ++k)
            cut = (static_cast<unsigned char>(data[i + k]) & 0xC0) == 0x80;
        if (cut) {
            carry_.assign(data.substr(i));
            return;
        }
        out.push_back(kReplacement);
        if (widths) widths->push_back(1);
        ++i;
    }
}

void Decoder::DecodeIconv(std::string_view in, bool final, std::u32string& out,
                          std::vector<uint8_t>* widths) {
    std::string data = carry_;
    data.append(in);
    carry_.clear();
    // Widths are needed per character here, so characters are converted one at a time; UTF-16
    // instead derives its widths after bulk conversion.
    if (widths && unit_ != 2) {
        // One character at a time, so that each one's bytes are known.
        size_t i = 0;
        while (i < data.size()) {
            char32_t c = kReplacement;
            int took = ConvertOne(std::string_view(data).substr(i), c);
            // An incomplete sequence waits for the next block, but in a final block it becomes
            // U+FFFD, one byte at a time.
            if (took == 0 && !final) {
                carry_ = data.substr(i);
                return;
            }
            if (took <= 0) {
                c = kReplacement;
                // Decoding resumes one code unit later, or at the end of the data if less than one
                // unit remains.
                took = static_cast<int>(std::min(unit_, data.size() - i));
            }
            out.push_back(c);
            widths->push_back(static_cast<uint8_t>(took));
            i += static_cast<size_t>(took);
        }
        return;
    }
    const size_t first = out.size();
    DecodeBulk(data, final, out);
    // UTF-16 tells each character's bytes by its value: two units above U+FFFF, else one.
    if (widths)
        for (size_t k = first; k < out.size(); ++k) widths->push_back(out[k] > 0xFFFF ? 4 : 2);
}

// `data` is taken as a modifiable string because iconv needs a non-const input pointer. The 16 KiB
// buffer holds 4096 characters per round; when it fills, iconv reports E2BIG and the loop simply
// goes round again.
void Decoder::DecodeBulk(std::string& data, bool final, std::u32string& out) {
    auto cd = static_cast<iconv_t>(cd_);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    unsigned char buffer[16384];
    char* inPtr = data.data();
    size_t inLeft = data.size();
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(buffer);
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        const int err = r == size_t(-1) ? errno : 0;
        const size_t produced = (sizeof buffer - outLeft) / 4;
        for (size_t k = 0; k < produced; ++k) out.push_back(FromLittleEndian(buffer + 4 * k));
        if (err == EILSEQ) {
            out.push_back(kReplacement);
            const size_t skip = std::min(unit_, inLeft);
            inPtr += skip;
            inLeft -= skip;
            // The shift state is reset after skipping the bad unit, so the following bytes decode
            // from a known state.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        } else if (err == EINVAL) {
            if (!final) {
                carry_.assign(inPtr, inLeft);
            } else {
                out.push_back(kReplacement);
            }
            return;
        } else if (err != 0 && err != E2BIG) {
            // Any other error stops the conversion; the characters already produced are kept.
            return;
        }
    }
}

std::optional<std::string> EncodeUtf8(const std::string& charset, std::string_view utf8) {
    if (SameName(charset, "UTF-8") || SameName(charset, "UTF8"))
        return IsValidUtf8(utf8) ? std::optional<std::string>(std::string(utf8)) : std::nullopt;
    iconv_t cd = iconv_open(charset.c_str(), "UTF-8");
    if (cd == kNoConversion) return std::nullopt;
    std::string out;
    std::string in(utf8);
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char buffer[4096];
    bool ok = true;
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, sizeof buffer - outLeft);
        // E2BIG only means the buffer is full; any other error, such as a character the charset
        // cannot represent, makes the whole result empty.
        if (r == size_t(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    return ok ? std::optional<std::string>(std::move(out)) : std::nullopt;
}

void AppendUtf8(std::u32string_view chars, std::string& out) {
    for (char32_t c : chars) {
        // For example, U+20AC becomes E2 82 AC: 0xE0 combined with 0x20AC>>12 (2), then 0x80
        // combined with (0x20AC>>6)&0x3F (2), then 0x80 combined with 0x20AC&0x3F (0x2C).
        if (c >= 0x110000 || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

char32_t FoldCase(char32_t c) {
    // ASCII is folded in place; other characters use towlower_l in C.UTF-8 and come back unchanged
    // if that locale is unavailable.
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    const locale_t locale = UnicodeLocale();
    return locale ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale)) : c;
}

bool IsWordChar(char32_t c) {
    // Setting bit 0x20 turns an ASCII capital into its lower-case form, so 'G' (0x47) becomes 'g'
    // (0x67). Characters outside ASCII count as word characters only if the C.UTF-8 locale exists.
    if (c < 0x80) return c == '_' || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
    const locale_t locale = UnicodeLocale();
    return locale && iswalnum_l(static_cast<wint_t>(c), locale);
}

}  // namespace tp
