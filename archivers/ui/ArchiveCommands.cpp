/*
 * Decides when Pack and Extract apply to a panel, and runs them. Each one reads the panel's items
 * and folder, shows its dialog, and turns the answers into a request. It then hands that request,
 * together with the terminal finder, to StartPack or StartExtract. Pack also writes the dialog's
 * special switch back into the shared packer table when SpecialCanBeKept allows it, so later packs
 * in this session start from it.
 */
#include "archivers/ui/ArchiveCommands.h"

#include "app/AppCore.h"
#include "archivers/ArchiveName.h"
#include "archivers/ui/CExtractDlg.h"
#include "archivers/ui/CPackDlg.h"
#include "base/LocationKinds.h"
#include "fileops/CopyTarget.h"
#include "fileops/OperationTitle.h"
#include "items/CFinder.h"
#include "panels/ui/CPanel.h"
#include "panels/ui/CPanelList.h"
#include "platform/Paths.h"
#include "res/ids.h"

namespace tp {

bool ArchiveCommands::IsEnabled(const CPanel& panel, unsigned id) const {
    const FileInfo* focused = panel.List()->GetFocusedItem();
    switch (id) {
        case ids::kCmdPack:
            // Pack needs at least one packer, and either selected items or a focused item other
            // than the parent entry.
            return !packers_.Empty() &&
                   (panel.List()->Items().SelectedCount() > 0 || (focused && !focused->IsParent()));
        case ids::kCmdExtract: return focused && !focused->IsFolder() && focused->IsArchive();
        default: return false;
    }
}

void ArchiveCommands::Run(CPanel& panel, unsigned id) {
    if (id == ids::kCmdPack) Pack(panel);
    if (id == ids::kCmdExtract) Extract(panel);
}

void ArchiveCommands::Pack(CPanel& panel) {
    CFinder* source = panel.Source();
    if (!source || packers_.Empty()) return;
    std::vector<FileInfo*> selected;
    // Nothing collected means nothing to pack, so no dialog is shown.
    if (panel.CollectItems(selected, false, true, false) == 0) return;
    const std::vector<const FileInfo*> items(selected.begin(), selected.end());
    const std::string folder = source->GetPath();
    AppCore& app = TheApp();
    CPackDlg dialog(packers_, app.Options().DefaultPacker(), ProposeArchiveName(items, folder), folder,
                    FormatOperationTitle(app.Strings(), FileOpKind::Pack, items.size(), items.front()->name),
                    &panel);
    if (dialog.exec() != kIdOk) {
        if (items.size() == 1) panel.List()->SelectAll(false);
        return;
    }
    app.CheckRunningProcesses();
    const std::string name = dialog.PackerName();
    // The packer is looked up again by the dialog's choice, which may differ from the default; an
    // unknown name starts nothing.
    std::optional<CPacker> packer = packers_.LookupPacker(name);
    if (!packer) return;
    const PackChoices choices = dialog.Choices();
    if (SpecialCanBeKept(*packer, choices.special)) {
        (*packer)[CPacker::kSpecial] = choices.special;
        packers_.SetPacker(name, *packer);
    }
    PackRequest request;
    request.packer = *packer;
    request.choices = choices;
    request.items = items;
    request.folder = folder;
    // Only a folder's own items can be named relative to it; a result view's come from anywhere.
    if (!dialog.FullPaths() && source->ServesKind(kLocationDrivePath)) request.relativeTo = folder;
    request.recursive = dialog.Recursive();
    // StartPack calls this to list the files below a folder when the request is recursive. It
    // captures the finder pointer, not the panel.
    auto collect = [source](const std::string& path, std::vector<std::unique_ptr<FileInfo>>& out) {
        source->CollectSubItems(path, out);
    };
    // The selection is cleared only when an archiver was started, so after a failure the items
    // stay selected for another try.
    if (StartPack(app, request, collect, findTerminal_)) panel.List()->SelectAll(false);
}

void ArchiveCommands::Extract(CPanel& panel) {
    const FileInfo* item = panel.List()->GetFocusedItem();
    CFinder* source = panel.Source();
    if (!item || item->IsFolder() || !source) return;
    const std::optional<CPacker> packer = packers_.LookupPacker(item->Extension());
    if (!packer) return;
    const std::string folder = source->GetPath();
    const CPanel* other = panel.GetOtherPanel();
    // The other panel's folder is proposed as the target unless that panel is missing or serves a
    // network location; in that case the archive's own folder is proposed.
    const bool otherHasFolder = other && other->Source() && !other->Source()->ServesKind(kLocationNetwork);
    // The dialog is told whether this packer has a password switch at all.
    CExtractDlg dialog(otherHasFolder ? other->GetPath() : folder, !(*packer)[CPacker::kPassword].empty(),
                       &panel);
    if (dialog.exec() != kIdOk) return;
    ExtractRequest request;
    request.packer = *packer;
    request.choices = dialog.Choices();
    request.archive = item->GetFullPath(folder);
    // The typed target is resolved against this panel's folder and the home folder before it is
    // used.
    request.target = RewriteCopyTarget(dialog.Target(), folder, HomeFolder());
    StartExtract(TheApp(), request, findTerminal_);
}

}  // namespace tp
