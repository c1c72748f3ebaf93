/*
 * Tests the file-system wrapper, where every call returns 0 or an errno value. Stat follows links
 * but marks them and still succeeds on a dangling one. Listings skip the dot entries and pass each
 * entry and its stat to a callback that can stop the walk. Create, rename-without-replace, chmod
 * and time calls never replace an existing entry, and chmod and time changes never reach through a
 * link. Rename-without-replace runs twice through a parameterised fixture: once through the system
 * call and once through its fallback.
 */
#include "platform/FileSystem.h"

#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <map>

namespace tp::fs {
namespace {

using test::Exists;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Sets the umask for one test.
class UmaskScope {
public:
    // Keeps the mask that umask returns so the destructor can put it back for later tests.
    explicit UmaskScope(mode_t mask) : old_(::umask(mask)) {}
    ~UmaskScope() { ::umask(old_); }

private:
    mode_t old_;
};

// Stat gives the target's type and size but keeps isLink set; LStat describes the link itself.
TEST(FileSystemStat, LinksAreFollowedByStatButNotByLStat) {
    TempDir t;
    WriteFile(t / "f", "12345");
    ASSERT_EQ(Mkdir(t / "d"), 0);
    ASSERT_EQ(Symlink("d", t / "to-dir"), 0);
    ASSERT_EQ(Symlink("f", t / "to-file"), 0);
    ASSERT_EQ(Symlink("missing", t / "dangling"), 0);

    FileStat st;
    ASSERT_EQ(Stat(t / "f", st), 0);
    EXPECT_TRUE(st.isRegular);
    EXPECT_FALSE(st.isLink);
    EXPECT_EQ(st.size, 5u);
    EXPECT_TRUE(st.mtime.valid);
    EXPECT_TRUE(st.atime.valid);

    FileStat dir;
    ASSERT_EQ(Stat(t / "d", dir), 0);
    ASSERT_EQ(Stat(t / "to-dir", st), 0);
    EXPECT_TRUE(st.isDir);  // a link to a folder is a folder for the panel
    EXPECT_TRUE(st.isLink);
    EXPECT_FALSE(st.linkBroken);
    EXPECT_TRUE(S_ISDIR(st.mode));
    EXPECT_TRUE(SameFile(st, dir));

    ASSERT_EQ(LStat(t / "to-dir", st), 0);
    EXPECT_TRUE(st.isLink);
    EXPECT_FALSE(st.isDir);
    EXPECT_TRUE(S_ISLNK(st.mode));

    ASSERT_EQ(Stat(t / "to-file", st), 0);
    EXPECT_TRUE(st.isRegular);
    EXPECT_TRUE(st.isLink);
    EXPECT_EQ(st.size, 5u);

    ASSERT_EQ(Stat(t / "dangling", st), 0);  // still listed, so that it can be deleted
    EXPECT_TRUE(st.isLink);
    EXPECT_TRUE(st.linkBroken);
    EXPECT_FALSE(st.isDir);
    EXPECT_FALSE(st.isRegular);

    EXPECT_EQ(Stat(t / "none", st), ENOENT);
    EXPECT_EQ(LStat(t / "none", st), ENOENT);
    // A path that goes through a regular file fails with ENOTDIR, not ENOENT.
    EXPECT_EQ(Stat(t / "f/below", st), ENOTDIR);
}

TEST(FileSystemList, ListsEveryEntryWithItsStat) {
    TempDir t;
    // The name must come back byte for byte even though it is not valid UTF-8.
    const std::string odd = "caf\xe9\xff";  // not UTF-8
    WriteFile(t / "a.txt", "abc");
    WriteFile(t / odd, "");
    ASSERT_EQ(Mkdir(t / "sub"), 0);
    ASSERT_EQ(Symlink("sub", t / "link-sub"), 0);
    ASSERT_EQ(Symlink("nowhere", t / "dangling"), 0);

    std::map<std::string, FileStat> seen;
    int calls = 0;
    ASSERT_EQ(ListFolder(t.path(),
                         [&](const DirEntry& e) {
                             ++calls;
                             EXPECT_EQ(e.statError, 0);
                             seen[std::string(e.name)] = e.stat;
                             return true;
                         }),
              0);
    // There are five entries: a.txt, the odd name, sub, link-sub and dangling.
    EXPECT_EQ(calls, 5);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_FALSE(seen.count(".") || seen.count(".."));
    EXPECT_EQ(seen["a.txt"].size, 3u);
    EXPECT_TRUE(seen["a.txt"].isRegular);
    EXPECT_TRUE(seen.count(odd));
    EXPECT_TRUE(seen["sub"].isDir);
    EXPECT_FALSE(seen["sub"].isLink);
    EXPECT_TRUE(seen["link-sub"].isDir);
    EXPECT_TRUE(seen["link-sub"].isLink);
    // The listed stat of a link to a folder is the folder's, so their inodes match.
    EXPECT_EQ(seen["link-sub"].ino, seen["sub"].ino);
    EXPECT_TRUE(seen["dangling"].linkBroken);
}

TEST(FileSystemList, StopsWhenAskedAndReportsFolderErrors) {
    TempDir t;
    for (const char* name : {"1", "2", "3"}) WriteFile(t / name, "");
    int calls = 0;
    // The second call makes calls 2, and 2<2 is false, so the walk stops after two of the three
    // files and still returns 0.
    EXPECT_EQ(ListFolder(t.path(), [&](const DirEntry&) { return ++calls < 2; }), 0);
    EXPECT_EQ(calls, 2);

    // Fails the test if it is ever called, so a folder error must be reported before any entry.
    auto never = [](const DirEntry&) {
        ADD_FAILURE() << "no entry expected";
        return true;
    };
    EXPECT_EQ(ListFolder(t / "missing/", never), ENOENT);
    EXPECT_EQ(ListFolder(t / "1", never), ENOTDIR);

    ASSERT_EQ(Mkdir(t / "empty"), 0);
    EXPECT_EQ(ListFolder(t / "empty", never), 0);
}

TEST(FileSystemCreate, MkdirAndCreateExclusiveApplyTheUmaskAndNeverReplace) {
    TempDir t;
    // The mask 022 takes write away from group and others, so the expected modes below are what
    // remains after it.
    UmaskScope umask(022);
    ASSERT_EQ(Mkdir(t / "d"), 0);
    FileStat st;
    ASSERT_EQ(LStat(t / "d", st), 0);
    EXPECT_EQ(st.mode & 07777, 0755u);
    EXPECT_EQ(Mkdir(t / "d"), EEXIST);
    EXPECT_EQ(Mkdir(t / "missing/d"), ENOENT);

    File f;
    ASSERT_EQ(File::CreateExclusive(t / "new", f), 0);
    ASSERT_EQ(f.Close(), 0);
    ASSERT_EQ(LStat(t / "new", st), 0);
    EXPECT_EQ(st.mode & 07777, 0644u);

    WriteFile(t / "old", "keep");
    File again;
    // A failed create leaves the handle closed and the old file's contents unchanged.
    EXPECT_EQ(File::CreateExclusive(t / "old", again), EEXIST);
    EXPECT_FALSE(again.IsOpen());
    EXPECT_EQ(ReadFile(t / "old"), "keep");

    // A dangling link is an existing entry: nothing may be created at its target.
    ASSERT_EQ(Symlink("target", t / "dangling"), 0);
    EXPECT_EQ(File::CreateExclusive(t / "dangling", again), EEXIST);
    EXPECT_FALSE(Exists(t / "target"));
}

TEST(FileSystemRemove, RmdirAndUnlinkReportTheirErrors) {
    TempDir t;
    ASSERT_EQ(Mkdir(t / "full"), 0);
    WriteFile(t / "full/x", "");
    EXPECT_EQ(Rmdir(t / "full"), ENOTEMPTY);
    EXPECT_EQ(Unlink(t / "full"), EISDIR);
    EXPECT_EQ(Unlink(t / "full/x"), 0);
    EXPECT_EQ(Unlink(t / "full/x"), ENOENT);
    EXPECT_EQ(Rmdir(t / "full"), 0);

    ASSERT_EQ(Mkdir(t / "d"), 0);
    ASSERT_EQ(Symlink("d", t / "link"), 0);
    EXPECT_EQ(Unlink(t / "link"), 0);  // removes the link, never the folder
    EXPECT_TRUE(Exists(t / "d"));
}

TEST(FileSystemRename, RenameReplacesAFile) {
    TempDir t;
    WriteFile(t / "a", "new");
    WriteFile(t / "b", "old");
    EXPECT_EQ(Rename(t / "a", t / "b"), 0);
    EXPECT_EQ(ReadFile(t / "b"), "new");
    EXPECT_FALSE(Exists(t / "a"));
}

// Both the system call and the way for file systems without it.
class FileSystemRenameNoReplace : public ::testing::TestWithParam<bool> {
protected:
    // A parameter of true runs the fallback, false runs RenameNoReplace.
    int Move(const std::string& from, const std::string& to) {
        return GetParam() ? detail::RenameNoReplaceFallback(from, to) : RenameNoReplace(from, to);
    }
};

TEST_P(FileSystemRenameNoReplace, NeverReplacesAnExistingTarget) {
    TempDir t;
    WriteFile(t / "a", "source");
    WriteFile(t / "b", "target");
    EXPECT_EQ(Move(t / "a", t / "b"), EEXIST);
    EXPECT_EQ(ReadFile(t / "a"), "source");
    EXPECT_EQ(ReadFile(t / "b"), "target");

    ASSERT_EQ(Mkdir(t / "d1"), 0);
    ASSERT_EQ(Mkdir(t / "d2"), 0);
    EXPECT_EQ(Move(t / "d1", t / "d2"), EEXIST);  // rename() would replace an empty folder
    EXPECT_TRUE(Exists(t / "d1"));

    ASSERT_EQ(Symlink("x", t / "dangling"), 0);
    EXPECT_EQ(Move(t / "a", t / "dangling"), EEXIST);
    EXPECT_EQ(ReadFile(t / "a"), "source");

    // A missing source gives ENOENT rather than EEXIST.
    EXPECT_EQ(Move(t / "none", t / "c"), ENOENT);
}

TEST_P(FileSystemRenameNoReplace, MovesFilesFoldersAndLinks) {
    TempDir t;
    WriteFile(t / "a", "data");
    ASSERT_EQ(Mkdir(t / "d"), 0);
    WriteFile(t / "d/inner", "x");
    ASSERT_EQ(Symlink("d", t / "link"), 0);

    EXPECT_EQ(Move(t / "a", t / "a2"), 0);
    EXPECT_EQ(ReadFile(t / "a2"), "data");
    EXPECT_FALSE(Exists(t / "a"));

    EXPECT_EQ(Move(t / "d", t / "d2"), 0);
    EXPECT_EQ(ReadFile(t / "d2/inner"), "x");

    EXPECT_EQ(Move(t / "link", t / "link2"), 0);
    std::string target;
    ASSERT_EQ(ReadLink(t / "link2", target), 0);  // the link moved, not what it points to
    EXPECT_EQ(target, "d");
    EXPECT_FALSE(Exists(t / "link"));
}

// Names the two instances Renameat2 and Fallback in the test output.
INSTANTIATE_TEST_SUITE_P(Ways, FileSystemRenameNoReplace, ::testing::Values(false, true),
                         [](const auto& way) { return way.param ? "Fallback" : "Renameat2"; });

TEST(FileSystemChmod, ChangesFilesAndNeverFollowsLinks) {
    TempDir t;
    WriteFile(t / "f", "");
    ASSERT_EQ(Chmod(t / "f", 0640), 0);
    FileStat st;
    ASSERT_EQ(LStat(t / "f", st), 0);
    EXPECT_EQ(st.mode & 07777, 0640u);

    ASSERT_EQ(Symlink("f", t / "link"), 0);
    // A mode change asked on a link is refused with EOPNOTSUPP rather than passed on to the
    // target.
    EXPECT_EQ(Chmod(t / "link", 0777), EOPNOTSUPP);
    ASSERT_EQ(LStat(t / "f", st), 0);
    EXPECT_EQ(st.mode & 07777, 0640u);  // the target is untouched

    EXPECT_EQ(Chmod(t / "none", 0600), ENOENT);
}

TEST(FileSystemTimes, SetTimesKeepsNanosecondsAndLeavesInvalidTimesAlone) {
    TempDir t;
    WriteFile(t / "f", "");
    // Times are nanoseconds since 1970, so 1'600'000'000'123'456'789 is 1.6e9 s plus 123456789 ns,
    // and that last part must survive.
    const FileTime atime{1'600'000'000'123'456'789, true};
    const FileTime mtime{-1'500'000'000, true};  // 1.5 s before 1970
    ASSERT_EQ(SetTimes(t / "f", atime, mtime), 0);
    FileStat st;
    ASSERT_EQ(LStat(t / "f", st), 0);
    EXPECT_EQ(st.atime.ns, atime.ns);
    EXPECT_EQ(st.mtime.ns, mtime.ns);

    // A default FileTime is not valid, so the atime from before stays as it was.
    ASSERT_EQ(SetTimes(t / "f", FileTime{}, FileTime{1'000'000'000, true}), 0);
    ASSERT_EQ(LStat(t / "f", st), 0);
    EXPECT_EQ(st.atime.ns, atime.ns);
    EXPECT_EQ(st.mtime.ns, 1'000'000'000);

    EXPECT_EQ(SetTimes(t / "none", atime, mtime), ENOENT);
}

TEST(FileSystemTimes, SetTimesOnALinkChangesTheLinkOnly) {
    TempDir t;
    WriteFile(t / "f", "");
    ASSERT_EQ(Symlink("f", t / "link"), 0);
    FileStat before;
    ASSERT_EQ(LStat(t / "f", before), 0);
    const FileTime when{2'000'000'000'000'000'000, true};
    // The link's own times change, while the target keeps its earlier mtime.
    ASSERT_EQ(SetTimes(t / "link", when, when), 0);
    FileStat st;
    ASSERT_EQ(LStat(t / "link", st), 0);
    EXPECT_EQ(st.mtime.ns, when.ns);
    ASSERT_EQ(LStat(t / "f", st), 0);
    EXPECT_EQ(st.mtime.ns, before.mtime.ns);
}

TEST(FileSystemLinks, SymlinkAndReadLinkKeepEveryByte) {
    TempDir t;
    // The bytes \xff and \xe9 must survive unchanged in the link target.
    std::string target = "dir\xff/";
    while (target.size() < 1000) target += "segment\xe9/";  // longer than the first read buffer
    ASSERT_EQ(Symlink(target, t / "link"), 0);
    std::string read;
    ASSERT_EQ(ReadLink(t / "link", read), 0);
    EXPECT_EQ(read, target);

    WriteFile(t / "f", "");
    // Symlink will not replace an existing file, and ReadLink on something that is not a link
    // gives EINVAL.
    EXPECT_EQ(Symlink("anything", t / "f"), EEXIST);
    EXPECT_EQ(ReadLink(t / "f", read), EINVAL);
    EXPECT_EQ(ReadLink(t / "none", read), ENOENT);
}

TEST(FileSystemSpace, FreeSpaceGivesBytesOfTheVolume) {
    TempDir t;
    SpaceInfo space;
    ASSERT_EQ(FreeSpace(t.path(), space), 0);
    EXPECT_GT(space.total, 0u);
    EXPECT_LE(space.free, space.total);
    // The path runs through a folder that does not exist, so FreeSpace gives ENOENT.
    EXPECT_EQ(FreeSpace(t / "none/", space), ENOENT);
}

TEST(FileSystemSameFile, ComparesDeviceAndInode) {
    TempDir t;
    WriteFile(t / "a", "");
    WriteFile(t / "b", "");
    ASSERT_EQ(::link((t / "a").c_str(), (t / "hard").c_str()), 0);
    ASSERT_EQ(Symlink("a", t / "soft"), 0);
    // SameFile sees through a hard link, a symbolic link and a "./" in the path, and gives false,
    // not an error, when one side is missing.
    EXPECT_TRUE(SameFile(t / "a", t / "hard"));
    EXPECT_TRUE(SameFile(t / "a", t / "soft"));
    EXPECT_TRUE(SameFile(t / "a", t.path() + "./a"));
    EXPECT_FALSE(SameFile(t / "a", t / "b"));
    EXPECT_FALSE(SameFile(t / "a", t / "none"));
}

TEST(FileSystemFile, WritesReadsAndSetsAttributesThroughTheHandle) {
    TempDir t;
    File out;
    std::string path;
    // rfind from position 0 checks that the name starts with the folder followed by the prefix.
    ASSERT_EQ(File::CreateTemp(t.path(), ".part-", out, path), 0);
    EXPECT_EQ(path.rfind(t / ".part-", 0), 0u);
    const std::string data(100000, 'x');
    ASSERT_EQ(out.Write(data.data(), data.size()), 0);
    ASSERT_EQ(out.Sync(), 0);
    // mtime 5'000'000'000 ns is 5 s after 1970; the invalid atime is left alone.
    ASSERT_EQ(out.SetTimes(FileTime{}, FileTime{5'000'000'000, true}), 0);
    ASSERT_EQ(out.Chmod(0604), 0);
    FileStat st;
    ASSERT_EQ(out.GetStat(st), 0);
    EXPECT_EQ(st.size, data.size());
    EXPECT_EQ(st.mode & 07777, 0604u);
    EXPECT_EQ(st.mtime.ns, 5'000'000'000);
    ASSERT_EQ(out.Close(), 0);
    EXPECT_FALSE(out.IsOpen());

    File second;
    std::string other;
    ASSERT_EQ(File::CreateTemp(t.path(), ".part-", second, other), 0);
    // The first file still exists, so the second temp file must get a name of its own.
    EXPECT_NE(other, path);

    File in;
    ASSERT_EQ(File::OpenRead(path, in), 0);
    std::string back;
    char buffer[32768];
    // Reads until a call gives 0 bytes: 100000 bytes come as 32768 three times, then 1696, then 0.
    for (;;) {
        size_t got = 0;
        ASSERT_EQ(in.Read(buffer, sizeof buffer, got), 0);
        if (got == 0) break;
        back.append(buffer, got);
    }
    EXPECT_EQ(back, data);
}

TEST(FileSystemFile, OpenReadRefusesFoldersAndNeverBlocksOnAFifo) {
    TempDir t;
    ASSERT_EQ(::mkfifo((t / "fifo").c_str(), 0600), 0);
    File f;
    EXPECT_EQ(File::OpenRead(t / "fifo", f), EINVAL);  // no writer: a blocking open would hang here
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(File::OpenRead(t.path(), f), EISDIR);
    EXPECT_EQ(File::OpenRead(t / "none", f), ENOENT);
}

}  // namespace
}  // namespace tp::fs
