/*
 * Checks ListFileLine and WriteListFile: how one entry is quoted so that reading it back gives the
 * same path, how a prefix or suffix turns a line into a shell command, and how whole lists are
 * written to disk. The ListFileWriting fixture builds a small tree under a temporary folder: w/
 * holding two files, a sub folder with a deeper folder, and a symlink to sub, plus a file in a
 * sibling folder. Its Write helper picks items of w/ by name and passes LocalItems::Collect as the
 * folder walker. The disk tests cover recursion, names a line cannot hold, appending, kept file
 * modes, and a full disk.
 */
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/LocalItems.h"
#include "tests/support/SystemHelpers.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestApp.h"
#include "tools/ListFileWriter.h"

namespace tp {
namespace {

using test::ReadFile;
using test::WriteFile;

// Quotes are added only where blanks or tabs at either end, or a leading quote, would change on
// reading. A relative path starting with "~/" gets "./" in front of it. Backslashes, a leading
// '-', a quote at the end, and bytes that are not UTF-8 are left as they are.
TEST(ListFileWriter, EntriesAreQuotedWhereReadingBackWouldChangeThem) {
    struct Case {
        std::string path;
        std::string line;
    } cases[] = {
        {"a.txt", "a.txt"},
        {"with blank", "\"with blank\""},
        {"\tlead", "\"\tlead\""},
        {"trail\t", "\"trail\t\""},
        {"\"q\"", "\"\"q\"\""},
        {"end\"", "end\""},
        {"~/x", "./~/x"},
        {"~", "~"},
        {"/abs/~/x", "/abs/~/x"},
        {"~/a b", "\"./~/a b\""},
        {"\xEF\xBB\xBFmark", "\"\xEF\xBB\xBFmark\""},
        {"-rf", "-rf"},
        {"a\\b", "a\\b"},
        {"bad\xff", "bad\xff"},
    };
    // The item's name is "n" in every case, so only the path decides the line.
    for (const Case& c : cases) EXPECT_EQ(ListFileLine({"n", c.path}), c.line) << c.path;
}

// With a prefix or suffix, a path holding shell characters is put in single quotes, and a quote
// inside it is written as '\''. A leading '-' gets "./" instead. A plain path stays bare. "%n" in
// the prefix or suffix becomes the name, quoted the same way, while "%f" inside a name stays as it
// is.
TEST(ListFileWriter, LinesWithAPrefixOrSuffixAreShellCommands) {
    struct Case {
        std::string prefix, suffix, name, path, line;
    } cases[] = {
        {"cp", "/backup/", "a.txt", "a.txt", "cp a.txt /backup/"},
        {"cp", "/backup/", "$(rm -rf ~)", "$(rm -rf ~)", "cp '$(rm -rf ~)' /backup/"},
        {"cp", "", "a;b", "sub/a;b", "cp 'sub/a;b'"},
        {"", "x", "-rf", "-rf", "./-rf x"},
        {"", "x", "it's", "/d/it's", "'/d/it'\\''s' x"},
        {"echo %n", "", "a b", "a b", "echo 'a b' 'a b'"},
        {"echo", "%n", "x%f", "x%f", "echo x%f x%f"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListFileLine({c.name, c.path}, c.prefix, c.suffix), c.line) << c.line;
}

class ListFileWriting : public ::testing::Test {
protected:
    ListFileWriting() {
        ::mkdir(w.c_str(), 0755);
        ::mkdir((w + "sub").c_str(), 0755);
        ::mkdir((w + "sub/deeper").c_str(), 0755);
        ::mkdir((dir / "elsewhere").c_str(), 0755);
        for (const char* f : {"w/a.txt", "w/b c.txt", "w/sub/s1", "w/sub/deeper/d1", "elsewhere/e1"})
            WriteFile(dir / f, "x");
        ::symlink((w + "sub").c_str(), (w + "link").c_str());
    }
    // The list goes into dir, beside w rather than inside it, so the list itself is never among
    // w's items.
    ListFileRequest Request(const std::string& name) {
        ListFileRequest r;
        r.path = dir / name;
        r.relativeTo = w;
        r.defaultFolder = w;
        return r;
    }
    // Writes the items of w/ named `names` (in that order) and `more`.
    ListFileResult Write(const ListFileRequest& r, const std::vector<std::string>& names,
                         std::vector<const FileInfo*> more = {}) {
        test::LocalItems items(w);
        std::vector<const FileInfo*> picked = items.Pick(names);
        // Items from other folders go after the picked ones, so their lines come last.
        picked.insert(picked.end(), more.begin(), more.end());
        return WriteListFile(r, picked,
                             [&items](const std::string& folder, auto& out) { items.Collect(folder, out); });
    }

    test::TestApp app;
    test::TempDir dir;
    const std::string w = dir / "w/";
};

TEST_F(ListFileWriting, RecursiveRelativeOnlyInsideTheFolder) {
    ListFileRequest r = Request("w.lst");
    r.recursive = true;
    test::LocalItems elsewhere(dir / "elsewhere/");
    // a.txt, sub's two files, link, b c.txt, and e1 from elsewhere make the six lines; sub itself
    // gives none.
    ListFileResult result = Write(r, {"a.txt", "sub", "link", "b c.txt"}, elsewhere.Pick({"e1"}));
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(result.lines, 6u);
    // The walk's order inside the folder is the file system's.
    std::string text = ReadFile(r.path);
    const std::string walked = "sub/deeper/d1\nsub/s1\n";
    // If the walk met s1 before deeper, the two lines are swapped back into the expected order; 6
    // is the length of "a.txt\n", where the walked lines begin.
    if (text.find("sub/s1\nsub/deeper/d1\n") != std::string::npos) text.replace(6, walked.size(), walked);
    EXPECT_EQ(text, "a.txt\n" + walked + "link\n\"b c.txt\"\n" + dir / "elsewhere/e1\n")
        << "no line for a folder; a link to one is not entered; an item from elsewhere goes in full";

    // Without recursion a folder gets its own line, and with relativeTo cleared every line is a
    // full path.
    r.recursive = false;
    r.relativeTo.clear();
    Write(r, {"sub", "a.txt"});
    EXPECT_EQ(ReadFile(r.path), w + "sub\n" + w + "a.txt\n");
}

TEST_F(ListFileWriting, NamesALineCannotHoldAreLeftOutAndGivenBack) {
    WriteFile(dir / "w/new\nline", "x");
    WriteFile(dir / "w/cr\rname", "x");
    WriteFile(dir / "w/bad\xff", "x");
    ListFileRequest r = Request("w.lst");
    ListFileResult result = Write(r, {"a.txt", "new\nline", "bad\xff", "cr\rname"});
    // By default only line breaks and carriage returns exclude a name; a byte that is not UTF-8 is
    // written as it is.
    EXPECT_EQ(ReadFile(r.path), "a.txt\nbad\xff\n");
    ASSERT_EQ(result.skipped.size(), 2u);
    // skipped keeps the order in which the items were picked.
    EXPECT_EQ(result.skipped[0].path, "new\nline");
    EXPECT_EQ(result.skipped[1].path, "cr\rname");

    // utf8Only also leaves out names that are not UTF-8, and they are given back in skipped like
    // the others.
    r.utf8Only = true;
    result = Write(r, {"a.txt", "bad\xff"});
    EXPECT_EQ(ReadFile(r.path), "a.txt\n");
    ASSERT_EQ(result.skipped.size(), 1u);
    EXPECT_EQ(result.skipped[0].name, "bad\xff");
}

TEST_F(ListFileWriting, AppendAddsALineEndFirstWhereOneIsMissing) {
    ListFileRequest r = Request("w.lst");
    r.append = true;
    Write(r, {"a.txt"});
    EXPECT_EQ(ReadFile(r.path), "a.txt\n") << "made when missing";
    Write(r, {"a.txt"});
    EXPECT_EQ(ReadFile(r.path), "a.txt\na.txt\n");
    // This content has no final line end, so the next append must add one before its line, giving
    // "old\na.txt\n".
    WriteFile(r.path, "old");
    Write(r, {"a.txt"});
    EXPECT_EQ(ReadFile(r.path), "old\na.txt\n");
    Write(r, {});
    EXPECT_EQ(ReadFile(r.path), "old\na.txt\n") << "nothing to add adds nothing";
}

TEST_F(ListFileWriting, ReplacingKeepsTheModeAndANewFileGetsTheUsualOne) {
    ListFileRequest r = Request("kept.lst");
    WriteFile(r.path, "old\n");
    ::chmod(r.path.c_str(), 0640);
    Write(r, {"a.txt"});
    struct stat st;
    ASSERT_EQ(::stat(r.path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(r.path), "a.txt\n");

    // Setting the umask to 022 makes the new file's mode predictable; the old umask is restored
    // right after the write.
    const mode_t old = ::umask(022);
    r.path = dir / "new.lst";
    Write(r, {"a.txt"});
    ::umask(old);
    ASSERT_EQ(::stat(r.path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST_F(ListFileWriting, AFullDiskLeavesTheOldListAsItWas) {
    const std::string mnt = dir / "mnt";
    ::mkdir(mnt.c_str(), 0755);
    std::string why;
    // Mounting needs privileges that the run may lack; the test is then skipped with the reason
    // given.
    if (!test::MountTmpfs(mnt, "size=1m", why)) GTEST_SKIP() << why;
    // 200 KiB of old content on a 1 MiB file system.
    const std::string old(200 * 1024, 'o');
    // Enough files that their list does not fit beside the old one.
    std::vector<std::string> many;
    // Each name is 200 bytes plus its number, so 5000 lines need about 1 MB, more than is left
    // beside the old list.
    for (int i = 0; i < 5000; ++i) many.push_back(std::string(200, 'n') + std::to_string(i));
    for (const std::string& name : many) WriteFile(w + name, "");
    for (bool append : {false, true}) {
        SCOPED_TRACE(append ? "append" : "replace");
        ListFileRequest r = Request("unused");
        r.path = mnt + "/list.lst";
        r.append = append;
        WriteFile(r.path, old);
        ListFileResult result = Write(r, many);
        // Both replacing and appending must report ENOSPC in the result.
        EXPECT_EQ(result.error, ENOSPC);
        EXPECT_TRUE(ReadFile(r.path) == old) << "byte for byte";
        EXPECT_EQ(test::Entries(mnt), std::vector<std::string>{"list.lst"}) << "no temporary file is left";
    }
    ::umount2(mnt.c_str(), MNT_DETACH);
}

}  // namespace
}  // namespace tp
