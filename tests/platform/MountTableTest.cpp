/*
 * Tests MountTable's parsing of mount-info text, its lookup of the mount and volume root that hold
 * a path, its guess of the root for a path not yet on disk, and its choice and description of the
 * volumes a user sees. Most tests parse the shared sample kMountInfo. SystemFixture builds a fake
 * /sys and /dev tree in a temp folder and hands it to UserVolumes through SystemRoots, so kind and
 * label detection read that tree and not the machine. The per-entry rule functions are checked on
 * one-line tables. The last test reads the running system's table.
 */
#include "platform/MountTable.h"

#include "platform/Paths.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tp {
namespace {

using test::TempDir;
using test::WriteFile;

// A desktop machine's mounts: system file systems, a USB stick with a blank in its label, a CD, network
// shares, a bind mount of a subfolder, a bind duplicate, a covered mount and a compressed RAM disk.
constexpr std::string_view kMountInfo =
    "21 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw,errors=remount-ro\n"
    "22 21 0:20 / /proc rw,nosuid,nodev,noexec,relatime shared:12 - proc proc rw\n"
    "23 21 0:21 / /sys rw,nosuid,nodev,noexec,relatime shared:2 - sysfs sysfs rw\n"
    "24 21 0:5 / /dev rw,nosuid,relatime shared:3 - devtmpfs udev rw,size=8000000k,mode=755\n"
    "25 23 0:26 / /sys/fs/cgroup rw,nosuid,nodev,noexec,relatime shared:9 - cgroup2 cgroup2 rw\n"
    "26 21 0:25 / /run rw,nosuid,nodev,noexec,relatime shared:5 - tmpfs tmpfs rw,size=1600000k,mode=755\n"
    "27 21 8:1 / /boot/efi rw,relatime shared:30 - vfat /dev/sda1 rw,fmask=0077,dmask=0077\n"
    "28 21 8:3 / /home rw,relatime shared:31 - ext4 /dev/sda3 rw\n"
    "29 21 0:30 / /tmp rw,nosuid,nodev shared:32 - tmpfs tmpfs rw,size=4000000k\n"
    "30 26 0:31 / /run/user/1000 rw,nosuid,nodev,relatime shared:200 - tmpfs tmpfs rw,mode=700,uid=1000\n"
    "31 26 8:17 / /run/media/ann/MY\\040STICK rw,nosuid,nodev,relatime shared:210 - vfat /dev/sdb1 "
    "rw,uid=1000,gid=1000,fmask=0022,dmask=0022,codepage=437,shortname=mixed,showexec,utf8,flush\n"
    "32 21 11:0 / /media/cdrom ro,nosuid,nodev,relatime shared:220 - iso9660 /dev/sr0 "
    "ro,nojoliet,check=r,map=n,blocksize=2048\n"
    "33 21 0:40 / /mnt/share rw,relatime shared:230 - cifs //srv/share "
    "rw,vers=3.1.1,cache=strict,username=ann,soft,nounix,serverino,mapposix\n"
    "34 21 0:41 / /mnt/nfs rw,relatime shared:240 - nfs4 host:/export rw,vers=4.2\n"
    "35 28 8:3 /ann/projects /srv/projects rw,relatime shared:31 - ext4 /dev/sda3 rw\n"
    "36 21 8:3 / /mnt/home2 rw,relatime - ext4 /dev/sda3 rw\n"
    "37 21 7:0 / /snap/core/123 ro,nodev,relatime - squashfs /dev/loop0 ro\n"
    "38 21 8:4 / /var/lib/docker rw - ext4 /dev/sda4 rw\n"
    "39 21 8:5 / /mnt/old rw - ext4 /dev/sda5 rw\n"
    "40 39 8:6 / /mnt/old rw - ext4 /dev/sda6 rw\n"
    "41 21 0:50 / /mnt/ram rw - tmpfs tmpfs rw\n"
    "42 21 252:0 / /mnt/z rw - ext4 /dev/zram0 rw\n"
    "43 21 8:33 / /mnt/data rw - ext4 /dev/sdc1 rw\n"
    "44 21 0:55 / /mnt/btr rw - btrfs /dev/sdd1 rw,space_cache=v2\n";

// A /sys and /dev tree for the mounts above: sda is an internal SATA disk, sdb a USB stick (reporting
// "not removable", as many do), sdc a card reader flagged removable, sdd a USB disk found by name only.
class SystemFixture {
public:
    // The constructor body reads `t` through `roots`, and `t` is declared first, so it is built
    // first. Each Disk call builds paths from roots.sys, which must therefore be set before the
    // first call.
    SystemFixture() {
        roots.sys = t.path() + "sys";
        roots.dev = t.path() + "dev";
        // The major:minor numbers match kMountInfo: 8:2 is the root, 8:17 the stick and 8:33
        // /mnt/data. Each one links a number to its partition folder.
        Disk("8:2", "pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda", "sda2", "0");
        Disk("8:17", "pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/sdb", "sdb1",
             "0");
        Disk("8:33", "pci0000:00/0000:00:1d.0/host7/target7:0:0/7:0:0:0/block/sdc", "sdc1", "1");
        // The btrfs line in kMountInfo carries the anonymous number 0:55, so sdd1 gets only its
        // /sys/class/block link by name.
        Disk("", "pci0000:00/0000:00:14.0/usb3/3-2/3-2:1.0/host8/target8:0:0/8:0:0:0/block/sdd", "sdd1", "0");
        MakeDirs(roots.dev + "/disk/by-label");
        // The device nodes are empty regular files; the by-label links below only need targets
        // that exist.
        for (const char* node : {"sda2", "sdb1", "sdc1"}) WriteFile(roots.dev + "/" + node, "");
        // The relative target resolves from dev/disk/by-label to dev/sda2. The expected label
        // "root" for "/" comes from this link.
        Link("../../sda2", roots.dev + "/disk/by-label/root");
        // The link name holds a literal backslash-x20, and the expected label of the stick is "MY
        // STICK", so the code under test decodes that escape.
        Link("../../sdb1", roots.dev + "/disk/by-label/MY\\x20STICK");
    }

