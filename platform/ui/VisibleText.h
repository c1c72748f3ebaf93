#pragma once
// Names and texts from the file system as Qt widgets show them, with visible marks in place of control
// and bidirectional characters (see platform/VisibleMarks.h).

#include <QString>
#include <string_view>

namespace tp {

QString VisibleText(std::string_view bytes);
// The mark that stands for one such character (IsControlOrBidi of platform/Utf8.h).
QString ControlMark(char32_t c);

}  // namespace tp
