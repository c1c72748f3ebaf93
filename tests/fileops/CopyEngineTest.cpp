// Copy and move on real files: targets, overwrite answers, identity checks, links, special files, data.

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <atomic>
#include <thread>

#include "fileops/CopyTarget.h"
#include "tests/fileops/EngineFixture.h"

namespace tp {
namespace {

using test::Entries;
using test::Exists;
using test::HasTempDebris;
using test::LStatOf;
using test::MakeDir;
using test::ReadFile;
using test::WriteFile;

// Adds nothing to the engine fixture: tests name their files with P(), run the engine with Run,
// and afterwards read the questions recorded by host and the counters in progress.
class CopyEngine : public test::EngineTest {};

TEST_F(CopyEngine, SingleItemTargetWithAndWithoutSlash) {
    WriteFile(P("a.txt"), "data");
    MakeDir(P("dest"));
    // "dest/": the item keeps its name inside the folder.
    Run(FileOpKind::Copy, {P("a.txt")}, CompleteCopyTarget(P("dest/"), 1, "a.txt"));
    EXPECT_EQ(ReadFile(P("dest/a.txt")), "data");
    // "new": the copy takes that name.
    Run(FileOpKind::Copy, {P("a.txt")}, CompleteCopyTarget(P("new"), 1, "a.txt"));
    EXPECT_EQ(ReadFile(P("new")), "data");
    // "dest", an existing folder: a file cannot replace it.
    Run(FileOpKind::Copy, {P("a.txt")}, P("dest"));
    ASSERT_EQ(host->Count("message"), 1u);
    EXPECT_NE(host->First("message")->text.find("is a folder. It cannot be replaced by the file"),
              std::string::npos);
    // A folder copied onto an existing folder is merged into it.
    MakeDir(P("tree"));
    WriteFile(P("tree/b.txt"), "b");
    // The same bare folder works as the target for a folder source: its entries land beside a.txt.
    Run(FileOpKind::Copy, {P("tree")}, P("dest"));
    EXPECT_EQ(Entries(P("dest")), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_FALSE(HasTempDebris(P("dest")));
}

TEST_F(CopyEngine, ProgressAddsUpAndTheEndIsReported) {
    MakeDir(P("src"));
    WriteFile(P("src/one"), std::string(1000, 'x'));
    WriteFile(P("src/two"), std::string(234, 'y'));
    MakeDir(P("dst"));
    Run(FileOpKind::Copy, {P("src/one"), P("src/two")}, P("dst/"));
    // total is the sum of the two sizes, 1000 + 234, and done reaches it; finished is counted once
    // for the whole run.
    EXPECT_EQ(progress->total, 1234u);
    EXPECT_EQ(progress->done, 1234u);
    EXPECT_EQ(progress->finished, 1);
    // One update is sent, naming only the target folder.
    ASSERT_EQ(host->updates.size(), 1u);
    EXPECT_EQ(host->updates[0], (std::vector<std::string>{P("dst/")}));
    // A move reports the source's folder as well.
    Run(FileOpKind::Move, {P("dst/one")}, P("src/moved"));
    // The second Run reuses the same host, so its update is the second entry: the source folder
    // dst/ and then the target folder src/.
    ASSERT_EQ(host->updates.size(), 2u);
    EXPECT_EQ(host->updates[1], (std::vector<std::string>{P("dst/"), P("src/")}));
}

// Several existing targets, one overwrite answer each; "for all" answers keep answering.
TEST_F(CopyEngine, OverwriteAnswers) {
    struct Case {
        const char* name;
        std::vector<int> answers;
        std::string expected;  // per target: n (new content) or o (old)
        size_t questions;
    };
    // Traces: yes, no, yes replaces a and c. No to all after a single no keeps all three and stops
    // asking at b. Abort after yes leaves b and c with their old content.
    const Case cases[] = {
        {"yes, no, yes", {confirm::kYes, confirm::kNo, confirm::kYes}, "non", 3},
        {"yes to all", {confirm::kYesToAll}, "nnn", 1},
        {"no to all", {confirm::kNo, confirm::kNoToAll}, "ooo", 2},
        {"abort", {confirm::kYes, confirm::kAbort}, "noo", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder and, below, its own host, so the question count and the
        // answer queue start empty.
        test::TempDir d;
        ::mkdir((d / "src").c_str(), 0755);
        ::mkdir((d / "dst").c_str(), 0755);
        std::vector<std::string> sources;
        for (char n : std::string("abc")) {
            std::string name(1, n);
            WriteFile(d / ("src/" + name), "new " + name);
            WriteFile(d / ("dst/" + name), "old " + name);
            sources.push_back(d / ("src/" + name));
        }
        host = std::make_shared<test::FakeOperationHost>(texts);
        for (int a : c.answers) host->overwriteAnswers.push_back({a, ""});
        Run(FileOpKind::Copy, sources, d / "dst/");
        std::string got;
        // Only the first byte is compared: 'n' from "new x" or 'o' from "old x".
        for (char n : std::string("abc")) got += ReadFile(d / ("dst/" + std::string(1, n)))[0];
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(host->Count("overwrite"), c.questions);
        // Three items are copied, so even the first question offers an answer for all.
        EXPECT_TRUE(host->First("overwrite")->applyForAll);
        EXPECT_FALSE(HasTempDebris(d / "dst"));
    }
}

TEST_F(CopyEngine, OlderReplacesOnlyOlderTargets) {
    MakeDir(P("src"));
    MakeDir(P("dst"));
    auto setTime = [](const std::string& path, time_t t) {
        struct timespec ts[2] = {{t, 0}, {t, 0}};
        ::utimensat(AT_FDCWD, path.c_str(), ts, 0);
    };
    for (const char* n : {"older", "equal", "newer"}) {
        WriteFile(P(std::string("src/") + n), "new");
        WriteFile(P(std::string("dst/") + n), "old");
        // Every source gets the same modification time, 2000000000; the targets are then set older
        // than, equal to and newer than it.
        setTime(P(std::string("src/") + n), 2000000000);
    }
    setTime(P("dst/older"), 1000000000);
    setTime(P("dst/equal"), 2000000000);
    setTime(P("dst/newer"), 2100000000);
    // One older-to-all answer covers all three conflicts, so only one question is asked.
    host->overwriteAnswers.push_back({confirm::kOlderToAll, ""});
    Run(FileOpKind::Copy, {P("src/older"), P("src/equal"), P("src/newer")}, P("dst/"));
    EXPECT_EQ(host->Count("overwrite"), 1u);
    EXPECT_EQ(ReadFile(P("dst/older")), "new");
    // An equal time does not count as older.
    EXPECT_EQ(ReadFile(P("dst/equal")), "old");
    EXPECT_EQ(ReadFile(P("dst/newer")), "old");
    EXPECT_EQ(progress->done, progress->total);  // skipped files still advance
}

TEST_F(CopyEngine, ApplyForAllOnlyWithSeveralItemsOrAFolder) {
    WriteFile(P("a"), "new");
    WriteFile(P("b"), "old");
    host->overwriteAnswers.push_back({confirm::kNo, ""});
    // One file copied onto one file offers no for-all answer, and the question names the target.
    Run(FileOpKind::Copy, {P("a")}, P("b"));
    EXPECT_FALSE(host->First("overwrite")->applyForAll);
    EXPECT_EQ(host->First("overwrite")->path, P("b"));

    MakeDir(P("f"));
    MakeDir(P("g"));
    WriteFile(P("f/x"), "new");
    WriteFile(P("g/x"), "old");
    // Clearing asked makes First return this run's question.
    host->asked.clear();
    host->overwriteAnswers.push_back({confirm::kNo, ""});
    // Copying a folder offers for-all even when it holds only a single conflict.
    Run(FileOpKind::Copy, {P("f")}, P("g"));
    EXPECT_TRUE(host->First("overwrite")->applyForAll);
}

TEST_F(CopyEngine, RenameTargetAndUseDifferentName) {
    WriteFile(P("src"), "new");
    WriteFile(P("dst"), "old");
    // Rename target: the existing file moves aside, then the copy takes the name.
    host->overwriteAnswers.push_back({confirm::kRenameTarget, "dst.bak"});
    Run(FileOpKind::Copy, {P("src")}, P("dst"));
    EXPECT_EQ(ReadFile(P("dst")), "new");
    EXPECT_EQ(ReadFile(P("dst.bak")), "old");

    // Use different name: a name that exists as well brings the question again.
    WriteFile(P("taken"), "taken");
    host->overwriteAnswers.push_back({confirm::kUseDifferentName, "taken"});
    host->overwriteAnswers.push_back({confirm::kUseDifferentName, "free"});
    Run(FileOpKind::Copy, {P("src")}, P("dst"));
    // Three questions in all: one in the first run, then "taken" and then "free" in the second.
    EXPECT_EQ(host->Count("overwrite"), 3u);
    EXPECT_EQ(ReadFile(P("free")), "new");
    EXPECT_EQ(ReadFile(P("taken")), "taken");
    // dst keeps what the first run wrote, because the second copy went to "free".
    EXPECT_EQ(ReadFile(P("dst")), "new");
}

TEST_F(CopyEngine, SameFileIsRefusedWhateverItsName) {
    WriteFile(P("a"), "keep me");
    MakeDir(P("dir"));
    // A hard link, a symlink to the file and a symlink to the whole test folder each reach the
    // same file under another name.
    ASSERT_EQ(::link(P("a").c_str(), P("dir/hard").c_str()), 0);
    ASSERT_EQ(::symlink(P("a").c_str(), P("dir/soft").c_str()), 0);
    ASSERT_EQ(::symlink(dir.path().c_str(), P("alias").c_str()), 0);
    const std::vector<std::string> targets = {P("a"), P("dir/hard"), P("dir/soft"), P("alias/a")};
    for (FileOpKind kind : {FileOpKind::Copy, FileOpKind::Move}) {
        for (const std::string& t : targets) {
            SCOPED_TRACE(t);
            host->asked.clear();
            // Every target resolves to a itself, so both kinds of operation are refused before any
            // overwrite question and a keeps its content.
            Run(kind, {P("a")}, t);
            ASSERT_EQ(host->Count("message"), 1u);
            EXPECT_EQ(host->First("message")->text, "The source and destination directory is the same !");
            EXPECT_EQ(host->Count("overwrite"), 0u);
            EXPECT_EQ(ReadFile(P("a")), "keep me");
        }
    }
    // None of the eight refused runs (two kinds times four targets) leaves a temporary file.
    EXPECT_FALSE(HasTempDebris(dir.path()));
}

TEST_F(CopyEngine, IntoItselfIsCheckedOnTheRealFolders) {
    MakeDir(P("A"));
    MakeDir(P("A/sub"));
    WriteFile(P("A/f"), "f");
    ASSERT_EQ(::symlink(P("A/sub").c_str(), P("link-to-sub").c_str()), 0);
    // A path inside A, the same path reached through a symlink, and A itself all resolve into the
    // source folder.
    for (const std::string& t : {P("A/sub/A"), P("link-to-sub/A"), P("A")}) {
        SCOPED_TRACE(t);
        host->asked.clear();
        Run(FileOpKind::Copy, {P("A")}, t);
        ASSERT_EQ(host->Count("message"), 1u);
        EXPECT_EQ(host->First("message")->text, "A folder cannot copy/move into itself or it's subfolder!");
    }
    // None of the refused copies created anything inside A/sub.
    EXPECT_EQ(Entries(P("A/sub")), std::vector<std::string>{});
    // A name that merely starts like the source is another folder.
    host->asked.clear();
    // AB only shares a prefix with A, so it is a new folder: no question is asked and A's content
    // is copied into it.
    Run(FileOpKind::Copy, {P("A")}, P("AB"));
    EXPECT_EQ(host->asked.size(), 0u);
    EXPECT_EQ(ReadFile(P("AB/f")), "f");
}

TEST_F(CopyEngine, MissingTargetFolderIsOfferedForCreation) {
    WriteFile(P("a"), "a");
    WriteFile(P("b"), "b");
    // The first answer is No, so the folder is offered but not created.
    host->yesNoAnswers.push_back(kIdNo);
    Run(FileOpKind::Copy, {P("a"), P("b")}, P("new/"));
    EXPECT_EQ(host->First("yesno")->text,
              "'" + P("new") + "' folder does not exists. Do you want to create it?");
    EXPECT_FALSE(Exists(P("new")));
    host->yesNoAnswers.push_back(kIdYes);
    // Answered Yes, the folder is created and both items go into it.
    Run(FileOpKind::Copy, {P("a"), P("b")}, P("new/"));
    EXPECT_EQ(Entries(P("new")), (std::vector<std::string>{"a", "b"}));
    // A parent that is missing too: the path is not found.
    host->asked.clear();
    // With x missing as well, no creation is offered, and the message names the path without its
    // trailing slash.
    Run(FileOpKind::Copy, {P("a"), P("b")}, P("x/y/"));
    EXPECT_EQ(host->First("message")->text, "The system cannot find the path:\n'" + P("x/y") + "'");
}

TEST_F(CopyEngine, NetworkTargetWithoutSourceIsReported) {
    WriteFile(P("a"), "a");
    // The smb target path ends the run with a single not-found message.
    Run(FileOpKind::Copy, {P("a")}, "smb://server/share/a");
    ASSERT_EQ(host->Count("message"), 1u);
    EXPECT_EQ(host->First("message")->text, "The system cannot find the path:\n'smb://server/share/a'");
    // Progress still sees its end exactly once after the failed run.
    EXPECT_EQ(progress->finished, 1);
}

TEST_F(CopyEngine, LinksAreCopiedAsLinksAndSpecialFilesSkipped) {
    MakeDir(P("src"));
    MakeDir(P("outside"));
    WriteFile(P("outside/big"), "outside data");
    // The relative link text points outside the copied tree and must arrive exactly as written,
    // not resolved.
    ASSERT_EQ(::symlink("../outside", P("src/to-outside").c_str()), 0);
    ASSERT_EQ(::symlink("missing", P("src/dangling").c_str()), 0);
    // The named pipe is a special file, which the copy skips with a message.
    ASSERT_EQ(::mkfifo(P("src/fifo").c_str(), 0644), 0);
    WriteFile(P("src/file"), "file");
    Run(FileOpKind::Copy, {P("src")}, P("dst"));
    char buf[64] = {};
    ASSERT_TRUE(S_ISLNK(LStatOf(P("dst/to-outside")).st_mode));
    // buf starts zero-filled and readlink writes no terminator, so the string compare works for
    // link text shorter than 64 bytes.
    ASSERT_GT(::readlink(P("dst/to-outside").c_str(), buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "../outside");
    EXPECT_TRUE(S_ISLNK(LStatOf(P("dst/dangling")).st_mode));
    EXPECT_FALSE(Exists(P("dst/fifo")));
    EXPECT_EQ(ReadFile(P("dst/file")), "file");
    ASSERT_EQ(host->Count("message"), 1u);
    EXPECT_NE(host->First("message")->text.find(P("src/fifo")), std::string::npos);
    EXPECT_EQ(progress->total, 4u);  // the file alone: links and the pipe count nothing
}

TEST_F(CopyEngine, PermissionsTimesAndHolesAreKept) {
    std::string sparse = P("sparse");
    int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT, 0640);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "head", 4, 0), 4);
    // The tail is written at 64 << 20 = 67108864, leaving a 64 MiB hole after "head".
    ASSERT_EQ(::pwrite(fd, "tail", 4, 64 << 20), 4);
    ::close(fd);
    ::chmod(sparse.c_str(), 0444);
    // These times, together with mode 0444, are what the copy must reproduce, down to the
    // nanoseconds.
    struct timespec ts[2] = {{1500000000, 123456789}, {1600000000, 987654321}};
    ::utimensat(AT_FDCWD, sparse.c_str(), ts, 0);
    Run(FileOpKind::Copy, {sparse}, P("copy"));
    struct stat a = LStatOf(sparse), b = LStatOf(P("copy"));
    EXPECT_EQ(b.st_size, a.st_size);
    EXPECT_EQ(b.st_mode & 07777, 0444u);
    EXPECT_EQ(b.st_mtim.tv_sec, 1600000000);
    EXPECT_EQ(b.st_mtim.tv_nsec, 987654321);
    EXPECT_EQ(b.st_atim.tv_sec, 1500000000);
    // st_blocks counts 512-byte units, so under 1024 means less than 512 KiB is allocated for a
    // file over 64 MiB.
    EXPECT_LT(b.st_blocks, 1024) << "the hole was written out";
    std::string data = ReadFile(P("copy"));
    EXPECT_EQ(data.substr(0, 4), "head");
    EXPECT_EQ(data.substr(64 << 20), "tail");
    // Every byte between head and tail reads back as zero.
    EXPECT_EQ(data.find_first_not_of('\0', 4), static_cast<size_t>(64 << 20));

    // "Remove read-only" gives the owner write permission and nothing more.
    auto request = Request(FileOpKind::Copy, {sparse}, P("writable"));
    request.removeReadOnly = true;
    Run(std::move(request));
    // 0444 plus the owner's write bit 0200 gives 0644.
    EXPECT_EQ(LStatOf(P("writable")).st_mode & 07777, 0644u);
}

// A folder whose default ACL gives new files fewer permissions than the umask would: the copy still
// gets the source's mode.
TEST_F(CopyEngine, ModeIsKeptUnderADefaultAcl) {
    MakeDir(P("acl"));
    struct Entry {
        uint16_t tag, perm;
        uint32_t id;
    };
    struct {
        uint32_t version = 2;  // the xattr's form: owner rw-, group ---, others ---
        Entry entries[3] = {{0x01, 6, ~0u}, {0x04, 0, ~0u}, {0x20, 0, ~0u}};
    } acl;
    // Where the file system has no ACL support the xattr cannot be set, and the test is skipped
    // rather than failed.
    if (::setxattr(P("acl").c_str(), "system.posix_acl_default", &acl, sizeof acl, 0) != 0)
        GTEST_SKIP() << "no ACLs on this file system";
    WriteFile(P("f"), "f");
    ::chmod(P("f").c_str(), 0644);
    // The copy lands inside the folder that carries the default ACL.
    Run(FileOpKind::Copy, {P("f")}, P("acl/f"));
    EXPECT_EQ(LStatOf(P("acl/f")).st_mode & 07777, 0644u);
}

TEST_F(CopyEngine, MadeFoldersGetModeAndTimesMergedOnesKeepTheirs) {
    MakeDir(P("src"));
    MakeDir(P("src/inner"));
    WriteFile(P("src/inner/f"), "f");
    WriteFile(P("src/g"), "g");
    ::chmod(P("src/inner").c_str(), 0550);
    ::chmod(P("src").c_str(), 0750);
    // The times are set after every write inside src, so nothing later moves these modification
    // times.
    struct timespec ts[2] = {{1400000000, 0}, {1400000000, 0}};
    ::utimensat(AT_FDCWD, P("src/inner").c_str(), ts, 0);
    ::utimensat(AT_FDCWD, P("src").c_str(), ts, 0);
    // made/inner must receive f even though its final mode 0550 gives the owner no write bit, so
    // the mode can only be applied once the folder is filled.
    Run(FileOpKind::Copy, {P("src")}, P("made"));
    EXPECT_EQ(ReadFile(P("made/inner/f")), "f");
    EXPECT_EQ(LStatOf(P("made")).st_mode & 07777, 0750u);
    EXPECT_EQ(LStatOf(P("made/inner")).st_mode & 07777, 0550u);
    EXPECT_EQ(LStatOf(P("made")).st_mtim.tv_sec, 1400000000);  // set after the copies went in
    EXPECT_EQ(LStatOf(P("made/inner")).st_mtim.tv_sec, 1400000000);
    // existing is already there, so the copy merges into it and leaves its own mode 0700 in place.
    MakeDir(P("existing"), 0700);
    Run(FileOpKind::Copy, {P("src")}, P("existing"));
    EXPECT_EQ(ReadFile(P("existing/g")), "g");
    EXPECT_EQ(LStatOf(P("existing")).st_mode & 07777, 0700u);
}

TEST_F(CopyEngine, LargeFileDataIsExact) {
    std::string data(20 << 20, '\0');
    // Each byte depends on its offset, so a block copied to the wrong place does not match.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>((i * 7919) >> 3);
    WriteFile(P("big"), data);
    Run(FileOpKind::Copy, {P("big")}, P("big.copy"));
    // Using EXPECT_TRUE on == keeps a failure from printing two 20 MiB strings.
    EXPECT_TRUE(ReadFile(P("big.copy")) == data);
}

// Stop while a large file is being copied: the target keeps its old content (or stays absent) and no
// partial copy is left behind.
TEST_F(CopyEngine, StopMidFileLeavesNoPartialTarget) {
    // 256 MiB keeps the copy busy long enough for Stop to arrive while data is still being
    // written.
    WriteFile(P("big"), std::string(256 << 20, 'n'));
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "over an existing target" : "new target");
        MakeDir(P(existing ? "t1" : "t0"));
        std::string folder = P(existing ? "t1/" : "t0/");
        if (existing) WriteFile(folder + "big", "old");
        // A fresh progress object starts each pass with stop false and zero counters.
        progress = std::make_shared<test::FakeProgress>();
        // The UI presses Stop once the copy has begun to fill its hidden file: the folder's change
        // notification says when, so nothing waits by the clock.
        const int watch = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(::inotify_add_watch(watch, folder.c_str(), IN_MODIFY), 0);
        // The pipe tells the watcher thread to quit if the copy ends before the hidden file is
        // seen.
        int finished[2];
        ASSERT_EQ(::pipe2(finished, O_CLOEXEC), 0);
        std::thread ui([&] {
            alignas(inotify_event) char events[4096];
            pollfd fds[2] = {{watch, POLLIN, 0}, {finished[0], POLLIN, 0}};
            // poll waits with no timeout, and the loop ends once the pipe becomes readable.
            while (::poll(fds, 2, -1) > 0 && !(fds[1].revents & POLLIN)) {
                const ssize_t n = ::read(watch, events, sizeof events);
                // Events have variable length: each header is followed by len bytes of name.
                for (ssize_t at = 0; at < n;) {
                    const auto* e = reinterpret_cast<const inotify_event*>(events + at);
                    // A modify event on the engine's hidden temporary file means the copy has
                    // started writing data.
                    if (e->len && std::string_view(e->name).starts_with(".twinpane-")) {
                        progress->stop = true;
                        return;
                    }
                    at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                }
            }
        });
        // Answers the overwrite question in the existing-target pass; the new-target pass never
        // asks it.
        host->overwriteAnswers.push_back({confirm::kYes, ""});
        Run(FileOpKind::Copy, {P("big")}, folder + "big");
        (void)!::write(finished[1], "x", 1);
        // The byte just written to the pipe lets the watcher leave its loop, so join cannot hang
        // when no event came.
        ui.join();
        ::close(finished[0]);
        ::close(finished[1]);
        ::close(watch);
        // stop being set shows the watcher did see the hidden file.
        EXPECT_TRUE(progress->stop.load());
        // Either way the stopped copy replaced nothing, and its hidden file is gone.
        if (existing)
            EXPECT_EQ(ReadFile(folder + "big"), "old");
        else
            EXPECT_FALSE(Exists(folder + "big"));
        EXPECT_FALSE(HasTempDebris(folder));
    }
}

