// Deleting for good and into the trash: questions, depth-first removal, kept folders, links.

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/mount.h>
#include <sys/vfs.h>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "tests/fileops/EngineFixture.h"

namespace tp {
namespace {

using test::Entries;
using test::Exists;
using test::LStatOf;
using test::MakeDir;
using test::ReadFile;
using test::WriteFile;

// Each test gets its own temporary folder and a scripted host, with the overwrite, read-only and
// non-empty-folder confirmations all switched on by the fixture.
class Delete : public test::EngineTest {};

// Each chosen non-empty folder raises exactly one question, while its subfolders and an empty
// chosen folder raise none; answering no keeps that whole folder untouched.
TEST_F(Delete, NonEmptyFolderIsAskedOnceAndNoSkipsIt) {
    for (const char* f : {"a", "b", "c"}) {
        MakeDir(P(f));
        MakeDir(P(std::string(f) + "/deep"));
        WriteFile(P(std::string(f) + "/deep/x"), "x");
    }
    MakeDir(P("empty"));
    // Answers are used in the order the questions come (a, b, c); the empty folder is never asked,
    // so no fourth answer is scripted.
    host->confirmAnswers = {confirm::kYes, confirm::kNo, confirm::kYes};
    Run(FileOpKind::DeleteForGood, {P("a"), P("b"), P("c"), P("empty")});
    EXPECT_EQ(host->Count("confirm"), 3u);  // not for the deeper folders, not for the empty one
    EXPECT_EQ(host->First("confirm")->text,
              "is a NON empty file folder!\n\nAre you sure you want to delete it?");
    EXPECT_TRUE(host->First("confirm")->applyForAll);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"b"});
    EXPECT_EQ(ReadFile(P("b/deep/x")), "x");
    // The whole run asks for one refresh, naming only the parent folder, even though three items
    // changed there.
    ASSERT_EQ(host->updates.size(), 1u);
    EXPECT_EQ(host->updates[0], std::vector<std::string>{dir.path()});
}

// Declining the read-only file keeps it and every folder above it, while its siblings rw and other
// are still removed; a declined file is not an error.
TEST_F(Delete, ASkippedFileKeepsItsFolderChain) {
    MakeDir(P("top"));
    MakeDir(P("top/mid"));
    WriteFile(P("top/mid/ro"), "ro");
    WriteFile(P("top/mid/rw"), "rw");
    WriteFile(P("top/other"), "o");
    ::chmod(P("top/mid/ro").c_str(), 0444);
    host->confirmAnswers = {confirm::kYes, confirm::kNo};  // non-empty: yes; read-only: no
    Run(FileOpKind::DeleteForGood, {P("top")});
    // The first question was the non-empty one for top; the read-only question comes second, once
    // the depth-first removal reaches top/mid/ro.
    EXPECT_EQ(host->asked[1].text, "has READONLY attribute.\n\nDo you really want to delete it?");
    EXPECT_EQ(Entries(P("top")), std::vector<std::string>{"mid"});
    EXPECT_EQ(Entries(P("top/mid")), std::vector<std::string>{"ro"});
    EXPECT_EQ(host->Count("error"), 0u);
}

// A folder with mode 0555 blocks unlinking its entries, yet the delete still empties it and
// removes it without reporting an error.
TEST_F(Delete, ReadOnlyFolderIsEmptiedAndRemoved) {
    MakeDir(P("ro"));
    WriteFile(P("ro/f"), "f");
    ::chmod(P("ro").c_str(), 0555);
    host->confirmAnswers = {confirm::kYes, confirm::kYes};
    Run(FileOpKind::DeleteForGood, {P("ro")});
    EXPECT_FALSE(Exists(P("ro")));
    EXPECT_EQ(host->Count("error"), 0u);
}

// The tree holds a symlink to a read-only folder outside and a FIFO; both are removed as entries,
// and nothing is read from or deleted through the link.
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
    // The outside folder keeps mode 0555, so the delete never changed permissions through the
    // link.
    EXPECT_EQ(LStatOf(P("outside")).st_mode & 07777, 0555u);
}

// A missing source yields one error with the fixed text and path, and the next source is still
// deleted.
TEST_F(Delete, MissingItemIsReportedAndTheRestGoesOn) {
    WriteFile(P("here"), "h");
    Run(FileOpKind::DeleteForGood, {P("gone"), P("here")});
    ASSERT_EQ(host->Count("error"), 1u);
    EXPECT_EQ(host->First("error")->text, "The system cannot find the file:\n" + P("gone"));
    EXPECT_FALSE(Exists(P("here")));
}

// A failing statfs counts as not tmpfs; only tmpfs and ramfs are treated as volumes without a
// trash here.
bool IsTmpfs(const std::string& path) {
    struct statfs fs;
    return ::statfs(path.c_str(), &fs) == 0 && (fs.f_type == TMPFS_MAGIC || fs.f_type == RAMFS_MAGIC);
}

// Every entry below `root` with its type, mode, modification time and contents, by relative path.
std::map<std::string, std::string> Snapshot(const std::string& root, const std::string& rel = {}) {
    // Keys are relative paths starting with "/" (e.g. "/d3/f7"), and values hold mode and mtime as
    // seconds.nanoseconds, plus the contents for regular files.
    std::map<std::string, std::string> out;
    for (const std::string& n : Entries(root + rel)) {
        const std::string path = rel + "/" + n;
        struct stat st = LStatOf(root + path);
        std::string& line = out[path];
        line = std::to_string(st.st_mode) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
               std::to_string(st.st_mtim.tv_nsec);
        if (S_ISDIR(st.st_mode)) {
            // Child keys extend the parent's key, so the merge never collides; the reference held
            // in line stays valid because inserting into a std::map does not move elements.
            out.merge(Snapshot(root, path));
        } else if (S_ISREG(st.st_mode)) {
            line += " " + ReadFile(root + path);
        }
    }
    return out;
}

