/*
 * Works out how a volume's label can be set. Checks run in order, and the first that fails sets
 * the reason text id and its argument: read-only, unknown type or a source outside /dev/, no
 * labelling program, then no write access to the device. Otherwise argv holds the found program
 * and its arguments. The three-argument form takes the lookups as functions, and the one-argument
 * form supplies PATH plus the system folders and fs::MayWrite. VolumeOf describes the mount
 * holding a folder.
 */
#include "fileops/VolumeLabel.h"

#include "app/Texts.h"
#include "platform/FileSystem.h"
#include "platform/ProcessLauncher.h"
#include "res/ids.h"

namespace tp {
namespace {

// One row of the table that maps a file system type to its labelling program.
struct Tool {
    const char* fsType;
    const char* program;
    bool onMountPoint;  // takes the mount point instead of the device
};

constexpr Tool kTools[] = {
    {"ext2", "e2label", false},    {"ext3", "e2label", false},     {"ext4", "e2label", false},
    {"vfat", "fatlabel", false},   {"exfat", "exfatlabel", false}, {"ntfs", "ntfslabel", false},
    {"ntfs3", "ntfslabel", false}, {"btrfs", "btrfs", true},
};

}  // namespace

// A whyNot of 0 means there is no reason to give, so the text is empty.
std::string LabelCommand::WhyNotText(const Texts& texts) const {
    if (!whyNot) return {};
    return FormatText(texts.LoadText(whyNot, "s"), whyNotArg);
}

LabelCommand LabelCommandFor(const VolumeInfo& volume, const FindProgramFn& findProgram,
                             const CanWriteFn& canWrite) {
    LabelCommand command;
    if (volume.readOnly) {
        command.whyNot = ids::kStrLabelReadOnly;
        command.whyNotArg = volume.root;
        return command;
    }
    const Tool* tool = nullptr;
    // Every fsType in kTools is distinct, so at most one row matches.
    for (const Tool& t : kTools)
        if (volume.fsType == t.fsType) tool = &t;
    // A source that is not a /dev/ path is reported like an unknown type, with the type as the
    // argument.
    if (!tool || !volume.source.starts_with("/dev/")) {
        command.whyNot = ids::kStrLabelUnsupported;
        command.whyNotArg = volume.fsType;
        return command;
    }
    std::optional<std::string> program = findProgram(tool->program);
    if (!program) {
        command.whyNot = ids::kStrLabelNoTool;
        command.whyNotArg = tool->program;
        return command;
    }
    if (!canWrite(volume.source)) {
        command.whyNot = ids::kStrLabelNoAccess;
        command.whyNotArg = volume.source;
        return command;
    }
    // btrfs takes the mount point, as in {program, "filesystem", "label", "/mnt/data"}; the others
    // take the device, as in {program, "/dev/sdb1"}.
    if (tool->onMountPoint)
        command.argv = {*program, "filesystem", "label", volume.root};
    else
        command.argv = {*program, volume.source};
    return command;
}

LabelCommand LabelCommandFor(const VolumeInfo& volume) {
    auto find = [](const std::string& name) -> std::optional<std::string> {
        if (auto p = ProcessLauncher::FindProgram(name)) return p;
        // Labelling programs live in the system folders, which a user's PATH may leave out.
        for (const char* folder : {"/usr/sbin/", "/sbin/"})
            if (auto p = ProcessLauncher::FindProgram(folder + name)) return p;
        return std::nullopt;
    };
    return LabelCommandFor(volume, find, fs::MayWrite);
}

std::optional<VolumeInfo> VolumeOf(const std::string& root) {
    MountTable table;
    // A nonzero result means the table could not be read.
    if (MountTable::ReadCurrent(table) != 0) return std::nullopt;
    const MountEntry* mount = table.MountOf(root);
    if (!mount) return std::nullopt;
    return MountTable::Describe(*mount);
}

}  // namespace tp
