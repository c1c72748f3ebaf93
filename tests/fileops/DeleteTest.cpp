// Deleting for good and into the trash: questions, depth-first removal, kept folders, links.

#include <linux/magic.h>
#include <sys/mount.h>
#include <sys/vfs.h>
#include <cstdlib>

#include "tests/fileops/EngineFixture.h"

namespace tp {
namespace {

using test::Entries;
using test::Exists;
using test::LStatOf;
using test::MakeDir;
using test::ReadFile;
using test::WriteFile;

class Delete : public test::EngineTest {};

TEST_F(Delete, NonEmptyFolderIsAskedOnceAndNoSkipsIt) {
    for (const char* f : {"a", "b", "c"}) {
        MakeDir(P(f));
        MakeDir(P(std::string(f) + "/deep"));
        WriteFile(P(std::string(f) + "/deep/x"), "x");
    }
    MakeDir(P("empty"));
    host->confirmAnswers = {confirm::kYes, confirm::kNo, confirm::kYes};
    Run(FileOpKind::DeleteForGood, {P("a"), P("b"), P("c"), P("empty")});
    EXPECT_EQ(host->Count("confirm"), 3u);  // not for the deeper folders, not for the empty one
    EXPECT_EQ(host->First("confirm")->text,
              "is a NON empty file folder!\n\nAre you sure you want to delete it?");
    EXPECT_TRUE(host->First("confirm")->applyForAll);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"b"});
    EXPECT_EQ(ReadFile(P("b/deep/x")), "x");
    ASSERT_EQ(host->updates.size(), 1u);
    EXPECT_EQ(host->updates[0], std::vector<std::string>{dir.path()});
}

TEST_F(Delete, ASkippedFileKeepsItsFolderChain) {
    MakeDir(P("top"));
    MakeDir(P("top/mid"));
    WriteFile(P("top/mid/ro"), "ro");
    WriteFile(P("top/mid/rw"), "rw");
    WriteFile(P("top/other"), "o");
    ::chmod(P("top/mid/ro").c_str(), 0444);
    host->confirmAnswers = {confirm::kYes, confirm::kNo};  // non-empty: yes; read-only: no
    Run(FileOpKind::DeleteForGood, {P("top")});
    EXPECT_EQ(host->asked[1].text, "has READONLY attribute.\n\nDo you really want to delete it?");
    EXPECT_EQ(Entries(P("top")), std::vector<std::string>{"mid"});
    EXPECT_EQ(Entries(P("top/mid")), std::vector<std::string>{"ro"});
    EXPECT_EQ(host->Count("error"), 0u);
}

TEST_F(Delete, ReadOnlyFolderIsEmptiedAndRemoved) {
    MakeDir(P("ro"));
    WriteFile(P("ro/f"), "f");
    ::chmod(P("ro").c_str(), 0555);
    host->confirmAnswers = {confirm::kYes, confirm::kYes};
    Run(FileOpKind::DeleteForGood, {P("ro")});
    EXPECT_FALSE(Exists(P("ro")));
    EXPECT_EQ(host->Count("error"), 0u);
}

TEST_F(Delete, LinksAreRemovedNotFollowed) {
    MakeDir(P("outside"));
    WriteFile(P("outside/precious"), "precious");
    ::chmod(P("outside").c_str(), 0555);
    MakeDir(P("tree"));
    ASSERT_EQ(::symlink(P("outside").c_str(), P("tree/link").c_str()), 0);
    ASSERT_EQ(::mkfifo(P("tree/fifo").c_str(), 0644), 0);
    Run(FileOpKind::DeleteForGood, {P("tree")});
    EXPECT_FALSE(Exists(P("tree")));
    EXPECT_EQ(ReadFile(P("outside/precious")), "precious");
    EXPECT_EQ(LStatOf(P("outside")).st_mode & 07777, 0555u);
}

TEST_F(Delete, MissingItemIsReportedAndTheRestGoesOn) {
    WriteFile(P("here"), "h");
    Run(FileOpKind::DeleteForGood, {P("gone"), P("here")});
    ASSERT_EQ(host->Count("error"), 1u);
    EXPECT_EQ(host->First("error")->text, "The system cannot find the file:\n" + P("gone"));
    EXPECT_FALSE(Exists(P("here")));
}

bool IsTmpfs(const std::string& path) {
    struct statfs fs;
    return ::statfs(path.c_str(), &fs) == 0 && (fs.f_type == TMPFS_MAGIC || fs.f_type == RAMFS_MAGIC);
}

// The trash of the test's home: files go there one by one, emptied folders are removed.
TEST_F(Delete, IntoTheTrash) {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (!data || IsTmpfs(dir.path()) || IsTmpfs(data))
        GTEST_SKIP() << "needs XDG_DATA_HOME and the temp folder on a file system with a trash (not tmpfs)";
    struct stat a {
    }, b{};
    if (::stat(data, &a) != 0 || ::stat(dir.path().c_str(), &b) != 0 || a.st_dev != b.st_dev)
        GTEST_SKIP() << "XDG_DATA_HOME is not on the temp folder's file system";
    MakeDir(P("tree"));
    WriteFile(P("tree/f1"), "one");
    WriteFile(P("single"), "two");
    Run(FileOpKind::Delete, {P("tree"), P("single")});
    EXPECT_EQ(host->Count("error"), 0u) << (host->asked.empty() ? "" : host->asked[0].text);
    EXPECT_FALSE(Exists(P("tree")));
    EXPECT_FALSE(Exists(P("single")));
    std::vector<std::string> trashed = Entries(std::string(data) + "/Trash/files");
    EXPECT_NE(std::find(trashed.begin(), trashed.end(), "f1"), trashed.end());
    EXPECT_NE(std::find(trashed.begin(), trashed.end(), "single"), trashed.end());
}

// A volume without a trash: the user decides, per item or for all, whether to delete for good.
TEST_F(Delete, NoTrashOnTheVolumeOffersDeletingForGood) {
    std::string mnt = P("mnt");
    MakeDir(mnt);
    std::string why;
    if (!test::MountTmpfs(mnt, "size=4m", why)) GTEST_SKIP() << why;
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{mnt};
    for (const char* f : {"a", "b", "c", "d"}) WriteFile(mnt + "/" + f, f);
    host->confirmAnswers = {confirm::kNo, confirm::kYes, confirm::kYesToAll};
    Run(FileOpKind::Delete, {mnt + "/a", mnt + "/b", mnt + "/c", mnt + "/d"});
    EXPECT_EQ(host->Count("confirm"), 3u);
    EXPECT_EQ(host->First("confirm")->path, mnt + "/a");
    EXPECT_EQ(host->First("confirm")->text,
              "cannot be moved to the Trash: its volume has no trash.\n\nDo you want to delete it for good?");
    EXPECT_EQ(Entries(mnt), std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace tp
