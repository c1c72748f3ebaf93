#include "platform/ui/VisibleText.h"

#include "platform/Utf8.h"

namespace tp {

QString ControlMark(char32_t c) {
    if (c < 0x20) return QChar(char16_t(0x2400 + c));
    if (c == 0x7F) return QChar(char16_t(0x2421));
    return QStringLiteral("\\u") + QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

QString VisibleText(std::string_view bytes) {
    bool plain = true;
    for (char ch : bytes) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x7F) {
            plain = false;
            break;
        }
    }
    if (plain) return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));

    QString out;
    out.reserve(qsizetype(bytes.size()));
    size_t i = 0;
    while (i < bytes.size()) {
        size_t len = Utf8SequenceLength(bytes.substr(i));
        if (len == 0) {
            out += QChar(0xFFFD);
            ++i;
            continue;
        }
        char32_t c = Utf8Decode(bytes.substr(i), len);
        i += len;
        if (IsControlOrBidi(c)) {
            out += ControlMark(c);
        } else {
            char32_t one[1] = {c};
            out += QString::fromUcs4(one, 1);
        }
    }
    return out;
}

}  // namespace tp
