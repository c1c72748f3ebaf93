/*
 * Builds the panel list's cell texts from a FileInfo and fits them into a pixel width. CutText
 * finds by binary search the longest prefix that fits together with "...". DrawMarkedText measures
 * each piece of a marked text, cuts it with CutText where the whole is too wide, and paints the
 * pieces side by side, tinting the marks. ShownColumnTexts supplies the folder word and time
 * format that GetColumnText needs.
 */
#include "panels/ui/PanelCellText.h"

#include <QPainter>

#include "app/AppCore.h"
#include "app/SizeText.h"
#include "base/Columns.h"
#include "items/FileInfo.h"
#include "res/ids.h"

namespace tp {

ColumnTexts ShownColumnTexts() {
    // The folder word and the time format are read anew on each call.
    return {TheApp().Strings().Get(ids::kStrFolder), TheApp().Options().TimeFormat()};
}

std::string NameCellText(const FileInfo& item, bool extShown) {
    // For "report.txt" with a written extension of "txt" (3 characters) and a name of 10
    // characters, substr(0, 6) gives "report"; the -1 also drops the dot.
    const size_t extension = item.WrittenExtension().size();
    if (extShown && extension > 0 && item.name.size() > extension)
        return item.name.substr(0, item.name.size() - extension - 1);
    return item.name;
}

std::string CellText(const FileInfo& item, uint32_t column, bool extShown) {
    switch (column) {
        case kColumnName: return NameCellText(item, extShown);
        case kColumnSize:
            // A known size is formatted into 9 characters; an unknown one shows the folder word in
            // angle brackets.
            if (item.sizeKnown) return FormatSize(item.size, 9, false);
            return "<" + TheApp().Strings().Get(ids::kStrFolder) + ">";
        default: return item.GetColumnText(column, ShownColumnTexts());
    }
}

// Only the last two characters are compared, case-sensitively: "12 KB" gives true and "512" gives
// false. Texts shorter than 2 give false.
bool HasSizeUnit(std::string_view sizeText) {
    if (sizeText.size() < 2) return false;
    std::string_view unit = sizeText.substr(sizeText.size() - 2);
    return unit == "KB" || unit == "MB" || unit == "GB" || unit == "TB";
}

QString CutText(const QString& text, const QFontMetrics& metrics, int width, bool& cut) {
    // `cut` is set on both paths, so callers may read it even when the text comes back whole.
    cut = metrics.horizontalAdvance(text) > width;
    if (!cut) return text;
    static const QString dots = QStringLiteral("...");
    // Binary search for the longest prefix that fits with the dots.
    qsizetype lo = 0, hi = text.size();
    while (lo < hi) {
        qsizetype mid = (lo + hi + 1) / 2;
        if (metrics.horizontalAdvance(text.left(mid) + dots) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    // Never end between the two halves of a surrogate pair.
    if (lo > 0 && text.at(lo - 1).isHighSurrogate()) --lo;
    // When not even the dots fit, lo ends at 0 and the result is just "...".
    return text.left(lo) + dots;
}

bool DrawMarkedText(QPainter* painter, const QRect& rect, Qt::Alignment align,
                    const std::vector<VisiblePiece>& pieces) {
    // Every piece is measured once up front. Its width is kept for the fit test and for placing
    // it.
    const QFontMetrics metrics = painter->fontMetrics();
    struct Shown {
        QString text;
        bool mark;
        int width;
    };
    std::vector<Shown> shown;
    int total = 0;
    for (const VisiblePiece& p : pieces) {
        QString text = QString::fromUtf8(p.text.data(), qsizetype(p.text.size()));
        const int width = metrics.horizontalAdvance(text);
        total += width;
        shown.push_back({std::move(text), p.mark, width});
    }
    // Cutting happens only when the summed width exceeds the rectangle.
    const bool cut = total > rect.width();
    const QString dots = QStringLiteral("...");
    if (cut) {
        // Whole pieces while they fit beside the dots, then as much of a text piece as fits; a mark is
        // never cut in half.
        int room = rect.width() - metrics.horizontalAdvance(dots);
        std::vector<Shown> kept;
        for (Shown& piece : shown) {
            if (piece.width <= room) {
                room -= piece.width;
                kept.push_back(std::move(piece));
                continue;
            }
            if (!piece.mark) {
                bool partCut = false;
                // The width given to CutText is room plus the dots, so the kept prefix fits the
                // room once chop removes the dots again.
                QString part = CutText(piece.text, metrics, room + metrics.horizontalAdvance(dots), partCut);
                part.chop(dots.size());
                if (!part.isEmpty()) kept.push_back({part, false, metrics.horizontalAdvance(part)});
            }
            // The first piece that does not fit ends the walk; a mark that does not fit is dropped
            // whole.
            break;
        }
        kept.push_back({dots, false, metrics.horizontalAdvance(dots)});
        shown = std::move(kept);
        total = 0;
        for (const Shown& piece : shown) total += piece.width;
        align = Qt::AlignLeft;
    }
    int x = rect.left();
    // QRect::right() is left + width - 1, hence the +1. With left 10, width 100 and total 40, x is
    // 70 and the text ends at pixel 109.
    if (align & Qt::AlignRight)
        x = rect.right() + 1 - total;
    else if (align & Qt::AlignHCenter)
        x = rect.left() + (rect.width() - total) / 2;
    const QColor ink = painter->pen().color();
    QColor ground = ink;
    // The mark ground is the pen's colour at alpha 48 of 255.
    ground.setAlpha(48);
    const int height = metrics.height();
    // The text block is centred vertically in the rectangle.
    const int top = rect.top() + (rect.height() - height) / 2;
    for (const Shown& piece : shown) {
        const QRect box(x, top, piece.width, height);
        if (piece.mark) painter->fillRect(box, ground);
        painter->drawText(box, int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), piece.text);
        x += piece.width;
    }
    return cut;
}

}  // namespace tp
