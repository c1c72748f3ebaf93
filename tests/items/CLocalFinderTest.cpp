/*
 * Tests CLocalFinder, the source that lists a local folder into an ItemList and acts on its items.
 * The tests cover opening and going up, the hidden and mask filters, messages for paths that
 * cannot be read, refreshes that update rows in place, walks and size counts that never enter
 * links, creating, renaming, permission changes and names that are not UTF-8. Each test works in a
 * fresh temp folder. RecordingHost records what the source asks of its panel (opens, status lines,
 * selection totals) so tests can check those calls as well as the rows. The refresh tests sort by
 * size, so a changed size moves a row.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <random>

#include "app/Texts.h"
#include "base/Columns.h"
#include "items/CLocalFinder.h"
#include "res/ids.h"
#include "tests/items/SourceTestSupport.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

using test::Exists;
using test::ReadFile;
using test::WriteFile;

// An ASSERT in a void helper ends only the helper. The calling test goes on.
void MakeFolder(const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0755), 0) << path; }
void MakeLink(const std::string& target, const std::string& link) {
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0) << link;
}
// Reads permission bits without following a link. All ones marks a failed lstat; no masked mode
// can equal it, since masked modes stay within 07777.
uint32_t ModeOf(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0xFFFFFFFF;
}

class LocalFinderTest : public ::testing::Test {
protected:
    // Names in row order. SortedNames is for tests where the order does not matter.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& f : list.Items()) names.push_back(f->name);
        return names;
    }
    std::vector<std::string> SortedNames() const {
        auto names = Names();
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Text(unsigned id, const std::string& s) const { return env.Text(id, s); }
    // What the panel would tell the user.
    std::string Told(const SourceError& error) const { return MessageFor(env.texts, error).text; }
    // The row index of the named item, or -1 when there is none, as FindItemByName returns at the
    // root.
    int Row(const std::string& name) const { return list.FindItemByName(name, true); }

    test::SourceEnv env;
    test::TempDir dir;
    test::RecordingHost host;
    ItemList list;
};

TEST_F(LocalFinderTest, AnEmptyFolderOpensWithJustTheParentEntry) {
    // The last argument is the file mask; an empty one shows every file.
    CLocalFinder source(&host, &list, env.context, dir.path(), "");
    EXPECT_EQ(source.Open(dir.path()).status, kOpenDone);
    EXPECT_EQ(Names(), std::vector<std::string>{".."});
    EXPECT_EQ(source.GetPath(), dir.path());
    EXPECT_FALSE(source.IsRoot());
    EXPECT_NE(source.NamesCaseSensitive(), 2);
}

TEST_F(LocalFinderTest, TheParentEntryIsMissingOnlyAtTheRoot) {
    // At "/" there is no ".." row. GoUp returns an empty string and asks the host to open nothing.
    CLocalFinder source(&host, &list, env.context, "/", "");
    ASSERT_EQ(source.Open("/").status, kOpenDone);
    EXPECT_TRUE(source.IsRoot());
    EXPECT_EQ(list.FindItemByName("..", true), -1);
    EXPECT_EQ(source.GoUp(), "");
    EXPECT_TRUE(host.opened.empty());

    MakeFolder(dir / "sub");
    // A folder given without a trailing slash is stored with one. GoUp returns the name of the
    // folder it leaves. It asks the host to open the parent, with the quiet and parent-on-failure
    // flags, rather than opening it itself.
    ASSERT_EQ(source.Open(dir / "sub").status, kOpenDone);
    EXPECT_EQ(source.GetPath(), dir / "sub/");
    EXPECT_EQ(Names(), std::vector<std::string>{".."});
    EXPECT_EQ(source.GoUp(), "sub");
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0].first, dir.path());
    EXPECT_EQ(host.opened[0].second, kOpenQuiet | kOpenParentOnFailure);
}

TEST_F(LocalFinderTest, HiddenItemsFollowTheOption) {
    WriteFile(dir / ".hidden", "x");
    MakeFolder(dir / ".config");
    WriteFile(dir / "shown", "x");
    CLocalFinder source(&host, &list, env.context, dir.path(), "");

    // Options take effect at the next Open. Open({}) reopens the current path. Dot folders are
    // hidden like dot files.
    source.SetOptions({.showHidden = false});
    ASSERT_EQ(source.Open({}).status, kOpenDone);
    EXPECT_EQ(SortedNames(), (std::vector<std::string>{"..", "shown"}));

    source.SetOptions({.showHidden = true});
    ASSERT_EQ(source.Open({}).status, kOpenDone);
    EXPECT_EQ(SortedNames(), (std::vector<std::string>{"..", ".config", ".hidden", "shown"}));
}

TEST_F(LocalFinderTest, TheFilterHidesFilesButNeverFolders) {
    WriteFile(dir / "a.txt", "");
    WriteFile(dir / "B.TXT", "");
    WriteFile(dir / "c.doc", "");
    MakeFolder(dir / "folder.doc");
    // The mask matches regardless of case ("B.TXT" is shown), and folders pass whatever their
    // names ("folder.doc"). The caption is the path followed by the mask.
    CLocalFinder source(&host, &list, env.context, dir.path(), "*.txt");
    ASSERT_EQ(source.Open({}).status, kOpenDone);
    EXPECT_EQ(SortedNames(), (std::vector<std::string>{"..", "B.TXT", "a.txt", "folder.doc"}));
    std::string caption, title;
    source.GetCaption(caption, title);
    EXPECT_EQ(caption, dir.path() + "*.txt");
}

TEST_F(LocalFinderTest, AFolderThatCannotBeReadComesBackAsAnErrorNamingIt) {
    WriteFile(dir / "file", "");
    CLocalFinder source(&host, &list, env.context, dir.path(), "");
    ASSERT_EQ(source.Open({}).status, kOpenDone);

    // A missing folder gives the file-not-found text. A path through a missing folder, or through
    // a file used as a folder, gives path-not-found. Each error path carries a trailing slash, and
    // each message's caption is the error string.
    struct Case {
        std::string path;
        std::string told;
    } cases[] = {
        {dir / "missing", Text(ids::kStrFileNotFound, dir / "missing/")},
        {dir / "missing/deeper", Text(ids::kStrPathNotFound, dir / "missing/deeper/")},
        {dir / "file", Text(ids::kStrPathNotFound, dir / "file/")},  // not a folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const OpenResult r = source.Open(c.path);
        EXPECT_EQ(r.status, kOpenFailed);
        EXPECT_EQ(r.error.kind, SourceError::Kind::System);
        EXPECT_EQ(r.error.path, c.path + "/");
        EXPECT_EQ(Told(r.error), c.told);
        EXPECT_EQ(MessageFor(env.texts, r.error).caption, ids::kStrError);
    }
    // The listing and the path stay those of the folder last opened.
    EXPECT_EQ(source.GetPath(), dir.path());
    EXPECT_EQ(SortedNames(), (std::vector<std::string>{"..", "file"}));
}

class RefreshTest : public LocalFinderTest {
protected:
    // Files of 10, 20 and 30 bytes, ordered by size, give rows .., a, b, c. The order is set
    // before Open, and FillList builds the rows.
    void SetUp() override {
        WriteFile(dir / "a.bin", std::string(10, 'a'));
        WriteFile(dir / "b.bin", std::string(20, 'b'));
        WriteFile(dir / "c.bin", std::string(30, 'c'));
        list.SetOrder({static_cast<int>(kColumnSize)});
        ASSERT_EQ(source.Open(dir.path()).status, kOpenDone);
        list.FillList();
        ASSERT_EQ(Names(), (std::vector<std::string>{"..", "a.bin", "b.bin", "c.bin"}));
    }
    // The base class is built first, so dir already names the temp folder when this member is
    // constructed.
    CLocalFinder source{&host, &list, env.context, dir.path(), ""};
};

TEST_F(RefreshTest, AGrowingFileMovesToItsPlaceKeepingFocusSelectionAndTotal) {
    list.FocusItem(Row("b.bin"));
    list.SetSelected(Row("b.bin"), true);
    list.SetSelected(Row("c.bin"), true);

    EXPECT_TRUE(source.Refresh(false));  // nothing changed: nothing happens
    EXPECT_TRUE(host.statuses.empty());

    // At 120 bytes, b moves after c. Focus follows b to row 3, both selections stay on their items
    // and the count stays 2. Each selected item whose size changed is sent once as a (new size,
    // old size) pair, here (120, 20). A reading status, then idle, and one info-line update are
    // sent.
    WriteFile(dir / "b.bin", std::string(120, 'b'));
    EXPECT_TRUE(source.Refresh(false));
    EXPECT_EQ(Names(), (std::vector<std::string>{"..", "a.bin", "c.bin", "b.bin"}));
    EXPECT_EQ(list.GetItem(3)->size, 120u);
    EXPECT_EQ(list.FocusIndex(), 3);
    EXPECT_TRUE(list.IsSelected(2));
    EXPECT_TRUE(list.IsSelected(3));
    EXPECT_EQ(list.SelectedCount(), 2);
    EXPECT_EQ(host.selectionUpdates, (std::vector<std::pair<uint64_t, uint64_t>>{{120, 20}}));
    EXPECT_EQ(host.statuses, (std::vector<std::string>{Text(ids::kStrReading, dir.path()), "<idle>"}));
    EXPECT_EQ(host.infoLineUpdates, 1);
}

TEST_F(RefreshTest, GoneItemsLeaveAndNewOnesArriveInOrder) {
    list.FocusItem(Row("c.bin"));
    // The selected a.bin (10 bytes) goes and d.bin (25 bytes) arrives between b (20) and c (30).
    // Focus stays on c.bin by name. The removed selection is sent as (0, 10).
    list.SetSelected(Row("a.bin"), true);
    ASSERT_EQ(::unlink((dir / "a.bin").c_str()), 0);
    WriteFile(dir / "d.bin", std::string(25, 'd'));
    EXPECT_TRUE(source.Refresh(false));
    EXPECT_EQ(Names(), (std::vector<std::string>{"..", "b.bin", "d.bin", "c.bin"}));
    EXPECT_EQ(list.GetFocusedItem()->name, "c.bin");
    EXPECT_EQ(host.selectionUpdates, (std::vector<std::pair<uint64_t, uint64_t>>{{0, 10}}));

    // The focused item goes: the focus moves to the row before it.
    ASSERT_EQ(::unlink((dir / "c.bin").c_str()), 0);
    EXPECT_TRUE(source.Refresh(true));
    EXPECT_EQ(Names(), (std::vector<std::string>{"..", "b.bin", "d.bin"}));
    EXPECT_EQ(list.GetFocusedItem()->name, "d.bin");
}

TEST_F(LocalFinderTest, ManyChangesAtOnceFollowTheSameRules) {
    // Names run f100 to f199, so name order matches index, and sizes run from 1 to 100 bytes.
    auto name = [](int i) { return "f" + std::to_string(100 + i); };
    for (int i = 0; i < 100; ++i) WriteFile(dir / name(i), std::string(static_cast<size_t>(i + 1), 'x'));
    CLocalFinder source(&host, &list, env.context, dir.path(), "");
    list.SetOrder({static_cast<int>(kColumnSize)});
    ASSERT_EQ(source.Open({}).status, kOpenDone);
    list.FillList();
    list.FocusItem(Row(name(50)));
    list.SetSelected(Row(name(10)), true);
    list.SetSelected(Row(name(20)), true);

    // 80 files grow past all others, in the reverse order of their names; two go.
    for (int i = 0; i < 80; ++i) WriteFile(dir / name(i), std::string(static_cast<size_t>(1000 - i), 'y'));
    ASSERT_EQ(::unlink((dir / name(20)).c_str()), 0);
    ASSERT_EQ(::unlink((dir / name(99)).c_str()), 0);
    ASSERT_TRUE(source.Refresh(true));

    // 100 files plus ".." less the two removed gives 99 rows. f100 to f179 now weigh 1000 down to
    // 921 bytes, so they come last in reverse name order and f100 takes row 98. The unchanged f180
    // (81 bytes) is the smallest and takes row 1. Focus stays on f150 and only f110 stays
    // selected. The updates are (990, 11) for f110 growing and (0, 21) for the removed f120.
    ASSERT_EQ(list.Count(), 99);
    for (int row = 2; row < list.Count(); ++row)
        EXPECT_LE(list.GetItem(row - 1)->size, list.GetItem(row)->size) << row;
    EXPECT_EQ(list.GetItem(1)->name, name(80));
    EXPECT_EQ(list.GetItem(98)->name, name(0));
    EXPECT_EQ(list.GetFocusedItem()->name, name(50));
    EXPECT_EQ(list.SelectedCount(), 1);
    EXPECT_TRUE(list.IsSelected(Row(name(10))));
    EXPECT_EQ(host.selectionUpdates, (std::vector<std::pair<uint64_t, uint64_t>>{{990, 11}, {0, 21}}));
}

// Whatever happened to a folder, a refresh leaves the rows a fresh open would show: rounds of random
// removals, new files, renames and size changes, so that entries meet their rows in and out of the order
// the rows were made in.
TEST_F(LocalFinderTest, RefreshAfterRandomChangesShowsWhatAFreshOpenShows) {
    // A fixed seed makes a failing round repeat the same way.
    std::mt19937 rng(12);
    std::vector<std::string> names;
    for (int i = 0; i < 200; ++i) names.push_back("file " + std::to_string(i) + ".txt");
    for (const auto& n : names) WriteFile(dir / n, "x");
    CLocalFinder source(&host, &list, env.context, dir.path(), "");
    list.SetOrder({static_cast<int>(kColumnSize)});
    ASSERT_EQ(source.Open({}).status, kOpenDone);
    list.FillList();
    auto contents = [](const ItemList& l) {
        std::vector<std::pair<std::string, uint64_t>> rows;
        for (const auto& f : l.Items()) rows.emplace_back(f->name, f->size);
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    int made = 200;
    for (int round = 0; round < 6; ++round) {
        for (int change = 0; change < 30; ++change) {
            // A reference to the slot, so that a rename changes the tracked name. Later picks of a
            // removed name do nothing: the unlink result is ignored and rename is checked.
            std::string& n = names[rng() % names.size()];
            switch (rng() % 4) {
                case 0: (void)::unlink((dir / n).c_str()); break;
                // The running counter keeps new and renamed names from ever meeting an existing
                // one.
                case 1: WriteFile(dir / ("new " + std::to_string(made++)), "yy"); break;
                case 2: {
                    const std::string to = "renamed " + std::to_string(made++);
                    if (::rename((dir / n).c_str(), (dir / to).c_str()) == 0) n = to;
                    break;
                }
                // Rewrites the file with 0 to 49 bytes, so rows move both ways in the order.
                default: WriteFile(dir / n, std::string(rng() % 50, 'z')); break;
            }
        }
        ASSERT_TRUE(source.Refresh(true));
        // A second finder opened on a new list after the refresh gives the expected rows. Sorting
        // both row sets by name compares them as sets, and the loop below checks the size order
        // separately.
        ItemList fresh;
        CLocalFinder reference(&host, &fresh, env.context, dir.path(), "");
        ASSERT_EQ(reference.Open({}).status, kOpenDone);
        ASSERT_EQ(contents(list), contents(fresh)) << "round " << round;
        for (int row = 2; row < list.Count(); ++row)
            ASSERT_LE(list.GetItem(row - 1)->size, list.GetItem(row)->size) << "round " << round;
    }
}

TEST_F(RefreshTest, NamesDifferingInCaseStayApartOnACaseSensitiveVolume) {
    // This volume reports 1. Two names differing only in case get separate rows, and changing
    // readme to 3 bytes updates only its own row; README keeps 1.
    ASSERT_EQ(source.NamesCaseSensitive(), 1);
    WriteFile(dir / "README", "1");
    WriteFile(dir / "readme", "22");
    EXPECT_TRUE(source.Refresh(true));
    WriteFile(dir / "readme", "333");
    EXPECT_TRUE(source.Refresh(true));
    ASSERT_GE(Row("README"), 0);
    ASSERT_GE(Row("readme"), 0);
    EXPECT_EQ(list.GetItem(Row("README"))->size, 1u);
    EXPECT_EQ(list.GetItem(Row("readme"))->size, 3u);
}

TEST_F(RefreshTest, AVanishedFolderIsOpenedAgainByThePanel) {
    // The open folder is removed and the host is told to refuse opens. Both kinds of refresh
    // return false and ask the host to open an empty path. The false kind adds the no-prompt and
    // other-root flags.
    MakeFolder(dir / "sub");
    ASSERT_EQ(source.Open(dir / "sub").status, kOpenDone);
    ASSERT_EQ(::rmdir((dir / "sub").c_str()), 0);
    host.openResult = false;
    EXPECT_FALSE(source.Refresh(false));
    EXPECT_FALSE(source.Refresh(true));
    EXPECT_EQ(host.opened, (std::vector<std::pair<std::string, unsigned>>{
                               {"", kOpenQuiet | kOpenNoPrompt | kOpenParentOnFailure | kOpenOtherRoot},
                               {"", kOpenQuiet | kOpenParentOnFailure}}));
}

TEST_F(LocalFinderTest, WalksNeverEnterLinks) {
    // Links go back up to tree, to a folder outside it and to a 5000-byte file outside it. The
    // walk reports each link but enters none.
    test::TempDir outside;
    WriteFile(outside / "big", std::string(5000, 'x'));
    MakeFolder(dir / "tree");
    MakeFolder(dir / "tree/sub");
    WriteFile(dir / "tree/one", std::string(100, '1'));
    WriteFile(dir / "tree/sub/two", std::string(20, '2'));
    MakeLink(dir / "tree", dir / "tree/sub/loop");
    MakeLink(outside.path(), dir / "tree/outside");
    MakeLink(outside / "big", dir / "tree/big-link");

    CLocalFinder source(&host, &list, env.context, dir.path(), "");
    ASSERT_EQ(source.Open({}).status, kOpenDone);
    std::vector<std::string> walked;
    WalkSpec spec;
    spec.callback = [&](FileInfo& item, const WalkSpec&) {
        walked.push_back(item.GetFullPath({}).substr(dir.path().size()));
        return true;
    };
    EXPECT_EQ(source.Walk(dir / "tree", spec), Step::Done);
    std::sort(walked.begin(), walked.end());
    EXPECT_EQ(walked, (std::vector<std::string>{"tree/big-link", "tree/one", "tree/outside", "tree/sub",
                                                "tree/sub/loop", "tree/sub/two"}));

    // 120 is 100 (one) plus 20 (sub/two). Nothing is counted through a link.
    EXPECT_EQ(source.CountFolderSize(dir / "tree"), 120u);
    EXPECT_EQ(host.statuses,
              (std::vector<std::string>{Text(ids::kStrCountingFolder, dir / "tree"), "<idle>"}));
    // Listed paths are summed one by one: 120 for tree plus 100 for tree/one counted again makes
    // 220. The link and the missing path add nothing.
    EXPECT_EQ(source.ComputeTotalSize({dir / "tree/", dir / "tree/one", dir / "tree/big-link", dir / "none"}),
              220u);

    std::vector<std::unique_ptr<FileInfo>> files;
    EXPECT_EQ(source.CollectSubItems(dir / "tree", files), 3u);  // one, two, and the link to a file

    // A missing folder makes the walk fail.
    EXPECT_EQ(source.Walk(dir / "missing", spec), Step::Failed);
}

TEST_F(LocalFinderTest, ANameThatIsNotUtf8IsListedWalkedRenamedAndFound) {
    // Both names hold bytes that are not valid UTF-8. The extension is still found, and the mask
    // byte matches as a plain byte.
    const std::string name = "caf\xe9 \x80.txt";
    const std::string renamed = "\xff\xfe-\xc3.bin";
    WriteFile(dir / name, "bytes");
    CLocalFinder source(&host, &list, env.context, dir.path(), "");
    ASSERT_EQ(source.Open({}).status, kOpenDone);
    list.FillList();
    const int row = list.FindItemByName(name, true);
    ASSERT_GE(row, 0);
    EXPECT_EQ(list.GetItem(row)->Extension(), "txt");

    std::vector<std::string> walked;
    WalkSpec spec;
    spec.mask = "*\xe9*";
    spec.callback = [&](FileInfo& item, const WalkSpec&) {
        walked.push_back(item.name);
        return true;
    };
    source.Walk(dir.path(), spec);
    EXPECT_EQ(walked, std::vector<std::string>{name});

    SourceError error;
    // The rename moves the file, focuses the renamed row, and GetItemInfo finds the new name with
    // its 5 bytes.
    EXPECT_EQ(source.RenameItem(*list.GetItem(row), renamed, error), Step::Done);
    EXPECT_FALSE(Exists(dir / name));
    EXPECT_EQ(ReadFile(dir / renamed), "bytes");
    ASSERT_NE(list.GetFocusedItem(), nullptr);
    EXPECT_EQ(list.GetFocusedItem()->name, renamed);
    FileInfo info;
    EXPECT_TRUE(source.GetItemInfo(dir / renamed, &info));
    EXPECT_EQ(info.name, renamed);
    EXPECT_EQ(info.size, 5u);
}

TEST_F(LocalFinderTest, NewItemsNeverReplaceWhatExists) {
    // The dangling link must count as existing. Creating a file by its name would make "nowhere",
    // the link's target.
    WriteFile(dir / "kept.txt", "keep me");
    MakeLink(dir / "nowhere", dir / "dangling");
    CLocalFinder source(&host, &list, env.context, dir.path(), "");
    ASSERT_EQ(source.Open({}).status, kOpenDone);

    SourceError error;
    EXPECT_FALSE(source.CreateNewFile("kept.txt", error));
    EXPECT_EQ(Told(error), Text(ids::kStrExists, dir / "kept.txt"));
    EXPECT_EQ(ReadFile(dir / "kept.txt"), "keep me");
    EXPECT_FALSE(source.CreateNewFile("dangling", error));
    EXPECT_EQ(Told(error), Text(ids::kStrExists, dir / "dangling"));
    EXPECT_FALSE(Exists(dir / "nowhere"));
    EXPECT_FALSE(source.CreateFolder("kept.txt", error));
    EXPECT_EQ(Told(error), Text(ids::kStrExists, dir / "kept.txt"));

    // A new file is empty, and new items get rows at once.
    EXPECT_TRUE(source.CreateNewFile("new.txt", error));
    EXPECT_EQ(ReadFile(dir / "new.txt"), "");
    EXPECT_TRUE(source.CreateFolder("new folder", error));
    struct stat st;
    EXPECT_TRUE(::stat((dir / "new folder").c_str(), &st) == 0 && S_ISDIR(st.st_mode));
    EXPECT_GE(Row("new.txt"), 0);
    EXPECT_GE(Row("new folder"), 0);
}

// "a/b/c" makes nested folders, entering those that exist; a part that is no name is refused before
// anything is made.
TEST_F(LocalFinderTest, NewFolderMakesNestedFolders) {
    // "a" already exists and is entered. A trailing slash is accepted. Only "x", the part directly
    // in the open folder, gets a row.
    MakeFolder(dir / "a");
    CLocalFinder source(&host, &list, env.context, dir.path(), "");
    ASSERT_EQ(source.Open(dir.path()).status, kOpenDone);
    SourceError error;
    EXPECT_TRUE(source.CreateFolder("a/b/c/", error));
    EXPECT_TRUE(source.CreateFolder("x/y", error));
    struct stat st;
    EXPECT_TRUE(::stat((dir / "a/b/c").c_str(), &st) == 0 && S_ISDIR(st.st_mode));
    EXPECT_TRUE(::stat((dir / "x/y").c_str(), &st) == 0 && S_ISDIR(st.st_mode));
    EXPECT_GE(Row("x"), 0);

    // A ".." or "." part is a reserved name. A leading or doubled slash gives an empty part,
    // reported as the forbidden "/". An existing full path is refused. The check at the end shows
    // that nothing under "p" was made.
    struct Case {
        std::string name;
        std::string message;
    } refused[] = {
        {"p/../q", Text(ids::kStrReservedName, "..")},   {"p/./q", Text(ids::kStrReservedName, ".")},
        {"/p", Text(ids::kStrForbiddenChars, "/")},      {"p//q", Text(ids::kStrForbiddenChars, "/")},
        {"a/b/c", Text(ids::kStrExists, dir / "a/b/c")},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        error = {};
        EXPECT_FALSE(source.CreateFolder(c.name, error));
        EXPECT_EQ(Told(error), c.message);
    }
    EXPECT_FALSE(Exists(dir / "p"));
}

TEST_F(LocalFinderTest, RenameRefusesForbiddenNamesAndNeverReplaces) {
    WriteFile(dir / "item", "1");
    WriteFile(dir / "other", "2");
    CLocalFinder source(&host, &list, env.context, dir.path(), "");
    ASSERT_EQ(source.Open({}).status, kOpenDone);
    list.FillList();
    // The same row's item is used for every attempt, since failed renames leave it in place.
    FileInfo& item = *list.GetItem(Row("item"));

    struct Case {
        std::string name;
        std::string message;
    } refused[] = {
        {"a/b", Text(ids::kStrForbiddenChars, "/")},
        {std::string("nul\0byte", 8), Text(ids::kStrForbiddenChars, "/")},
        {"..", Text(ids::kStrReservedName, "..")},
        {".", Text(ids::kStrReservedName, ".")},
        {"other", Text(ids::kStrExists, dir / "other")},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        SourceError error;
        EXPECT_EQ(source.RenameItem(item, c.name, error), Step::Failed);
        EXPECT_EQ(Told(error), c.message);
        EXPECT_EQ(ReadFile(dir / "item"), "1");
        EXPECT_EQ(ReadFile(dir / "other"), "2");
    }
    EXPECT_FALSE(Exists(dir / "a"));
    SourceError none;
    // An empty name fails with an empty error, so there is nothing to show.
    EXPECT_EQ(source.RenameItem(item, "", none), Step::Failed);
    EXPECT_FALSE(none) << "nothing typed, nothing to tell";

    // ":" is refused only on volumes of the FAT and NTFS families: fine on this one.
    EXPECT_EQ(source.RenameItem(item, "a:b", none), Step::Done);
    EXPECT_EQ(ReadFile(dir / "a:b"), "1");
}

TEST_F(LocalFinderTest, ChangingPermissionsNeverReachesThroughALink) {
    // A file and a folder outside the tree are reached only through links, so their modes show
    // whether a change went through a link.
    test::TempDir outside;
    WriteFile(outside / "target", "t");
    ::chmod((outside / "target").c_str(), 0644);
    MakeFolder(dir / "tree");
    MakeFolder(dir / "tree/sub");
    WriteFile(dir / "tree/sub/file", "f");
    ::chmod((dir / "tree/sub/file").c_str(), 0644);
    MakeLink(outside / "target", dir / "tree/sub/link");
    MakeLink(outside.path(), dir / "tree/sub/outside");
    WriteFile(dir / "single", "s");
    ::chmod((dir / "single").c_str(), 0600);

    CLocalFinder source(&host, &list, env.context, dir.path(), "");
    ASSERT_EQ(source.Open({}).status, kOpenDone);
    list.FillList();
    list.SetSelected(Row("tree"), true);

    // Taking read and search permission from everyone: the walk still reaches the bottom of the tree.
    EXPECT_TRUE(source.ChangeAttributes(0, 0555, true).empty());
    EXPECT_EQ(ModeOf(dir / "tree"), 0200u);
    EXPECT_EQ(ModeOf(dir / "tree/sub"), 0200u);
    EXPECT_EQ(ModeOf(dir / "tree/sub/file"), 0200u);
    EXPECT_EQ(ModeOf(outside / "target"), 0644u);
    EXPECT_EQ(list.SelectedCount(), 0);
    ::chmod((dir / "tree").c_str(), 0755);
    ::chmod((dir / "tree/sub").c_str(), 0755);

    // Nothing selected: the focused item alone.
    list.FocusItem(Row("single"));
    // Setting 0044 on 0600 gives 0644.
    EXPECT_TRUE(source.ChangeAttributes(0044, 0, false).empty());
    EXPECT_EQ(ModeOf(dir / "single"), 0644u);
}

TEST_F(LocalFinderTest, SelectionSizeCountsFoldersOnRequest) {
    MakeFolder(dir / "folder");
    WriteFile(dir / "folder/inner", std::string(40, 'i'));
    WriteFile(dir / "file", std::string(7, 'f'));
    CLocalFinder source(&host, &list, env.context, dir.path(), "");
    ASSERT_EQ(source.Open({}).status, kOpenDone);
    list.FillList();
    list.SetSelected(Row("folder"), true);
    list.SetSelected(Row("file"), true);
    // Without folders only the file's 7 bytes count. With them, the folder's 40 bytes are added,
    // making 47.
    EXPECT_EQ(source.ComputeSelectionSize(false), 7u);
    EXPECT_EQ(source.ComputeSelectionSize(true), 47u);
}

TEST_F(LocalFinderTest, ASourceWithoutPanelKnowsItsVolumeBeforeItOpens) {
    // With no host and no list, the view key is empty and the root already ends with "/" before
    // any Open.
    CLocalFinder panelless(nullptr, nullptr, env.context, dir.path(), "");
    EXPECT_EQ(panelless.View().key, "");
    EXPECT_EQ(panelless.GetRoot().back(), '/');
}

}  // namespace
}  // namespace tp
