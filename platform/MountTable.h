#pragma once
// The mounted file systems: which volume a path is on, the volumes a user sees as drives, and each
// volume's properties (kind, label, read-only, case rule, real permission bits, forbidden name
// characters). Read from /proc/self/mountinfo, /sys and /dev/disk/by-label; the /sys and /dev roots can be
// pointed elsewhere for tests.

#include <string>
#include <string_view>
#include <vector>

namespace tp {

// One line of mountinfo, with the octal escapes of paths (such as "\040" for a blank) decoded.
struct MountEntry {
    int id = 0;
    int parentId = 0;
    unsigned major = 0;  // the device of the file system
    unsigned minor = 0;
    std::string root;          // the folder of the file system that is mounted
    std::string mountPoint;    // without a trailing "/", except "/" itself
    std::string mountOptions;  // per-mount options ("rw,nosuid,relatime")
    std::string fsType;        // "ext4", "fuse.sshfs"
    std::string source;        // "/dev/sda1", "//srv/share", "host:/export", "tmpfs"
    std::string superOptions;  // file-system options ("rw,errors=remount-ro")
};

// Whether `option` (such as "ro" or "check=relaxed") is in the mount's or the file system's options.
bool HasMountOption(const MountEntry& entry, std::string_view option);

enum class VolumeKind { Fixed, Removable, CdRom, Remote, RamDisk };

struct VolumeInfo {
    std::string root;  // the mount point with "/" appended ("/" for the root)
    std::string fsType;
    std::string source;
    VolumeKind kind = VolumeKind::Fixed;
    std::string label;           // the udev label, "" when the volume has none
    bool readOnly = false;       // mounted "ro"
    bool caseSensitive = true;   // whether names differing only in case are different files
    bool posixModes = true;      // whether the permission bits are real (not made up by the driver)
    std::string forbiddenChars;  // characters a new name may not hold; NUL is always forbidden as well
};

// Where the /sys and /dev trees are read from.
struct SystemRoots {
    std::string sys = "/sys";
    std::string dev = "/dev";
};

class MountTable {
public:
    // Parses mountinfo text; lines that do not have its form are skipped.
    static MountTable Parse(std::string_view text);
    // Reads /proc/self/mountinfo. Returns 0, or the errno with `out` left empty.
    static int ReadCurrent(MountTable& out);

    const std::vector<MountEntry>& Entries() const { return entries_; }

    // The mount holding the absolute path `path`: the longest mount point that is `path` or one of its
    // leading folders (whole names only; the last of several mounts on one point). Lexical: links in
    // `path` are not resolved. Null for a relative path or an empty table.
    const MountEntry* MountOf(std::string_view path) const;

    // The volume root of `path`: its mount point with "/" appended. "/" when no mount matches.
    std::string VolumeRoot(std::string_view path) const;

    // The volume root a path is expected on: VolumeRoot for an existing path; for a missing one, its
    // deepest existing leading folder plus one more name, with "/" appended, so "/media/usb/docs" counts as
    // "/media/usb/" when "/media/usb" is gone with its unmounted medium.
    std::string ExpectedVolumeRoot(const std::string& path) const;

    // The volumes a user sees as drives, in mount order. Left out: system file systems (proc, sysfs,
    // cgroup, overlay, squashfs and the like) and tmpfs, except the tmpfs holding `tempFolder`; mounts
    // under /proc, /sys, /dev, /run (but /run/media), /boot, /snap and /var/lib; a mount covered by a later
    // mount on the same point; and a second mount of the same device and folder (a bind mount). "/" is
    // always kept.
    std::vector<VolumeInfo> UserVolumes(const std::string& tempFolder, const SystemRoots& roots = {}) const;

    // The properties of one mounted volume; reads /sys and /dev/disk/by-label below `roots`.
    static VolumeInfo Describe(const MountEntry& entry, const SystemRoots& roots = {});

private:
    std::vector<MountEntry> entries_;
};

// Volume properties from the file-system type and options alone.
bool IsCaseSensitive(const MountEntry& entry);
bool HasPosixModes(const MountEntry& entry);
std::string ForbiddenNameChars(const MountEntry& entry);  // "/" or "\\/<>:*?\"|"

}  // namespace tp
