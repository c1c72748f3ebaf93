#include "platform/Dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "tests/support/TempDir.h"

namespace tp::fs {
namespace {

using test::Exists;
using test::TempDir;
using test::WriteFile;

// A folder handle acts on its own entries only: no name leads out of it, and no link leads on.
TEST(Dir, NamesNeverLeadOutOfTheFolder) {
    TempDir t;
    ASSERT_EQ(::mkdir((t / "in").c_str(), 0755), 0);
    WriteFile(t / "out", "keep");
    ASSERT_EQ(::symlink((t / "in").c_str(), (t / "link").c_str()), 0);
    Dir top, in;
    ASSERT_EQ(Dir::Open(t.path(), top), 0);
    ASSERT_EQ(top.OpenFolder("in", in), 0);
    FileStat st;
    for (const char* name : {"..", ".", "../out", "a/b"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(in.Stat(name, st), EINVAL);
        EXPECT_EQ(in.Remove(name), EINVAL);
        EXPECT_EQ(in.RemoveFolder(name), EINVAL);
    }
    EXPECT_EQ(in.Stat("", st), ENOENT);
    EXPECT_TRUE(Exists(t / "out"));

    Dir viaLink;
    EXPECT_EQ(top.OpenFolder("link", viaLink), ENOTDIR);
    EXPECT_EQ(Dir::Open(t / "link", viaLink, false), ENOTDIR);
    ASSERT_EQ(Dir::Open(t / "link", viaLink), 0);  // a path the user gave is followed
    EXPECT_EQ(viaLink.Inode(), in.Inode());

    File file;
    EXPECT_EQ(top.OpenFile("link", file, st), ELOOP);
    EXPECT_EQ(top.OpenFile("in", file, st), EISDIR);
    ASSERT_EQ(::mkfifo((t / "fifo").c_str(), 0644), 0);
    EXPECT_EQ(top.OpenFile("fifo", file, st), EINVAL);  // and it did not block
}

}  // namespace
}  // namespace tp::fs
