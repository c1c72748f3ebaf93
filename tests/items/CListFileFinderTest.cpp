/*
 * Tests reading list files: the free functions that split the text into lines, trim and unquote
 * each entry and resolve it against the list's folder, and CListFileFinder, which opens a list
 * file and shows the items it names in an ItemList. The fixture builds a small tree in a temp
 * folder, writes each test's text to w/w.lst and opens it with a fresh finder. The finder's
 * questions about a folder and its items are answered from a script, and its problem report is
 * captured. The tests cover line endings, quoting, duplicates, missing names, folder-and-item
 * conflicts, unreadable files and links.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>

#include "items/CListFileFinder.h"
#include "items/ListFileFormat.h"
#include "res/ids.h"
#include "tests/items/SourceTestSupport.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

using test::WriteFile;

// Answers the reader's questions from a script and records what it was asked and told.
class ScriptedListQuestions : public ListFileQuestions {
public:
    // Each question is recorded before it is answered. Once the script is used up the answer is
    // abort, so a test that gives too few answers ends the open instead of getting some default
    // answer.
    int Confirm(const ConfirmQuestion& question) override {
        asked.push_back(question);
        if (answers.empty()) return confirm::kAbort;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Counting calls as well as keeping the last report lets tests check that all problems arrive
    // in one report, not one per line.
    void ShowProblems(const ListFileProblems& p) override {
        ++reports;
        problems = p;
    }

    // Consumed front first, one per Confirm call.
    std::deque<int> answers;
    std::vector<ConfirmQuestion> asked;
    ListFileProblems problems;
    int reports = 0;
};

class ListFileReading : public ::testing::Test {
protected:
    // The names include a space, a backslash, a byte that is not valid UTF-8, "~" and "-rf". Lines
    // naming them check that entries are taken literally, with no escapes, home expansion or
    // option handling. Folders are made before the files that go into them.
    ListFileReading() {
        for (const char* d : {"w", "w/sub", "other"}) ::mkdir((dir / d).c_str(), 0755);
        for (const char* f : {"w/a.txt", "w/b c.txt", "w/sub/s1", "w/sub/s2", "other/x.txt", "w/back\\slash",
                              "w/bad\xff", "w/~", "w/-rf"})
            WriteFile(dir / f, "x");
    }
    // Reads `text` as the list file w/w.lst; the shown items' full paths, in tree order.
    std::vector<std::string> Read(const std::string& text, OpenResult* result = nullptr) {
        // Each call overwrites the same list file and builds a new finder over the shared list and
        // questions. Callers that need a clean state clear those themselves.
        WriteFile(w + "w.lst", text);
        source = std::make_unique<CListFileFinder>(&host, &list, env.context, &questions, w + "w.lst");
        const OpenResult r = source->Open(w + "w.lst");
        if (result) *result = r;
        std::vector<std::string> shown;
        for (const auto& item : list.Items()) shown.push_back(item->GetFullPath({}));
        return shown;
    }

    test::TempDir dir;
    // Ends with "/", so w + "name" is a path inside w. The same string is the start path the
    // finder reports.
    const std::string w = dir / "w/";
    test::SourceEnv env;
    test::RecordingHost host;
    ItemList list;
    ScriptedListQuestions questions;
    std::unique_ptr<CListFileFinder> source;
};

TEST(ListFileFormat, LinesEntriesAndPaths) {
    std::vector<std::string> got;
    // The expected lines show that "\r\n" and "\n" end a line. A lone "\r" stays inside its line
    // ("c\rd"), "\r\r\n" leaves a line holding one "\r", and a last line with no ending still
    // counts. The three leading bytes do not appear in the first line.
    ListLines lines(
        "\xEF\xBB\xBF"
        "a\r\nb\n\r\nc\rd\r\n\r\r\nlast");
    for (std::string_view line; lines.Next(line);) got.emplace_back(line);
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "", "c\rd", "\r", "last"}));

    // Spaces and tabs are trimmed first; only then are the quotes removed. An entry is unquoted
    // only when it has at least three characters and starts and ends with a quote: "\"\"" stays as
    // it is, "\"\"\"" gives one quote, and an unclosed quote is kept.
    EXPECT_EQ(ListEntryOf(TrimListLine(" \t\"a b\"\t ")), "a b");
    EXPECT_EQ(ListEntryOf("\"\""), "\"\"") << "two characters are not a quoted entry";
    EXPECT_EQ(ListEntryOf("\"\"\""), "\"");
    EXPECT_EQ(ListEntryOf("\"a"), "\"a");
    // Only NUL and CR make an entry bad. The characters < > : | " and backslash are accepted.
    EXPECT_TRUE(IsBadListEntry(std::string("a\0b", 3)));
    EXPECT_TRUE(IsBadListEntry("a\rb"));
    EXPECT_FALSE(IsBadListEntry("a<b>:c|d\"\\"));

    // Entries are resolved against folder /a/b/ with home /home/u/. ".." and "." fold lexically
    // and repeated slashes collapse. Only a leading "~/" expands, so a bare "~" or "a~" is a plain
    // name. Backslash is no separator, and a trailing slash is kept.
    struct Case {
        std::string entry, path;
    } cases[] = {
        {"x.txt", "/a/b/x.txt"}, {"../x.txt", "/a/x.txt"},
        {"./x/../y", "/a/b/y"},  {"/abs//p/./q", "/abs/p/q"},
        {"~/h", "/home/u/h"},    {"~", "/a/b/~"},
        {"a~/x", "/a/b/a~/x"},   {"..\\x.txt", "/a/b/..\\x.txt"},
        {"sub/", "/a/b/sub/"},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolveListEntry(c.entry, "/a/b/", "/home/u/"), c.path) << c.entry;
}

TEST_F(ListFileReading, ShowsWhatTheLinesNameAndReportsTheRest) {
    const std::string text =
        "\xEF\xBB\xBF"
        "a.txt\r\n"
        "  \"b c.txt\"\t\r\n"
        "\r\n"
        "../other/x.txt\n"
        "back\\slash\n"
        "bad\xff\n"
        "~\n"
        "-rf\n"
        "a.txt\n"
        "./a.txt\n"
        "stray\rcr\n"
        "nothere\n" +
        w + "sub/s1\n";
    OpenResult r;
    const std::vector<std::string> shown = Read(text, &r);
    // Bad, duplicate and missing lines do not fail the open.
    EXPECT_EQ(r.status, kOpenDone);
    // In the order of the item tree: the items of one folder together.
    EXPECT_EQ(shown, (std::vector<std::string>{w + "a.txt", w + "b c.txt", w + "back\\slash", w + "bad\xff",
                                               w + "~", w + "-rf", w + "sub/s1", dir / "other/x.txt"}));
    EXPECT_EQ(questions.reports, 1);
    // The CR in the middle makes this line bad. It is reported by its text and shows no item.
    EXPECT_EQ(questions.problems.badLines, std::vector<std::string>{"stray\rcr"});
    EXPECT_EQ(questions.problems.duplicates, (std::vector<std::pair<std::string, int>>{{"a.txt", 3}}))
        << "the same line again and another text for the same item count on the first line";
    EXPECT_EQ(questions.problems.missing, std::vector<std::string>{"nothere"});
    // The list file is the source's path, its folder is the start path, and the list is its own
    // root.
    EXPECT_EQ(source->GetPath(), w + "w.lst");
    EXPECT_EQ(source->GetStartPath(), w);
    EXPECT_TRUE(source->IsRoot());
    EXPECT_TRUE(source->Refresh(true)) << "nothing to re-read, and no failure";
    // Eight rows for eight items: a list view has no ".." row.
    EXPECT_EQ(list.Count(), 8);
}

TEST_F(ListFileReading, AnEmptyListShowsNothingAndReportsNothing) {
    // Neither an empty text nor text holding only the leading bytes and blank lines shows an item
    // or makes a report.
    EXPECT_TRUE(Read("").empty());
    EXPECT_TRUE(Read("\xEF\xBB\xBF\r\n \t\n").empty());
    EXPECT_EQ(questions.reports, 0);
}

TEST_F(ListFileReading, RelativeEntriesNeverResolveAgainstTheCurrentFolder) {
    const std::string home = dir / "home/";
    ::mkdir(home.c_str(), 0755);
    WriteFile(home + "h.txt", "x");
    // HOME is pointed at a folder in the temp dir so that "~/h.txt" resolves there. It is restored
    // after the read.
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", home.c_str(), 1);
    // The process stands in a folder that holds the missing name.
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    // The working folder becomes "other", which holds an x.txt. If entries were resolved against
    // the working folder, "x.txt" would be found. Its being reported missing shows they resolve
    // against w only.
    ASSERT_EQ(::chdir((dir / "other").c_str()), 0);
    const std::vector<std::string> shown = Read("x.txt\n~/h.txt\n");
    ASSERT_EQ(::chdir(cwd), 0);
    ::setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ(shown, std::vector<std::string>{home + "h.txt"});
    EXPECT_EQ(questions.problems.missing, std::vector<std::string>{"x.txt"});
}

TEST_F(ListFileReading, AParentAndItsItemsAskWhichToKeep) {
    const std::string sub = w + "sub", s1 = w + "sub/s1", s2 = w + "sub/s2";
    struct Case {
        const char* what;
        std::string text;
        std::deque<int> answers;
        std::vector<std::string> shown;
        size_t asked;
        // By default a case expects the open to finish with no error.
        OpenResult result = {kOpenDone, {}};
    } cases[] = {
        // The folder first, then an item inside it: 1592.
        {"parent listed, yes keeps it", "sub\nsub/s1\n", {confirm::kYes}, {sub}, 1},
        {"parent listed, no lists the item instead", "sub\nsub/s1\n", {confirm::kNo}, {s1}, 1},
        // Items first, then their folder: 1628.
        {"items listed, yes takes the folder", "sub/s1\nsub/s2\nsub\n", {confirm::kYes}, {sub}, 1},
        {"items listed, no keeps them", "sub/s1\nsub/s2\nsub\n", {confirm::kNo}, {s1, s2}, 1},
        {"apply for all answers the rest", "sub\nsub/s1\nsub/s2\n", {confirm::kYesToAll}, {sub}, 1},
        {"no for all", "sub\nsub/s1\nsub/s2\n", {confirm::kNoToAll}, {s1, s2}, 1},
        {"abort shows nothing", "a.txt\nsub\nsub/s1\n", {confirm::kAbort}, {}, 1, {kOpenFailed, {}}},
        {"a folder on the way only asks nothing", "sub/s1\nsub/s2\n", {}, {s1, s2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list and the scripted questions are shared by all cases, so each case resets both.
        list.ClearItems();
        questions = {};
        questions.answers = c.answers;
        OpenResult r;
        EXPECT_EQ(Read(c.text, &r), c.shown);
        EXPECT_EQ(r.status, c.result.status);
        EXPECT_FALSE(r.error) << "an abort has nothing to tell";
        ASSERT_EQ(questions.asked.size(), c.asked);
        if (c.asked == 0) continue;
        // The first question names the item that conflicts. When the folder is listed first, that
        // is s1 as it arrives; when the items come first, it is the folder.
        EXPECT_EQ(questions.asked[0].path,
                  c.text.starts_with("sub\n") || c.text.starts_with("a.txt") ? s1 : sub);
    }
    // One more read checks that the question text is the loaded string with the folder's path
    // formatted in.
    questions = {};
    questions.answers = {confirm::kYes};
    Read("sub\nsub/s1\n");
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0].text,
              FormatText(env.texts.LoadText(ids::kStrParentAlreadyListed, "s"), sub));
}

TEST_F(ListFileReading, AFileThatCannotBeReadFailsWithItsReason) {
    list.ClearItems();
    // A list file that does not exist fails with a system error naming that file, and no problem
    // report is made.
    CListFileFinder missing(&host, &list, env.context, &questions, w + "gone.lst");
    OpenResult r = missing.Open(w + "gone.lst");
    EXPECT_EQ(r.status, kOpenFailed);
    EXPECT_EQ(r.error.kind, SourceError::Kind::System);
    EXPECT_EQ(r.error.path, w + "gone.lst");
    EXPECT_EQ(questions.reports, 0);

    // A FIFO or a device by that name is refused at once: reading it would block or never end.
    ASSERT_EQ(::mkfifo((w + "fifo.lst").c_str(), 0644), 0);
    // The link to /dev/zero shows that the check looks through a link to the device it leads to.
    // Both cases report EINVAL.
    ASSERT_EQ(::symlink("/dev/zero", (w + "zero.lst").c_str()), 0);
    for (const char* name : {"fifo.lst", "zero.lst"}) {
        CListFileFinder special(&host, &list, env.context, &questions, w + name);
        r = special.Open(w + name);
        EXPECT_EQ(r.status, kOpenFailed) << name;
        EXPECT_EQ(r.error.error.sysErrno, EINVAL) << name;
    }
}

TEST_F(ListFileReading, ALinkShowsWhereItLeadsAndAFolderIsWalkedAsALocalOne) {
    ::symlink((w + "sub").c_str(), (w + "link").c_str());
    ASSERT_EQ(Read("link\nsub\n").size(), 2u);
    EXPECT_TRUE(list.Items()[0]->IsFolder());
    EXPECT_TRUE(list.Items()[0]->IsLink());
    std::vector<std::unique_ptr<FileInfo>> below;
    EXPECT_EQ(source->CollectSubItems(w + "sub", below), 2u);
}

}  // namespace
}  // namespace tp
