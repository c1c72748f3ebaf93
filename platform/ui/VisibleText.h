#pragma once
// Names and texts from the file system as the screen shows them. Control characters (C0, DEL, C1) and
// the bidirectional controls could hide a name's real extension, fake other text or break a row, so
// they are shown as visible marks that have no effect on layout: C0 and DEL as the Unicode control
// pictures ("\n" as U+240A), C1 and bidirectional controls as an escape such as "\u202E". Bytes that
// are not UTF-8 show as U+FFFD. The bytes themselves stay unchanged; this is for display only.

#include <QString>
#include <string_view>

namespace tp {

QString VisibleText(std::string_view bytes);
// The mark that stands for one such character (IsControlOrBidi of platform/Utf8.h).
QString ControlMark(char32_t c);

}  // namespace tp
