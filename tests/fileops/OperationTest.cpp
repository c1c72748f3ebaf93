// Odd names through every kind, links left alone, the in-place rename, target texts, titles, and an
// operation started on its own thread.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "fileops/CopyTarget.h"
#include "fileops/OperationRunner.h"
#include "fileops/OperationTitle.h"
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

class Operation : public test::EngineTest {};

TEST_F(Operation, OddNamesSurviveCopyMoveRenameAndDelete) {
    const std::vector<std::string> names = {"with blank", "quote\"s'",        "new\nline",
                                            "-dash",      "bad\xff\xfe utf8", "\\back"};
    MakeDir(P("src"));
    MakeDir(P("dst"));
    for (const std::string& n : names) WriteFile(P("src/" + n), n);
    MakeDir(P("src/-dir \n\xff"));
    WriteFile(P("src/-dir \n\xff/-inner\xff"), "inner");

    Run(FileOpKind::Copy, {P("src")}, P("copy"));
    for (const std::string& n : names) EXPECT_EQ(ReadFile(P("copy/" + n)), n);
    EXPECT_EQ(ReadFile(P("copy/-dir \n\xff/-inner\xff")), "inner");

    Run(FileOpKind::Move, {P("copy")}, P("dst/moved\xff"));
    EXPECT_FALSE(Exists(P("copy")));
    for (const std::string& n : names) EXPECT_EQ(ReadFile(P("dst/moved\xff/" + n)), n);

    for (const std::string& n : names)
        EXPECT_EQ(RenameItem(P("src/" + n), P("src/" + n + " \xff renamed"), host, app.ui), Step::Done);
    for (const std::string& n : names) EXPECT_EQ(ReadFile(P("src/" + n + " \xff renamed")), n);

    Run(FileOpKind::DeleteForGood, {P("src"), P("dst/moved\xff")});
    EXPECT_EQ(host->Count("error"), 0u);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"dst"});
    EXPECT_EQ(Entries(P("dst")), std::vector<std::string>{});
}

// A link to a folder outside the tree: every walk leaves the outside folder and its files alone.
TEST_F(Operation, LinksToOutsideFoldersAreNeverEntered) {
    MakeDir(P("outside"));
    WriteFile(P("outside/file"), "outside");
    ::chmod(P("outside/file").c_str(), 0444);
    ::chmod(P("outside").c_str(), 0555);
    auto makeTree = [&](const std::string& t) {
        MakeDir(t);
        WriteFile(t + "/own", "own");
        ::chmod((t + "/own").c_str(), 0444);
        ASSERT_EQ(::symlink(P("outside").c_str(), (t + "/link").c_str()), 0);
    };
    auto outsideUntouched = [&] {
        EXPECT_EQ(Entries(P("outside")), std::vector<std::string>{"file"});
        EXPECT_EQ(ReadFile(P("outside/file")), "outside");
        EXPECT_EQ(LStatOf(P("outside")).st_mode & 07777, 0555u);
        EXPECT_EQ(LStatOf(P("outside/file")).st_mode & 07777, 0444u);
    };
    makeTree(P("tree"));
    // Copy with "remove read-only": the tree's own file changes, the outside one does not.
    auto request = Request(FileOpKind::Copy, {P("tree")}, P("copy"));
    request.removeReadOnly = true;
    Run(std::move(request));
    EXPECT_TRUE(S_ISLNK(LStatOf(P("copy/link")).st_mode));
    EXPECT_EQ(LStatOf(P("copy/own")).st_mode & 07777, 0644u);
    outsideUntouched();
    // Move, then delete (the read-only questions answered yes by default).
    Run(FileOpKind::Move, {P("copy")}, P("moved"));
    EXPECT_TRUE(S_ISLNK(LStatOf(P("moved/link")).st_mode));
    outsideUntouched();
    Run(FileOpKind::DeleteForGood, {P("moved"), P("tree")});
    EXPECT_FALSE(Exists(P("moved")));
    EXPECT_FALSE(Exists(P("tree")));
    outsideUntouched();
}

TEST_F(Operation, RenameInPlace) {
    WriteFile(P("readme.txt"), "text");
    ino_t inode = LStatOf(P("readme.txt")).st_ino;
    EXPECT_EQ(RenameItem(P("readme.txt"), P("README.TXT"), host, app.ui), Step::Done);
    EXPECT_EQ(LStatOf(P("README.TXT")).st_ino, inode);
    EXPECT_FALSE(Exists(P("readme.txt")));

    // Onto an existing file: asked; No keeps both, Yes replaces.
    WriteFile(P("other"), "other");
    host->overwriteAnswers.push_back({confirm::kNo, ""});
    EXPECT_EQ(RenameItem(P("README.TXT"), P("other"), host, app.ui), Step::Failed);
    EXPECT_EQ(ReadFile(P("other")), "other");
    EXPECT_EQ(ReadFile(P("README.TXT")), "text");
    host->overwriteAnswers.push_back({confirm::kYes, ""});
    EXPECT_EQ(RenameItem(P("README.TXT"), P("other"), host, app.ui), Step::Done);
    EXPECT_EQ(ReadFile(P("other")), "text");

    // A folder onto an existing folder is merged into it.
    MakeDir(P("a"));
    WriteFile(P("a/x"), "x");
    MakeDir(P("b"));
    WriteFile(P("b/y"), "y");
    EXPECT_EQ(RenameItem(P("a"), P("b"), host, app.ui), Step::Done);
    EXPECT_FALSE(Exists(P("a")));
    EXPECT_EQ(Entries(P("b")), (std::vector<std::string>{"x", "y"}));

    // A read-only item is asked about.
    ::chmod(P("other").c_str(), 0444);
    host->confirmAnswers.push_back(confirm::kNo);
    EXPECT_EQ(RenameItem(P("other"), P("renamed"), host, app.ui), Step::Failed);
    EXPECT_EQ(host->First("confirm")->text, "has READONLY attribute.\n\nDo you really want to rename?");
    EXPECT_FALSE(host->First("confirm")->applyForAll);
    EXPECT_TRUE(Exists(P("other")));
}

