#pragma once
// Moving files and folders to the user's trash (the freedesktop.org trash, through GIO).

#include "platform/ErrorCode.h"

#include <string>

namespace tp {

struct TrashResult {
    enum Outcome {
        Done,         // the item is in the trash
        NoTrashHere,  // its volume has no usable trash (tmpfs and other system mounts, a read-only
                      // medium, some bind mounts); the item is untouched
        Error,        // failed; see `error`
    };
    Outcome outcome = Done;
    ErrorCode error;  // for Error: "file not found" (2), "write protected" (-2), an errno, or GIO's message
};

// Moves `path` (a file, link or whole folder; any bytes) to the trash of its volume. Synchronous and
// safe on a worker thread. The trash folder is found from $HOME and $XDG_DATA_HOME as they were at the
// first call in this process.
TrashResult MoveToTrash(const std::string& path);

}  // namespace tp
