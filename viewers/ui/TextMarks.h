#pragma once
// Text from a file as the viewer shows it: controls (C0 and C1 other than TAB, DEL, the bidirectional
// controls, and the line and paragraph separators) become visible marks that have no effect, drawn in a
// colour of their own; every shown unit remembers the byte its character came from, so that selections
// and copies stay with the file's own characters.

#include <QColor>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <string_view>
#include <utility>
#include <vector>

namespace tp {

class Decoder;

struct ShownRow {
    QString text;
    // For each unit of `text`, the offset in the row's bytes of the character it shows; one more for the
    // end.
    std::vector<uint32_t> bytes;
    std::vector<std::pair<int, int>> marks;  // start and length in `text`
};

// Whether a character shows as a mark rather than as itself.
bool ShowsAsMark(char32_t c);
// Decodes a row's bytes (the decoder fresh for the row) into what is shown.
ShownRow ShowRow(Decoder& decoder, std::string_view bytes);
// The marks as formats of their colour, for a layout of the row.
QList<QTextLayout::FormatRange> MarkFormats(const ShownRow& row, const QColor& color);
// A colour for marks that stands out from the text on `background`.
QColor MarkColor(const QColor& background);

}  // namespace tp
