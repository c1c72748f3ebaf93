/*
 * Turns file-system bytes into QStrings that widgets can show, with marks in place of invisible
 * characters.
 */
#include "platform/ui/VisibleText.h"

#include "platform/VisibleMarks.h"

namespace tp {

QString ControlMark(char32_t c) {
    if (c < 0x20) return QChar(char16_t(0x2400 + c));
    if (c == 0x7F) return QChar(char16_t(0x2421));
    return QStringLiteral("\\u") + QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

QString VisibleText(std::string_view bytes) {
    // Printable ASCII needs no marks and converts as Latin-1; any other byte sends the whole text
    // through VisibleMarks.
    bool ascii = true;
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x7F) {
            ascii = false;
            break;
        }
    }
    if (ascii) return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    const std::string shown = VisibleMarks(bytes);
    return QString::fromUtf8(shown.data(), qsizetype(shown.size()));
}

}  // namespace tp
