/*
 * Parses the lines of a mountinfo table into MountEntry records and answers questions about them:
 * which mount holds a path, what root a path will have once created, and which mounts a user
 * should see as volumes. Parse or ReadCurrent fills the table first; MountOf, VolumeRoot,
 * ExpectedVolumeRoot and UserVolumes then only read the parsed entries. Describe turns one entry
 * into a VolumeInfo, looking up its kind and label through the /sys and /dev folders named by
 * SystemRoots. The free functions at the end judge names and modes from the file-system type and
 * mount options alone.
 */
#include "platform/MountTable.h"

#include "platform/AtomicFile.h"

#include <dirent.h>
#include <sys/stat.h>
#include <charconv>
#include <cstdlib>
#include <initializer_list>
#include <memory>

#include "base/PathRules.h"
#include "platform/Utf8.h"

namespace tp {
namespace {

bool IsOneOf(std::string_view value, std::initializer_list<std::string_view> set) {
    for (std::string_view s : set)
        if (value == s) return true;
    return false;
}

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

// mountinfo writes blanks, tabs, newlines and backslashes in paths as "\ooo".
std::string DecodeOctal(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // An escape needs three octal digits after the backslash, so "a\040b" becomes "a b", while
        // a backslash near the end or before other characters is copied unchanged.
        if (s[i] == '\\' && i + 3 < s.size() && IsOctal(s[i + 1]) && IsOctal(s[i + 2]) && IsOctal(s[i + 3])) {
            out += static_cast<char>(((s[i + 1] - '0') << 6) | ((s[i + 2] - '0') << 3) | (s[i + 3] - '0'));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

// udev writes unsafe bytes of a label as "\xHH".
std::string DecodeUdevName(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // An escape needs "x" and two hex digits, so "\x20" gives the byte 0x20; any other
        // backslash is copied unchanged.
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x' && HexDigitValue(s[i + 2]) >= 0 &&
            HexDigitValue(s[i + 3]) >= 0) {
            out += static_cast<char>(HexDigitValue(s[i + 2]) * 16 + HexDigitValue(s[i + 3]));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Fields are separated by single blanks; an empty source shows as an empty field.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t pos = 0;
    for (;;) {
        // Each blank ends a field, so "a  b" gives "a", "" and "b", and a trailing blank gives a
        // final empty field.
        size_t end = line.find(' ', pos);
        if (end == std::string_view::npos) {
            fields.push_back(line.substr(pos));
            return fields;
        }
        fields.push_back(line.substr(pos, end - pos));
        pos = end + 1;
    }
}

template <typename T>
bool ParseNumber(std::string_view s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole field must be consumed, so "12x" fails rather than giving 12.
    return ec == std::errc() && end == s.data() + s.size();
}

bool ParseLine(std::string_view line, MountEntry& e) {
    // id parent major:minor root mount-point options [optional fields...] - type source super-options
    std::vector<std::string_view> f = SplitFields(line);
    // With no optional fields there are still six leading fields, the dash, the type, the source
    // and the super-options, which makes ten.
    if (f.size() < 10) return false;
    // The optional fields start at index 6, so the dash is searched from there.
    size_t dash = 6;
    while (dash < f.size() && f[dash] != "-") ++dash;
    // Type and source must follow the dash; the super-options may be missing and then stay empty.
    if (dash + 2 >= f.size()) return false;
    size_t colon = f[2].find(':');
    if (colon == std::string_view::npos) return false;
    if (!ParseNumber(f[0], e.id) || !ParseNumber(f[1], e.parentId) ||
        !ParseNumber(f[2].substr(0, colon), e.major) || !ParseNumber(f[2].substr(colon + 1), e.minor))
        return false;
    e.root = DecodeOctal(f[3]);
    e.mountPoint = DecodeOctal(f[4]);
    // The mount point must be absolute, and trailing slashes are stripped except for the root, so
    // "/mnt/" is kept as "/mnt".
    if (e.mountPoint.empty() || e.mountPoint[0] != '/') return false;
    while (e.mountPoint.size() > 1 && e.mountPoint.back() == '/') e.mountPoint.pop_back();
    // Options are kept as written, without decoding escapes.
    e.mountOptions = std::string(f[5]);
    e.fsType = DecodeOctal(f[dash + 1]);
    e.source = DecodeOctal(f[dash + 2]);
    e.superOptions = dash + 3 < f.size() ? std::string(f[dash + 3]) : std::string();
    return true;
}

bool HasOption(std::string_view options, std::string_view option) {
    size_t pos = 0;
    // Using "<=" also tests the item after a trailing comma; "rw,ro" is searched as "rw" and then
    // "ro".
    while (pos <= options.size()) {
        size_t end = options.find(',', pos);
        if (end == std::string_view::npos) end = options.size();
        if (options.substr(pos, end - pos) == option) return true;
        pos = end + 1;
    }
    return false;
}

// Whether `path` is `folder` or lies below it, comparing whole names.
bool IsUnder(std::string_view path, std::string_view folder) {
    // Every absolute path lies below the root.
    if (folder == "/") return !path.empty() && path[0] == '/';
    if (path.size() < folder.size() || path.substr(0, folder.size()) != folder) return false;
    // The next character must be a slash, so "/mnt/ab" is not under "/mnt/a".
    return path.size() == folder.size() || path[folder.size()] == '/';
}

bool IsWindowsFamily(std::string_view fsType) {
    return IsOneOf(fsType, {"vfat", "msdos", "exfat", "ntfs", "ntfs3", "fuseblk", "cifs", "smb3"});
}

bool IsHiddenType(std::string_view t) {
    // The prefix test covers "cgroup" and "cgroup2" alike.
    return t.substr(0, 6) == "cgroup" ||
           IsOneOf(t,
                   {"proc",    "sysfs",      "devpts", "devtmpfs",   "mqueue",   "hugetlbfs", "debugfs",
                    "tracefs", "securityfs", "pstore", "bpf",        "configfs", "fusectl",   "binfmt_misc",
                    "autofs",  "efivarfs",   "nsfs",   "rpc_pipefs", "squashfs", "overlay",   "tmpfs"});
}

bool IsHiddenMountPoint(std::string_view mp) {
    if (IsUnder(mp, "/proc") || IsUnder(mp, "/sys") || IsUnder(mp, "/dev") || IsUnder(mp, "/snap"))
        return true;
    // Mounts below "/run" are hidden except those under "/run/media/".
    if (IsUnder(mp, "/run") && mp.substr(0, 11) != "/run/media/") return true;
    // These are plain prefix tests, not whole-name tests like IsUnder.
    return mp.substr(0, 5) == "/boot" || mp.substr(0, 9) == "/var/lib/";
}

std::string RealPath(const std::string& path) {
    // realpath allocates the result when given null; the unique_ptr frees it, and "" means the
    // path could not be resolved.
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

bool PathExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// A device path from mountinfo ("/dev/sdb1"), moved below the configured /dev root.
std::string DevicePath(const std::string& source, const SystemRoots& roots) {
    if (source.substr(0, 5) != "/dev/") return {};
    // The leading slash is kept: "/dev/sdb1" with a dev root of "/r/dev" gives "/r/dev/sdb1".
    return roots.dev + source.substr(4);
}

// The /sys/devices path of the block device the volume is on, or "".
std::string SysDevicePath(const MountEntry& e, const SystemRoots& roots) {
    // The folder named "major:minor" is resolved through realpath to the device's own folder.
    std::string byNumber =
        roots.sys + "/dev/block/" + std::to_string(e.major) + ":" + std::to_string(e.minor);
    std::string resolved = RealPath(byNumber);
    if (resolved.empty()) {
        // File systems such as btrfs report an anonymous device number: go by the source's name instead.
        std::string device = DevicePath(e.source, roots);
        if (device.empty()) return {};
        std::string real = RealPath(device);
        // The source is resolved first, so a source that is a link is looked up by the name of the
        // node it leads to.
        resolved = RealPath(roots.sys + "/class/block/" + NameOf(real.empty() ? device : real));
    }
    return resolved;
}

bool IsRemovable(const MountEntry& e, const SystemRoots& roots) {
    std::string device = SysDevicePath(e, roots);
    if (device.empty()) return false;
    // The /sys root is resolved too, so its prefix matches the resolved device path.
    std::string devices = RealPath(roots.sys) + "/devices/";
    if (device.substr(0, devices.size()) == devices) {
        std::string_view rest = std::string_view(device).substr(devices.size());
        // Each path component is checked; one such as "usb2" means the device hangs below a USB
        // bus.
        for (size_t pos = 0; pos < rest.size();) {
            size_t end = rest.find('/', pos);
            if (end == std::string_view::npos) end = rest.size();
            std::string_view name = rest.substr(pos, end - pos);
            if (name.size() > 3 && name.substr(0, 3) == "usb" && name[3] >= '0' && name[3] <= '9')
                return true;
            pos = end + 1;
        }
    }
    // A partition's folder holds a "partition" file, and the removable flag lives on the whole
    // disk, its parent: ".../sdb/sdb1" gives "sdb".
    std::string disk = PathExists(device + "/partition") ? NameOf(ParentOf(device)) : NameOf(device);
    std::string removable;
    int error = 0;
    // A removable file that cannot be read counts as not removable.
    return ReadWholeFile(roots.sys + "/block/" + disk + "/removable", removable, error) &&
           removable.substr(0, 1) == "1";
}

VolumeKind KindOf(const MountEntry& e, const SystemRoots& roots) {
    const std::string& t = e.fsType;
    // The tests run in order, so an optical type wins over all the others, and IsRemovable, which
    // reads sysfs, runs only for local, non-RAM volumes.
    if (t == "iso9660" || t == "udf" || e.source.substr(0, 7) == "/dev/sr") return VolumeKind::CdRom;
    if (IsOneOf(t, {"nfs", "nfs4", "cifs", "smb3", "9p", "ceph", "fuse.sshfs", "davfs", "fuse.davfs",
                    "fuse.rclone", "glusterfs", "fuse.glusterfs", "fuse.gvfsd-fuse"}))
        return VolumeKind::Remote;
    if (t == "tmpfs" || t == "ramfs" || e.source.substr(0, 9) == "/dev/zram") return VolumeKind::RamDisk;
    if (IsRemovable(e, roots)) return VolumeKind::Removable;
    return VolumeKind::Fixed;
}

// The name of the by-label link that leads to the volume's device node, decoded.
std::string LabelOf(const MountEntry& e, const SystemRoots& roots) {
    std::string device = DevicePath(e.source, roots);
    struct stat dev;
    // stat follows links, so the device node's device and inode can be compared with each label
    // link's target.
    if (device.empty() || ::stat(device.c_str(), &dev) != 0) return {};
    std::string folder = roots.dev + "/disk/by-label/";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return {};
    std::string label;
    while (struct dirent* d = ::readdir(dir)) {
        struct stat st;
        // Dot entries and links whose target cannot be examined are skipped.
        if (d->d_name[0] == '.' || ::stat((folder + d->d_name).c_str(), &st) != 0) continue;
        if (st.st_dev == dev.st_dev && st.st_ino == dev.st_ino) {
            label = DecodeUdevName(d->d_name);
            break;
        }
    }
    ::closedir(dir);
    return label;
}

}  // namespace

bool HasMountOption(const MountEntry& entry, std::string_view option) {
    // An option counts when either the per-mount or the superblock list holds it.
    return HasOption(entry.mountOptions, option) || HasOption(entry.superOptions, option);
}

MountTable MountTable::Parse(std::string_view text) {
    MountTable table;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        MountEntry e;
        // Lines that do not parse are dropped; a last line without a newline is still read.
        if (ParseLine(text.substr(pos, end - pos), e)) table.entries_.push_back(std::move(e));
        pos = end + 1;
    }
    return table;
}

int MountTable::ReadCurrent(MountTable& out) {
    std::string text;
    int error = 0;
    // On a read failure `out` is emptied and the errno is returned.
    if (!ReadWholeFile("/proc/self/mountinfo", text, error)) {
        out = MountTable();
        return error;
    }
    out = Parse(text);
    return 0;
}

const MountEntry* MountTable::MountOf(std::string_view path) const {
    const MountEntry* best = nullptr;
    for (const MountEntry& e : entries_) {
        // Using ">=" lets a later entry win over an earlier one on the same mount point;
        // "/mnt/a/b" with "/" and "/mnt/a" gives "/mnt/a".
        if (IsUnder(path, e.mountPoint) && (!best || e.mountPoint.size() >= best->mountPoint.size()))
            best = &e;
    }
    return best;
}

std::string MountTable::VolumeRoot(std::string_view path) const {
    const MountEntry* e = MountOf(path);
    // A path no mount covers also maps to "/".
    if (!e || e->mountPoint == "/") return "/";
    return e->mountPoint + "/";
}

std::string MountTable::ExpectedVolumeRoot(const std::string& path) const {
    // Empty, relative or existing paths go straight to VolumeRoot; only a missing absolute path
    // walks up.
    if (path.empty() || path[0] != '/' || PathExists(path)) return VolumeRoot(path);
    std::string child = path;
    while (child.size() > 1 && child.back() == '/') child.pop_back();
    // The walk stops below the first existing ancestor: for "/mnt/usb/x" where only "/mnt" exists,
    // it returns "/mnt/usb/".
    for (;;) {
        std::string parent = WithoutTrailingSlash(ParentOf(child));
        if (parent == "/" || PathExists(parent)) return child + "/";
        child = parent;
    }
}

std::vector<VolumeInfo> MountTable::UserVolumes(const std::string& tempFolder,
                                                const SystemRoots& roots) const {
    const MountEntry* temp = MountOf(tempFolder);
    std::vector<const MountEntry*> shown;
    std::vector<VolumeInfo> volumes;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const MountEntry& e = entries_[i];
        // A later entry on the same mount point covers this one, so only the last of a stack is
        // shown.
        bool covered = false;
        for (size_t j = i + 1; j < entries_.size() && !covered; ++j)
            covered = entries_[j].mountPoint == e.mountPoint;
        if (covered) continue;
        // The root is always shown, whatever its type.
        if (e.mountPoint != "/") {
            // The mount holding the temp folder is kept even when its type is hidden.
            if (IsHiddenType(e.fsType) && &e != temp) continue;
            if (IsHiddenMountPoint(e.mountPoint)) continue;
        }
        bool duplicate = false;
        // A mount of the same device and root as one already shown is left out, so the first bind
        // mount wins.
        for (const MountEntry* s : shown)
            duplicate = duplicate || (s->major == e.major && s->minor == e.minor && s->root == e.root);
        if (duplicate) continue;
        shown.push_back(&e);
        volumes.push_back(Describe(e, roots));
    }
    return volumes;
}

VolumeInfo MountTable::Describe(const MountEntry& entry, const SystemRoots& roots) {
    VolumeInfo v;
    // The root keeps its single slash; other roots get one appended.
    v.root = entry.mountPoint == "/" ? "/" : entry.mountPoint + "/";
    v.fsType = entry.fsType;
    v.source = entry.source;
    v.kind = KindOf(entry, roots);
    v.label = LabelOf(entry, roots);
    v.readOnly = HasMountOption(entry, "ro");
    v.caseSensitive = IsCaseSensitive(entry);
    v.posixModes = HasPosixModes(entry);
    v.forbiddenChars = ForbiddenNameChars(entry);
    return v;
}

bool IsCaseSensitive(const MountEntry& e) {
    const std::string& t = e.fsType;
    if (IsOneOf(t, {"vfat", "msdos", "exfat", "cifs", "smb3"})) return false;
    // NTFS types count as case-insensitive only when mounted with "ignore_case".
    if (IsOneOf(t, {"ntfs", "ntfs3", "fuseblk"}) && HasMountOption(e, "ignore_case")) return false;
    // The kernel shows "check=relaxed" as "check=r".
    if (t == "iso9660" && (HasMountOption(e, "check=r") || HasMountOption(e, "check=relaxed"))) return false;
    return true;
}

bool HasPosixModes(const MountEntry& e) {
    const std::string& t = e.fsType;
    if (IsOneOf(t, {"vfat", "msdos", "exfat", "ntfs", "ntfs3", "fuseblk"})) return false;
    // For SMB shares, modes are trusted only with the "unix" or "posix" option.
    if (t == "cifs" || t == "smb3") return HasMountOption(e, "unix") || HasMountOption(e, "posix");
    return true;
}

std::string ForbiddenNameChars(const MountEntry& e) {
    // Windows-family types forbid the backslash, slash and <>:*?"| characters; other file systems
    // forbid only the slash.
    return IsWindowsFamily(e.fsType) ? "\\/<>:*?\"|" : "/";
}

}  // namespace tp
