#pragma once
// The panel's file-operation commands (copy, move, copy here, delete, delete for good, new folder, new
// file, attributes, volume label) are served by the file-operation dialogs, which install a handler here.
// Until one is installed those commands are disabled in every panel.

namespace tp {

class CPanel;

class PanelFileCommands {
public:
    virtual ~PanelFileCommands() = default;
    virtual bool IsEnabled(const CPanel& panel, unsigned id) const = 0;
    virtual void Run(CPanel& panel, unsigned id) = 0;
};

// Whether `id` is one of the commands above.
bool IsFileCommand(unsigned id);

// Makes `handler` the one the panels use (nullptr: none). It must outlive the panels.
void InstallPanelFileCommands(PanelFileCommands* handler);
PanelFileCommands* InstalledPanelFileCommands();

}  // namespace tp
