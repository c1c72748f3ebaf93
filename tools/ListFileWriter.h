#pragma once
// Writing list files: one line per entry, each ending in LF, in the form the list-file reader gives back
// unchanged (a name is bytes; it need not be UTF-8). An entry is put in double quotes whenever reading it
// back would otherwise change it, and a relative one starting with "~/" is written "./~/...". A line with
// a prefix or a suffix is a command for the shell instead: the name and path it holds are quoted for sh,
// so that no name can run anything. Names holding CR or LF cannot be held by a line: they are left out
// and given back to the caller, the rest is written.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "items/FileInfo.h"

namespace tp {

struct ListEntry {
    std::string name;  // the item's name
    std::string path;  // relative to the request's folder when the item is inside it, else the full path
};

// Appends the files below `folder` at every depth to `out`, as the panel's source collects them.
using SubItemCollector =
    std::function<void(const std::string& folder, std::vector<std::unique_ptr<FileInfo>>& out)>;

struct ListFileRequest {
    std::string path;  // the list file
    bool append = false;
    // A folder stands for every file below it (the folder itself gets no line); a link to a folder is
    // not entered.
    bool recursive = false;
    std::string relativeTo;     // items inside this folder are named relative to it; empty: full paths
    std::string defaultFolder;  // the folder of items that carry none (the panel's)
    std::string prefix;         // a line with a prefix or a suffix is "prefix path suffix"; "%n" and
    std::string suffix;         // "%f" in them stand for the name and the path as well
    bool utf8Only = false;      // for programs that read their lists as UTF-8: other names are left out
};

struct ListFileResult {
    int error = 0;                   // errno when the file could not be written; it is then as it was
    std::vector<ListEntry> skipped;  // what was left out, in order
    size_t lines = 0;
};

// The entries the items stand for, in order.
std::vector<ListEntry> CollectListEntries(const ListFileRequest& request,
                                          const std::vector<const FileInfo*>& items,
                                          const SubItemCollector& collect);

// Whether a line can hold the entry.
bool ListLineCanHold(const ListEntry& entry, bool utf8Only);

// The line (without its end) that names `entry`.
std::string ListFileLine(const ListEntry& entry, const std::string& prefix = {},
                         const std::string& suffix = {});

// Writes the items' lines: a new file or one replaced whole (its mode kept), or, with `append`, added at
// its end (after an LF when it does not end with one; a failure cuts it back to its old length).
ListFileResult WriteListFile(const ListFileRequest& request, const std::vector<const FileInfo*>& items,
                             const SubItemCollector& collect);

}  // namespace tp
