// Odd names through every kind, links left alone, the in-place rename, target texts, titles, and an
// operation started on its own thread.

#include "fileops/CopyTarget.h"
#include "fileops/OperationRunner.h"
#include "fileops/OperationTitle.h"
#include "tests/fileops/EngineFixture.h"
#include "tests/support/DrainQueue.h"

namespace tp {
namespace {

using test::Entries;
using test::Exists;
using test::HasTempDebris;
using test::LStatOf;
using test::MakeDir;
using test::ReadFile;
using test::WriteFile;

// The empty fixture takes P (a path inside the test's temporary folder), Run, Request, host, ui,
// texts, options and progress from test::EngineTest, so every TEST_F below shares that setup.
class Operation : public test::EngineTest {};

// Each name hits a different kind of trouble: a blank, both quote marks, a newline, a leading
// dash, bytes that are not valid UTF-8, and a backslash. Each file holds its own name as content,
// so a read-back shows any mix-up between files.
TEST_F(Operation, OddNamesSurviveCopyMoveRenameAndDelete) {
    const std::vector<std::string> names = {"with blank", "quote\"s'",        "new\nline",
                                            "-dash",      "bad\xff\xfe utf8", "\\back"};
    MakeDir(P("src"));
    MakeDir(P("dst"));
    for (const std::string& n : names) WriteFile(P("src/" + n), n);
    // A folder and a file inside it with odd names, so the walk has to descend through such a name
    // and not only touch top-level files.
    MakeDir(P("src/-dir \n\xff"));
    WriteFile(P("src/-dir \n\xff/-inner\xff"), "inner");

    Run(FileOpKind::Copy, {P("src")}, P("copy"));
    for (const std::string& n : names) EXPECT_EQ(ReadFile(P("copy/" + n)), n);
    EXPECT_EQ(ReadFile(P("copy/-dir \n\xff/-inner\xff")), "inner");

    // The move target's last component also carries a non-UTF-8 byte, and the source folder must
    // be gone afterwards.
    Run(FileOpKind::Move, {P("copy")}, P("dst/moved\xff"));
    EXPECT_FALSE(Exists(P("copy")));
    for (const std::string& n : names) EXPECT_EQ(ReadFile(P("dst/moved\xff/" + n)), n);

    // RenameItem is called directly, without Run. It reports a Step for the single item, and Done
    // means the new name is in place.
    for (const std::string& n : names)
        EXPECT_EQ(RenameItem(P("src/" + n), P("src/" + n + " \xff renamed"), host, ui, texts, options),
                  Step::Done);
    for (const std::string& n : names) EXPECT_EQ(ReadFile(P("src/" + n + " \xff renamed")), n);

    // A single delete takes two roots. No error box may appear, and dst survives empty because
    // only its child was named.
    Run(FileOpKind::DeleteForGood, {P("src"), P("dst/moved\xff")});
    EXPECT_EQ(host->Count("error"), 0u);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"dst"});
    EXPECT_EQ(Entries(P("dst")), std::vector<std::string>{});
}

// A link to a folder outside the tree: every walk leaves the outside folder and its files alone.
TEST_F(Operation, LinksToOutsideFoldersAreNeverEntered) {
    // The outside folder and its file are made read-only, so the mode checks in outsideUntouched
    // would catch any permission change made through the link.
    MakeDir(P("outside"));
    WriteFile(P("outside/file"), "outside");
    ::chmod(P("outside/file").c_str(), 0444);
    ::chmod(P("outside").c_str(), 0555);
    auto makeTree = [&](const std::string& t) {
        MakeDir(t);
        WriteFile(t + "/own", "own");
        ::chmod((t + "/own").c_str(), 0444);
        // The link is absolute, so following it from any copy or move of the tree would still land
        // in the outside folder.
        ASSERT_EQ(::symlink(P("outside").c_str(), (t + "/link").c_str()), 0);
    };
    auto outsideUntouched = [&] {
        EXPECT_EQ(Entries(P("outside")), std::vector<std::string>{"file"});
        EXPECT_EQ(ReadFile(P("outside/file")), "outside");
        // lstat is used and only the permission bits are compared (mask 07777), so the file-type
        // bits do not count.
        EXPECT_EQ(LStatOf(P("outside")).st_mode & 07777, 0555u);
        EXPECT_EQ(LStatOf(P("outside/file")).st_mode & 07777, 0444u);
    };
    makeTree(P("tree"));
    // Copy with "remove read-only": the tree's own file changes, the outside one does not.
    auto request = Request(FileOpKind::Copy, {P("tree")}, P("copy"));
    // With removeReadOnly set, the copied own file goes from 0444 to 0644, while the outside file
    // reached through the link keeps 0444.
    request.removeReadOnly = true;
    Run(std::move(request));
    // S_ISLNK on lstat shows the link was recreated as a link, not copied as the folder it points
    // to.
    EXPECT_TRUE(S_ISLNK(LStatOf(P("copy/link")).st_mode));
    EXPECT_EQ(LStatOf(P("copy/own")).st_mode & 07777, 0644u);
    outsideUntouched();
    // Move, then delete (the read-only questions answered yes by default).
    Run(FileOpKind::Move, {P("copy")}, P("moved"));
    EXPECT_TRUE(S_ISLNK(LStatOf(P("moved/link")).st_mode));
    outsideUntouched();
    // Both trees hold a link to the outside folder. Deleting them must remove the links only, and
    // outsideUntouched confirms the targets remain.
    Run(FileOpKind::DeleteForGood, {P("moved"), P("tree")});
    EXPECT_FALSE(Exists(P("moved")));
    EXPECT_FALSE(Exists(P("tree")));
    outsideUntouched();
}