TEST_F(CopyEngine, MoveInOneFileSystemRenamesAndSkipsKeepTheSourceFolder) {
    MakeDir(P("src"));
    WriteFile(P("src/keep"), "source");
    WriteFile(P("src/go"), "go");
    // The inode is kept to check that the move renamed the file instead of copying it.
    ino_t inode = LStatOf(P("src/go")).st_ino;
    MakeDir(P("dst"));
    WriteFile(P("dst/keep"), "target");
    // Answering No for the conflicting keep leaves both copies where they are.
    host->overwriteAnswers.push_back({confirm::kNo, ""});
    Run(FileOpKind::Move, {P("src")}, P("dst"));
    EXPECT_EQ(LStatOf(P("dst/go")).st_ino, inode);  // renamed, not copied
    // src still holds keep, so the folder stays in place rather than being removed.
    EXPECT_EQ(Entries(P("src")), std::vector<std::string>{"keep"});
    EXPECT_EQ(ReadFile(P("src/keep")), "source");
    EXPECT_EQ(ReadFile(P("dst/keep")), "target");
}

TEST_F(CopyEngine, MoveNeverReplacesWithoutAsking) {
    // Names that differ only in case are two files on this volume: the move asks before replacing.
    WriteFile(P("readme"), "lower");
    WriteFile(P("README"), "upper");
    // The answer No leaves both names with their own content.
    host->overwriteAnswers.push_back({confirm::kNo, ""});
    Run(FileOpKind::Move, {P("readme")}, P("README"));
    EXPECT_EQ(host->Count("overwrite"), 1u);
    EXPECT_EQ(ReadFile(P("readme")), "lower");
    EXPECT_EQ(ReadFile(P("README")), "upper");
}

TEST_F(CopyEngine, ReadOnlySourceOfAMoveIsAskedAbout) {
    WriteFile(P("ro"), "ro");
    ::chmod(P("ro").c_str(), 0444);
    // A No answer to the read-only question leaves the source in place.
    host->confirmAnswers.push_back(confirm::kNo);
    Run(FileOpKind::Move, {P("ro")}, P("moved"));
    EXPECT_EQ(host->First("confirm")->text, "has READONLY attribute.\n\nDo you really want to move it?");
    EXPECT_TRUE(Exists(P("ro")));
    host->confirmAnswers.push_back(confirm::kYes);
    Run(FileOpKind::Move, {P("ro")}, P("moved"));
    EXPECT_EQ(LStatOf(P("moved")).st_mode & 0777, 0444u);  // the mode travels unchanged
}

}  // namespace
}  // namespace tp
