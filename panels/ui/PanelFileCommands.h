#pragma once
// The panel's file-operation commands (copy, move, copy here, delete, delete for good, new folder, new
// file, attributes, volume label, pack and extract) and its in-place rename are served by the file
// operations and the archivers of the main window, which the panel reaches through its frame.

#include <string>

#include "items/Step.h"

namespace tp {

class CPanel;
class FileInfo;

class PanelFileCommands {
public:
    virtual ~PanelFileCommands() = default;
    virtual bool IsEnabled(const CPanel& panel, unsigned id) const = 0;
    virtual void Run(CPanel& panel, unsigned id) = 0;
    // Renames `item` of the panel's folder to `newName` with the file operations' checks and questions;
    // Step::Done when it was renamed.
    virtual Step Rename(CPanel& panel, FileInfo& item, const std::string& newName) = 0;
};

// Whether `id` is one of the commands above.
bool IsFileCommand(unsigned id);

}  // namespace tp
