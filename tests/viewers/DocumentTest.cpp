/*
 * Exercises the text viewer's document layer against real files in a temporary folder:
 * CTrackFile's bounded reads and progress, and CTextDoc's change detection, loading, character
 * sets, rich text, closing mid-load and search. Loads run on WorkerService threads and post their
 * results to a ServedQueue that plays the UI thread. Each test therefore serves that queue until
 * RecordingListener has heard the end of a load. The listener only records what it is told, so
 * tests compare counts and the latest entry after each load.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <fstream>

#include "res/ids.h"
#include "tests/support/ServedQueue.h"
#include "tests/support/TempDir.h"
#include "viewers/CTextDoc.h"
#include "viewers/CTrackFile.h"

namespace tp {
namespace {

using namespace std::chrono_literals;

// Opens in append mode so the file grows in place, which is how these tests imitate a log being
// written while it is open.
void Append(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << data;
}

// Keeps every callback in arrival order. Within one fixture, entries from earlier loads stay, so
// tests look at back() or compare sizes taken before a load.
struct RecordingListener : LoadListener {
    std::vector<int> progress;
    int ready = 0;
    std::vector<ErrorCode> ended;
    void OnLoadProgress(int position) override { progress.push_back(position); }
    void OnLoadReady() override { ++ready; }
    void OnLoadEnded(const ErrorCode& error) override { ended.push_back(error); }
};

TEST(CTrackFile, ReadsNoFurtherThanTheLengthItFoundAndReportsProgress) {
    test::TempDir dir;
    const std::string path = dir / "growing";
    test::WriteFile(path, std::string(100000, 'a'));
    std::vector<int> progress;
    // The callback receives each progress position; the test later requires them never to decrease
    // and to end at kLoadProgressRange.
    CTrackFile file([&](int p) { progress.push_back(p); });
    ASSERT_EQ(file.Open(path), 0);
    char block[4096];
    size_t got = 0;
    // One block is read first so the file has found its length before the growth below is
    // appended.
    ASSERT_EQ(file.Read(block, sizeof block, got), 0);
    EXPECT_EQ(file.Length(), 100000);
    Append(path, std::string(50000, 'b'));  // the file grows while it is read
    std::string rest;
    // The 1 MiB limit is far above the 100000 bytes expected, so only the length found earlier can
    // stop the read short of the 150000 bytes now on disk.
    ASSERT_EQ(file.ReadAll(rest, 1 << 20), 0);
    EXPECT_EQ(got + rest.size(), 100000u);
    // Finding no 'b' in the rest shows that the appended bytes were left out, not merely
    // miscounted.
    EXPECT_EQ(rest.find('b'), std::string::npos);
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), kLoadProgressRange);

    // Position maps a part of a total onto 0..kLoadProgressRange. These cases check a plain
    // fraction, a pair whose product would overflow 64 bits, and an empty total, which counts as
    // complete.
    EXPECT_EQ(CTrackFile::Position(1, 3), 66);
    EXPECT_EQ(CTrackFile::Position(UINT64_MAX / 2, UINT64_MAX), 99) << "no overflow in the product";
    EXPECT_EQ(CTrackFile::Position(0, 0), kLoadProgressRange);
}

TEST(CTrackFile, APipeIsRefusedWithoutWaitingForAWriter) {
    test::TempDir dir;
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    CTrackFile file;
    // The timer catches an Open that blocks. Opening a FIFO for reading with no writer waits under
    // POSIX, so a quick EINVAL shows the pipe was refused before any such wait.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(file.Open(fifo), EINVAL);
    // A directory gets its own error, EISDIR, rather than the FIFO's EINVAL.
    EXPECT_EQ(file.Open(dir.path()), EISDIR);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST(CViewerDoc, EachChangeIsReportedOnceAndAGoneFileOnlyOnce) {
    test::TempDir dir;
    const std::string path = dir / "f";
    test::WriteFile(path, "one");
    RecordingListener listener;
    test::ServedQueue ui;
    WorkerService workers(ui);
    CTextDoc doc(path, workers, listener, {});
    // RecordFile stores the current state. As the checks below show, each HasChanged that reports
    // a change also records the new state, so an immediate second call is false.
    doc.RecordFile();
    EXPECT_FALSE(doc.HasChanged());
    Append(path, "more");
    EXPECT_TRUE(doc.HasChanged());
    EXPECT_FALSE(doc.HasChanged()) << "the new state was recorded";
    // Same size, a time that differs only in its nanoseconds.
    fs::FileStat st;
    ASSERT_EQ(fs::Stat(path, st), 0);
    fs::FileTime later = st.mtime;
    // Only the nanosecond part moves and the size stays the same, so a comparison by whole seconds
    // or by size alone would miss this change.
    later.ns += 1;
    ASSERT_EQ(fs::SetTimes(path, {}, later), 0);
    EXPECT_TRUE(doc.HasChanged());
    // Removal is one change. Further checks while the file stays absent report nothing, and the
    // file coming back is a change again.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    EXPECT_TRUE(doc.HasChanged());
    EXPECT_FALSE(doc.HasChanged()) << "a file that stays gone counts once";
    test::WriteFile(path, "back");
    EXPECT_TRUE(doc.HasChanged());

    std::vector<PaneRecord> panes;
    doc.AppendPanes(panes);
    std::vector<unsigned> ids;
    for (const PaneRecord& p : panes) ids.push_back(p.id);
    // The order of the pane ids is checked, not only which ids are present.
    EXPECT_EQ(ids, (std::vector<unsigned>{102, 101, 103, 108, 100, 110, 109}));
}

// Members are built in declaration order, so ui exists before workers is constructed from it, and
// workers is destroyed first.
struct DocFixture : ::testing::Test {
    test::TempDir dir;
    test::ServedQueue ui;
    WorkerService workers{ui};
    RecordingListener listener;

    // Serves the queue until the listener heard the end of a load.
    void LoadAndWait(CTextDoc& doc) {
        // Taking the count before Load lets one listener serve several loads: the loop waits for a
        // new end entry, not for any entry.
        const size_t before = listener.ended.size();
        doc.Load();
        while (listener.ended.size() == before) ui.Serve(true);
    }
};

TEST_F(DocFixture, PlainTextLoadsAndAFileThatOnlyGrewIsIndexedOnByItsGrowth) {
    const std::string path = dir / "log";
    std::string text;
    // 100000 numbered lines give 100000 line feeds in 1188890 bytes (seven fixed bytes per line
    // plus 488890 digits), which is big enough to need many checkpoints.
    for (int i = 0; i < 100000; ++i) text += "entry " + std::to_string(i) + "\n";
    test::WriteFile(path, text);
    CTextDoc doc(path, workers, listener, {});
    LoadAndWait(doc);
    ASSERT_TRUE(listener.ended.back().ok());
    EXPECT_EQ(listener.ready, 1);
    EXPECT_EQ(listener.progress.back(), kLoadProgressRange);
    EXPECT_EQ(doc.Charset(), "UTF-8");
    EXPECT_EQ(doc.Index().LineFeeds(), 100000u);
    // Offsets are in bytes: the first 14 are "entry 0\n" (8) and "entry " (6).
    EXPECT_EQ(doc.Text(0, 14), std::optional<std::string>("entry 0\nentry "));

    Append(path, "entry 100000\n");
    // The appended line is 13 bytes, hence text.size() + 13 below. An unchanged checkpoint count
    // shows that this load extended the old index instead of rebuilding it.
    const std::vector<LineCheckpoint>::size_type before = doc.Index().Checkpoints();
    LoadAndWait(doc);
    EXPECT_EQ(doc.Index().LineFeeds(), 100001u);
    EXPECT_EQ(doc.Index().Checkpoints(), before) << "kept, not built again";
    EXPECT_EQ(doc.Pages().Size(), text.size() + 13);

    // Rotated: a shorter file from the start again.
    test::WriteFile(path, "fresh\n");
    // The file is now 6 bytes, shorter than what was indexed, so the load starts over and finds
    // one line feed.
    LoadAndWait(doc);
    EXPECT_EQ(doc.Index().LineFeeds(), 1u);
    EXPECT_EQ(doc.Pages().Size(), 6u);
    // The same length, other bytes before the old end: also read again.
    test::WriteFile(path, "FRESH\nmore\n");
    // The file grew from 6 to 11 bytes, but its first 6 bytes differ from before. The expected
    // "FRESH" and two line feeds show that it was read from the start rather than extended.
    LoadAndWait(doc);
    EXPECT_EQ(doc.Text(0, 5), std::optional<std::string>("FRESH"));
    EXPECT_EQ(doc.Index().LineFeeds(), 2u);
}

TEST_F(DocFixture, TheCharacterSetsOfEightBitAndUtf16Text) {
    test::WriteFile(dir / "dos.txt", "\xc9\xcd\xbb box");
    // Of the two code pages given, the first applies as loaded and the second once SetOem(true) is
    // set, as the Charset checks after each step show.
    CTextDoc dos(dir / "dos.txt", workers, listener, {1252, 437});
    LoadAndWait(dos);
    EXPECT_EQ(dos.Charset(), "CP1252");
    EXPECT_EQ(dos.Form(), TextForm::Bytes);
    dos.SetOem(true);
    EXPECT_EQ(dos.Charset(), "CP437");
    // Text(0, 3) takes three source bytes and returns them converted to UTF-8, which is why the
    // result is longer than the range.
    EXPECT_EQ(dos.Text(0, 3), std::optional<std::string>("\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97"));

    test::WriteFile(dir / "be.txt", std::string("\xfe\xff\0H\0i", 6));
    CTextDoc be(dir / "be.txt", workers, listener, {});
    LoadAndWait(be);
    // The leading mark makes the file UTF-16BE. DataStart of 2 keeps the mark out of the text, so
    // Text(2, 6) yields only the two characters.
    EXPECT_TRUE(be.IsUtf16());
    EXPECT_EQ(be.DataStart(), 2u);
    be.SetOem(true);
    EXPECT_EQ(be.Charset(), "UTF-16BE") << "D and A leave UTF-16 text as it is";
    EXPECT_EQ(be.Text(2, 6), std::optional<std::string>("Hi"));
}

TEST_F(DocFixture, RtfByItsExtensionAndFailuresReachTheListener) {
    // The upper-case .RTF extension still selects rich text. The reader yields two runs, the first
    // holding the bold group's text.
    test::WriteFile(dir / "n.RTF", "{\\rtf1 {\\b bold} plain}");
    CTextDoc rich(dir / "n.RTF", workers, listener, {});
    LoadAndWait(rich);
    ASSERT_TRUE(rich.IsRich());
    ASSERT_EQ(rich.RichText().size(), 2u);
    EXPECT_EQ(rich.RichText()[0].text, "bold");

    CTextDoc missing(dir / "missing", workers, listener, {});
    LoadAndWait(missing);
    // A failure arrives through OnLoadEnded just as a success does, so LoadAndWait returns, and
    // Loading() is false afterwards.
    EXPECT_EQ(listener.ended.back().code, ErrorCode::kFileNotFound);
    EXPECT_FALSE(missing.Loading());

    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // Opening the FIFO must fail rather than block the worker; otherwise LoadAndWait would never
    // return.
    CTextDoc pipe(dir / "fifo", workers, listener, {});
    LoadAndWait(pipe);
    EXPECT_FALSE(listener.ended.back().ok());
}

TEST_F(DocFixture, FindRunsOnAWorkerAndADocumentClosedMidLoadLeavesNothingBehind) {
    const std::string path = dir / "big";
    {
        // 256 MiB with a hole: quick to make, long enough to be closed while it is indexed.
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        // 256 << 20 is 268435456, which still fits in int. The pwrite puts the only data,
        // including the single line feed, in the last 8 bytes.
        ASSERT_EQ(::ftruncate(fd, 256 << 20), 0);
        ASSERT_EQ(::pwrite(fd, "the end\n", 8, (256 << 20) - 8), 8);
        ::close(fd);
    }
    auto doc = std::make_unique<CTextDoc>(path, workers, listener, TextCodePages{});
    doc->Load();
    ui.Serve(true);  // the text can be shown before the index is done
    // The ready callback has fired while Loading() is still true, so the reset below destroys the
    // document in the middle of indexing.
    EXPECT_EQ(listener.ready, 1);
    EXPECT_TRUE(doc->Loading());
    // After the document is destroyed, the test waits up to 30 s for the workers to go idle. It
    // then serves the queue so that posted results find no document.
    doc.reset();
    ASSERT_TRUE(workers.WaitIdle(30s));
    ui.Serve();  // what the worker posted after the close is dropped

    test::WriteFile(dir / "small", "alpha beta\ngamma beta\n");
    CTextDoc small(dir / "small", workers, listener, {});
    LoadAndWait(small);
    std::optional<TextMatch> found;
    bool answered = false;
    // The search starts at offset 7 in "alpha beta\ngamma beta\n". The "beta" at 6 begins before
    // the start, so the expected match is the one at 17. "BETA" matching "beta" also shows that
    // case was ignored.
    small.StartFind({"BETA", false, true}, 7, [&](std::optional<TextMatch> m) {
        found = m;
        answered = true;
    });
    while (!answered) ui.Serve(true);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->offset, 17u);
}

}  // namespace
}  // namespace tp
