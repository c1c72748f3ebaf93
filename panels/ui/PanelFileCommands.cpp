/*
 * Decides which command ids are file commands, which CPanel hands to its frame's PanelFileCommands
 * instead of running them itself.
 */
#include "panels/ui/PanelFileCommands.h"

#include "res/ids.h"

namespace tp {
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
        case ids::kCmdSetVolumeLabel:
        case ids::kCmdPack:
        case ids::kCmdExtract: return true;
        default: return false;
    }
}

}  // namespace tp
