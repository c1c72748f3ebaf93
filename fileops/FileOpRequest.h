#pragma once
// What a file operation is asked to do: its kind, its items and target, the two boxes of the Copy
// dialog, and the option words the worker reads, copied when the request is made so that the worker never
// reads the settings object while the UI thread may change it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Questions.h"

namespace tp {

class COptions;

enum class FileOpKind : int {
    Move = 1,
    Copy = 2,
    Delete = 3,  // into the trash when the Recycle-Bin option is on
    Rename = 4,  // used inside the engine and by the panel's in-place rename
    DeleteForGood = 5,
    Pack = 6,  // only for FormatOperationTitle
};

struct FileOpRequest {
    std::vector<std::string> sources;  // full paths
    // Several items: the target folder, ending with "/". One item: the full target path with the
    // (possibly new) name. Empty for deletes.
    std::string target;
    FileOpKind kind = FileOpKind::Copy;
    bool removeReadOnly = false;  // give every created file and folder the owner's write permission
    bool checkFreeSpace = false;  // compare the items' size with the free space on the target's volume
    uint32_t sysFlags = 0;        // the option words at the start (Settings\SysOptions, IntOptions)
    uint32_t intFlags = 0;

    // A request carrying the option words of `options` as they are now (call it on the UI thread).
    static FileOpRequest Make(FileOpKind kind, std::vector<std::string> sources, std::string target,
                              const COptions& options, bool removeReadOnly = false,
                              bool checkFreeSpace = false);
    bool IsSysOptionSet(uint32_t id) const { return (sysFlags & (id & ~1u)) != 0; }
    bool IsIntOptionSet(uint32_t id) const { return (intFlags & id) != 0; }
};

// A delete becomes a delete for good when Shift is held or the Recycle-Bin option is off.
FileOpKind ChooseDeleteKind(FileOpKind kind, bool shiftHeld, const COptions& options);

}  // namespace tp
