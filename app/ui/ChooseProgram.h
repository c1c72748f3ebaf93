#pragma once
// The program chooser of the option pages: a file dialog titled "Select Program" that starts at the
// current text and gives the chosen file's path; a file that cannot be started as a program is taken
// after a warning.

#include <string>

class QWidget;

namespace tp {

// `path`: the current text on entry (a path, or a name looked up in PATH), the chosen file on OK. False
// when the dialog was cancelled.
bool ChooseProgram(QWidget* parent, std::string& path);

}  // namespace tp
