#pragma once
// Command templates (packers, viewers and editors named in the settings) are split into the words of an
// argument vector before anything is put into them, so that no name can ever become two arguments or a
// shell's syntax.

#include <string>
#include <string_view>
#include <vector>

namespace tp {

// The words of `command`, split at blanks and tabs; a part in double quotes keeps its blanks and loses
// the quotes ("\"/opt/my tool\" -x" is "/opt/my tool" and "-x"). An unclosed quote runs to the end.
std::vector<std::string> SplitCommandWords(std::string_view command);

}  // namespace tp
