// Byte-wise comparison of two files: blocks compared across their boundaries, sizes settled unread, the
// file that failed named with its errno, a stop between blocks.

#include <gtest/gtest.h>

#include <cerrno>
#include <stop_token>

#include "platform/FileCompare.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

using Outcome = FileCompareResult::Outcome;

TEST(FileCompare, ComparesContentsAcrossBlockBoundaries) {
    test::TempDir dir;
    const std::string mib(size_t{1} << 20, 'a');
    struct Case {
        std::string a, b;
        Outcome outcome;
    } cases[] = {
        {"", "", Outcome::Same},
        {"abc", "abc", Outcome::Same},
        {"abc", "abd", Outcome::Different},
        {mib, mib, Outcome::Same},
        {"x" + mib, "y" + mib, Outcome::Different},
        {mib + "x", mib + "y", Outcome::Different},
        {mib + mib, mib + mib, Outcome::Same},  // ends on a block boundary
        {mib + mib + "z", mib + mib + "y", Outcome::Different},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a.size()));
        test::WriteFile(dir / "a", c.a);
        test::WriteFile(dir / "b", c.b);
        EXPECT_EQ(CompareFiles(dir / "a", dir / "b").outcome, c.outcome);
    }
}

TEST(FileCompare, FilesOfDifferentSizesAreDifferentUnread) {
    test::TempDir dir;
    test::WriteFile(dir / "a", "abc");
    test::WriteFile(dir / "b", "abcd");
    const uint64_t reads = CompareFilesReadCalls();
    EXPECT_EQ(CompareFiles(dir / "a", dir / "b").outcome, Outcome::Different);
    EXPECT_EQ(CompareFilesReadCalls(), reads);
}

TEST(FileCompare, NamesTheFileThatCannotBeOpened) {
    test::TempDir dir;
    test::WriteFile(dir / "a", "x");
    for (bool first : {true, false}) {
        const FileCompareResult r =
            first ? CompareFiles(dir / "none", dir / "a") : CompareFiles(dir / "a", dir / "none");
        EXPECT_EQ(r.outcome, Outcome::Error);
        EXPECT_EQ(r.error, ENOENT);
        EXPECT_EQ(r.failedPath, dir / "none");
    }
    // A folder in a file's place is no error: it is simply not the same.
    EXPECT_EQ(CompareFiles(dir / "a", dir.path()).outcome, Outcome::Different);
}

TEST(FileCompare, AStopEndsTheReading) {
    test::TempDir dir;
    const std::string data(size_t{4} << 20, 'd');
    test::WriteFile(dir / "a", data);
    test::WriteFile(dir / "b", data);
    std::stop_source stop;
    stop.request_stop();
    const uint64_t reads = CompareFilesReadCalls();
    EXPECT_EQ(CompareFiles(dir / "a", dir / "b", stop.get_token()).outcome, Outcome::Stopped);
    EXPECT_EQ(CompareFilesReadCalls(), reads);
}

}  // namespace
}  // namespace tp
