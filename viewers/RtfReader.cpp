/*
 * Turns RTF bytes into styled runs of UTF-8 text in a single pass. Reader keeps a stack of Group
 * states, pushing a copy at each '{' and popping it at '}'. Control words change the top group's
 * style, skip flag or fallback count, or they produce characters. Text bytes, including "\'hh"
 * escapes, gather in bytes_ and are decoded through the code page whenever Flush is called. Flush
 * runs before a style change, before a character given by number, and at the end. Emit appends to
 * the last run, or opens a new run when the style differs. ReadRtf then drops empty runs and joins
 * neighbours that share a style.
 */
#include "viewers/RtfReader.h"

#include <algorithm>
#include <memory>

#include "platform/Codec.h"

namespace tp {
namespace {

// Deeper groups still count, so that their ends match, but keep the state of the deepest one kept.
constexpr size_t kMaxDepth = 1024;
// A longer control word is compared by its first 32 letters only. No name tested in ControlWord is
// that long, so such a word has no effect.
constexpr size_t kMaxWord = 32;

// Each of these words sets skip on the current group, so its text is dropped until that group
// closes. Groups nested inside it copy the flag when they open.
constexpr std::string_view kSkippedDestinations[] = {
    "fonttbl",
    "colortbl",
    "stylesheet",
    "info",
    "pict",
    "object",
    "header",
    "footer",
    "headerl",
    "headerr",
    "headerf",
    "footerl",
    "footerr",
    "footerf",
    "listtable",
    "rsidtbl",
    "themedata",
    "filetbl",
    "revtbl",
    "latentstyles",
    "datastore",
    "xmlnstbl",
    "generator",
    "listoverridetable",
    "colorschememapping",
    "fldinst",
    "nonshppict",
};

// Open copies the enclosing group's state into each new group, so changes made inside a group are
// undone at its '}'.
struct Group {
    uint8_t style = 0;
    bool skip = false;
    int fallback = 1;  // characters after "\uN" that stand in for it
};

class Reader {
public:
    explicit Reader(std::string_view data) : data_(data) {}
    std::vector<RtfRun> Run();

private:
    Group& Top() { return groups_.back(); }
    void Open();
    void Close();
    void ControlWord(std::string_view word, bool hasParam, long param);
    void ControlSymbol(char c);
    void Byte(char c);
    void Char(char32_t c);
    void SetStyle(uint8_t bit, bool on);
    void Flush();
    void Emit(std::u32string_view chars);
    bool Skipping() { return Top().skip; }

