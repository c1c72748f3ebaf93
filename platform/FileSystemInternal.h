#pragma once
// What the file-system units of platform/ share; not for use outside platform/.

#include <time.h>

#include "platform/FileSystem.h"

namespace tp::fs::detail {

// Examines `name` in the folder `dirFd` (an empty name: `dirFd` itself): the entry itself, or with `shown`
// as the panel shows it (a reachable link's target, see FileStat).
[[nodiscard]] int StatAt(int dirFd, const char* name, bool shown, FileStat& out);

// renameat2(RENAME_NOREPLACE) with RenameNoReplace's way for file systems without it.
[[nodiscard]] int RenameNoReplaceAt(int fromDir, const char* from, int toDir, const char* to);
[[nodiscard]] int RenameNoReplaceFallbackAt(int fromDir, const char* from, int toDir, const char* to);

// A FileTime for utimensat and futimens; an invalid one leaves that time as it is.
struct timespec ToTimespec(FileTime t);

}  // namespace tp::fs::detail
