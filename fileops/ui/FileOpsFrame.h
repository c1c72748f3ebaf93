#pragma once
// What the file operations need from the main window. The main window implements it.

#include <string>
#include <vector>

namespace tp {

class FileOpsFrame {
public:
    virtual ~FileOpsFrame() = default;
    // An operation ended: both panels re-read the folders they show among these (PanelUpdate 0x100).
    virtual void BroadcastChangedFolders(const std::vector<std::string>& folders) = 0;
    // The beep after a long operation.
    virtual void Beep() = 0;
};

}  // namespace tp
