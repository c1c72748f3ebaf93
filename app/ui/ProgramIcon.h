#pragma once
// The program's own icon (the one the desktop entry names), for its windows.

#include <QIcon>

namespace tp {

// The installed theme's icon of the program when there is one, else the copy built into the program.
QIcon ProgramIcon();
// The desktop entry's name without ".desktop", by which desktops tie the windows to the entry.
inline constexpr const char* kDesktopEntryId = "org.kelvane.Twinpane";

}  // namespace tp
