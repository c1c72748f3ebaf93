#pragma once
// The argument vectors that run an archiver: its program, the command words and switches of the packer's
// fields and the dialog's choices, then the archive and the files. Every name and the password is one
// element; nothing passes through a shell. A relative path starting with "-" or "@" gets "./", so that
// no archiver takes it for a switch or a list file.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "archivers/CPacker.h"

namespace tp {

using Argv = std::vector<std::string>;

// Above this many bytes of arguments (each counted with one separator) the files go to another run.
constexpr size_t kCommandLimit = 32000;

// A path as an archiver argument: one starting with "-" (an option) or "@" (a list file) gets "./".
std::string ArchiverPathArgument(const std::string& path);

struct PackChoices {
    std::string target;        // the archive, relative to the working folder or absolute
    std::string special;       // further switches
    std::string password;      // empty: none
    bool askPassword = false;  // the bare Password switch: the archiver asks for it
    int compression = 0;       // the compression list's index: 0 default; 1 Maximum (else Fast); 2 Fast
    bool sfx = false;
    bool volumes = false;
    bool move = false;
};

// The program, the Add (or Move) command and the switches, then the target.
Argv PackHead(const CPacker& packer, const PackChoices& choices);

// The runs of one pack: `listArgument` (the List char and the list file, or empty) follows the head in
// the first run; the paths follow, as many per run as keep it within `limit` (a path longer than that
// runs alone). No run is without a file or the list.
std::vector<Argv> PackRuns(const Argv& head, const std::string& listArgument,
                           const std::vector<std::string>& paths, size_t limit = kCommandLimit);

struct ExtractChoices {
    bool test = false;
    bool withPath = true;
    std::string password;  // empty: none
    bool askPassword = false;
};

// The program, the Test, Extract with path or Extract command, the password, the archive.
Argv ExtractArgv(const CPacker& packer, const ExtractChoices& choices, const std::string& archive);

// Whether further switches typed for a pack may be kept as the packer's own: not when they hold its
// Password switch (the settings would keep the password in the clear), nor a "|" (which separates the
// fields of the packer's settings text).
bool SpecialCanBeKept(const CPacker& packer, std::string_view special);

// The argument that carries the password (empty when none goes on the command line).
std::string PasswordArgument(const CPacker& packer, const std::string& password);

}  // namespace tp
