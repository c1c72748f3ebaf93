#pragma once
// The panels' file commands served by the file operations of the main window: copy, move, copy here,
// delete, delete for good, new folder, new file, attributes, volume label, and the in-place rename; and
// pack and extract, served by its archivers.

#include "panels/ui/PanelFileCommands.h"

namespace tp {

class ArchiveCommands;
class FileOperations;

class PanelFileOperations final : public PanelFileCommands {
public:
    // Without `archives` pack and extract are disabled.
    PanelFileOperations(FileOperations& operations, ArchiveCommands* archives)
        : operations_(operations), archives_(archives) {}

    bool IsEnabled(const CPanel& panel, unsigned id) const override;
    void Run(CPanel& panel, unsigned id) override;
    Step Rename(CPanel& panel, FileInfo& item, const std::string& newName) override;

private:
    void Start(CPanel& panel, unsigned id);

    FileOperations& operations_;
    ArchiveCommands* archives_;
};

}  // namespace tp
