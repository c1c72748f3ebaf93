/*
 * Tests WatchHub, which hands out handles for watched folders. Poll reads the queued changes and
 * signals each affected handle; IsSignalled reads the signal, Rearm clears it and Close drops the
 * handle. The fixture watches two sibling folders, a and b, after putting one file in a. The tests
 * check that only the changed folder's handle fires, that handles on one folder share a single
 * inotify watch counted through /proc, that a removed folder stays signalled, and that a queue
 * overflow signals every handle.
 */
#include "platform/WatchHub.h"

#include "platform/AtomicFile.h"
#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <functional>
#include <sstream>

namespace tp {
namespace {

using test::TempDir;
using test::WriteFile;

// The number of kernel watches on the hub's descriptor, as the kernel itself reports them.
int KernelWatches(const WatchHub& hub) {
    // Each kernel watch appears as one "inotify wd:" line in the descriptor's fdinfo, so two
    // watched folders read as 2. A result of -1 means fdinfo could not be read.
    std::string info;
    int error = 0;
    if (!ReadWholeFile("/proc/self/fdinfo/" + std::to_string(hub.Descriptor()), info, error)) return -1;
    std::istringstream lines(info);
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("inotify wd:", 0) == 0) ++count;
    return count;
}

class WatchHubTest : public ::testing::Test {
protected:
    // The file is written before the watches are set, and a Poll after them checks that a starts
    // unsignalled, so each test begins from a quiet handle.
    void SetUp() override {
        ASSERT_EQ(::mkdir((t / "a").c_str(), 0755), 0);
        ASSERT_EQ(::mkdir((t / "b").c_str(), 0755), 0);
        WriteFile(t / "a/existing", "x");
        ASSERT_EQ(hub.Watch(t / "a", a), 0);
        ASSERT_EQ(hub.Watch(t / "b", b), 0);
        hub.Poll();
        ASSERT_FALSE(hub.IsSignalled(a));
    }

    // Polls and tells whether `h` was signalled, re-arming it.
    bool Fired(WatchHub::Handle h) {
        hub.Poll();
        bool fired = hub.IsSignalled(h);
        // Re-arming after every read lets the next Fired report only changes made since; without
        // it a later check would still see the old signal.
        hub.Rearm(h);
        return fired;
    }

