#include "platform/TempJournal.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include "tests/support/SystemHelpers.h"
#include "tests/support/TempDir.h"

namespace tp::fs {
namespace {

using test::Entries;

// Makes a hidden copy in `folder` as the copy engine does, recorded in `journal`.
std::string MakeCopy(TempJournal& journal, const Dir& folder, const std::string& folderPath) {
    File file;
    std::string name;
    EXPECT_EQ(folder.CreateTemp(kHiddenCopyPrefix, 0644, file, name,
                                [&](const std::string& n) { journal.Creating(folder, folderPath, n); }),
              0);
    FileStat st;
    EXPECT_EQ(folder.Stat(name, st), 0);
    journal.Created(folder, folderPath, name, st);
    EXPECT_EQ(file.Write("data", 4), 0);
    return name;
}

// What the clean-up takes: only the copies of a program that has ended, each only while it is still the
// file recorded.
TEST(TempJournal, CleanUpTakesOnlyRecordedCopiesOfEndedPrograms) {
    test::TempDir dir;
    const std::string journals = dir / "journals/";
    const std::string target = dir / "target/";
    ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
    Dir folder;
    ASSERT_EQ(Dir::Open(target, folder), 0);

    // A running program's copy stays.
    int err = 0;
    auto live = TempJournal::Create(journals, err);
    ASSERT_TRUE(live) << err;
    const std::string liveCopy = MakeCopy(*live, folder, target);

    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto journal = TempJournal::Create(journals, err);
        if (!journal) ::_exit(1);
        MakeCopy(*journal, folder, target);
        MakeCopy(*journal, folder, target);
        // This copy got its final name, and another file took its hidden name: neither is touched.
        const std::string taken = MakeCopy(*journal, folder, target);
        ::rename((target + taken).c_str(), (target + "final").c_str());
        test::WriteFile(target + taken, "someone else's");
        ::_exit(0);  // ended without removing its journal, as a killed program does
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(Entries(target).size(), 5u);

    EXPECT_EQ(CleanStrandedCopies(journals), 2u);
    const auto left = Entries(target);
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(test::ReadFile(target + "final"), "data");
    EXPECT_NE(std::find(left.begin(), left.end(), liveCopy), left.end());
    EXPECT_EQ(Entries(journals).size(), 1u);  // the live journal

    live.reset();
    EXPECT_TRUE(Entries(journals).empty());
}

TEST(TempJournal, HiddenCopyNames) {
    EXPECT_TRUE(IsHiddenCopyName(".twinpane-aB3xY9"));
    for (const char* name : {".twinpane-abcde", ".twinpane-abcdefg", ".twinpane-abc.ef", "twinpane-abcdef"})
        EXPECT_FALSE(IsHiddenCopyName(name)) << name;
}

}  // namespace
}  // namespace tp::fs
