/*
 * Converts between the program's colour values (red in the low byte, then green, then blue, with
 * any bit in the top byte meaning no colour) and Qt colours. It also builds a QFont from a colour
 * entry's font fields and reads the desktop's QPalette into SystemColors.
 */
#include "options/ui/AppearanceQt.h"

#include <QFontDatabase>
#include <algorithm>
#include <cstdlib>

namespace tp {

QColor ToQColor(uint32_t colorRef) {
    // For example, 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF, while any value with a
    // top-byte bit gives an invalid QColor.
    if (colorRef & 0xFF000000) return {};
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

uint32_t ToColorRef(const QColor& color) {
    // Alpha is dropped; only an invalid colour maps back to kNoColor.
    if (!color.isValid()) return kNoColor;
    return Rgb(unsigned(color.red()), unsigned(color.green()), unsigned(color.blue()));
}

QColor ColorOr(uint32_t colorRef, const QColor& fallback) {
    QColor c = ToQColor(colorRef);
    return c.isValid() ? c : fallback;
}

QFont AppearanceFont(const Appearance& entry) {
    // "Terminal" was a bitmap console font; the desktop's fixed font stands in for it.
    QFont font = entry.face == "Terminal" ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                                          : QFont(QString::fromStdString(entry.face.substr(0, 31)));
    // A negative height gives the same pixel size as a positive one, and 0 leaves the font's
    // default size.
    if (entry.height != 0) font.setPixelSize(std::abs(entry.height));
    // 0 means "any weight" in a font description; Qt's scale is the same 100 to 900 otherwise.
    int weight = entry.weight <= 0 ? 400 : std::clamp(entry.weight, 1, 1000);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(entry.italic != 0);
    font.setUnderline(entry.underline != 0);
    return font;
}

SystemColors SystemColorsFromPalette(const QPalette& p) {
    SystemColors s;
    // Every role is read from the active group except grayText, which is the disabled group's text
    // colour.
    s.window = ToColorRef(p.color(QPalette::Active, QPalette::Base));
    s.windowText = ToColorRef(p.color(QPalette::Active, QPalette::Text));
    s.highlight = ToColorRef(p.color(QPalette::Active, QPalette::Highlight));
    s.highlightText = ToColorRef(p.color(QPalette::Active, QPalette::HighlightedText));
    s.infoBackground = ToColorRef(p.color(QPalette::Active, QPalette::ToolTipBase));
    s.infoText = ToColorRef(p.color(QPalette::Active, QPalette::ToolTipText));
    s.buttonFace = ToColorRef(p.color(QPalette::Active, QPalette::Button));
    s.buttonHighlight = ToColorRef(p.color(QPalette::Active, QPalette::Light));
    s.buttonShadow = ToColorRef(p.color(QPalette::Active, QPalette::Dark));
    s.grayText = ToColorRef(p.color(QPalette::Disabled, QPalette::Text));
    return s;
}

}  // namespace tp