    TempDir t;
    SystemRoots roots;

private:
    // A failed ASSERT in a void helper returns only from the helper. The fatal failure is still
    // recorded for the test.
    static void MakeDirs(const std::string& path) { ASSERT_TRUE(MakeFolders(path, 0755)) << path; }
    static void Link(const std::string& target, const std::string& path) {
        ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0) << path;
    }

    // A disk with one partition; `number` is the partition's major:minor ("" when the file system shows
    // an anonymous device and the partition is found by name).
    void Disk(const std::string& number, const std::string& diskPath, const std::string& partition,
              const std::string& removable) {
        // The partition folder sits inside its disk's folder, as it does in sysfs. The "partition"
        // file inside it marks it as a partition.
        std::string device = roots.sys + "/devices/" + diskPath + "/" + partition;
        MakeDirs(device);
        WriteFile(device + "/partition", "1\n");
        MakeDirs(roots.sys + "/block/" + LastName(diskPath));
        // The removable flag is kept per disk, at /sys/block/<disk>/removable. Only sdc writes
        // "1".
        WriteFile(roots.sys + "/block/" + LastName(diskPath) + "/removable", removable + "\n");
        MakeDirs(roots.sys + "/dev/block");
        MakeDirs(roots.sys + "/class/block");
        // The links are relative. From sys/dev/block/8:2, "../../devices/…" resolves to
        // sys/devices/….
        if (!number.empty())
            Link("../../devices/" + diskPath + "/" + partition, roots.sys + "/dev/block/" + number);
        Link("../../devices/" + diskPath + "/" + partition, roots.sys + "/class/block/" + partition);
    }
    // If there is no slash, rfind gives npos and npos + 1 wraps to 0, so the whole string is
    // returned. For example ".../block/sdc" gives "sdc".
    static std::string LastName(const std::string& path) { return path.substr(path.rfind('/') + 1); }
};

// Returns a pointer into `volumes`, valid only while that vector lives, or nullptr when no volume
// has this root.
const VolumeInfo* Find(const std::vector<VolumeInfo>& volumes, const std::string& root) {
    for (const VolumeInfo& v : volumes)
        if (v.root == root) return &v;
    return nullptr;
}

