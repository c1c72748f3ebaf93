/*
 * Drives the services AppCore gives the rest of the program, with each test built on a fixture
 * that installs one AppCore. FakeQuestions records every box instead of showing it. Logs, process
 * output and list files go to per-test folders, because the fixture points XDG_STATE_HOME and
 * TMPDIR there before the AppCore is built. Process tests start real programs and then poll
 * CheckRunningProcesses until none are left, so that each program's end and its report are in
 * place before the checks.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <latch>
#include <thread>

#include "app/AppCore.h"
#include "app/MainFrameHooks.h"
#include "base/PathRules.h"
#include "platform/Paths.h"
#include "res/ids.h"
#include "tests/app/ScopedEnv.h"
#include "tests/support/FakeQuestions.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

class AppServices : public ::testing::Test {
protected:
    void SetUp() override { InstallApp(&app); }
    std::string StateFile(const std::string& name) { return state / ("twinpane/" + name); }
    // Polls like the GUI's timer until nothing runs any more.
    void WaitForProcesses() {
        // Gives up after 500 rounds of 10 ms, about five seconds, so a hung program fails the
        // later checks instead of hanging the test.
        for (int i = 0; i < 500 && app.CheckRunningProcesses() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    // Members are built in declaration order, so the folders and both environment overrides exist
    // before app, declared last, is constructed. Moving app above them would let it see the real
    // folders.
    test::TempDir state, temp, work;
    // Logs, process output and list files go to this test's own folders.
    test::ScopedEnv stateHome{"XDG_STATE_HOME", state.path()};
    test::ScopedEnv tempHome{"TMPDIR", temp.path()};
    SettingsStore store;
    SyncUiQueue ui;
    test::FakeQuestions questions;
    AppCore app{store, ui, questions};
};

// Each code has its own wording and path placement: on a new line, quoted, or inside the sentence.
// The prefix is put in front unchanged, and the box is always OK with an error icon.
TEST_F(AppServices, ErrorMessagesByCode) {
    struct Case {
        ErrorCode code;
        std::string text;
    } cases[] = {
        {ErrorCode::Fixed(2), "The system cannot find the file:\n/x/f"},
        {ErrorCode::Fixed(3), "The system cannot find the path:\n'/x/f'"},
        {ErrorCode::Fixed(32),
         "The '/x/f' file cannot be accessed because it is being used by another process."},
        {ErrorCode::Fixed(86), "Invalid password."},
        {ErrorCode::Fixed(-2), "/x/f is locked or the disk is write protected!"},
        {ErrorCode::System(EACCES), "Permission denied:\n'/x/f'"},
        {ErrorCode::Message("no such share"), "no such share:\n'/x/f'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        questions.asked.clear();
        questions.answers = {kIdOk};
        // The answer FakeQuestions gives is passed back as the return value.
        EXPECT_EQ(app.ShowErrorMessage("/x/f", c.code, "Copying: "), kIdOk);
        ASSERT_EQ(questions.asked.size(), 1u);
        EXPECT_EQ(questions.asked[0].text, "Copying: " + c.text);
        EXPECT_EQ(questions.asked[0].caption, "Error");
        EXPECT_EQ(questions.asked[0].flags, mb::kOk | mb::kIconError);
    }
    questions.asked.clear();
    // ErrorCode::None() shows no box and returns 0.
    EXPECT_EQ(app.ShowErrorMessage("/x/f", ErrorCode::None(), "p"), 0);
    EXPECT_TRUE(questions.asked.empty());

    // A name's control and bidirectional characters show as marks; without a path the text stands alone.
    app.ShowErrorMessage("/x/a\nb\xe2\x80\xaetxt.exe", ErrorCode::System(EACCES));
    app.ShowErrorMessage("/x/\x1b", ErrorCode::Fixed(2));
    // With an empty path, the colon and the path line are dropped.
    app.ShowErrorMessage("", ErrorCode::System(EACCES));
    ASSERT_EQ(questions.asked.size(), 3u);
    EXPECT_EQ(questions.asked[0].text, "Permission denied:\n'/x/a\\nb\\u202Etxt.exe'");
    // The escape character shows as \e, and this message keeps the path unquoted.
    EXPECT_EQ(questions.asked[1].text, "The system cannot find the file:\n/x/\\e");
    EXPECT_EQ(questions.asked[2].text, "Permission denied");
}

// CheckNameChars refuses a name that holds any character of the given set, and refuses . and ..
// whatever the set. Each refusal shows one box, which lists the set without its trailing NUL.
TEST_F(AppServices, NameChecks) {
    const std::string windowsSet = std::string("\\/<>:*?\"|") + '\0';
    // A colon passes when only slash and NUL are forbidden.
    EXPECT_TRUE(app.CheckNameChars("a:b", std::string("/") + '\0'));
    EXPECT_TRUE(app.CheckNameChars("plain", windowsSet));
    // Only exactly . or .. is reserved, so three dots pass.
    EXPECT_TRUE(app.CheckNameChars("...", windowsSet));
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_FALSE(app.CheckNameChars("a:b", windowsSet));
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0].text, "The following characters are not allowed in the name: \\/<>:*?\"|");
    EXPECT_FALSE(app.CheckNameChars(std::string("a") + '\0', windowsSet));
    for (const char* reserved : {".", ".."}) {
        questions.asked.clear();
        EXPECT_FALSE(app.CheckNameChars(reserved, {}));
        ASSERT_EQ(questions.asked.size(), 1u);
        EXPECT_EQ(questions.asked[0].text, "'" + std::string(reserved) + "' cannot be used as a name.");
    }
}

// The reported set is shared across calls, so a second comparison against the same unreadable file
// adds no box.
TEST_F(AppServices, CompareFileContentsReportsAFileThatCannotBeReadOncePerCommand) {
    test::WriteFile(work / "a", "abc");
    test::WriteFile(work / "b", "abc");
    EXPECT_TRUE(app.CompareFileContents(work / "a", work / "b"));
    EXPECT_TRUE(questions.asked.empty());

    std::set<std::string> reported;
    // The worker argument is null here; the next test passes a worker's context there.
    EXPECT_FALSE(app.CompareFileContents(work / "a", work / "missing", nullptr, &reported));
    EXPECT_FALSE(app.CompareFileContents(work / "b", work / "missing", nullptr, &reported));
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0].text, "The system cannot find the file:\n" + work / "missing");
    EXPECT_EQ(questions.asked[0].caption, "Error");
}

// From a worker the report goes to the UI through the worker's link: once the worker is stopped (Esc),
// no box shows any more.
TEST_F(AppServices, CompareFileContentsOnAWorkerReportsThroughItsLink) {
    test::WriteFile(work / "a", "abc");
    for (bool stopped : {false, true}) {
        questions.asked.clear();
        // The latch holds the worker back until Stop has been called or skipped, so in the stopped
        // case the worker is stopped before its comparison runs.
        std::latch go(1);
        WorkerHandle worker = app.Workers().Start([&](WorkerContext& context) {
            go.wait();
            EXPECT_FALSE(app.CompareFileContents(work / "a", work / "missing", &context));
        });
        if (stopped) worker.Stop();
        go.count_down();
        ASSERT_TRUE(app.Workers().WaitIdle(std::chrono::seconds(10)));
        EXPECT_EQ(questions.asked.size(), stopped ? 0u : 1u);
    }
}

TEST_F(AppServices, TempFileNamesArePrivateAndDistinct) {
    std::string a = app.MakeTempFileName();
    std::string b = app.MakeTempFileName();
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    // A name is TMPDIR, then twinpane-, six more characters and .lst. For example, an 8-character
    // temp path gives 8+9+6+4 = 27 characters.
    EXPECT_EQ(a.substr(0, temp.path().size() + 9), temp.path() + "twinpane-");
    EXPECT_EQ(a.substr(a.size() - 4), ".lst");
    EXPECT_EQ(a.size(), temp.path().size() + 9 + 6 + 4);
    struct stat st;
    ASSERT_EQ(::stat(a.c_str(), &st), 0);
    // The file already exists, empty and readable only by its owner.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 0);

    // With a TMPDIR that does not exist, the call returns an empty name and ENOENT.
    test::ScopedEnv gone("TMPDIR", temp / "gone/");
    ErrorCode error;
    EXPECT_EQ(app.MakeTempFileName(&error), "");
    EXPECT_EQ(error.sysErrno, ENOENT);
}

TEST_F(AppServices, RunCommandTracksTheProcessAndItsListFile) {
    std::string list = app.MakeTempFileName();
    test::WriteFile(list, "a.txt\n");
    // argv reaches the program as it is, in the given folder.
    ASSERT_TRUE(app.RunCommand({"sh", "-c", "pwd > out; cat \"$0\" >> out", list}, work.path(), "sh", list));
    WaitForProcesses();
    // pwd prints no trailing slash, hence WithoutTrailingSlash.
    EXPECT_EQ(test::ReadFile(work / "out"), WithoutTrailingSlash(work.path()) + "\na.txt\n");
    EXPECT_FALSE(test::Exists(list)) << "deleted once its process ended";
    EXPECT_TRUE(questions.asked.empty());
    // A clean end leaves no output log behind.
    for (const auto& entry : std::filesystem::directory_iterator(StateFile("")))
        EXPECT_NE(entry.path().filename().string().substr(0, 5), "proc-");
}

TEST_F(AppServices, AFailedProgramShowsTheEndOfItsOutput) {
    std::string script =
        "for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do echo line$i; done; "
        "printf 'bell\\a\\r\\n'; echo problem >&2; exit 3";
    // Fifteen lines, a line holding a bell and a carriage return, one line on stderr, then exit 3.
    ASSERT_TRUE(app.RunCommand({"sh", "-c", script}, work.path(), "sh"));
    WaitForProcesses();
    ASSERT_EQ(questions.asked.size(), 1u);
    const std::string& text = questions.asked[0].text;
    EXPECT_EQ(questions.asked[0].caption, "Error");
    EXPECT_EQ(text.find("sh -c \"for i in"), 0u) << text;
    EXPECT_NE(text.find("ended with the exit code 3."), std::string::npos);
    // Both streams arrive in order. The bell shows as ? and the carriage return before the newline
    // is dropped.
    EXPECT_NE(text.find("line15\nbell?\nproblem"), std::string::npos) << text;
    // line4 is missing, so the box holds fewer than the 17 lines written.
    EXPECT_EQ(text.find("line4\n"), std::string::npos) << "only the last lines";
    // The output is kept where the message says.
    size_t at = text.find("(all of it is in ");
    ASSERT_NE(at, std::string::npos);
    // 17 is the length of "(all of it is in ", and the path runs up to the closing parenthesis.
    std::string log = text.substr(at + 17, text.find(')', at) - at - 17);
    EXPECT_EQ(log.substr(0, StateFile("proc-").size()), StateFile("proc-"));
    EXPECT_NE(test::ReadFile(log).find("line1\n"), std::string::npos);
}

TEST_F(AppServices, AFileNoProgramOpensIsToldInOneSentenceAndTheOpenersOutputIsLogged) {
    // A stand-in for the desktop's opener that fails as xdg-open does: 3 for "no program", 2 for "no file".
    test::TempDir bin;
    // The stub writes two lines to stderr, then exits 2 for names containing missing and 3
    // otherwise.
    test::WriteFile(bin / "xdg-open",
                    "#!/bin/sh\necho 'Warning: unknown mime-type for \"'\"$1\"'\"' >&2\n"
                    "echo 'www-browser: not found' >&2\ncase \"$1\" in *missing*) exit 2;; esac\nexit 3\n");
    ASSERT_EQ(::chmod((bin / "xdg-open").c_str(), 0755), 0);
    // Putting the stub's folder first makes OpenDocument find this xdg-open.
    test::ScopedEnv path{"PATH", bin.path() + ":" + std::getenv("PATH")};
    const std::string file = work / "odd\x1b.xyz";
    ASSERT_TRUE(app.OpenDocument(file, work.path()));
    WaitForProcesses();
    ASSERT_EQ(questions.asked.size(), 1u);
    // Exit 3 becomes one sentence with the name quoted and marked, without the opener's output.
    EXPECT_EQ(questions.asked[0].text,
              "'" + work / "odd\\e.xyz" + "' cannot be opened: no program is set up for its type.");
    const std::string log = test::ReadFile(StateFile("twinpane.log"));
    EXPECT_NE(log.find("www-browser: not found"), std::string::npos) << log;
    // Both stderr lines go into a single log line.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << "one line in the log";

    questions.asked.clear();
    ASSERT_TRUE(app.OpenDocument(work / "missing.txt", work.path()));
    WaitForProcesses();
    ASSERT_EQ(questions.asked.size(), 1u);
    // Exit 2 is reported as a missing file.
    EXPECT_EQ(questions.asked[0].text, "The system cannot find the file:\n" + work / "missing.txt");
}

TEST_F(AppServices, AProgramThatCannotStartIsReportedAndItsListFileGoes) {
    std::string list = app.MakeTempFileName();
    // The start itself fails, so RunCommand returns false and the box is there without any
    // polling.
    EXPECT_FALSE(app.RunCommand({"no-such-program-tp", "a b"}, work.path(), "no-such-program-tp", list));
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(
        questions.asked[0].text,
        "ERROR executing: no-such-program-tp \"a b\"The system cannot find the file:\nno-such-program-tp");
    // The list file goes at once, since no process will read it.
    EXPECT_FALSE(test::Exists(list));
    EXPECT_EQ(app.CheckRunningProcesses(), 0);
}

TEST_F(AppServices, ATypedCommandNamingNoProgramSaysSoByName) {
    // The shell ends with 127 when it cannot find the command.
    ASSERT_TRUE(app.RunTypedCommand({"/bin/sh", "-c", "nosuchcmd-tp --x"}, work.path(), "nosuchcmd-tp"));
    WaitForProcesses();
    ASSERT_EQ(questions.asked.size(), 1u);
    // The last argument names the program, so exit 127 is reported as that name missing.
    EXPECT_EQ(questions.asked[0].text, "The system cannot find the file:\nnosuchcmd-tp");
    // Nothing is logged in this case, so the state folder stays empty.
    EXPECT_TRUE(std::filesystem::is_empty(StateFile(""))) << "the shell's own words are not kept";

    // A program that exists but fails shows its output, whatever its exit status.
    questions.asked.clear();
    // With no program name given, exit 127 is treated as an ordinary failure and the output is
    // shown.
    ASSERT_TRUE(app.RunTypedCommand({"/bin/sh", "-c", "echo broken >&2; exit 127"}, work.path(), ""));
    WaitForProcesses();
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_NE(questions.asked[0].text.find("broken"), std::string::npos) << questions.asked[0].text;
}

TEST_F(AppServices, AStartErrorTheCallerHandlesIsNotShown) {
    // A text file with an execute bit is no program: the caller opens it another way.
    test::WriteFile(work / "notes", "just text\n");
    ASSERT_EQ(::chmod((work / "notes").c_str(), 0755), 0);
    int error = 0;
    // Errors in the list are returned in error and show no box.
    EXPECT_FALSE(app.RunCommand({work / "notes"}, work.path(), work / "notes", {ENOEXEC, EACCES}, error));
    EXPECT_EQ(error, ENOEXEC);
    EXPECT_TRUE(questions.asked.empty());
    // Other errors are still reported.
    EXPECT_FALSE(app.RunCommand({work / "missing"}, work.path(), work / "missing", {ENOEXEC}, error));
    // ENOENT is not in the list, so it is both returned and shown.
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(questions.asked.size(), 1u);
}

TEST_F(AppServices, ListFilesStillInUseAtExitAreDeletedAtTheNextStart) {
    std::string list = app.MakeTempFileName();
    std::string done = app.MakeTempFileName();
    ASSERT_TRUE(app.RunCommand({"sleep", "3"}, work.path(), "sleep", list));
    ASSERT_TRUE(app.RunCommand({"true"}, work.path(), "true", done));
    // One second lets true end while sleep 3 is still running.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // ExitInstance deletes list files whose process has ended and writes the others to
    // pending-temp, one path per line.
    app.ExitInstance();
    EXPECT_TRUE(test::Exists(list)) << "the running program may still read it";
    EXPECT_FALSE(test::Exists(done)) << "its program has ended";
    EXPECT_EQ(test::ReadFile(StateFile("pending-temp")), list + "\n");
    // InitResources was never called, so exit saved nothing.
    EXPECT_FALSE(store.IsDirty()) << "not ready: nothing is saved";

    AppCore next(store, ui, questions);
    // A later AppCore deletes each pending file and then the pending-temp list itself.
    next.DeletePendingTempFiles();
    EXPECT_FALSE(test::Exists(list));
    EXPECT_FALSE(test::Exists(StateFile("pending-temp")));
}

TEST_F(AppServices, TheLogIsAppendedInTheStateFolder) {
    app.WriteLog("one\n");
    app.WriteLog("two\n");
    // Each call appends, and the file is created readable and writable by its owner only.
    EXPECT_EQ(test::ReadFile(StateFile("twinpane.log")), "one\ntwo\n");
    struct stat st;
    ASSERT_EQ(::stat(StateFile("twinpane.log").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(AppServices, StatusTextGoesToTheMainFrameWhileThereIsOne) {
    // A main frame stub that only records status texts.
    struct Frame : MainFrameHooks {
        std::vector<std::string> texts;
        void SetStatusText(const std::string& text) override { texts.push_back(text); }
        void ReloadTexts() override {}
    } frame;
    app.SetStatusText("before");
    app.SetMainFrame(&frame);
    app.SetStatusText("Reading");
    // An id is looked up and set as its text.
    app.SetStatusText(ids::kStrProgramName);
    app.SetMainFrame(nullptr);
    app.SetStatusText("after");
    // Texts set while no frame is installed are dropped, not held back for later.
    EXPECT_EQ(frame.texts, (std::vector<std::string>{"Reading", "Twinpane"}));
    EXPECT_EQ(app.GetProgramFolder(), ProgramFolder());
}

TEST_F(AppServices, SettingsAreSavedAtExitOnlyWhenReady) {
    store.SetString("Settings", "Other", "kept");
    store.Commit();
    // Before InitResources, ExitInstance leaves the committed store untouched.
    app.ExitInstance();
    EXPECT_FALSE(store.ReadDword("Settings", "IntOptions").has_value());
    // Once ready, exit writes the option values and commits them, leaving the store clean.
    app.InitResources();
    app.ExitInstance();
    EXPECT_EQ(store.ReadDword("Settings", "IntOptions"), 0xFB027Eu);
    EXPECT_EQ(store.ReadDword("Settings", "SysOptions"), 0x1DE21u);
    EXPECT_FALSE(store.IsDirty());
}

}  // namespace
}  // namespace tp
