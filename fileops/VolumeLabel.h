#pragma once
// Setting a volume's label: only through the file system's own labelling program, run without any
// privilege the user does not have, so only where one exists for the type and the user may write the
// volume's device.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/MountTable.h"

namespace tp {

class Texts;

// The command that sets the label of one volume, or why there is none.
struct LabelCommand {
    std::vector<std::string> argv;  // the program and its arguments; the new label goes last. Empty: none
    unsigned whyNot = 0;            // the text saying why (one "%s": `whyNotArg`)
    std::string whyNotArg;

    bool Possible() const { return !argv.empty(); }
    // The reason in the language of `texts`; "" when the command is possible.
    std::string WhyNotText(const Texts& texts) const;
};

// Finds a program by name (its full path), and tells whether the user may write a device.
using FindProgramFn = std::function<std::optional<std::string>(const std::string& name)>;
using CanWriteFn = std::function<bool(const std::string& device)>;

// The labelling command for `volume`: e2label (ext2/3/4), fatlabel (vfat), exfatlabel (exfat), ntfslabel
// (ntfs, ntfs3) or "btrfs filesystem label" (btrfs), on the volume's device.
LabelCommand LabelCommandFor(const VolumeInfo& volume, const FindProgramFn& findProgram,
                             const CanWriteFn& canWrite);
// The same with the system's: the programs in PATH or the system folders (/usr/sbin, /sbin), and the
// device's write permission for this user.
LabelCommand LabelCommandFor(const VolumeInfo& volume);

// The volume holding the folder `root`, described; nullopt when the mount table cannot be read.
std::optional<VolumeInfo> VolumeOf(const std::string& root);

}  // namespace tp
