#pragma once
// Colour and font entries in Qt terms: colours, fonts and the desktop's colours from its palette.

#include <QColor>
#include <QFont>
#include <QPalette>

#include "options/Appearance.h"

namespace tp {

// An invalid QColor for kNoColor.
QColor ToQColor(uint32_t colorRef);
uint32_t ToColorRef(const QColor& color);
// The entry's colour, or `fallback` when the entry has none.
QColor ColorOr(uint32_t colorRef, const QColor& fallback);

// The entry's font: the face (fontconfig substitutes "Arial" and "Times New Roman"), the absolute
// height in pixels, the weight, italic and underline.
QFont AppearanceFont(const Appearance& entry);

// The desktop's colours as the entry defaults need them.
SystemColors SystemColorsFromPalette(const QPalette& palette);

}  // namespace tp
