// Compare panels on real folders: items as the panels list them, paired by name, compared in the chosen
// properties, with contents read through the application's comparison and its error reports.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <functional>
#include <set>

#include "platform/FileCompare.h"
#include "platform/FileSystem.h"
#include "tests/support/SystemHelpers.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestApp.h"
#include "tools/ComparePanels.h"

namespace tp {
namespace {

constexpr int64_t kSecond = 1'000'000'000;
// A whole number of seconds in nanoseconds, so offsets under one second stay within the same
// second.
constexpr int64_t kSomeTime = 1'700'000'000 * kSecond;  // a whole second

class ComparePanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::mkdir(left.c_str(), 0755), 0);
        ASSERT_EQ(::mkdir(right.c_str(), 0755), 0);
    }

    // A file with fixed times, so that only what a case changes differs.
    void File(const std::string& path, const std::string& data, int64_t mtime = kSomeTime) {
        test::WriteFile(path, data);
        // The access time is fixed at kSomeTime and the modified time is set to `mtime`, so a case
        // changes only the time it means to change.
        ASSERT_EQ(fs::SetTimes(path, {kSomeTime, true}, {mtime, true}), 0);
    }
    void Folder(const std::string& path, int64_t mtime = kSomeTime) {
        ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
        ASSERT_EQ(fs::SetTimes(path, {kSomeTime, true}, {mtime, true}), 0);
    }

    // The items called `names` in `folder`, in this order, as a panel lists them.
    static std::vector<FileInfo> Items(const std::string& folder, const std::vector<std::string>& names) {
        std::vector<FileInfo> items;
        for (const std::string& name : names) {
            fs::FileStat st;
            EXPECT_EQ(fs::Stat(folder + name, st), 0) << name;
            // A name that cannot be stat'ed fails the expectation, yet an item is still added for
            // it.
            items.push_back(FileInfo::FromStat(name, folder, st, true));
        }
        return items;
    }

    CompareMarks Compare(const CompareChoice& choice, const std::vector<FileInfo>& active,
                         const std::vector<FileInfo>& other) {
        // An empty result, as from a stop, fails the test and falls back to empty marks.
        std::optional<CompareMarks> marks = ComparePanels(active, other, choice, equals);
        EXPECT_TRUE(marks.has_value());
        return marks.value_or(CompareMarks{});
    }
    // The items called `leftNames` in the left folder against those called `rightNames` in the right one.
    CompareMarks CompareFolders(const CompareChoice& choice, const std::vector<std::string>& leftNames,
                                const std::vector<std::string>& rightNames) {
        return Compare(choice, Items(left, leftNames), Items(right, rightNames));
    }

    test::TestApp app;
    test::TempDir dir;
    // Declared after `dir`, so dir's path already exists when these are built.
    const std::string left = dir / "left/";
    const std::string right = dir / "right/";
    std::set<std::string> reported;
    // Contents are compared through the application, so read errors become questions in
    // app.questions and their paths are gathered in `reported`.
    ContentEquals equals = [this](const std::string& a, const std::string& b) {
        return app.app.CompareFileContents(a, b, nullptr, &reported);
    };
};

CompareChoice With(std::function<void(CompareChoice&)> tick,
                   CompareSelect select = CompareSelect::Difference) {
    CompareChoice choice;
    tick(choice);
    choice.select = select;
    return choice;
}

// Marks hold one character per item, '1' for selected. a.txt and c.txt have no partner and so
// differ, while the two b.txt files have the same size, 4, and match, so Difference gives
// "10"/"01" and Match gives the reverse.
TEST_F(ComparePanelsTest, SelectsTheDifferencesOrTheMatchesOfBothPanels) {
    File(left + "a.txt", "aaaa");
    File(left + "b.txt", "bbbb");
    File(right + "b.txt", "BBBB");
    File(right + "c.txt", "cc");
    auto size = [](CompareChoice& c) { c.size = true; };
    CompareMarks marks = CompareFolders(With(size), {"a.txt", "b.txt"}, {"b.txt", "c.txt"});
    EXPECT_EQ(marks.active, "10");
    EXPECT_EQ(marks.other, "01");
    marks = CompareFolders(With(size, CompareSelect::Match), {"a.txt", "b.txt"}, {"b.txt", "c.txt"});
    EXPECT_EQ(marks.active, "01");
    EXPECT_EQ(marks.other, "10");
}

