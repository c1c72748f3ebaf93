/*
 * Builds a dialog title from the localized template for the operation kind, filled with either the
 * single item's quoted path or the localized item count.
 */
#include "fileops/OperationTitle.h"

#include "app/Texts.h"
#include "res/ids.h"

namespace tp {

std::string FormatOperationTitle(const Texts& texts, FileOpKind kind, size_t count,
                                 const std::string& firstPath) {
    // One item shows its path in quotes, such as 'a.txt'; for 3 items the count template is filled
    // with "3".
    std::string object = count == 1
                             ? "'" + firstPath + "'"
                             : FormatText(texts.LoadText(ids::kStrItemCount, "d"), std::to_string(count));
    unsigned id = 0;
    switch (kind) {
        case FileOpKind::Move: id = ids::kStrMoveTitle; break;
        case FileOpKind::Copy: id = ids::kStrCopyTitle; break;
        case FileOpKind::Delete: id = count == 1 ? ids::kStrRecycleOne : ids::kStrRecycleMany; break;
        case FileOpKind::DeleteForGood: id = count == 1 ? ids::kStrDeleteOne : ids::kStrDeleteMany; break;
        case FileOpKind::Pack: id = ids::kStrPackTitle; break;
        // Rename has no template, so its title is the object text alone.
        case FileOpKind::Rename: return object;
    }
    return FormatText(texts.LoadText(id, "s"), object);
}

}  // namespace tp
