// A commit that cannot complete leaves the previous settings file byte for byte and no debris.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "platform/SettingsStore.h"
#include "tests/support/SystemHelpers.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

using test::Entries;
using test::ReadFile;
using test::TempDir;

// Fills the settings with more than `bytes` of text.
void MakeLarge(SettingsStore& s, size_t bytes) {
    std::string chunk(4096, 'x');
    for (size_t i = 0; i * chunk.size() < bytes; ++i) s.SetString("Big", "v" + std::to_string(i), chunk);
}

TEST(SettingsCommitFailure, FullDiskKeepsThePreviousFile) {
    TempDir dir;
    std::string mnt = dir / "mnt";
    ASSERT_EQ(::mkdir(mnt.c_str(), 0700), 0);
    std::string why;
    if (!test::MountTmpfs(mnt, "size=1m", why)) GTEST_SKIP() << why;
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{mnt};

    std::string file = mnt + "/settings.reg";
    SettingsStore s(file);
    s.SetDword("Settings", "IntOptions", 0xFB027E);
    ASSERT_TRUE(s.Commit().ok);
    std::string before = ReadFile(file);

    // Room for neither a 2 MiB file nor anything much at all: fill what is left.
    MakeLarge(s, 2 << 20);
    WriteResult r = s.Commit();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, ENOSPC) << r.step;
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(Entries(mnt), (std::vector<std::string>{"settings.reg"}));

    // A nearly full disk: the temp file starts but cannot finish.
    {
        int fd = ::open((mnt + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
        std::string block(64 * 1024, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
        ::truncate((mnt + "/filler").c_str(), (1 << 20) - 96 * 1024);
    }
    EXPECT_FALSE(s.Commit().ok);
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(Entries(mnt), (std::vector<std::string>{"filler", "settings.reg"}));
}

// Runs the read-only case; returns a failure description, empty on success.
std::string CommitIntoReadOnlyFolder(const std::string& folder) {
    std::string file = folder + "/settings.reg";
    std::string before = ReadFile(file);
    SettingsStore s(file);
    if (s.Load().status != SettingsLoadResult::Status::Loaded) return "cannot load";
    s.SetDword("Settings", "changed", 1);
    WriteResult r = s.Commit();
    if (r.ok) return "the commit reported success";
    if (r.error != EACCES) return "unexpected error " + std::to_string(r.error);
    if (ReadFile(file) != before) return "the file changed";
    if (Entries(folder) != std::vector<std::string>{"settings.reg"}) return "debris left";
    return {};
}

TEST(SettingsCommitFailure, ReadOnlyFolderKeepsThePreviousFile) {
    TempDir dir;
    std::string folder = dir / "cfg";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    {
        SettingsStore s(folder + "/settings.reg");
        s.SetString("Settings", "TimeFormat", "%x %X");
        ASSERT_TRUE(s.Commit().ok);
        ::unlink((folder + "/settings.reg.bak").c_str());
    }
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);

    if (!test::IgnoresPermissions()) {
        EXPECT_EQ(CommitIntoReadOnlyFolder(folder), "");
        return;
    }
    // Root writes anywhere: run the commit as an unprivileged user.
    if (std::string why = test::NobodyMissing(); !why.empty()) GTEST_SKIP() << why;
    ::chmod(dir.path().c_str(), 0755);
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown((folder + "/settings.reg").c_str(), 65534, 65534), 0);
    EXPECT_EQ(test::RunAsNobody([&] { return CommitIntoReadOnlyFolder(folder); }), "");
}

}  // namespace
}  // namespace tp
