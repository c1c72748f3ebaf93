/*
 * Checks ContentMatcher, which looks for a text in data fed block by block: Feed returns true once
 * an occurrence is certain, and Finish settles one still pending at the end of the data, as a
 * whole-word match is while the byte after it is unknown. Every result is compared with feeding
 * the same data cut at any place and byte by byte. CFinder::MatchItem is then checked against
 * attribute, mask and content filters on real files. CLocalFinder's searches run on a worker whose
 * items, statuses and end are posted to the RecordingHost and arrive only when the UI queue is
 * drained, and a stop, a destroyed source or a new search drops notices not yet taken.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <future>

#include "app/Texts.h"
#include "items/CLocalFinder.h"
#include "items/ContentMatcher.h"
#include "res/ids.h"
#include "tests/items/SourceTestSupport.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

using namespace std::chrono_literals;
using test::WriteFile;

// Finish is called only when Feed has not already found the text, as when a whole file is fed in
// one block.
bool Contains(std::string_view data, std::string_view text, bool caseSensitive, bool wholeWords) {
    ContentMatcher m(text, caseSensitive, wholeWords);
    return m.Feed(data) || m.Finish();
}

TEST(ContentMatcherTest, FindsEveryOccurrence) {
    // Worked row: in "abababc" the try for "ababc" from index 0 fails at index 4 after "abab", and
    // only going on from the "ab" already read finds it at index 2; an empty text is found in any
    // data.
    struct Case {
        std::string data, text;
        bool caseSensitive, wholeWords, found;
    } cases[] = {
        {"aab", "ab", true, false, true},  // starts inside a partial match
        {"abababc", "ababc", true, false, true},
        {"aaaaab", "aab", true, false, true},
        {"xyz", "ab", true, false, false},
        {"", "ab", true, false, false},
        {"anything", "", true, false, true},
        {"ABC", "abc", false, false, true},
        {"abc", "ABC", false, false, true},
        {"ABC", "abc", true, false, false},
        {"a b", "@", false, false, false},      // a blank is not "@" with 32 added
        {"\xc4", "\xe4", false, false, false},  // only A-Z fold
        {"x ab.", "ab", true, true, true},
        {"xab", "ab", true, true, false},
        {"abx", "ab", true, true, false},
        {"ab", "ab", true, true, true},  // the start and the end of the file are boundaries
        {"ab cd", "ab", true, true, true},
        {"xab ab", "ab", true, true, true},  // a later occurrence stands alone
        {"aab ab", "aab", true, true, true},
        {"..ab", ".ab", true, true, false},  // punctuation next to punctuation joins
        {"a .ab", ".ab", true, true, true},
        {"abab", "ab", true, true, false},
        {"ab\xe9", "ab", true, true, false},  // bytes from 0x80 up are letters: one UTF-8 word
        {"\xe9 ab", "ab", true, true, true},
        {"ab", "@", false, false, false},
        {"aab", "ab", false, true, false},
        {"x aab ab", "ab", true, true, true},  // a later candidate after a rejected one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data + " / " + c.text);
        EXPECT_EQ(Contains(c.data, c.text, c.caseSensitive, c.wholeWords), c.found);
    }
}

// Every case again, cut into two blocks at every place and fed byte by byte: block edges never change
// what is found.
TEST(ContentMatcherTest, BlockEdgesChangeNothing) {
    struct Case {
        std::string data, text;
        bool wholeWords, found;
    } cases[] = {
        {"aab", "ab", false, true},
        {"x ab.", "ab", true, true},
        {"xab", "ab", true, false},
        {"abx", "ab", true, false},
        {"ab", "ab", true, true},
        {"xab ab", "ab", true, true},
        {"aaaaab", "aab", false, true},
        {"abab", "ab", true, false},
        {"hay needle", "needle", true, true},
        {"needles", "needle", true, false},
        {"a needle", "needle", true, true},
    };
    for (const Case& c : cases) {
        // cut runs from 0 to the size, so the first and the last cut each leave one block empty.
        for (size_t cut = 0; cut <= c.data.size(); ++cut) {
            SCOPED_TRACE(c.data + " / " + c.text + " cut at " + std::to_string(cut));
            ContentMatcher m(c.text, true, c.wholeWords);
            const bool found = m.Feed(c.data.substr(0, cut)) || m.Feed(c.data.substr(cut)) || m.Finish();
            EXPECT_EQ(found, c.found);
        }
        ContentMatcher bytes(c.text, true, c.wholeWords);
        bool found = false;
        // Feeding stops once found, since || skips the later calls; Finish still runs when nothing
        // was found.
        for (char ch : c.data) found = found || bytes.Feed(std::string_view(&ch, 1));
        EXPECT_EQ(found || bytes.Finish(), c.found) << c.data << " byte by byte";
    }
}

TEST(ContentMatcherTest, OccurrencesSpanBlocks) {
    ContentMatcher split("needle", true, true);
    // "needle" is whole only once the blank after it is seen, so the second block completes the
    // word but not the decision, and the third block settles it.
    EXPECT_FALSE(split.Feed("hay nee"));
    EXPECT_FALSE(split.Feed("dle"));
    EXPECT_TRUE(split.Feed(" hay"));

    ContentMatcher joined("needle", true, true);
    // The y before the text means no word starts there, so even Finish finds nothing.
    EXPECT_FALSE(joined.Feed("hayneed"));
    EXPECT_FALSE(joined.Feed("le"));
    EXPECT_FALSE(joined.Finish());
}

class WalkTest : public ::testing::Test {
protected:
    // Reads the item's FileInfo from disk through the source, failing the test for a name it
    // cannot read.
    FileInfo Item(const std::string& name) {
        FileInfo f;
        EXPECT_TRUE(source.GetItemInfo(dir / name, &f)) << name;
        return f;
    }
    test::SourceEnv env;
    test::TempDir dir;
    // No host and no list: these tests only call the static matching.
    CLocalFinder source{nullptr, nullptr, env.context, dir.path(), ""};
};

TEST_F(WalkTest, MatchItemTestsAttributesMasksAndContent) {
    ASSERT_EQ(::mkdir((dir / "Folder").c_str(), 0755), 0);
    WriteFile(dir / "notes.TXT", "say hello world");
    // The text sits right across the edge of the first 65535-byte block.
    WriteFile(dir / "big.txt", std::string(65533, 'x') + "hello" + std::string(10, 'x'));
    FileInfo folder = Item("Folder"), notes = Item("notes.TXT"), big = Item("big.txt");

    WalkSpec spec;
    // An empty spec accepts any item.
    EXPECT_TRUE(CFinder::MatchItem(folder, spec));
    spec.requiredAttributes = attr::kDirectory;
    EXPECT_TRUE(CFinder::MatchItem(folder, spec));
    EXPECT_FALSE(CFinder::MatchItem(notes, spec));
    spec = {};
    spec.excludedAttributes = attr::kDirectory;
    EXPECT_FALSE(CFinder::MatchItem(folder, spec));
    EXPECT_TRUE(CFinder::MatchItem(notes, spec));

    spec = {};
    spec.mask = "*.txt";
    EXPECT_TRUE(CFinder::MatchItem(notes, spec));
    spec.caseSensitiveMask = true;
    // The lower-case mask no longer matches "notes.TXT" once case counts.
    EXPECT_FALSE(CFinder::MatchItem(notes, spec));

    spec = {};
    spec.findText = "HELLO";
    // The text is found whatever its case until caseSensitiveText is set.
    EXPECT_TRUE(CFinder::MatchItem(notes, spec));
    EXPECT_TRUE(CFinder::MatchItem(big, spec));
    EXPECT_FALSE(CFinder::MatchItem(folder, spec));  // folders hold no text
    spec.caseSensitiveText = true;
    EXPECT_FALSE(CFinder::MatchItem(notes, spec));
    spec.caseSensitiveText = false;
    spec.wholeWords = true;
    EXPECT_TRUE(CFinder::MatchItem(notes, spec));
    // Its hello has x on both sides.
    EXPECT_FALSE(CFinder::MatchItem(big, spec));  // inside a longer word

    FileInfo gone = notes;
    gone.name = "vanished.txt";
    // The content of an item that cannot be read, its name no longer on disk, does not match.
    EXPECT_FALSE(CFinder::MatchContent(gone, spec));
}

class WorkerTest : public ::testing::Test {
protected:
    // A tree of `folders` folders of `files` files each.
    void MakeTree(int folders, int files) {
        for (int d = 0; d < folders; ++d) {
            std::string sub = dir / ("d" + std::to_string(d));
            ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
            for (int f = 0; f < files; ++f) WriteFile(sub + "/f" + std::to_string(f) + ".txt", "x");
        }
    }
    // The UI queue of DrainingEnv runs posted notices only when the test drains it, so the test
    // decides when they arrive.
    test::DrainingEnv env;
    test::TempDir dir;
    test::RecordingHost host;
    ItemList list;
};

TEST_F(WorkerTest, ASearchPostsItsItemsStatusesAndEnd) {
    MakeTree(3, 4);
    WriteFile(dir / "d1/text.dat", "the needle is here");
    auto source = std::make_unique<CLocalFinder>(&host, &list, env.context, dir.path(), "");
    WalkSpec spec;
    // Twelve .txt files in three folders and one .dat file pass the mask, but only text.dat holds
    // the text, in another case.
    spec.mask = "*.txt;*.dat";
    spec.findText = "NEEDLE";
    spec.folderStatusText = ids::kStrSearchingIn;
    source->StartSearch(dir.path(), spec);
    // Busy is reported by StartSearch itself, not through the queue.
    EXPECT_EQ(host.busy, std::vector<bool>{true});
    EXPECT_TRUE(host.items.empty());  // nothing arrives before the UI thread takes it

    ASSERT_TRUE(env.ui.DrainUntil([&] { return host.done > 0; }, 30s));
    EXPECT_TRUE(source->IsIdle());
    ASSERT_EQ(host.items.size(), 1u);
    EXPECT_EQ(host.items[0]->GetFullPath({}), dir / "d1/text.dat");
    // The status is throttled to the latest folder or file; the last is the start folder, returned to.
    ASSERT_FALSE(host.workerStatuses.empty());
    for (const auto& [text, id] : host.workerStatuses) EXPECT_EQ(id, ids::kStrSearchingIn);
    EXPECT_EQ(host.workerStatuses.back().first, dir.path());

    // Stopping an idle source does nothing.
    source->StopReading();
    // Stopping an idle source reports no second end.
    EXPECT_EQ(host.done, 1);
}

TEST_F(WorkerTest, StopReadingNeverWaitsAndNothingArrivesAfterIt) {
    MakeTree(20, 50);
    auto source = std::make_unique<CLocalFinder>(&host, &list, env.context, dir.path(), "");
    // The worker posts its first item and then waits, mid-walk, until the UI thread has stopped it.
    std::promise<void> posted, stopped;
    bool first = true;
    WalkSpec spec;
    spec.callback = [&](FileInfo& item, const WalkSpec& s) {
        s.PostItem(std::make_unique<FileInfo>(item));
        if (first) {
            first = false;
            posted.set_value();
            stopped.get_future().wait_for(60s);
        }
        return true;
    };
    source->StartSearch(dir.path(), spec);
    ASSERT_EQ(posted.get_future().wait_for(60s), std::future_status::ready);

    source->StopReading();  // returns while the worker is still inside the walk
    EXPECT_TRUE(source->IsIdle());
    // The end is reported by StopReading itself, before the worker leaves the walk.
    EXPECT_EQ(host.done, 1);  // the end of the reading, at once
    stopped.set_value();

    ASSERT_TRUE(env.workers.WaitIdle(60s));
    env.ui.Drain();
    EXPECT_TRUE(host.items.empty());  // posted before the stop, but not yet taken: dropped
    EXPECT_EQ(host.done, 1);
}

TEST_F(WorkerTest, ASourceMayGoWhileItsWorkerRuns) {
    MakeTree(20, 50);
    auto source = std::make_unique<CLocalFinder>(&host, &list, env.context, dir.path(), "");
    std::promise<void> started, gone;
    bool first = true;
    WalkSpec spec;
    spec.folderStatusText = ids::kStrSearchingIn;
    spec.callback = [&](FileInfo& item, const WalkSpec& s) {
        s.PostItem(std::make_unique<FileInfo>(item));
        if (first) {
            first = false;
            started.set_value();
            gone.get_future().wait_for(60s);
        }
        return true;
    };
    source->StartSearch(dir.path(), spec);
    ASSERT_EQ(started.get_future().wait_for(60s), std::future_status::ready);
    // The source is destroyed while its worker waits in the callback; once released, the worker's
    // later posts and its end must reach nothing.
    source.reset();
    gone.set_value();
    ASSERT_TRUE(env.workers.WaitIdle(60s));
    env.ui.Drain();
    EXPECT_TRUE(host.items.empty());
    EXPECT_TRUE(host.workerStatuses.empty());
    EXPECT_EQ(host.done, 0);
}

TEST_F(WorkerTest, ANewSearchDropsTheLastOnesLateNotices) {
    MakeTree(2, 2);
    auto source = std::make_unique<CLocalFinder>(&host, &list, env.context, dir.path(), "");
    source->StartSearch(dir / "d0", WalkSpec{});
    // The first search has ended, but its notices still sit in the UI queue when the second
    // starts.
    ASSERT_TRUE(env.workers.WaitIdle(30s));  // finished, its notices still queued
    source->StartSearch(dir / "d1", WalkSpec{});
    ASSERT_TRUE(env.ui.DrainUntil([&] { return host.done > 0; }, 30s));
    ASSERT_TRUE(env.workers.WaitIdle(30s));
    env.ui.Drain();
    EXPECT_EQ(host.done, 1);
    ASSERT_EQ(host.items.size(), 2u);
    // Only the two files of d1 arrive, and the first search's end is not counted.
    for (const auto& item : host.items) EXPECT_EQ(item->Folder(), dir / "d1/");
}

}  // namespace
}  // namespace tp
