#include "panels/ui/PanelCellText.h"

#include "app/AppCore.h"
#include "app/SizeText.h"
#include "base/Columns.h"
#include "items/FileInfo.h"
#include "res/ids.h"

namespace tp {

ColumnTexts ShownColumnTexts() {
    return {TheApp().Strings().Get(ids::kStrFolder), TheApp().Options().TimeFormat()};
}

std::string NameCellText(const FileInfo& item, bool extShown) {
    if (extShown && !item.extension.empty() && item.name.size() > item.extension.size())
        return item.name.substr(0, item.name.size() - item.extension.size() - 1);
    return item.name;
}

std::string CellText(const FileInfo& item, uint32_t column, bool extShown) {
    switch (column) {
        case kColumnName: return NameCellText(item, extShown);
        case kColumnSize:
            if (item.sizeKnown) return FormatSize(item.size, 9, false);
            return "<" + TheApp().Strings().Get(ids::kStrFolder) + ">";
        default: return item.GetColumnText(column, ShownColumnTexts());
    }
}

bool HasSizeUnit(std::string_view sizeText) {
    if (sizeText.size() < 2) return false;
    std::string_view unit = sizeText.substr(sizeText.size() - 2);
    return unit == "KB" || unit == "MB" || unit == "GB" || unit == "TB";
}

QString CutText(const QString& text, const QFontMetrics& metrics, int width, bool& cut) {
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
    return text.left(lo) + dots;
}

}  // namespace tp
