/*
 * Tests small file helpers and logged process start. Appends must never truncate, a removal counts
 * a file that is already gone as removed, and a started program's stdout and stderr go to a log
 * named after its pid. The log stays only when the start succeeds.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/FileAppend.h"
#include "platform/ProcessOutput.h"
#include "platform/TempFiles.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

TEST(FileHelpers, AppendNeverTruncatesAndReportsErrors) {
    test::TempDir dir;
    EXPECT_EQ(AppendToFile(dir / "log", "a\n"), 0);
    EXPECT_EQ(AppendToFile(dir / "log", "b\n"), 0);
    EXPECT_EQ(test::ReadFile(dir / "log"), "a\nb\n");
    // Errors come back as errno values: ENOENT for a missing folder, EISDIR for a folder given as
    // the file.
    EXPECT_EQ(AppendToFile(dir / "missing/log", "x"), ENOENT);
    EXPECT_EQ(AppendToFile(dir.path(), "x"), EISDIR);
}

TEST(FileHelpers, RemoveFileCountsAGoneFileAsRemoved) {
    test::TempDir dir;
    test::WriteFile(dir / "f", "x");
    EXPECT_EQ(RemoveFile(dir / "f"), 0);
    EXPECT_FALSE(test::Exists(dir / "f"));
    // Removing a file that is already gone still gives 0.
    EXPECT_EQ(RemoveFile(dir / "f"), 0);
    EXPECT_EQ(RemoveFile(dir.path()), EISDIR);
}

TEST(ProcessOutput, TheLogIsNamedAfterTheProcess) {
    test::TempDir dir;
    LoggedSpawn s = SpawnWithOutputLog({"sh", "-c", "echo out; echo err >&2"}, dir.path(), dir.path());
    ASSERT_TRUE(s.spawn.ok());
    EXPECT_EQ(s.logPath, dir / ("proc-" + std::to_string(s.spawn.pid) + ".log"));
    // Polls up to 500 times at 10 ms, about 5 s, so the log is complete before it is read.
    for (int i = 0; i < 500 && ProcessLauncher::Poll(s.spawn.pid).running; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(test::ReadFile(s.logPath), "out\nerr\n");
    // ReadFileTail gives the last n bytes, the whole file when n is larger, and an empty string
    // for a missing file.
    EXPECT_EQ(ReadFileTail(s.logPath, 4), "err\n");
    EXPECT_EQ(ReadFileTail(s.logPath, 100), "out\nerr\n");
    EXPECT_EQ(ReadFileTail(dir / "none", 10), "");

    LoggedSpawn failed = SpawnWithOutputLog({"no-such-program-tp"}, dir.path(), dir.path());
    EXPECT_FALSE(failed.spawn.ok());
    EXPECT_EQ(failed.spawn.error, ENOENT);
    EXPECT_TRUE(failed.logPath.empty());
    // The failed start left no log behind: only the first program's remains.
    int logs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        logs += entry.path() != s.logPath;
    EXPECT_EQ(logs, 0);
}

}  // namespace
}  // namespace tp
