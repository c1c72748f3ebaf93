/*
 * Turns decoded characters into the shown string and a map from shown units back to byte offsets.
 * ShowRow decodes with each character's byte width and emits a mark, a surrogate pair or a single
 * unit per character. It repeats the character's starting offset once for every unit it added.
 * MarkFormats and MarkColor then colour the marks the row recorded.
 */
#include "viewers/ui/TextMarks.h"

#include "platform/Codec.h"
#include "platform/Utf8.h"
#include "platform/ui/VisibleText.h"

namespace tp {

// TAB is kept as itself explicitly, and the line and paragraph separators are added to the marks.
bool ShowsAsMark(char32_t c) { return c != '\t' && (IsControlOrBidi(c) || c == 0x2028 || c == 0x2029); }

ShownRow ShowRow(Decoder& decoder, std::string_view bytes) {
    ShownRow row;
    std::u32string chars;
    std::vector<uint8_t> widths;
    decoder.Decode(bytes, true, chars, &widths);
    row.text.reserve(static_cast<qsizetype>(chars.size()));
    row.bytes.reserve(chars.size() + 1);
    uint32_t offset = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        const qsizetype before = row.text.size();
        if (ShowsAsMark(c)) {
            row.text += ControlMark(c);
            row.marks.emplace_back(static_cast<int>(before), static_cast<int>(row.text.size() - before));
        } else if (c > 0xFFFF) {
            row.text += QChar(QChar::highSurrogate(c));
            row.text += QChar(QChar::lowSurrogate(c));
        } else {
            row.text += QChar(static_cast<char16_t>(c));
        }
        // E.g. 'a' followed by a 3-byte character shown as a two-unit mark gives bytes {0, 1, 1},
        // and the end entry then adds 4.
        row.bytes.insert(row.bytes.end(), static_cast<size_t>(row.text.size() - before), offset);
        offset += widths[i];
    }
    row.bytes.push_back(static_cast<uint32_t>(bytes.size()));
    return row;
}

QList<QTextLayout::FormatRange> MarkFormats(const ShownRow& row, const QColor& color) {
    QList<QTextLayout::FormatRange> formats;
    for (const auto& [start, length] : row.marks) {
        QTextLayout::FormatRange range;
        range.start = start;
        range.length = length;
        range.format.setForeground(color);
        formats.append(range);
    }
    return formats;
}

QColor MarkColor(const QColor& background) {
    // A lightness above 128 counts as a light background and takes the darker colour.
    return background.lightness() > 128 ? QColor(0xC0, 0x00, 0x80) : QColor(0xFF, 0x80, 0xD0);
}

}  // namespace tp