// Of the six lines, only the first and the last are complete. The comment-only text, the line cut
// short after the dash, the line without a dash and the empty line are all dropped.
TEST(MountTableParse, ReadsFieldsAndDecodesEscapes) {
    MountTable table = MountTable::Parse(
        "36 35 98:0 /mnt1 /mnt/a\\040b\\011c\\134d rw,noatime master:1 shared:7 - ext3 /dev/my\\040disk "
        "rw,errors=continue\n"
        "not a mount line\n"
        "37 36 0:1 / /x rw - \n"  // cut short
        "38 36 0:2 / /y rw no dash here at all ok\n"
        "\n"
        "39 21 0:44 / /mnt/empty\\040source rw - fuse.sshfs  rw,user_id=0\n");
    ASSERT_EQ(table.Entries().size(), 2u);
    const MountEntry& e = table.Entries()[0];
    EXPECT_EQ(e.id, 36);
    EXPECT_EQ(e.parentId, 35);
    EXPECT_EQ(e.major, 98u);
    EXPECT_EQ(e.minor, 0u);
    EXPECT_EQ(e.root, "/mnt1");
    // The octal escapes \040, \011 and \134 decode to a blank, a tab and a backslash. The optional
    // fields "master:1 shared:7" are skipped up to the dash.
    EXPECT_EQ(e.mountPoint, "/mnt/a b\tc\\d");
    EXPECT_EQ(e.mountOptions, "rw,noatime");
    EXPECT_EQ(e.fsType, "ext3");
    EXPECT_EQ(e.source, "/dev/my disk");
    EXPECT_EQ(e.superOptions, "rw,errors=continue");
    EXPECT_EQ(table.Entries()[1].mountPoint, "/mnt/empty source");
    // The two blanks after "fuse.sshfs" make an empty source field. The options after it are still
    // read, so empty fields keep their place.
    EXPECT_EQ(table.Entries()[1].source, "");
    EXPECT_EQ(table.Entries()[1].superOptions, "rw,user_id=0");
}

// VolumeRoot returns a mount point with a trailing slash. It picks the longest mount point that
// ends at a whole path component. "/homework/x" gets "/" and not "/home/", and "MY STICKER" does
// not match "MY STICK", so it falls to "/run/".
TEST(MountTableRoot, VolumeRootIsTheLongestMountPointOnWholeNames) {
    MountTable table = MountTable::Parse(kMountInfo);
    const std::pair<const char*, const char*> cases[] = {
        {"/", "/"},
        {"/etc/fstab", "/"},
        {"/home", "/home/"},
        {"/home/", "/home/"},
        {"/home/ann/x.txt", "/home/"},
        {"/homework/x", "/"},
        {"/run/media/ann/MY STICK/docs/", "/run/media/ann/MY STICK/"},
        {"/run/media/ann/MY STICKER", "/run/"},
        {"/srv/projects/a", "/srv/projects/"},
        {"relative/path", "/"},
    };
    for (const auto& [path, root] : cases) EXPECT_EQ(table.VolumeRoot(path), root) << path;

    // /mnt/old is mounted twice: entry 40 has entry 39 as its parent. MountOf picks the covering
    // mount, 40.
    const MountEntry* old = table.MountOf("/mnt/old/file");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->id, 40);  // the later mount covers the earlier one
    // MountOf gives no mount for a relative path, while VolumeRoot above still answers "/" for
    // one.
    EXPECT_EQ(table.MountOf("relative"), nullptr);
    EXPECT_EQ(MountTable().MountOf("/x"), nullptr);
}

// For a path that does not exist, the expected root is its first missing folder below an existing
// one. For an existing path, it is the path's volume root.
TEST(MountTableRoot, ExpectedVolumeRootOfAMissingPathIsItsFirstMissingFolder) {
    TempDir t;
    ASSERT_TRUE(MakeFolders(t / "media", 0755));
    std::string media = t / "media";
    // The one-entry table mounts the existing temp folder "media". "usb" under it is never
    // created.
    MountTable table = MountTable::Parse("1 0 8:1 / " + media + " rw - ext4 /dev/sda1 rw\n");
    EXPECT_EQ(table.ExpectedVolumeRoot(media + "/usb/docs/deep"), media + "/usb/");
    EXPECT_EQ(table.ExpectedVolumeRoot(media + "/usb/"), media + "/usb/");
    EXPECT_EQ(table.ExpectedVolumeRoot(media), media + "/");  // existing: its volume root
    // The table has no mount covering "gone", yet the first missing folder is still the answer.
    EXPECT_EQ(table.ExpectedVolumeRoot(t / "gone/x"), t / "gone/");
}

