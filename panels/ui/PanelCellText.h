#pragma once
// The texts of the panel list's cells and how a text too wide for its cell is cut.

#include <QFontMetrics>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/VisibleMarks.h"

class QPainter;
class QRect;

namespace tp {

class FileInfo;
struct ColumnTexts;

// The column texts in the language and the time format in use.
ColumnTexts ShownColumnTexts();
// The Name cell: the name; without "." and the extension when the Ext column is shown.
std::string NameCellText(const FileInfo& item, bool extShown);
// The text of a cell: the Name cell as above, Size fitted to 9 characters (with a unit when needed) or
// "<Folder>" while a folder's size is unknown, other columns as the item gives them.
std::string CellText(const FileInfo& item, uint32_t column, bool extShown);
// Whether a Size cell's text carries a unit, so that its tool tip has more to tell.
bool HasSizeUnit(std::string_view sizeText);

// The longest prefix of `text` that fits `width` pixels together with "...", followed by "..."; the
// text itself when it fits (then `cut` is false).
QString CutText(const QString& text, const QFontMetrics& metrics, int width, bool& cut);

// Draws a text with marks (control and bidirectional characters) in `rect` with the painter's pen and
// font, each mark on a tinted ground so that it cannot pass for the characters it is spelt with; cut
// with "..." (and then left-aligned) when too wide. True when cut.
bool DrawMarkedText(QPainter* painter, const QRect& rect, Qt::Alignment align,
                    const std::vector<VisiblePiece>& pieces);

}  // namespace tp
