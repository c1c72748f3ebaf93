#pragma once
// Starting an archiver to pack items or to extract an archive, once the dialog's choices are made. The
// archiver runs in the background with its output in the process log, and a failure shows that log's
// end; a packer set to run in a terminal, or a password the archiver is to ask for itself, runs it in a
// terminal instead. Long selections go to a private list file when the packer takes one; names a list
// file cannot hold follow it on the command line. Without a list file the files are spread over runs of
// at most 32000 bytes that run one after another, each once the one before has ended well.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "archivers/ArchiverCommand.h"
#include "items/FileInfo.h"
#include "tools/ListFileWriter.h"

namespace tp {

class AppCore;

struct PackRequest {
    CPacker packer;
    PackChoices choices;
    std::vector<const FileInfo*> items;
    std::string folder;  // the panel's folder, where the archiver runs
    // Items inside this folder are named relative to it (the panel's folder, unless full paths are
    // asked for or the panel shows items from anywhere); empty: every path in full.
    std::string relativeTo;
    bool recursive = true;  // a folder stands for the files below it
};

struct ExtractRequest {
    CPacker packer;
    ExtractChoices choices;
    std::string archive;  // its full path
    std::string target;   // the folder to extract into, which must exist
};

// Finds the terminal program; asked only when a terminal is needed, it tells the user when there is none.
using TerminalFinder = std::function<std::optional<std::string>()>;

// Starts the archiver for a pack; false when nothing was started (the user has been told why, unless
// there was nothing to pack).
bool StartPack(AppCore& app, const PackRequest& request, const SubItemCollector& collect,
               const TerminalFinder& findTerminal);

// Starts the archiver to extract or test an archive; false when nothing was started (a missing target
// folder is named in a message).
bool StartExtract(AppCore& app, const ExtractRequest& request, const TerminalFinder& findTerminal);

}  // namespace tp
