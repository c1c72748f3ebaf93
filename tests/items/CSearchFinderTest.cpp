/*
 * Exercises CSearchFinder against real temporary folders. Searches run on the environment's
 * workers, which post result batches that reach the RecordingHost only when the ui queue is
 * drained. The fixture's Run starts a new search, drains until the host counts one more
 * completion, and moves the results into the ItemList that captions, renames and refreshes then
 * work on. The tests cover which entries a walk lists or enters, the caption texts, the limits on
 * renaming, the dropping of batches from a stopped search, how posts are batched, and refreshing
 * with and without folder watches.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <fstream>

#include "base/Columns.h"
#include "items/CSearchFinder.h"
#include "items/WalkBatch.h"
#include "res/ids.h"
#include "tests/items/SourceTestSupport.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

using namespace std::chrono_literals;
using test::WriteFile;

class SearchTest : public ::testing::Test {
protected:
    // Runs a search to its end and moves the results into the list.
    void Run(CSearchFinder& source, const std::string& folders, WalkSpec spec) {
        // host.done only grows, so remembering it first makes the wait end on this search's
        // completion rather than on one that finished earlier.
        const int doneBefore = host.done;
        // Every Run is a fresh search whatever mode the caller's spec held; the caller's copy is
        // left untouched.
        spec.mode = kSearchNew;
        source.Search(folders, spec);
        // An ASSERT inside a void helper only leaves Run, so a timed-out search leaves the list as
        // it was and the test goes on to its own checks.
        ASSERT_TRUE(env.ui.DrainUntil([&] { return host.done > doneBefore; }, 60s));
        std::vector<std::unique_ptr<FileInfo>> items;
        // The host is emptied after the move so the next Run sees only its own results.
        for (auto& item : host.items) items.push_back(std::move(item));
        host.items.clear();
        list.AddItems(std::move(items));
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& item : list.Items())
            names.push_back(item->GetFullPath({}).substr(dir.path().size()));
        std::sort(names.begin(), names.end());
        return names;
    }
    test::DrainingEnv env;
    test::TempDir dir;
    test::RecordingHost host;
    ItemList list;
};

// One walk must visit every usable entry of a ';'-separated folder list and never read a fifo, a
// device reached through a link, or anything behind a link to a folder.
TEST_F(SearchTest, WalksEveryFolderOfTheListAndNoLinkOrSpecialFile) {
    test::TempDir outside;
    WriteFile(outside / "outside.txt", "needle");
    ASSERT_EQ(::mkdir((dir / "a").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir / "b").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir / "c").c_str(), 0755), 0);
    WriteFile(dir / "a/one.txt", "a needle here");
    WriteFile(dir / "a/.hidden.txt", "needle");
    WriteFile(dir / "b/two.txt", "NEEDLE");
    WriteFile(dir / "b/none.txt", "nothing");
    WriteFile(dir / "c/three.txt", "needle");  // c is not in the list
    ASSERT_EQ(::mkfifo((dir / "a/fifo.txt").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", (dir / "a/zero.txt").c_str()), 0);
    ASSERT_EQ(::symlink(outside.path().c_str(), (dir / "a/out").c_str()), 0);

    CSearchFinder source(&host, &list, env.context, dir.path(), "");
    WalkSpec spec;
    spec.mask = "*.txt";
    spec.findText = "needle";
    // Folders themselves are kept out of the results, so only matching files are listed.
    spec.excludedAttributes = attr::kDirectory;
    // Empty entries, a folder that does not exist, an smb URL and a trailing separator are all in
    // the list; only a and b are searched, and c is never reached.
    Run(source, dir / "a" + ";;/nonexistent;smb://server/share;" + dir / "b/;", spec);
    // The hidden file is found, "NEEDLE" matches "needle" regardless of case, and none.txt,
    // fifo.txt, zero.txt and outside.txt are all missing.
    EXPECT_EQ(Names(), (std::vector<std::string>{"a/.hidden.txt", "a/one.txt", "b/two.txt"}));
    // The searched text is handed on to the viewer context.
    EXPECT_EQ(source.GetViewerContext()->text, "needle");

    // Without a text: names only; the link to the outside folder is listed but never entered.
    list.ClearItems();
    spec.findText.clear();
    spec.mask = "";
    spec.excludedAttributes = 0;
    // With no mask every entry of a is listed, including the fifo and both links, while
    // outside.txt stays absent because a/out is never walked into.
    Run(source, dir / "a", spec);
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"a/.hidden.txt", "a/fifo.txt", "a/one.txt", "a/out", "a/zero.txt"}));
}

TEST_F(SearchTest, CaptionsCountTheRows) {
    WriteFile(dir / "x.txt", "abc");
    CSearchFinder source(&host, &list, env.context, dir.path(), "");
    WalkSpec spec;
    spec.mask = "*.txt";
    spec.findText = "abc";
    Run(source, dir.path(), spec);
    std::string caption, title;
    source.GetCaption(caption, title);
    // The caption holds the count, the text and the mask; the title also puts the start folder,
    // which ends with a separator, in front of the mask.
    EXPECT_EQ(caption, "Found: 1 'abc' in '*.txt'");
    EXPECT_EQ(title, "Found: 1 'abc' in '" + dir.path() + "*.txt'");
    EXPECT_EQ(source.GetStartPath(), dir.path());

    spec.findText.clear();
    spec.mask.clear();
    list.ClearItems();
    Run(source, dir.path(), spec);
    source.GetCaption(caption, title);
    // With no text the quoted text part disappears, and an empty mask is shown as '*'.
    EXPECT_EQ(caption, "Found: 1 '*'");
}

// A search result is renamed inside its own folder (sub), not inside the folder the search started
// from.
TEST_F(SearchTest, RenameStaysInTheResultsFolder) {
    ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0755), 0);
    WriteFile(dir / "sub/a.txt", "a");
    WriteFile(dir / "sub/taken.txt", "t");
    CSearchFinder source(&host, &list, env.context, dir.path(), "");
    WalkSpec spec;
    spec.mask = "a.txt";
    Run(source, dir.path(), spec);
    ASSERT_EQ(list.Count(), 1);
    FileInfo& item = *list.GetItem(0);
    const struct {
        const char* name;
        SourceError::Kind why;
    } refused[] = {{"../x", SourceError::Kind::ForbiddenName},
                   {"a/b", SourceError::Kind::ForbiddenName},
                   {".", SourceError::Kind::ReservedName},
                   {"..", SourceError::Kind::ReservedName},
                   {"taken.txt", SourceError::Kind::Exists}};  // never over another file
    // Each refused name must fail with its own error kind and must leave the disk untouched, as
    // the checks after the loop confirm.
    for (const auto& bad : refused) {
        SCOPED_TRACE(bad.name);
        SourceError error;
        EXPECT_EQ(source.RenameItem(item, bad.name, error), Step::Failed);
        EXPECT_EQ(error.kind, bad.why);
    }
    EXPECT_TRUE(test::ReadFile(dir / "sub/taken.txt") == "t");
    EXPECT_TRUE(::access((dir / "sub/a.txt").c_str(), F_OK) == 0);
    EXPECT_TRUE(::access((dir / "x").c_str(), F_OK) != 0);

    SourceError error;
    // The rename succeeds and changes the existing row in place: the list still holds one item,
    // now called b.txt and still in sub.
    EXPECT_EQ(source.RenameItem(item, "b.txt", error), Step::Done);
    EXPECT_TRUE(::access((dir / "sub/b.txt").c_str(), F_OK) == 0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0)->name, "b.txt");
    EXPECT_EQ(list.GetItem(0)->Folder(), dir / "sub/");
}

// 20 folders of 50 files give 1000 results, far more than a single batch, so many posts are still
// queued when the walk ends.
TEST_F(SearchTest, LateBatchesOfAStoppedSearchNeverArrive) {
    for (int d = 0; d < 20; ++d) {
        const std::string sub = dir / ("d" + std::to_string(d));
        ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
        for (int f = 0; f < 50; ++f) WriteFile(sub + "/f" + std::to_string(f), "x");
    }
    test::TempDir second;
    WriteFile(second / "only", "x");
    CSearchFinder source(&host, &list, env.context, dir.path(), "");
    WalkSpec spec;
    spec.mode = kSearchNew;
    source.Search(dir.path(), spec);
    // The workers are idle but nothing has been drained yet, so every batch of the first walk is
    // still waiting on the ui queue.
    ASSERT_TRUE(env.workers.WaitIdle(60s));  // the first walk ended; its batches wait in the queue
    source.StopReading();
    // The second search drains the queue, which still holds the first walk's batches; only the
    // single file from the second folder may reach the list.
    Run(source, second.path(), spec);
    ASSERT_TRUE(env.workers.WaitIdle(60s));
    env.ui.Drain();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0)->GetFullPath({}), second / "only");
}

// Search is called directly rather than through Run, so the results stay in host.items where they
// can be counted.
TEST_F(SearchTest, WorkerWalksPostInBatches) {
    for (int f = 0; f < 3000; ++f) WriteFile(dir / ("f" + std::to_string(f)), "");
    CSearchFinder source(&host, &list, env.context, dir.path(), "");
    source.Search(dir.path(), WalkSpec{});
    ASSERT_TRUE(env.workers.WaitIdle(60s));
    // Drain returns the number of posts delivered; fewer than 100 posts for 3000 files means each
    // post carries more than 30 items on average.
    const int posts = env.ui.Drain();
    EXPECT_EQ(host.items.size(), 3000u);
    EXPECT_LT(posts, 100);
}

TEST_F(SearchTest, RefreshFollowsTheDisk) {
    WriteFile(dir / "a.txt", "1");
    WriteFile(dir / "b.txt", "22");
    WriteFile(dir / "c.txt", "333");
    // Sorting by size gives a(1), b(2), c(3) at first.
    list.SetOrder({kColumnSize});
    CSearchFinder source(&host, &list, env.context, dir.path(), "");
    WalkSpec spec;
    spec.mask = "*.txt";
    Run(source, dir.path(), spec);
    // The walk itself sets no watches; the first Refresh takes them over, and here that is a
    // single watch on dir, the only folder the walk entered.
    EXPECT_EQ(source.WatchCount(), 0u);
    source.Refresh(false);  // takes over the folders the walk entered
    EXPECT_EQ(source.WatchCount(), 1u);
    EXPECT_FALSE(source.SlowRefresh());
    ASSERT_EQ(list.Count(), 3);
    // Row 1 is b.txt, focused and selected, so deleting it tests both what happens to the focus
    // and what happens to the selection.
    list.FocusItem(1);
    list.SetSelected(1, true);

    ASSERT_EQ(::unlink((dir / "b.txt").c_str()), 0);
    {
        std::ofstream grow(dir / "a.txt", std::ios::app);
        grow << "11111";
    }
    host.selectionUpdates.clear();
    source.Refresh(false);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(0)->name, "c.txt");
    // a.txt now has 6 bytes (1 + 5 appended), so the size order becomes c(3), a(6).
    EXPECT_EQ(list.GetItem(1)->name, "a.txt");  // grew to 6 bytes: moved after c.txt
    EXPECT_EQ(list.GetItem(1)->size, 6u);
    EXPECT_EQ(list.FocusIndex(), 1);  // the focus stayed on the row that took the vanished one's place
    // The selected row has vanished, and the host receives exactly one selection update, carrying
    // the pair {0, 2}.
    EXPECT_EQ(host.selectionUpdates, (std::vector<std::pair<uint64_t, uint64_t>>{{0, 2}}));
    EXPECT_EQ(host.statuses.back(), "2 item found");

    // Nothing changed: nothing is looked at.
    host.statuses.clear();
    // With the watches in place and no events, a further Refresh posts no status at all.
    source.Refresh(false);
    EXPECT_TRUE(host.statuses.empty());
}

// The deletion happens before any watch exists, so the first Refresh has to check the rows
// themselves rather than wait for watch events.
TEST_F(SearchTest, AResultGoneBeforeItsFolderIsWatchedLeavesAtTheFirstRefresh) {
    WriteFile(dir / "a.txt", "1");
    WriteFile(dir / "b.txt", "2");
    CSearchFinder source(&host, &list, env.context, dir.path(), "");
    WalkSpec spec;
    spec.mask = "*.txt";
    Run(source, dir.path(), spec);
    // Deleted between the walk's end and the first refresh, which only then watches the folder.
    ASSERT_EQ(::unlink((dir / "b.txt").c_str()), 0);
    source.Refresh(false);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0)->name, "a.txt");
}

// SetWatchCap(0) allows no watches at all, so refreshing falls back to slow, timed checks of the
// rows.
TEST_F(SearchTest, WithoutWatchesTheRowsAreCheckedOnlyEveryTenSeconds) {
    WriteFile(dir / "a.txt", "1");
    WriteFile(dir / "b.txt", "2");
    CSearchFinder source(&host, &list, env.context, dir.path(), "");
    source.SetWatchCap(0);
    Run(source, dir.path(), WalkSpec{});
    source.Refresh(false);  // the first look
    EXPECT_TRUE(source.SlowRefresh());
    EXPECT_EQ(source.WatchCount(), 0u);
    ASSERT_EQ(list.Count(), 2);
    ASSERT_EQ(::unlink((dir / "b.txt").c_str()), 0);
    host.statuses.clear();
    source.Refresh(false);  // a second later: not yet
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(host.statuses.empty());
    // Passing true forces the look before the interval has passed, so the deleted b.txt leaves the
    // list.
    source.Refresh(true);
    EXPECT_EQ(list.Count(), 1);
}

}  // namespace
}  // namespace tp