    std::string_view data_;
    size_t pos_ = 0;
    // A root group is always present because Close never pops the last one, so Top() always has a
    // group to return.
    std::vector<Group> groups_{Group{}};
    // Each '{' beyond kMaxDepth is counted here and not pushed, and each '}' uses up one of these
    // counts before it pops anything.
    size_t excess_ = 0;
    unsigned codePage_ = 1252;
    // Created by Flush on first use for codePage_, and reset when \ansicpg changes the code page.
    std::unique_ptr<Decoder> decoder_;
    std::string bytes_;  // text bytes not yet decoded
    int fallbackLeft_ = 0;
    char32_t highSurrogate_ = 0;
    std::vector<RtfRun> runs_;
};

std::vector<RtfRun> Reader::Run() {
    while (pos_ < data_.size()) {
        const char c = data_[pos_++];
        switch (c) {
            case '{': Open(); break;
            case '}': Close(); break;
            // Raw line breaks in RTF are not text. Only control words such as \par produce '\n'.
            case '\r':
            case '\n': break;
            case '\\': {
                if (pos_ >= data_.size()) break;
                const char next = data_[pos_];
                // A backslash followed by anything other than a letter is a control symbol. A
                // backslash at the very end of the data is dropped.
                if (!((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z'))) {
                    ++pos_;
                    ControlSymbol(next);
                    break;
                }
                const size_t start = pos_;
                while (pos_ < data_.size() && ((data_[pos_] >= 'a' && data_[pos_] <= 'z') ||
                                               (data_[pos_] >= 'A' && data_[pos_] <= 'Z')))
                    ++pos_;
                const std::string_view word = data_.substr(start, std::min(pos_ - start, kMaxWord));
                bool negative = false, hasParam = false;
                long param = 0;
                if (pos_ < data_.size() && data_[pos_] == '-') {
                    negative = true;
                    ++pos_;
                }
                while (pos_ < data_.size() && data_[pos_] >= '0' && data_[pos_] <= '9') {
                    // Digits stop adding once param reaches 100000000, so long cannot overflow.
                    // For "123456789012", param stays 123456789 and the last three digits are
                    // consumed but ignored.
                    if (param < 100000000) param = param * 10 + (data_[pos_] - '0');
                    hasParam = true;
                    ++pos_;
                }
                if (negative) param = -param;
                // A single space after a control word is its delimiter, not text.
                if (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
                ControlWord(word, hasParam, param);
                break;
            }
            case '\t': Char('\t'); break;
            default: Byte(c); break;
        }
    }
    // Decodes and emits bytes still gathered after the last brace.
    Flush();
    return std::move(runs_);
}

void Reader::Open() {
    fallbackLeft_ = 0;
    if (groups_.size() >= kMaxDepth) {
        ++excess_;
        return;
    }
    groups_.push_back(Top());
}

void Reader::Close() {
    fallbackLeft_ = 0;
    if (excess_ > 0) {
        --excess_;
        return;
    }
    if (groups_.size() > 1) {
        // What the group holds keeps the group's style.
        if (groups_[groups_.size() - 2].style != Top().style) Flush();
        groups_.pop_back();
    }
}

void Reader::SetStyle(uint8_t bit, bool on) {
    const uint8_t style = on ? Top().style | bit : Top().style & ~bit;
    // Setting a bit that is already set, as in "\b\b", leaves the run unsplit.
    if (style == Top().style) return;
    // Bytes gathered so far are emitted under the old style.
    Flush();
    Top().style = style;
}

void Reader::ControlWord(std::string_view word, bool hasParam, long param) {
    // A control word without a parameter, or with a nonzero one, turns its style on: "\b" and
    // "\b1" set bold, "\b0" clears it.
    const bool on = !hasParam || param != 0;
    if (std::find(std::begin(kSkippedDestinations), std::end(kSkippedDestinations), word) !=
        std::end(kSkippedDestinations)) {
        Top().skip = true;
    } else if (word == "bin") {
        // Binary data of the given length, never text.
        const size_t n = hasParam && param > 0 ? static_cast<size_t>(param) : 0;
        // A missing or negative length skips nothing. A length beyond the data stops at the end.
        pos_ += std::min(n, data_.size() - pos_);
    } else if (word == "b") {
        SetStyle(rtf::kBold, on);
    } else if (word == "i") {
        SetStyle(rtf::kItalic, on);
    } else if (word == "ul" || word == "ulw" || word == "uld" || word == "uldb") {
        SetStyle(rtf::kUnderline, on);
    } else if (word == "ulnone") {
        SetStyle(rtf::kUnderline, false);
    } else if (word == "plain") {
        // Clears all three style bits at once.
        SetStyle(rtf::kBold | rtf::kItalic | rtf::kUnderline, false);
    } else if (word == "par" || word == "line" || word == "sect" || word == "page" || word == "row") {
        Char('\n');
    } else if (word == "tab" || word == "cell") {
        Char('\t');
    } else if (word == "emdash") {
        Char(0x2014);
    } else if (word == "endash") {
        Char(0x2013);
    } else if (word == "bullet") {
        Char(0x2022);
    } else if (word == "lquote") {
        Char(0x2018);
    } else if (word == "rquote") {
        Char(0x2019);
    } else if (word == "ldblquote") {
        Char(0x201C);
    } else if (word == "rdblquote") {
        Char(0x201D);
    } else if (word == "emspace" || word == "enspace" || word == "qmspace") {
        Char(' ');
    } else if (word == "ansicpg" && hasParam && param > 0) {
        // Bytes gathered before this word are decoded with the code page that was in force when
        // they were read.
        Flush();
        codePage_ = static_cast<unsigned>(param);
        decoder_.reset();
    } else if (word == "uc" && hasParam) {
        Top().fallback = static_cast<int>(std::clamp(param, 0L, 16L));
    } else if (word == "u" && hasParam) {
        long value = param < 0 ? param + 65536 : param;
        Char(static_cast<char32_t>(std::clamp(value, 0L, 65535L)));
        fallbackLeft_ = Top().fallback;
    }
}

void Reader::ControlSymbol(char c) {
    switch (c) {
        case '\\':
        case '{':
        case '}': Byte(c); break;
        case '~': Char(0xA0); break;
        case '_': Char(0x2011); break;
        case '*': Top().skip = true; break;
        case '\r':
        case '\n': Char('\n'); break;
        case '\'': {
            auto hex = [](char h) {
                if (h >= '0' && h <= '9') return h - '0';
                if (h >= 'a' && h <= 'f') return h - 'a' + 10;
                if (h >= 'A' && h <= 'F') return h - 'A' + 10;
                return -1;
            };
            // An escape cut short at the end of the data ends the read.
            if (pos_ + 2 > data_.size()) {
                pos_ = data_.size();
                break;
            }
            const int hi = hex(data_[pos_]), lo = hex(data_[pos_ + 1]);
            // When either hex digit is invalid, the escape is dropped and the following characters
            // are read as usual.
            if (hi < 0 || lo < 0) break;
            pos_ += 2;
            // The byte is decoded later through the code page, like any other text byte.
            Byte(static_cast<char>(hi * 16 + lo));
            break;
        }
        default: break;  // "\-" (an optional hyphen) and unknown symbols show nothing
    }
}

void Reader::Byte(char c) {
    // Fallback bytes are used up before the skip test, so they are consumed even inside a skipped
    // group.
    if (fallbackLeft_ > 0) {
        --fallbackLeft_;
        return;
    }
    if (Skipping()) return;
    bytes_ += c;
}

void Reader::Char(char32_t c) {
    if (Skipping()) return;
    // A high half flushes first, so a high half already waiting becomes U+FFFD. The new high half
    // is then held.
    if (c >= 0xD800 && c <= 0xDBFF) {
        Flush();
        highSurrogate_ = c;
        return;
    }
    if (c >= 0xDC00 && c <= 0xDFFF && highSurrogate_) {
        c = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (c - 0xDC00);
        highSurrogate_ = 0;
    }
    Flush();
    Emit(std::u32string_view(&c, 1));
}

void Reader::Flush() {
    std::u32string chars;
    if (highSurrogate_) {
        // A first half of a pair that no second half followed.
        highSurrogate_ = 0;
        chars += 0xFFFD;
    }
    if (!bytes_.empty()) {
        if (!decoder_) decoder_ = std::make_unique<Decoder>(CodePageName(codePage_));
        // Decoded as a complete input, so a multibyte sequence cut short at a flush does not carry
        // into the next one.
        decoder_->Decode(bytes_, true, chars);
        bytes_.clear();
    }
    Emit(chars);
}

void Reader::Emit(std::u32string_view chars) {
    if (chars.empty()) return;
    // Characters go to the last run only when it has the current style. Otherwise a new run
    // starts.
    if (runs_.empty() || runs_.back().style != Top().style) runs_.push_back({{}, Top().style});
    AppendUtf8(chars, runs_.back().text);
}

}  // namespace

std::vector<RtfRun> ReadRtf(std::string_view data) {
    // A fresh Reader is used for each call, so calls share no state.
    std::vector<RtfRun> runs = Reader(data).Run();
    std::erase_if(runs, [](const RtfRun& r) { return r.text.empty(); });
    // Neighbours of one style, which an empty run kept apart, become one.
    std::vector<RtfRun> merged;
    for (RtfRun& run : runs) {
        if (!merged.empty() && merged.back().style == run.style)
            merged.back().text += run.text;
        else
            merged.push_back(std::move(run));
    }
    return merged;
}

}  // namespace tp
