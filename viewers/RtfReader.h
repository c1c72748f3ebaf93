#pragma once
// A small RTF reader: the text of a document with its bold, italic and underlined stretches. It knows
// groups, paragraphs and tabs, characters by code page ("\'hh", through the document's ANSI code page)
// and by number ("\uN" with its "\ucN" fallback), and skips destinations ("\*", font and colour tables,
// pictures, document information). Any input ends in a result: deep nesting, cut escapes and binary
// junk included.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

namespace rtf {
constexpr uint8_t kBold = 0x1;
constexpr uint8_t kItalic = 0x2;
constexpr uint8_t kUnderline = 0x4;
}  // namespace rtf

struct RtfRun {
    std::string text;  // UTF-8
    uint8_t style = 0;

    bool operator==(const RtfRun&) const = default;
};

// The runs in order; neighbours always differ in style.
std::vector<RtfRun> ReadRtf(std::string_view data);

}  // namespace tp