TEST_F(Operation, RenameInPlace) {
    WriteFile(P("readme.txt"), "text");
    ino_t inode = LStatOf(P("readme.txt")).st_ino;
    EXPECT_EQ(RenameItem(P("readme.txt"), P("README.TXT"), host, ui, texts, options), Step::Done);
    EXPECT_EQ(LStatOf(P("README.TXT")).st_ino, inode);
    EXPECT_FALSE(Exists(P("readme.txt")));

    // Onto an existing file: asked; No keeps both, Yes replaces.
    WriteFile(P("other"), "other");
    // Each overwrite answer is paired with a new name, which is empty here because no rename is
    // chosen. No makes the rename fail and leaves both files as they were.
    host->overwriteAnswers.push_back({confirm::kNo, ""});
    EXPECT_EQ(RenameItem(P("README.TXT"), P("other"), host, ui, texts, options), Step::Failed);
    EXPECT_EQ(ReadFile(P("other")), "other");
    EXPECT_EQ(ReadFile(P("README.TXT")), "text");
    // Yes replaces the target, so "other" now holds README.TXT's content.
    host->overwriteAnswers.push_back({confirm::kYes, ""});
    EXPECT_EQ(RenameItem(P("README.TXT"), P("other"), host, ui, texts, options), Step::Done);
    EXPECT_EQ(ReadFile(P("other")), "text");

    // A folder onto an existing folder is merged into it.
    MakeDir(P("a"));
    WriteFile(P("a/x"), "x");
    MakeDir(P("b"));
    WriteFile(P("b/y"), "y");
    // a holds x and b holds y. After the rename, b lists both and a is gone.
    EXPECT_EQ(RenameItem(P("a"), P("b"), host, ui, texts, options), Step::Done);
    EXPECT_FALSE(Exists(P("a")));
    EXPECT_EQ(Entries(P("b")), (std::vector<std::string>{"x", "y"}));

    // A read-only item is asked about.
    ::chmod(P("other").c_str(), 0444);
    // The queued No answers the read-only question, so the rename fails and "other" stays. The
    // recorded question has apply-for-all disabled.
    host->confirmAnswers.push_back(confirm::kNo);
    EXPECT_EQ(RenameItem(P("other"), P("renamed"), host, ui, texts, options), Step::Failed);
    EXPECT_EQ(host->First("confirm")->text, "has READONLY attribute.\n\nDo you really want to rename?");
    EXPECT_FALSE(host->First("confirm")->applyForAll);
    EXPECT_TRUE(Exists(P("other")));
}

// RewriteCopyTarget takes the typed text, the current folder "/src/" and the home folder
// "/home/u".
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
    // CompleteCopyTarget(target, item count, name): for one item, a target ending in "/" gets the
    // name appended and one without keeps its own name; for three items a missing trailing slash
    // is added.
    EXPECT_EQ(CompleteCopyTarget("/dest/", 1, "a.txt"), "/dest/a.txt");
    EXPECT_EQ(CompleteCopyTarget("/dest", 1, "a.txt"), "/dest");
    EXPECT_EQ(CompleteCopyTarget("/dest", 3, ""), "/dest/");
}

