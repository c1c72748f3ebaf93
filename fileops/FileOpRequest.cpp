/*
 * Builds the request a worker runs, with the option words copied when it is made, and picks
 * between deleting into the trash and deleting for good.
 */
#include "fileops/FileOpRequest.h"

#include "app/COptions.h"

namespace tp {

FileOpRequest FileOpRequest::Make(FileOpKind kind, std::vector<std::string> sources, std::string target,
                                  const COptions& options, bool removeReadOnly, bool checkFreeSpace) {
    FileOpRequest r;
    r.sources = std::move(sources);
    r.target = std::move(target);
    r.kind = kind;
    r.removeReadOnly = removeReadOnly;
    r.checkFreeSpace = checkFreeSpace;
    r.sysFlags = options.GetSysFlags();
    r.intFlags = options.GetIntFlags();
    return r;
}

FileOpKind ChooseDeleteKind(FileOpKind kind, bool shiftHeld, const COptions& options) {
    if (kind != FileOpKind::Delete) return kind;
    // Only Delete is changed; Shift wins even when the Recycle-Bin option is on.
    if (shiftHeld || !options.IsSet(opt::kDeleteToRecycleBin)) return FileOpKind::DeleteForGood;
    return kind;
}

}  // namespace tp
