/*
 * Picks an item's icon index in a fixed order: the parent entry, archives, a file's own picture,
 * folders, executables, the extension's icon, and last the name's icon. Its own picture applies
 * only when the rules allow it and the registry finds one.
 */
#include "panels/ui/IconResolver.h"

#include "items/FileInfo.h"
#include "platform/ui/IconRegistry.h"

namespace tp {

void ResolveIcon(FileInfo& item, const IconRules& rules, IconRegistry& icons) {
    if (item.IsParent()) {
        item.iconIndex = kIconParent;
        return;
    }
    if (item.IsArchive()) {
        item.iconIndex = kIconArchive;
        return;
    }
    const std::string& ext = item.Extension();
    // Own pictures are tried only for `desktop`, `ico` and `cur` files, and never on removable
    // media when `notOnRemovable` is set.
    if (rules.ownIcons && !(rules.notOnRemovable && rules.sourceRemovable) &&
        (ext == "desktop" || ext == "ico" || ext == "cur")) {
        int own = icons.OwnFileIcon(item.GetFullPath(""), ext);
        if (own >= 0) {
            item.iconIndex = own;
            return;
        }
    }
    int index;
    if (item.IsFolder())
        index = icons.FolderIcon();
    else if (item.IsExecutable())
        index = icons.ProgramIcon();
    else if (!ext.empty())
        index = icons.IconForExtension(ext);
    else
        index = icons.IconForName(item.name);
    // A negative index from the registry means no icon, and it is stored as `kIconNone`.
    item.iconIndex = index >= 0 ? index : kIconNone;
}

}  // namespace tp