    TempDir t;
    WatchHub hub;
    WatchHub::Handle a = 0, b = 0;
};

TEST_F(WatchHubTest, ChangesInsideTheFolderSignalOnlyItsHandle) {
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The trailing slash lets the steps append names directly.
    const std::string dir = t / "a/";
    const Step steps[] = {
        {"create", [&] { WriteFile(dir + "new", ""); }},
        {"modify", [&] { WriteFile(dir + "existing", "longer"); }},
        {"rename", [&] { ASSERT_EQ(::rename((dir + "new").c_str(), (dir + "renamed").c_str()), 0); }},
        {"attributes", [&] { ASSERT_EQ(::chmod((dir + "existing").c_str(), 0600), 0); }},
        {"subfolder", [&] { ASSERT_EQ(::mkdir((dir + "sub").c_str(), 0755), 0); }},
        {"move out", [&] { ASSERT_EQ(::rename((dir + "renamed").c_str(), (t / "b/moved").c_str()), 0); }},
        {"delete", [&] { ASSERT_EQ(::unlink((dir + "existing").c_str()), 0); }},
    };
    // The steps depend on their order: "rename" moves the file that "create" made, and "move out"
    // moves that renamed file into b.
    for (const Step& step : steps) {
        step.change();
        EXPECT_TRUE(Fired(a)) << step.what;
        // Moving a file out touches both folders, so this is the only step that expects b to fire.
        if (std::string(step.what) == "move out") {
            EXPECT_TRUE(Fired(b)) << step.what;  // arrived in b
        } else {
            EXPECT_FALSE(Fired(b)) << step.what;
        }
        // Fired(a) above re-armed a, so with no new change it must now read unsignalled.
        EXPECT_FALSE(Fired(a)) << step.what << ": re-armed";
    }

    // Changes below a subfolder are not this folder's.
    WriteFile(dir + "sub/deep", "");
    EXPECT_FALSE(Fired(a));
}

TEST_F(WatchHubTest, HandlesOfOneFolderShareOneKernelWatch) {
    EXPECT_EQ(KernelWatches(hub), 2);
    WatchHub::Handle again = 0;
    // The trailing slash spells the same folder differently: it still gets a handle of its own,
    // but no new kernel watch.
    ASSERT_EQ(hub.Watch(t / "a/", again), 0);
    EXPECT_NE(again, a);
    EXPECT_EQ(KernelWatches(hub), 2);

    WriteFile(t / "a/one", "");
    hub.Poll();
    EXPECT_TRUE(hub.IsSignalled(a));
    EXPECT_TRUE(hub.IsSignalled(again));
    hub.Rearm(a);
    EXPECT_FALSE(hub.IsSignalled(a));
    EXPECT_TRUE(hub.IsSignalled(again));  // each handle is re-armed by itself

    // Closing one handle keeps the shared watch while another handle still uses it. The count
    // drops only when the last handle on a folder closes, as the 1 and then 0 below show.
    hub.Close(a);
    EXPECT_FALSE(hub.IsSignalled(a));
    EXPECT_EQ(KernelWatches(hub), 2);
    // again is still signalled from the first write, so it is re-armed first and Fired then sees
    // only the write of "two".
    hub.Rearm(again);
    WriteFile(t / "a/two", "");
    EXPECT_TRUE(Fired(again));

    hub.Close(again);
    EXPECT_EQ(KernelWatches(hub), 1);
    hub.Close(b);
    EXPECT_EQ(KernelWatches(hub), 0);
}

TEST_F(WatchHubTest, ADeletedFolderStaysSignalled) {
    // rmdir needs an empty folder, so the file goes first.
    ASSERT_EQ(::unlink((t / "a/existing").c_str()), 0);
    ASSERT_EQ(::rmdir((t / "a").c_str()), 0);
    hub.Poll();
    EXPECT_TRUE(hub.IsSignalled(a));
    hub.Rearm(a);
    EXPECT_TRUE(hub.IsSignalled(a));  // its watch is gone: nothing could report a later change
    // The removed folder's kernel watch is gone even before Close, leaving only b's; closing a
    // therefore leaves the count at 1.
    EXPECT_EQ(KernelWatches(hub), 1);
    hub.Close(a);
    EXPECT_EQ(KernelWatches(hub), 1);
    EXPECT_FALSE(Fired(b));

    // The same name made again is a new folder with a watch of its own.
    ASSERT_EQ(::mkdir((t / "a").c_str(), 0755), 0);
    WatchHub::Handle fresh = 0;
    ASSERT_EQ(hub.Watch(t / "a", fresh), 0);
    // A new handle starts unsignalled even though the old handle on the same path had been
    // signalled.
    EXPECT_FALSE(hub.IsSignalled(fresh));
    WriteFile(t / "a/x", "");
    EXPECT_TRUE(Fired(fresh));
}

TEST_F(WatchHubTest, AnOverflowingQueueSignalsEveryHandle) {
    std::string limitText;
    int error = 0;
    ASSERT_TRUE(ReadWholeFile("/proc/sys/fs/inotify/max_queued_events", limitText, error));
    // The queue limit is read from the kernel, so the loop can be sized just past it.
    long limit = std::stol(limitText);
    if (limit > 100000) GTEST_SKIP() << "max_queued_events is " << limit << ": too many files to overflow it";
    // Each new file queues two events (created, closed after writing).
    for (long i = 0; i <= limit / 2; ++i) {
        // limit/2 + 1 files give at least limit + 2 events; for example, 16384 gives 8193 files
        // and 16386 events. Creating and closing without writing queues both events.
        int fd = ::open((t / "a/f" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    EXPECT_TRUE(Fired(b));  // nothing happened in b, but the lost events might have been its
    EXPECT_TRUE(Fired(a));
}

TEST(WatchHubErrors, WatchReportsWhyItCannot) {
    TempDir t;
    WatchHub hub;
    WatchHub::Handle h = 0;
    // Watch returns the errno value: ENOENT for a missing path, ENOTDIR for a plain file.
    EXPECT_EQ(hub.Watch(t / "missing", h), ENOENT);
    WriteFile(t / "file", "");
    EXPECT_EQ(hub.Watch(t / "file", h), ENOTDIR);
    // A failed Watch leaves the handle at 0.
    EXPECT_EQ(h, 0u);
    hub.Poll();
    // A handle number never handed out reads unsignalled, and Rearm and Close accept it.
    EXPECT_FALSE(hub.IsSignalled(12345));
    hub.Rearm(12345);
    hub.Close(12345);
}

}  // namespace
}  // namespace tp
