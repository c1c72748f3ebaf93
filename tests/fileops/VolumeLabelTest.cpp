// Which program sets a volume's label, and why none can.

#include <gtest/gtest.h>

#include "app/Texts.h"
#include "fileops/VolumeLabel.h"

namespace tp {
namespace {

// LabelCommandFor picks a label program by file-system type, or gives the reason none can run.
TEST(VolumeLabel, CommandPerFileSystemAndWhyNot) {
    const Texts texts;
    // Every program is found under /usr/sbin except exfatlabel, and only /dev/locked is not
    // writable.
    auto find = [](const std::string& name) -> std::optional<std::string> {
        if (name == "exfatlabel") return std::nullopt;
        return "/usr/sbin/" + name;
    };
    auto canWrite = [](const std::string& device) { return device != "/dev/locked"; };
    auto volume = [](std::string type, std::string source, bool readOnly = false) {
        VolumeInfo v;
        v.root = "/media/stick/";
        v.fsType = std::move(type);
        v.source = std::move(source);
        v.readOnly = readOnly;
        return v;
    };
    struct Case {
        VolumeInfo volume;
        std::vector<std::string> argv;
        std::string whyNot;
    } cases[] = {
        {volume("ext4", "/dev/sdb1"), {"/usr/sbin/e2label", "/dev/sdb1"}, ""},
        {volume("vfat", "/dev/sdb1"), {"/usr/sbin/fatlabel", "/dev/sdb1"}, ""},
        {volume("ntfs3", "/dev/sdb1"), {"/usr/sbin/ntfslabel", "/dev/sdb1"}, ""},
        {volume("btrfs", "/dev/sdb1"), {"/usr/sbin/btrfs", "filesystem", "label", "/media/stick/"}, ""},
        {volume("exfat", "/dev/sdb1"),
         {},
         "Setting the label needs the program exfatlabel, which is not installed."},
        {volume("ext4", "/dev/locked"), {}, "Setting the label needs write access to /dev/locked."},
        {volume("tmpfs", "tmpfs"), {}, "The label of a tmpfs volume cannot be set here."},
        {volume("ext4", "//server/share"), {}, "The label of a ext4 volume cannot be set here."},
        {volume("vfat", "/dev/sr0", true), {}, "/media/stick/ is mounted read-only."},
    };
    for (const Case& c : cases) {
        LabelCommand command = LabelCommandFor(c.volume, find, canWrite);
        EXPECT_EQ(command.argv, c.argv) << c.volume.fsType << " " << c.volume.source;
        // Possible() matches a non-empty argv, and WhyNotText is empty whenever a command exists.
        EXPECT_EQ(command.Possible(), !c.argv.empty());
        EXPECT_EQ(command.WhyNotText(texts), c.whyNot);
    }
}

}  // namespace
}  // namespace tp
