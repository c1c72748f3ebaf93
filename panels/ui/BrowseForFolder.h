#pragma once
// The folder browser that the Change folder command and the folder fields of dialogs share: the desktop's
// folder chooser, titled "Select folder to browse", showing folders only.

#include <string>

class QWidget;

namespace tp {

// Lets the user choose a folder, starting in `start` (may be empty); true with its path, ending in "/",
// in `folder`. Cancel gives false and leaves `folder` alone.
bool BrowseForFolder(QWidget* parent, std::string& folder, const std::string& start = {});

}  // namespace tp