// UserVolumes takes the temp folder and the fixture roots. The expected list keeps kMountInfo's
// order and leaves out entries such as /proc, /sys, /run, /boot/efi, the snap and /mnt/ram. It
// keeps the bind of a subfolder at /srv/projects but not the whole-volume duplicate at /mnt/home2.
TEST(MountTableVolumes, ShowsWhatAUserCallsADrive) {
    SystemFixture sys;
    MountTable table = MountTable::Parse(kMountInfo);
    std::vector<VolumeInfo> volumes = table.UserVolumes("/tmp/", sys.roots);
    std::vector<std::string> roots;
    for (const VolumeInfo& v : volumes) roots.push_back(v.root);
    const std::vector<std::string> expected = {"/",
                                               "/home/",
                                               "/tmp/",
                                               "/run/media/ann/MY STICK/",
                                               "/media/cdrom/",
                                               "/mnt/share/",
                                               "/mnt/nfs/",
                                               "/srv/projects/",
                                               "/mnt/old/",
                                               "/mnt/z/",
                                               "/mnt/data/",
                                               "/mnt/btr/"};
    EXPECT_EQ(roots, expected);
    // The covered mount appears once, and its source is the covering mount's device.
    EXPECT_EQ(Find(volumes, "/mnt/old/")->source, "/dev/sda6");

    // Without the temp folder on it, a tmpfs is hidden.
    std::vector<VolumeInfo> others = table.UserVolumes("/home/ann/tmp/", sys.roots);
    // Only the tmpfs that holds the temp folder is shown. With the temp folder on /home, /tmp
    // drops out.
    EXPECT_EQ(Find(others, "/tmp/"), nullptr);
    EXPECT_NE(Find(others, "/home/"), nullptr);
}

// The fixture roots point nowhere, so no device information can be found. "/" is still listed
// while the overlay at /data is not.
TEST(MountTableVolumes, RootIsShownWhateverItsType) {
    MountTable table = MountTable::Parse(
        "1 0 0:30 / / rw - overlay overlay rw,lowerdir=/a\n"
        "2 1 0:31 / /data rw - overlay overlay rw\n");
    std::vector<VolumeInfo> volumes = table.UserVolumes("/tmp/", SystemRoots{"/nonexistent", "/nonexistent"});
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0].root, "/");
}

// Kinds come from the fixture. The stick says it is not removable but sits on a USB path. sdc sets
// the flag, and sdd is found by name on a USB path. Labels come only from by-label links, so /home
// has none.
TEST(MountTableVolumes, DescribesKindLabelAndNameRules) {
    SystemFixture sys;
    MountTable table = MountTable::Parse(kMountInfo);
    std::vector<VolumeInfo> v = table.UserVolumes("/tmp/", sys.roots);

    struct Case {
        const char* root;
        VolumeKind kind;
        const char* label;
        bool readOnly, caseSensitive, posixModes;
        const char* forbidden;
    };
    const Case cases[] = {
        {"/", VolumeKind::Fixed, "root", false, true, true, "/"},
        {"/home/", VolumeKind::Fixed, "", false, true, true, "/"},
        {"/tmp/", VolumeKind::RamDisk, "", false, true, true, "/"},
        {"/run/media/ann/MY STICK/", VolumeKind::Removable, "MY STICK", false, false, false, "\\/<>:*?\"|"},
        {"/media/cdrom/", VolumeKind::CdRom, "", true, false, true, "/"},
        {"/mnt/share/", VolumeKind::Remote, "", false, false, false, "\\/<>:*?\"|"},
        {"/mnt/nfs/", VolumeKind::Remote, "", false, true, true, "/"},
        {"/mnt/z/", VolumeKind::RamDisk, "", false, true, true, "/"},
        {"/mnt/data/", VolumeKind::Removable, "", false, true, true, "/"},
        {"/mnt/btr/", VolumeKind::Removable, "", false, true, true, "/"},
    };
    for (const Case& c : cases) {
        const VolumeInfo* info = Find(v, c.root);
        ASSERT_NE(info, nullptr) << c.root;
        EXPECT_EQ(info->kind, c.kind) << c.root;
        EXPECT_EQ(info->label, c.label) << c.root;
        EXPECT_EQ(info->readOnly, c.readOnly) << c.root;
        EXPECT_EQ(info->caseSensitive, c.caseSensitive) << c.root;
        EXPECT_EQ(info->posixModes, c.posixModes) << c.root;
        EXPECT_EQ(info->forbiddenChars, c.forbidden) << c.root;
    }
    // The share's source keeps its two leading slashes.
    EXPECT_EQ(Find(v, "/mnt/share/")->source, "//srv/share");
}