// One item "x" on each side, set up by the case; a pair that differs is selected on both sides under
// Difference and on neither under Match, and the other way round for a pair that matches.
TEST_F(ComparePanelsTest, PairsMatchOnlyInTheChosenProperties) {
    using Setup = std::function<void(const std::string& l, const std::string& r)>;
    auto files = [this](std::string a, std::string b, int64_t mtimeA = kSomeTime,
                        int64_t mtimeB = kSomeTime) {
        // Captures by value, because the setup runs later inside the loop.
        return Setup([=, this](const std::string& l, const std::string& r) {
            File(l, a, mtimeA);
            File(r, b, mtimeB);
        });
    };
    auto tick = [](bool CompareChoice::*property) {
        return [property](CompareChoice& c) { c.*property = true; };
    };
    auto ticks = [](std::initializer_list<bool CompareChoice::*> properties) {
        // Copied into a vector, because the initializer_list's array ends with the call.
        return [properties = std::vector(properties)](CompareChoice& c) {
            for (auto p : properties) c.*p = true;
        };
    };
    using C = CompareChoice;
    // Two folders match under Size and Content even though their times and contents differ, times
    // 300 ns apart fall in one second, and a FIFO or a link to /dev/zero is never equal in
    // content.
    struct Case {
        const char* what;
        Setup setup;
        std::function<void(CompareChoice&)> choose;
        bool match;
    } cases[] = {
        {"same size, other bytes, Size alone", files("abc", "abd"), tick(&C::size), true},
        {"same size, other bytes, Content", files("abc", "abd"), tick(&C::content), false},
        {"same bytes, Content", files("abc", "abc"), ticks({&C::size, &C::content}), true},
        {"other sizes, Content without Size", files("abc", "abcd"), tick(&C::content), false},
        {"other sizes, nothing ticked: the names alone", files("abc", "abcd"), [](C&) {}, true},
        {"a folder against a file",
         [this](const std::string& l, const std::string& r) {
             Folder(l);
             File(r, "");
         },
         [](C&) {}, false},
        {"two folders, Size and Content",
         [this](const std::string& l, const std::string& r) {
             Folder(l);
             Folder(r, kSomeTime + 5 * kSecond);
             File(r + "/inside", "more");
         },
         ticks({&C::size, &C::content}), true},
        {"two folders, Modified Time",
         [this](const std::string& l, const std::string& r) {
             Folder(l);
             Folder(r, kSomeTime + 5 * kSecond);
         },
         tick(&C::modifiedTime), false},
        {"times 300 ns apart in one second", files("a", "a", kSomeTime + 100, kSomeTime + 400),
         tick(&C::modifiedTime), true},
        {"times 1 s apart", files("a", "a", kSomeTime, kSomeTime + kSecond), tick(&C::modifiedTime), false},
        {"a mode change, Size and times",
         [&](const std::string& l, const std::string& r) {
             files("a", "a")(l, r);
             ::chmod(r.c_str(), 0600);
         },
         ticks({&C::size, &C::modifiedTime, &C::accessTime}), true},
        {"a mode change, Attributes",
         [&](const std::string& l, const std::string& r) {
             files("a", "a")(l, r);
             ::chmod(r.c_str(), 0600);
         },
         tick(&C::attributes), false},
        {"a FIFO pair, Content",
         [](const std::string& l, const std::string& r) {
             ::mkfifo(l.c_str(), 0644);
             ::mkfifo(r.c_str(), 0644);
         },
         tick(&C::content), false},
        {"links to /dev/zero, Content",
         [](const std::string& l, const std::string& r) {
             ::symlink("/dev/zero", l.c_str());
             ::symlink("/dev/zero", r.c_str());
         },
         tick(&C::content), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from nothing, because the previous one may have left a folder, a FIFO
        // or a link at x.
        test::RemoveTree(left + "x");
        test::RemoveTree(right + "x");
        c.setup(left + "x", right + "x");
        for (CompareSelect select : {CompareSelect::Difference, CompareSelect::Match}) {
            // A pair is selected when it matches under Match or differs under Difference:
            // match=true with Difference gives "0".
            const bool selected = c.match == (select == CompareSelect::Match);
            const std::string mark = selected ? "1" : "0";
            CompareMarks marks = CompareFolders(With(c.choose, select), {"x"}, {"x"});
            EXPECT_EQ(marks.active, mark);
            EXPECT_EQ(marks.other, mark);
        }
    }
    // No case, not even the FIFOs or the device links, may raise an error question.
    EXPECT_TRUE(app.questions.asked.empty()) << app.questions.asked[0].text;
}

TEST_F(ComparePanelsTest, TwoNamesOfOneFileAreEqualUnread) {
    File(left + "x", std::string(size_t{1} << 20, 'x'));
    // A hard link: both names are one file.
    ASSERT_EQ(::link((left + "x").c_str(), (right + "x").c_str()), 0);
    const uint64_t reads = CompareFilesReadCalls();
    CompareMarks marks = CompareFolders(With([](CompareChoice& c) { c.content = true; }), {"x"}, {"x"});
    EXPECT_EQ(marks.active, "0");
    // The read counter is unchanged, so one file under two names is judged equal without reading
    // its 1 MiB.
    EXPECT_EQ(CompareFilesReadCalls(), reads);
}

TEST_F(ComparePanelsTest, AnUnreadableFileIsReportedAndDifferent) {
    ::chmod(dir.path().c_str(), 0755);
    File(left + "secret", "same");
    File(right + "secret", "same");
    ::chmod((right + "secret").c_str(), 0000);
    auto body = [&]() -> std::string {
        CompareMarks marks =
            CompareFolders(With([](CompareChoice& c) { c.content = true; }), {"secret"}, {"secret"});
        if (marks.active != "1" || marks.other != "1")
            return "not a difference: " + marks.active + marks.other;
        if (app.questions.asked.size() != 1) return "reports: " + std::to_string(app.questions.asked.size());
        // The expected report is the system's text for EACCES, then a colon, a newline and the
        // quoted path.
        if (app.questions.asked[0].text != SystemErrorText(EACCES) + ":\n'" + right + "secret'")
            return "text: " + app.questions.asked[0].text;
        return {};
    };
    // Root ignores permissions, so the body runs as 65534 in a child process; an empty string
    // means every check passed.
    EXPECT_EQ(::geteuid() == 0 ? test::RunAsNobody(body) : body(), "");
}

TEST_F(ComparePanelsTest, NamesPairWithoutCaseUnlessAsked) {
    File(left + "README", "r");
    File(right + "readme", "r");
    // By default README and readme pair and, with nothing ticked, match.
    EXPECT_EQ(CompareFolders(CompareChoice{}, {"README"}, {"readme"}).active, "0");
    CompareChoice exact;
    exact.caseSensitive = true;
    CompareMarks marks = CompareFolders(exact, {"README"}, {"readme"});
    EXPECT_EQ(marks.active, "1");
    EXPECT_EQ(marks.other, "1");
}

// Search results and list files can hold a name twice: a row pairs with the first row of its name in the
// panel searched, which is the other panel unless that one has fewer rows.
TEST_F(ComparePanelsTest, ARowPairsWithTheFirstOfItsNameInTheSearchedPanel) {
    Folder(dir / "one");
    Folder(dir / "two");
    File(dir / "one/x", "1");
    File(dir / "two/x", "22");
    File(left + "x", "22");
    // Two rows named x, of sizes 1 and 2; the active side has one row, so this is the panel
    // searched.
    const std::vector<FileInfo> results = {Items(dir / "one/", {"x"})[0], Items(dir / "two/", {"x"})[0]};
    const CompareChoice size = With([](CompareChoice& c) { c.size = true; });
    CompareMarks marks = Compare(size, Items(left, {"x"}), results);
    EXPECT_EQ(marks.active, "1") << "paired with the first x, of another size";
    // The active x pairs with the first x, of size 1 against 2, and the second x is paired with
    // nothing, so both differ.
    EXPECT_EQ(marks.other, "11");
    const std::vector<FileInfo> reversed = {results[1], results[0]};
    marks = Compare(size, Items(left, {"x"}), reversed);
    EXPECT_EQ(marks.active, "0");
    EXPECT_EQ(marks.other, "01");

    // As many rows on each side: the active panel is walked, so both of its x rows pair with the one x
    // of the other panel.
    File(right + "x", "1");
    File(right + "y", "");
    const CompareChoice match = With([](CompareChoice&) {}, CompareSelect::Match);
    // Both sides have two rows, so the active one (results) is walked: both of its x rows pair
    // with the one x on the right and match by name, while y is unpaired.
    marks = Compare(match, results, Items(right, {"x", "y"}));
    EXPECT_EQ(marks.active, "11");
    EXPECT_EQ(marks.other, "10");
    // Here right's x pairs with the first x of results, and the second x is never reached.
    marks = Compare(match, Items(right, {"x", "y"}), results);
    EXPECT_EQ(marks.active, "10");
    EXPECT_EQ(marks.other, "10") << "the other panel's second x is never paired";
}

TEST(CompareDifference, TimesCompareTheirValidityAndWholeSeconds) {
    FileInfo a, b;
    a.SetCreationTime({kSomeTime, true});
    // kSomeTime and kSomeTime + 999'999'999 ns fall in the same whole second, so no difference.
    b.SetCreationTime({kSomeTime + 999'999'999, true});
    CompareChoice created;
    created.creationTime = true;
    const ContentEquals unused = [](const std::string&, const std::string&) { return true; };
    EXPECT_EQ(DifferenceOf(a, b, created, unused), 0u);
    // A valid time against an invalid one differs, while two invalid times are equal.
    b.SetCreationTime({0, false});  // a file system that keeps no creation time
    EXPECT_EQ(DifferenceOf(a, b, created, unused), difference::kCreationTime);
    a.SetCreationTime({0, false});
    EXPECT_EQ(DifferenceOf(a, b, created, unused), 0u);
    // Before 1970 a second still runs from its start.
    a.SetWriteTime({-kSecond / 2, true});
    b.SetWriteTime({-1, true});
    CompareChoice modified;
    modified.modifiedTime = true;
    // -0.5 s and -1 ns both lie in the second that starts at -1 s, so they are equal, while 0
    // starts the next second.
    EXPECT_EQ(DifferenceOf(a, b, modified, unused), 0u);
    b.SetWriteTime({0, true});
    EXPECT_EQ(DifferenceOf(a, b, modified, unused), difference::kModifiedTime);
}

TEST(CompareDifference, ContentIsReadOnlyWhenNothingElseDiffers) {
    FileInfo a, b;
    a.size = b.size = 3;
    b.mode = 0600;
    int reads = 0;
    const ContentEquals equals = [&](const std::string&, const std::string&) {
        ++reads;
        return false;
    };
    CompareChoice choice;
    choice.content = choice.attributes = true;
    // Attributes already differ, so the content is not read.
    EXPECT_EQ(DifferenceOf(a, b, choice, equals), difference::kAttributes);
    EXPECT_EQ(reads, 0);
    b.mode = 0;
    // With everything else equal, the content is read once and differs.
    EXPECT_EQ(DifferenceOf(a, b, choice, equals), difference::kContent);
    EXPECT_EQ(reads, 1);
}

TEST_F(ComparePanelsTest, AStopGivesNoMarks) {
    File(left + "x", "x");
    File(right + "x", "x");
    std::stop_source stop;
    // A stop requested beforehand makes ComparePanels return no marks.
    stop.request_stop();
    EXPECT_FALSE(
        ComparePanels(Items(left, {"x"}), Items(right, {"x"}), CompareChoice{}, equals, stop.get_token()));
}

}  // namespace
}  // namespace tp