TEST(OperationTitle, NamesTheItems) {
    const Texts texts;
    // A single item is named in quotes, and several are counted instead. Delete and DeleteForGood
    // produce question texts rather than titles.
    EXPECT_EQ(FormatOperationTitle(texts, FileOpKind::Copy, 1, "/a b"), "Copy '/a b'");
    EXPECT_EQ(FormatOperationTitle(texts, FileOpKind::Move, 3, "/a"), "Move 3 items");
    EXPECT_EQ(FormatOperationTitle(texts, FileOpKind::Delete, 1, "/a"),
              "Do you really want to move '/a' to the Recycle Bin?");
    EXPECT_EQ(FormatOperationTitle(texts, FileOpKind::DeleteForGood, 2, "/a"),
              "Do you really want to delete 2 items ?");
    EXPECT_EQ(FormatOperationTitle(texts, FileOpKind::Pack, 1, "/a"), "Pack '/a'");

    COptions options;
    // With the recycle-bin option set, Delete stays Delete unless the second argument is true.
    // With the option cleared, Delete becomes DeleteForGood even when that argument is false.
    options.SetOption(opt::kDeleteToRecycleBin);
    EXPECT_EQ(ChooseDeleteKind(FileOpKind::Delete, false, options), FileOpKind::Delete);
    EXPECT_EQ(ChooseDeleteKind(FileOpKind::Delete, true, options), FileOpKind::DeleteForGood);
    options.ClearOption(opt::kDeleteToRecycleBin);
    EXPECT_EQ(ChooseDeleteKind(FileOpKind::Delete, false, options), FileOpKind::DeleteForGood);
}

TEST_F(Operation, RunsOnItsOwnWorkerAndAsksThroughItsLink) {
    // Tasks the worker posts for the UI wait in this queue and run only when the test drains it,
    // so the test thread plays the UI thread.
    test::DrainQueue served;
    WorkerService workers(served);
    WriteFile(P("a"), "new");
    WriteFile(P("b"), "old");
    host->overwriteAnswers.push_back({confirm::kYes, ""});
    OperationRunner runner(workers);
    // The runner takes ownership of the CCopyThread. Running() counts operations still going, so
    // it is 1 right after Start and 0 once the worker is idle.
    runner.Start(
        std::make_unique<CCopyThread>(Request(FileOpKind::Copy, {P("a")}, P("b")), host, progress, texts));
    EXPECT_EQ(runner.Running(), 1u);
    // The UI serves the question; the report of the changed folders is the engine's last word.
    ASSERT_TRUE(served.DrainUntil([&] { return !host->updates.empty(); }, std::chrono::seconds(60)));
    ASSERT_TRUE(workers.WaitIdle(std::chrono::seconds(60)));
    EXPECT_EQ(runner.Running(), 0u);
    EXPECT_EQ(host->Count("overwrite"), 1u);
    EXPECT_EQ(ReadFile(P("b")), "new");
    EXPECT_EQ(progress->finished, 1);
    // FakeProgress counts only OnPaused(true) calls, so exactly one pause was reported during this
    // run.
    EXPECT_EQ(progress->pauses, 1);
    EXPECT_EQ(host->updates.size(), 1u);
}

TEST_F(Operation, AClosedLinkAnswersEveryQuestionWithCancelAndTheOperationStops) {
    test::DrainQueue served;
    WorkerService workers(served);
    MakeDir(P("src"));
    MakeDir(P("dst"));
    // Every target already exists with "old", so each of the three copies would have to ask before
    // overwriting.
    for (const char* name : {"a", "b", "c"}) {
        WriteFile(P("src/") + name, std::string("new ") + name);
        WriteFile(P("dst/") + name, "old");
    }
    OperationRunner runner(workers);
    // Without a progress window the first thing the engine sends the UI is its first question.
    runner.Start(std::make_unique<CCopyThread>(
        Request(FileOpKind::Copy, {P("src/a"), P("src/b"), P("src/c")}, P("dst/")), host, nullptr, texts));
    // WaitForTask returns once the worker has posted its first task, without running it, so the
    // question stays unanswered.
    ASSERT_TRUE(served.WaitForTask(std::chrono::seconds(60)));
    // The program ends instead of answering it.
    runner.StopAll();
    ASSERT_TRUE(workers.WaitIdle(std::chrono::seconds(60)));
    served.Drain();
    EXPECT_EQ(host->Count("overwrite"), 0u) << "the question never reached the UI";
    for (const char* name : {"a", "b", "c"}) EXPECT_EQ(ReadFile(P("dst/") + name), "old");
    // A stopped copy leaves no temporary files in the target folder, and every target keeps its
    // old content.
    EXPECT_FALSE(HasTempDebris(P("dst")));
    EXPECT_TRUE(host->updates.empty()) << "the window hears nothing more";
}

}  // namespace
}  // namespace tp
