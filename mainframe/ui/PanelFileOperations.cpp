/*
 * Maps the panels' file command ids to work. IsEnabled decides from the panel's source, selection
 * and focus whether a command can run. Run sends new folder, new file, attributes and volume label
 * to their helpers, sends pack and extract to the archive commands when there are any, and sends
 * every other id to Start. Start turns the panel's collected items, its source's path and its
 * drive flags into a FileOpStart request for copy, move, copy here or one of the two deletes, then
 * hands that request to the file operations. Afterwards it clears the selection as the result
 * asks. Rename also goes through the file operations; when it succeeds, it refreshes the source
 * and moves the focus to the new name.
 */
#include "mainframe/ui/PanelFileOperations.h"

#include "app/AppCore.h"
#include "archivers/ui/ArchiveCommands.h"
#include "base/LocationKinds.h"
#include "fileops/ui/FileOperations.h"
#include "fileops/ui/ItemCommands.h"
#include "items/CFinder.h"
#include "panels/ui/CPanel.h"
#include "panels/ui/CPanelList.h"
#include "res/ids.h"

namespace tp {

// Every command is disabled when the panel has no source, and any id not listed in the switch is
// disabled too.
bool PanelFileOperations::IsEnabled(const CPanel& panel, unsigned id) const {
    const CFinder* source = panel.Source();
    if (!source) return false;
    const FileInfo* focused = panel.List()->GetFocusedItem();
    switch (id) {
        case ids::kCmdNewFolder:
        // New folder and new file need a source that serves drive paths or share folders.
        case ids::kCmdEditNewFile: return source->ServesKind(kLocationDrivePath | kLocationShareFolder);
        case ids::kCmdSetVolumeLabel: return CheckVolumeLabel(*source).enabled;
        case ids::kCmdPack:
        // Pack and extract are enabled only while archive commands were given, and then as those
        // commands decide.
        case ids::kCmdExtract: return archives_ && archives_->IsEnabled(panel, id);
        case ids::kCmdMove:
        case ids::kCmdCopy:
        case ids::kCmdCopyHere:
        case ids::kCmdDelete:
        case ids::kCmdDeletePermanently:
        case ids::kCmdAttributes:
            // Something to act on: a selection, or a focused item other than "..".
            return panel.List()->Items().SelectedCount() > 0 || (focused && !focused->IsParent());
        default: return false;
    }
}

// Does nothing without a source. An id that reaches Start but is none of its file operations ends
// there without effect.
void PanelFileOperations::Run(CPanel& panel, unsigned id) {
    CFinder* source = panel.Source();
    if (!source) return;
    ItemList& items = panel.List()->Items();
    switch (id) {
        case ids::kCmdNewFolder: NewFolder(*source, items, &panel); break;
        case ids::kCmdEditNewFile:
            // The created file's path and its folder are handed to TheApp().Edit.
            NewFile(*source, items, &panel,
                    [](const std::string& path, const std::string& folder) { TheApp().Edit(path, folder); });
            break;
        case ids::kCmdAttributes: ChangeItemAttributes(*source, items, &panel); break;
        case ids::kCmdSetVolumeLabel: SetVolumeLabel(*source, &panel); break;
        case ids::kCmdPack:
        case ids::kCmdExtract:
            if (archives_) archives_->Run(panel, id);
            break;
        default: Start(panel, id); break;
    }
}

void PanelFileOperations::Start(CPanel& panel, unsigned id) {
    CFinder* source = panel.Source();
    // Taken before the operation starts, so that this row can still be unselected afterwards if
    // the result asks.
    const int focusRow = panel.List()->FocusIndex();
    std::vector<FileInfo*> items;
    // Start is only reached from Run, after its source check, so the source is not tested again
    // here; when nothing is collected there is nothing to do.
    const int count = panel.CollectItems(items, false, true, false);
    if (count == 0) return;

    FileOpStart start;
    start.parent = &panel;
    start.panelFolder = source->GetPath();
    start.caseSensitive = source->NamesCaseSensitive() != 0;
    start.panelServesFolders = source->ServesKind(kLocationDrivePath | kLocationShareFolder);
    start.cdRom = (source->GetDriveFlags() & kDriveCdRom) != 0;
    start.readOnlyMedium = (source->GetDriveFlags() & kDriveReadOnly) != 0;
    // Each item goes as a full path under the panel's folder; a single item's bare name is passed
    // as well.
    for (const FileInfo* item : items) start.sources.push_back(item->GetFullPath(source->GetPath()));
    if (count == 1) start.itemName = items.front()->name;
    const CPanel* other = panel.GetOtherPanel();
    switch (id) {
        case ids::kCmdCopy:
            start.kind = FileOpKind::Copy;
            // Without another panel the target is an empty path.
            start.target = other ? other->GetPath() : std::string();
            break;
        case ids::kCmdMove:
            // Nothing can be taken away from a read-only medium: a move copies.
            start.kind = start.readOnlyMedium ? FileOpKind::Copy : FileOpKind::Move;
            start.target = other ? other->GetPath() : std::string();
            break;
        case ids::kCmdCopyHere:
            start.kind = FileOpKind::Copy;
            // Copy here uses the relative target "./" instead of the other panel's path.
            start.target = "./";
            break;
        case ids::kCmdDelete: start.kind = FileOpKind::Delete; break;
        case ids::kCmdDeletePermanently: start.kind = FileOpKind::DeleteForGood; break;
        default: return;
    }
    const FileOpStartResult result = operations_.StartFileOperation(start);
    // The result says which selection to clear: all of it, or only the row that was focused before
    // the start.
    if (result.unselectAll) panel.List()->SelectAll(false);
    if (result.unselectFocused) panel.SetItemSelected(focusRow, false);
}

Step PanelFileOperations::Rename(CPanel& panel, FileInfo& item, const std::string& newName) {
    CFinder* source = panel.Source();
    if (!source) return Step::Failed;
    const std::string folder = source->GetPath();
    // The rename gets the item's full path, the new name and the characters the source forbids in
    // names.
    const Step result =
        operations_.RenameItem(item.GetFullPath(folder), newName, source->GetForbiddenChars());
    // Only a completed rename refreshes the source and focuses the new name, matched with the
    // source's case sensitivity; every other result is returned without a refresh.
    if (result == Step::Done) {
        source->Refresh(true);
        panel.List()->FocusItemByName(&newName, source->NamesCaseSensitive() != 0);
    }
    return result;
}

}  // namespace tp
