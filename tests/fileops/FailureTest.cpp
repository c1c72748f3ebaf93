// What failures leave behind: a full disk, a killed process, an unreadable file, moves across file
// systems and the free-space check. Mounts happen in a mount namespace of the test process alone.

#include <grp.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <set>
#include <thread>

#include "platform/TempJournal.h"
#include "tests/fileops/EngineFixture.h"

namespace tp {
namespace {

using test::Entries;
using test::Exists;
using test::HasTempDebris;
using test::LStatOf;
using test::MakeDir;
using test::ReadFile;
using test::RunAsNobody;
using test::WriteFile;

class Failure : public test::EngineTest {
protected:
    // A small tmpfs at P("mnt"), unmounted at the end; false (test skipped) where none can be mounted.
    bool Mount(const std::string& options) {
        mnt = P("mnt");
        ::mkdir(mnt.c_str(), 0755);
        std::string why;
        if (!test::MountTmpfs(mnt, options, why)) {
            skipReason = why;
            return false;
        }
        mounted = true;
        return true;
    }
    ~Failure() override {
        if (mounted) ::umount2(mnt.c_str(), MNT_DETACH);
    }
    std::string mnt;
    std::string skipReason;
    bool mounted = false;
};

TEST_F(Failure, FullDiskKeepsTheOldTarget) {
    if (!Mount("size=1m")) GTEST_SKIP() << skipReason;
    std::string old(300 * 1024, 'o');
    WriteFile(mnt + "/target", old);
    WriteFile(P("big"), std::string(2 << 20, 'n'));
    host->overwriteAnswers.push_back({confirm::kYes, ""});
    Run(FileOpKind::Copy, {P("big")}, mnt + "/target");
    ASSERT_EQ(host->Count("error"), 1u);
    EXPECT_EQ(host->First("error")->path, mnt + "/target");
    EXPECT_EQ(host->First("error")->error.sysErrno, ENOSPC);
    EXPECT_EQ(host->First("error")->text.rfind("An error occured while writing '" + mnt + "/target' !\n", 0),
              0u);
    EXPECT_TRUE(ReadFile(mnt + "/target") == old);
    EXPECT_EQ(Entries(mnt), std::vector<std::string>{"target"});
}

TEST_F(Failure, FreeSpaceExactlyEnoughOrOneByteShort) {
    if (!Mount("size=1m")) GTEST_SKIP() << skipReason;
    MakeDir(mnt + "/dest");
    WriteFile(P("exact"), std::string(1 << 20, 'e'));
    WriteFile(P("over"), std::string((1 << 20) + 1, 'o'));
    auto request = Request(FileOpKind::Copy, {P("over")}, mnt + "/dest/over");
    request.checkFreeSpace = true;
    Run(request);
    ASSERT_EQ(host->Count("message"), 1u);
    EXPECT_EQ(host->First("message")->text,
              "There is not enough free space\n for the selected item(s) on drive " + mnt + "/");
    EXPECT_EQ(Entries(mnt + "/dest"), std::vector<std::string>{});

    host->asked.clear();
    request = Request(FileOpKind::Copy, {P("exact")}, mnt + "/dest/exact");
    request.checkFreeSpace = true;
    Run(request);
    EXPECT_EQ(host->asked.size(), 0u) << host->asked[0].text;
    EXPECT_EQ(LStatOf(mnt + "/dest/exact").st_size, 1 << 20);
}

TEST_F(Failure, MoveAcrossFileSystemsCopiesThenDeletes) {
    if (!Mount("size=16m")) GTEST_SKIP() << skipReason;
    MakeDir(P("src"));
    MakeDir(P("src/sub"));
    WriteFile(P("src/sub/f"), "data");
    ::chmod(P("src/sub/f").c_str(), 0640);
    ASSERT_EQ(::symlink("sub/f", P("src/link").c_str()), 0);
    Run(FileOpKind::Move, {P("src")}, mnt + "/src");
    EXPECT_EQ(host->asked.size(), 0u) << host->asked[0].text;
    EXPECT_FALSE(Exists(P("src")));
    EXPECT_EQ(ReadFile(mnt + "/src/sub/f"), "data");
    EXPECT_EQ(LStatOf(mnt + "/src/sub/f").st_mode & 07777, 0640u);
    EXPECT_TRUE(S_ISLNK(LStatOf(mnt + "/src/link").st_mode));
    EXPECT_FALSE(HasTempDebris(mnt + "/src/sub"));
}

// A move across file systems removes each source the way a delete would: into the trash when deleting
// uses it (silently for good on a volume without one), else for good.
TEST_F(Failure, MoveAcrossFileSystemsTrashesTheSources) {
    const char* data = std::getenv("XDG_DATA_HOME");
    struct stat a {
    }, b{};
    if (!data || ::stat(data, &a) != 0 || ::stat(dir.path().c_str(), &b) != 0 || a.st_dev != b.st_dev)
        GTEST_SKIP() << "needs XDG_DATA_HOME on the temp folder's file system";
    if (!Mount("size=4m")) GTEST_SKIP() << skipReason;
    const std::string trash = std::string(data) + "/Trash/files";
    auto trashed = [&](const std::string& name) {
        for (const std::string& n : Entries(trash))
            if (n == name || n.starts_with(name + ".")) return true;
        return false;
    };

    options.SetOption(opt::kDeleteToRecycleBin);
    MakeDir(P("src"));
    WriteFile(P("src/xfs-moved-file"), "f");
    ASSERT_EQ(::symlink("xfs-moved-file", P("src/xfs-moved-link").c_str()), 0);
    Run(FileOpKind::Move, {P("src")}, mnt + "/src");
    EXPECT_EQ(host->asked.size(), 0u) << host->asked[0].text;
    EXPECT_FALSE(Exists(P("src")));
    EXPECT_EQ(ReadFile(mnt + "/src/xfs-moved-file"), "f");
    EXPECT_TRUE(trashed("xfs-moved-file"));
    EXPECT_TRUE(trashed("xfs-moved-link"));

    // A source on a volume without a trash.
    std::string other = P("other");
    MakeDir(other);
    std::string why;
    ASSERT_TRUE(test::MountTmpfs(other, "size=1m", why)) << why;
    WriteFile(other + "/xfs-no-trash", "n");
    Run(FileOpKind::Move, {other + "/xfs-no-trash"}, mnt + "/xfs-no-trash");
    EXPECT_FALSE(Exists(other + "/xfs-no-trash"));
    ::umount2(other.c_str(), MNT_DETACH);
    EXPECT_EQ(host->asked.size(), 0u) << host->asked[0].text;
    EXPECT_EQ(ReadFile(mnt + "/xfs-no-trash"), "n");

    options.ClearOption(opt::kDeleteToRecycleBin);
    WriteFile(P("xfs-for-good"), "g");
    Run(FileOpKind::Move, {P("xfs-for-good")}, mnt + "/xfs-for-good");
    EXPECT_FALSE(Exists(P("xfs-for-good")));
    EXPECT_EQ(ReadFile(mnt + "/xfs-for-good"), "g");
    EXPECT_FALSE(trashed("xfs-for-good"));
}

// A copy killed with SIGKILL at any moment leaves the target's name absent or holding the whole file.
TEST_F(Failure, KilledCopyLeavesTargetAbsentOrComplete) {
    const size_t size = 512u << 20;
    WriteFile(P("big"), std::string(size, 'k'));
    MakeDir(P("dst"));
    WriteFile(P("dst/old"), "previous");
    for (const char* name : {"new", "old"}) {
        SCOPED_TRACE(name);
        std::string target = P("dst/") + name;
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            options.ClearOption(opt::kConfirmOverwrite);
            Run(FileOpKind::Copy, {P("big")}, target);
            ::_exit(0);
        }
        // Kill it once its hidden copy has data.
        bool seen = false;
        for (int i = 0; i < 20000 && !seen; ++i) {
            for (const std::string& n : Entries(P("dst")))
                if (n.starts_with(".twinpane-") && LStatOf(P("dst/") + n).st_size > 0) seen = true;
            if (!seen) std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(seen) << "the copy was never seen under way";
        if (Exists(target)) {
            std::string got = ReadFile(target);
            bool complete = got.size() == size;
            EXPECT_TRUE(complete || got == "previous") << "target holds " << got.size() << " bytes";
        } else {
            EXPECT_STREQ(name, "new");
        }
        for (const std::string& n : Entries(P("dst")))  // debris of the killed process
            if (n.starts_with(".twinpane-")) ::unlink((P("dst/") + n).c_str());
    }
}

// The hidden copies a killed copy left (one big file, and a tree killed while its batch of copies waits
// for its renames) are in its journal: the next start deletes them, and nothing else.
TEST_F(Failure, KilledCopiesAreDeletedAtTheNextStart) {
    WriteFile(P("big"), std::string(256u << 20, 'k'));
    MakeDir(P("tree"));
    for (int i = 0; i < 2000; ++i) WriteFile(P("tree/f") + std::to_string(i), std::string(8192, 't'));
    MakeDir(P("dst"));
    WriteFile(P("dst/.twinpane-abcdef"), "not a copy");  // a look-alike no journal lists
    struct Case {
        const char* source;
        std::string watched;  // where the copies appear
        size_t copies;        // how many to see before the kill
    };
    for (const Case& c : {Case{"big", P("dst"), 1}, Case{"tree", P("dst/tree"), 50}}) {
        SCOPED_TRACE(c.source);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Run(FileOpKind::Copy, {P(c.source)}, P("dst/") + c.source);
            ::_exit(0);
        }
        auto copies = [&] {
            size_t n = 0;
            for (const std::string& e : Entries(c.watched))
                if (e.starts_with(".twinpane-") && e != ".twinpane-abcdef" &&
                    LStatOf(c.watched + "/" + e).st_size > 0)
                    ++n;
            return n;
        };
        bool seen = false;
        for (int i = 0; i < 50000 && !seen; ++i) {
            seen = Exists(c.watched) && copies() >= c.copies;
            if (!seen) std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(seen) << "the copy was never seen under way";
    }
    EXPECT_GE(fs::CleanStrandedCopies(fs::JournalFolder()), 51u);
    EXPECT_EQ(Entries(P("dst")), (std::vector<std::string>{".twinpane-abcdef", "tree"}));
    EXPECT_EQ(ReadFile(P("dst/.twinpane-abcdef")), "not a copy");
    EXPECT_FALSE(HasTempDebris(P("dst/tree")));
    EXPECT_TRUE(Entries(fs::JournalFolder()).empty());
}

void ChownTree(const std::string& path) {
    ::lchown(path.c_str(), 65534, 65534);
    for (const std::string& n : Entries(path)) {
        std::string p = path + "/" + n;
        if (S_ISDIR(LStatOf(p).st_mode))
            ChownTree(p);
        else
            ::lchown(p.c_str(), 65534, 65534);
    }
}

TEST_F(Failure, UnreadableFileIsReportedTheRestCopiedTheMoveSourceKept) {
    bool crossFs = Mount("size=16m");  // a move that must copy; without it the copy case alone runs
    // The moved sources go for good: the user the test runs as here cannot use the test's trash.
    options.ClearOption(opt::kDeleteToRecycleBin);
    ::chmod(dir.path().c_str(), 0755);
    MakeDir(P("src"));
    WriteFile(P("src/a"), "a");
    WriteFile(P("src/secret"), "secret");
    WriteFile(P("src/z"), "z");
    MakeDir(P("out"));
    if (crossFs) ::chmod(mnt.c_str(), 0777);
    ChownTree(P("src"));
    ChownTree(P("out"));
    ::chmod(P("src/secret").c_str(), 0000);

    auto check = [&](FileOpKind kind, const std::string& target) -> std::string {
        host->asked.clear();
        Run(kind, {P("src")}, target);
        if (host->Count("error") != 1)
            return "expected one error, got " + std::to_string(host->Count("error"));
        const auto* e = host->First("error");
        if (e->path != P("src/secret") || e->error.sysErrno != EACCES) return "wrong error: " + e->text;
        if (e->text.rfind("An error occured while reading '" + P("src/secret") + "'!\n", 0) != 0)
            return "wrong text: " + e->text;
        if (Entries(target) != std::vector<std::string>{"a", "z"}) return "the other files were not copied";
        if (HasTempDebris(target)) return "debris left";
        return {};
    };
    auto body = [&]() -> std::string {
        std::string r = check(FileOpKind::Copy, P("out/copy"));
        if (!r.empty() || !crossFs) return r;
        r = check(FileOpKind::Move, mnt + "/moved");
        if (!r.empty()) return "move: " + r;
        if (Entries(P("src")) != std::vector<std::string>{"secret"})
            return "move: the source folder was not kept";
        return {};
    };
    if (test::IgnoresPermissions())
        if (std::string why = test::NobodyMissing(); !why.empty()) GTEST_SKIP() << why;
    std::string failure = test::IgnoresPermissions() ? RunAsNobody(body) : body();
    EXPECT_EQ(failure, "");
    if (!crossFs) std::cout << "[ note ] move across file systems not run: " << skipReason << "\n";
}

// Sixty unreadable files: Skip all asks once, the others are skipped without a box, the readable file
// is copied, and the list at the end names all sixty.
TEST_F(Failure, SkipAllAsksOnceAndListsEveryFailure) {
    ::chmod(dir.path().c_str(), 0755);
    MakeDir(P("src"));
    WriteFile(P("src/readable"), "r");
    for (int i = 0; i < 60; ++i) WriteFile(P("src/u") + std::to_string(i), "secret");
    MakeDir(P("out"));
    ChownTree(P("src"));
    ChownTree(P("out"));
    for (int i = 0; i < 60; ++i) ::chmod((P("src/u") + std::to_string(i)).c_str(), 0000);
    auto body = [&]() -> std::string {
        host->errorAnswers = {onerror::kSkipAll};
        Run(FileOpKind::Copy, {P("src")}, P("out/copy"));
        if (host->Count("error") != 1) return "asked " + std::to_string(host->Count("error")) + " times";
        if (!host->First("error")->applyForAll) return "Retry was not offered";
        if (host->failures.size() != 1) return "no list at the end";
        std::set<std::string> listed;
        for (const FailedItem& f : host->failures[0])
            if (f.path.starts_with(P("src/u")) && f.error.sysErrno == EACCES) listed.insert(f.path);
        if (listed.size() != 60) return "listed " + std::to_string(listed.size());
        if (Entries(P("out/copy")) != std::vector<std::string>{"readable"})
            return "the readable file is missing";
        return {};
    };
    std::string failure = ::geteuid() == 0 ? RunAsNobody(body) : body();
    EXPECT_EQ(failure, "");
}

// Retry tries again (and succeeds once the cause is gone); Cancel stops the operation and is listed
// only when something was skipped.
TEST_F(Failure, RetryAndCancel) {
    ::chmod(dir.path().c_str(), 0755);
    MakeDir(P("src"));
    for (const char* n : {"a", "b", "c"}) WriteFile(P("src/") + n, n);
    MakeDir(P("out"));
    ChownTree(P("src"));
    ChownTree(P("out"));
    ::chmod(P("src/a").c_str(), 0000);
    ::chmod(P("src/b").c_str(), 0000);
    auto body = [&]() -> std::string {
        // The first error is retried after the file became readable; the second cancels.
        host->errorAnswers = {onerror::kRetry, onerror::kCancel};
        host->onAsk = [&](const test::FakeOperationHost::Asked& a) {
            if (a.kind == "error" && host->Count("error") == 1) ::chmod(a.path.c_str(), 0644);
        };
        Run(FileOpKind::Copy, {P("src/a"), P("src/b"), P("src/c")}, P("out/"));
        host->onAsk = nullptr;
        if (host->Count("error") != 2) return "asked " + std::to_string(host->Count("error")) + " times";
        if (Entries(P("out")) != std::vector<std::string>{"a"}) return "not stopped after b";
        if (!host->failures.empty()) return "a list without anything skipped";
        return {};
    };
    std::string failure = ::geteuid() == 0 ? RunAsNobody(body) : body();
    EXPECT_EQ(failure, "");
}

// A delete that fails names the file, not only the system's reason.
TEST_F(Failure, FailingDeleteNamesTheFile) {
    ::chmod(dir.path().c_str(), 0755);
    MakeDir(P("locked"));
    WriteFile(P("locked/f"), "f");
    ::chmod(P("locked").c_str(), 0555);
    auto body = [&]() -> std::string {
        Run(FileOpKind::DeleteForGood, {P("locked/f")});
        if (host->Count("error") != 1) return "no error";
        const std::string expected = SystemErrorText(EACCES) + ":\n'" + P("locked/f") + "'";
        if (host->First("error")->text != expected) return "wrong text: " + host->First("error")->text;
        return {};
    };
    std::string failure = ::geteuid() == 0 ? RunAsNobody(body) : body();
    EXPECT_EQ(failure, "");
    ::chmod(P("locked").c_str(), 0755);
}

}  // namespace
}  // namespace tp
