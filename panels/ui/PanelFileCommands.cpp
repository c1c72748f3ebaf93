#include "panels/ui/PanelFileCommands.h"

#include "res/ids.h"

namespace tp {
namespace {
PanelFileCommands* g_handler = nullptr;
}

bool IsFileCommand(unsigned id) {
    switch (id) {
        case ids::kCmdCopy:
        case ids::kCmdMove:
        case ids::kCmdCopyHere:
        case ids::kCmdDelete:
        case ids::kCmdDeletePermanently:
        case ids::kCmdNewFolder:
        case ids::kCmdEditNewFile:
        case ids::kCmdAttributes:
        case ids::kCmdSetVolumeLabel: return true;
        default: return false;
    }
}

void InstallPanelFileCommands(PanelFileCommands* handler) { g_handler = handler; }

PanelFileCommands* InstalledPanelFileCommands() { return g_handler; }

}  // namespace tp
