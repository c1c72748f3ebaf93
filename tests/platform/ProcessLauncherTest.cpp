/*
 * Tests ProcessLauncher. Spawn passes argv without a shell, sets the working folder, sends output
 * to a log file and gives the child /dev/null as stdin. Poll reports exit status, and Spawn and
 * FindProgram report errno codes for programs that cannot start.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/ProcessLauncher.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

// Polls every 10 ms, up to 500 times, which is about five seconds. If the process is still running
// after that, it returns a default ProcessState.
ProcessState WaitForEnd(pid_t pid) {
    for (int i = 0; i < 500; ++i) {
        ProcessState s = ProcessLauncher::Poll(pid);
        if (!s.running) return s;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

TEST(ProcessLauncher, ArgumentsReachTheProgramUnchangedWithoutAShell) {
    test::TempDir dir;
    std::string log = dir / "out.log";
    // Each argument arrives as one, whatever it holds: blanks, quotes, $, ;, a leading dash.
    std::vector<std::string> argv = {"printf", "[%s]", "a b", "\"q\"", "$HOME;ls", "-x", "\xff"};
    // The third argument is the file that receives the program's output.
    SpawnResult r = ProcessLauncher::Spawn(argv, dir.path(), log);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(WaitForEnd(r.pid).exitStatus, 0);
    EXPECT_EQ(test::ReadFile(log), "[a b][\"q\"][$HOME;ls][-x][\xff]");
}

TEST(ProcessLauncher, WorkingFolderExitStatusAndStdin) {
    test::TempDir dir;
    std::string log = dir / "out.log";
    SpawnResult r = ProcessLauncher::Spawn({"sh", "-c", "pwd; cat; exit 3"}, dir.path(), log);
    ASSERT_TRUE(r.ok());
    ProcessState s = WaitForEnd(r.pid);
    EXPECT_FALSE(s.running);
    EXPECT_EQ(s.exitStatus, 3);
    // path() ends with a slash; pwd prints the folder without one.
    std::string folder = dir.path().substr(0, dir.path().size() - 1);
    EXPECT_EQ(test::ReadFile(log), folder + "\n") << "stdin is /dev/null, so cat ends at once";
}

TEST(ProcessLauncher, FailuresToStart) {
    test::TempDir dir;
    EXPECT_EQ(ProcessLauncher::Spawn({"twinpane-no-such-program"}, "").error, ENOENT);
    // An empty argument list reports ENOENT, the same as a program that cannot be found.
    EXPECT_EQ(ProcessLauncher::Spawn({}, "").error, ENOENT);
    test::WriteFile(dir / "not-a-program", "#!/bin/sh\n");
    // An existing file without the execute bit gives EACCES, not ENOENT. FindProgram rejects it as
    // well.
    EXPECT_EQ(ProcessLauncher::Spawn({dir / "not-a-program"}, "").error, EACCES)
        << "there, but no execute bit";
    EXPECT_EQ(ProcessLauncher::Spawn({dir / "missing"}, "").error, ENOENT);
    EXPECT_TRUE(ProcessLauncher::FindProgram("sh").has_value());
    EXPECT_FALSE(ProcessLauncher::FindProgram(dir / "not-a-program").has_value());
}

}  // namespace
}  // namespace tp