// The rules depend on type and options. ntfs3 is case-sensitive without modes until ignore_case is
// given. iso9660 stops being case-sensitive with check=relaxed. cifs and smb3 are never
// case-sensitive and have modes only with unix or posix.
TEST(MountTableRules, CaseAndPermissionRulesFollowTypeAndOptions) {
    struct Case {
        const char* type;
        const char* options;
        bool caseSensitive, posixModes;
        const char* forbidden;
    };
    const Case cases[] = {
        {"ext4", "rw", true, true, "/"},
        {"msdos", "rw", false, false, "\\/<>:*?\"|"},
        {"exfat", "rw", false, false, "\\/<>:*?\"|"},
        {"ntfs3", "rw,uid=1000", true, false, "\\/<>:*?\"|"},
        {"ntfs", "rw,ignore_case", false, false, "\\/<>:*?\"|"},
        {"fuseblk", "rw,user_id=0", true, false, "\\/<>:*?\"|"},
        {"iso9660", "ro,check=s", true, true, "/"},
        {"iso9660", "ro,check=relaxed", false, true, "/"},
        {"cifs", "rw,unix,serverino", false, true, "\\/<>:*?\"|"},
        {"smb3", "rw,posix", false, true, "\\/<>:*?\"|"},
        {"smb3", "rw,noposix,nounix", false, false, "\\/<>:*?\"|"},
    };
    for (const Case& c : cases) {
        // Every field but the type and the super options is fixed, so only those two drive the
        // result.
        std::string line = std::string("1 0 8:1 / /v rw - ") + c.type + " /dev/x " + c.options + "\n";
        MountTable table = MountTable::Parse(line);
        ASSERT_EQ(table.Entries().size(), 1u);
        const MountEntry& e = table.Entries()[0];
        EXPECT_EQ(IsCaseSensitive(e), c.caseSensitive) << c.type << " " << c.options;
        EXPECT_EQ(HasPosixModes(e), c.posixModes) << c.type << " " << c.options;
        EXPECT_EQ(ForbiddenNameChars(e), c.forbidden) << c.type;
    }
}

// "ro" is found in the per-mount list for /a and in the super options for /b. For /c it appears
// only inside "errors=remount-ro", which is not a match, so options are compared whole.
TEST(MountTableRules, ReadOnlyComesFromEitherOptionList) {
    MountTable table = MountTable::Parse(
        "1 0 8:1 / /a ro,relatime - ext4 /dev/x rw\n"
        "2 0 8:2 / /b rw,relatime - ext4 /dev/y ro\n"
        "3 0 8:3 / /c rw,relatime - ext4 /dev/z rw,errors=remount-ro\n");
    ASSERT_EQ(table.Entries().size(), 3u);
    EXPECT_TRUE(HasMountOption(table.Entries()[0], "ro"));
    EXPECT_TRUE(HasMountOption(table.Entries()[1], "ro"));
    EXPECT_FALSE(HasMountOption(table.Entries()[2], "ro"));
}

// Reads the live table; 0 means success. Every system has a mount at "/", so it is the one safe
// expectation.
TEST(MountTableCurrent, TheRunningSystemsTableHasTheRoot) {
    MountTable table;
    ASSERT_EQ(MountTable::ReadCurrent(table), 0);
    const MountEntry* root = table.MountOf("/");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->mountPoint, "/");
    std::vector<VolumeInfo> volumes = table.UserVolumes(TempFolder());
    EXPECT_NE(Find(volumes, "/"), nullptr);
}

}  // namespace
}  // namespace tp