TEST(CopyTarget, RewritesTheTypedTarget) {
    struct Case {
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"", "/src/"},
        {"./x", "/src/x"},
        {"./", "/src/"},
        {"x/../y", "/src/y"},
        {"..", "/"},
        {"sub/..", "/src/"},
        {"/abs//a/./b", "/abs/a/b"},
        {"/abs/dir/", "/abs/dir/"},
        {"~/docs", "/home/u/docs"},
        {"~user", "/src/~user"},
        {"smb://host/share/x", "smb://host/share/x"},
        {"back\\slash", "/src/back\\slash"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RewriteCopyTarget(c.typed, "/src/", "/home/u"), c.expected) << c.typed;
    EXPECT_EQ(CompleteCopyTarget("/dest/", 1, "a.txt"), "/dest/a.txt");
    EXPECT_EQ(CompleteCopyTarget("/dest", 1, "a.txt"), "/dest");
    EXPECT_EQ(CompleteCopyTarget("/dest", 3, ""), "/dest/");
}

TEST(OperationTitle, NamesTheItems) {
    test::TestApp app;
    EXPECT_EQ(FormatOperationTitle(FileOpKind::Copy, 1, "/a b"), "Copy '/a b'");
    EXPECT_EQ(FormatOperationTitle(FileOpKind::Move, 3, "/a"), "Move 3 items");
    EXPECT_EQ(FormatOperationTitle(FileOpKind::Delete, 1, "/a"),
              "Do you really want to move '/a' to the Recycle Bin?");
    EXPECT_EQ(FormatOperationTitle(FileOpKind::DeleteForGood, 2, "/a"),
              "Do you really want to delete 2 items ?");
    EXPECT_EQ(FormatOperationTitle(FileOpKind::Pack, 1, "/a"), "Pack '/a'");

    app.app.Options().SetOption(opt::kDeleteToRecycleBin);
    EXPECT_EQ(ChooseDeleteKind(FileOpKind::Delete, false, app.app.Options()), FileOpKind::Delete);
    EXPECT_EQ(ChooseDeleteKind(FileOpKind::Delete, true, app.app.Options()), FileOpKind::DeleteForGood);
    app.app.Options().ClearOption(opt::kDeleteToRecycleBin);
    EXPECT_EQ(ChooseDeleteKind(FileOpKind::Delete, false, app.app.Options()), FileOpKind::DeleteForGood);
}

// A UI queue served by the test's thread, as the real one is by the event loop.
class ServedQueue final : public UiQueue {
public:
    void Post(Task task) override {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    void RunBlocking(Task task) override {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        Post([&] {
            task();
            std::lock_guard lock(m);
            done = true;
            cv.notify_one();
        });
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return done; });
    }
    void Serve() {
        for (;;) {
            Task t;
            {
                std::lock_guard lock(mutex_);
                if (tasks_.empty()) return;
                t = std::move(tasks_.front());
                tasks_.pop_front();
            }
            t();
        }
    }

private:
    std::mutex mutex_;
    std::deque<Task> tasks_;
};

TEST_F(Operation, RunsOnItsOwnThreadAndAsksThroughTheQueue) {
    ServedQueue ui;
    WriteFile(P("a"), "new");
    WriteFile(P("b"), "old");
    host->overwriteAnswers.push_back({confirm::kYes, ""});
    OperationRunner runner(ui);
    runner.Start(
        std::make_unique<CCopyThread>(Request(FileOpKind::Copy, {P("a")}, P("b")), host, progress, ui));
    EXPECT_EQ(runner.Running(), 1u);
    for (int i = 0; i < 10000 && runner.Running() > 0; ++i) {
        ui.Serve();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(runner.Running(), 0u);
    EXPECT_EQ(host->Count("overwrite"), 1u);
    EXPECT_EQ(ReadFile(P("b")), "new");
    EXPECT_EQ(progress->finished, 1);
    EXPECT_EQ(progress->pauses, 1);
    EXPECT_EQ(host->updates.size(), 1u);
}

}  // namespace
}  // namespace tp