// The trash of the test's home: a chosen folder goes whole, one entry restored as the folder it was.
TEST_F(Delete, IntoTheTrashAFolderGoesWhole) {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (!data || IsTmpfs(dir.path()) || IsTmpfs(data))
        GTEST_SKIP() << "needs XDG_DATA_HOME and the temp folder on a file system with a trash (not tmpfs)";
    struct stat a {
    }, b{};
    // The trash must share the temp folder's device, so the test skips unless XDG_DATA_HOME and
    // the temp folder are on the same file system.
    if (::stat(data, &a) != 0 || ::stat(dir.path().c_str(), &b) != 0 || a.st_dev != b.st_dev)
        GTEST_SKIP() << "XDG_DATA_HOME is not on the temp folder's file system";
    // Names of this test alone: other tests share the trash.
    const std::string tree = "tree-" + std::to_string(::getpid());
    const std::string single = "single-" + std::to_string(::getpid());
    MakeDir(P(tree));
    for (int d = 0; d < 20; ++d) {
        const std::string sub = P(tree + "/d" + std::to_string(d));
        // Odd-numbered folders get 0750 and even ones 0755; every third file is 0600, the rest
        // 0644, so the snapshot sees varied modes.
        MakeDir(sub, d % 2 ? 0750 : 0755);
        for (int f = 0; f < 100; ++f) {
            const std::string file = sub + "/f" + std::to_string(f);
            WriteFile(file, file);
            ::chmod(file.c_str(), f % 3 ? 0644 : 0600);
            // The first time is access and the second modification; only the modification time
            // enters the snapshot.
            const struct timespec times[2] = {{1000000 + f, 5}, {2000000 + f, 7}};
            ::utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW);
        }
        // Folder times are set after its 100 files are written, because writing them would have
        // changed the folder's mtime.
        const struct timespec times[2] = {{3000000 + d, 0}, {4000000 + d, 0}};
        ::utimensat(AT_FDCWD, sub.c_str(), times, 0);
    }
    ::chmod(P(tree).c_str(), 0711);
    WriteFile(P(single), "two");
    const auto before = Snapshot(P(tree));
    // 20 folders plus 20 × 100 files gives 2020 entries.
    ASSERT_EQ(before.size(), 2020u);

    host->confirmAnswers = {confirm::kYes};  // the folder is not empty
    Run(FileOpKind::Delete, {P(tree), P(single)});
    EXPECT_EQ(host->Count("error"), 0u) << (host->asked.empty() ? "" : host->asked.back().text);
    // Both the folder and the single file left the temp folder.
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{});
    const std::string trash = std::string(data) + "/Trash/";
    const auto files = Entries(trash + "files");
    const auto info = Entries(trash + "info");
    // The names carry the process id, so exactly one entry in files and one .trashinfo in info
    // must match each.
    for (const std::string& n : {tree, single}) {
        EXPECT_EQ(std::count(files.begin(), files.end(), n), 1) << n;
        EXPECT_EQ(std::count(info.begin(), info.end(), n + ".trashinfo"), 1) << n;
    }
    // Nothing inside the folder went on its own (other tests trash files at the same time: look at where
    // each entry came from).
    for (const std::string& n : info)
        EXPECT_EQ(ReadFile(trash + "info/" + n).find(tree + "/"), std::string::npos) << n;

    // Renaming the trashed folder back must reproduce every mode, time and content, and the top
    // folder's 0711.
    ASSERT_EQ(::rename((trash + "files/" + tree).c_str(), P(tree).c_str()), 0);
    EXPECT_EQ(Snapshot(P(tree)), before);
    EXPECT_EQ(LStatOf(P(tree)).st_mode & 07777, 0711u);
    ::unlink((trash + "info/" + tree + ".trashinfo").c_str());
}

// A volume without a trash: the user decides, per item or for all, whether to delete for good.
TEST_F(Delete, NoTrashOnTheVolumeOffersDeletingForGood) {
    // The fresh tmpfs has no trash, so every item needs the user's decision.
    std::string mnt = P("mnt");
    MakeDir(mnt);
    std::string why;
    if (!test::MountTmpfs(mnt, "size=4m", why)) GTEST_SKIP() << why;
    // Detaches the mount when the test ends, even after a failed expectation.
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{mnt};
    for (const char* f : {"a", "b", "c", "d"}) WriteFile(mnt + "/" + f, f);
    MakeDir(mnt + "/e");
    WriteFile(mnt + "/e/inside", "e");
    // a: no; b: yes; the folder e is not empty: yes; c: yes to all (d and e follow).
    host->confirmAnswers = {confirm::kNo, confirm::kYes, confirm::kYes, confirm::kYesToAll};
    Run(FileOpKind::Delete, {mnt + "/a", mnt + "/b", mnt + "/e", mnt + "/c", mnt + "/d"});
    // a, b, e's non-empty question and c make four; d is asked nothing after yes to all at c.
    EXPECT_EQ(host->Count("confirm"), 4u);
    EXPECT_EQ(host->First("confirm")->path, mnt + "/a");
    EXPECT_EQ(host->First("confirm")->text,
              "cannot be moved to the Trash: its volume has no trash.\n\nDo you want to delete it for good?");
    // Only a, declined, is still on the volume.
    EXPECT_EQ(Entries(mnt), std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace tp
