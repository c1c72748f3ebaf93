/*
 * Builds a folder tree of randomly named files from a fixed seed and writes a recursive list file
 * of it with WriteListFile twice, first with names relative to the folder and then with full
 * paths. Each list is read back through CListFileFinder, and the test expects exactly the files it
 * made. Two names holding a line break or a carriage return are added on purpose: the writer must
 * leave them out, give them back in order in the result's skipped list, and still write one line
 * for every other file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <random>
#include <set>

#include "items/CListFileFinder.h"
#include "tests/items/SourceTestSupport.h"
#include "tests/support/LocalItems.h"
#include "tests/support/TempDir.h"
#include "tools/ListFileWriter.h"

namespace tp {
namespace {

using test::WriteFile;

// A name of random bytes that a folder can hold and a list line can hold: no NUL, "/", CR or LF, never
// "." or ".." (nor hidden). Blanks, tabs, quotes, "~", a leading "-" and bytes that are not UTF-8 come often.
std::string RandomName(std::mt19937& random) {
    // A name draws from this string three times in four (kind values 1 to 3); the other draws come
    // from byte, whose range 1 to 255 never yields NUL.
    static const std::string kOften = " \t\"'~-\\$;*?[]#\xEF\xBB\xBF\xff\xc3\x28";
    std::uniform_int_distribution<int> length(1, 12), kind(0, 3), byte(1, 255);
    std::string name;
    for (int n = length(random); n > 0; --n) {
        char c = kind(random) == 0
                     ? static_cast<char>(byte(random))
                     : kOften[std::uniform_int_distribution<size_t>(0, kOften.size() - 1)(random)];
        // Either kind of draw can produce one of these three bytes, so each is turned into '_' to
        // keep every name creatable and holdable on a single line.
        if (c == '/' || c == '\r' || c == '\n') c = '_';
        name += c;
    }
    // Only the first byte is checked: "." and ".." become "_" and "_.", while a dot later in the
    // name stays.
    if (name[0] == '.') name[0] = '_';  // a hidden name is not listed
    return name;
}

// Opens the list with a fresh environment and host, and fails the test if the open does not finish
// or any problem is reported; the first missing name is shown in the failure message to tell which
// line did not resolve.
std::set<std::string> ReadBack(const std::string& listFile) {
    test::SourceEnv env;
    test::RecordingHost host;
    ItemList list;
    CListFileFinder source(&host, &list, env.context, nullptr, listFile);
    EXPECT_EQ(source.Open(listFile).status, kOpenDone);
    EXPECT_TRUE(source.Problems().Empty())
        << (source.Problems().missing.empty() ? "" : source.Problems().missing[0]);
    std::set<std::string> paths;
    // Full paths go into a set, so line order and repeats drop out of the comparison with the
    // files made.
    for (const auto& item : list.Items()) paths.insert(item->GetFullPath({}));
    return paths;
}

TEST(ListFileRoundTrip, RandomNamesWrittenRecursivelyReadBackAsTheSameFiles) {
    test::TempDir dir;
    const std::string w = dir / "w/";
    ::mkdir(w.c_str(), 0755);
    // The fixed seed gives the same names on every run, so a failure can be repeated.
    std::mt19937 random(20261214);
    std::set<std::string> files;
    std::vector<std::string> top;
    for (int i = 0; i < 6; ++i) {
        const std::string folder = RandomName(random);
        // A random folder name can repeat an earlier one; mkdir then fails and that folder is
        // skipped, so fewer than six folders may exist.
        if (::mkdir((w + folder).c_str(), 0755) != 0) continue;
        top.push_back(folder);
        for (int j = 0; j < 8; ++j) {
            // A repeated file name inside one folder rewrites the same file, and the set keeps a
            // single entry for it.
            const std::string path = w + folder + "/" + RandomName(random);
            WriteFile(path, "x");
            files.insert(path);
        }
    }
    for (int i = 0; i < 40; ++i) {
        const std::string name = RandomName(random);
        struct stat st;
        // lstat finds any existing entry, a folder or a file or a link, so a top-level name
        // already taken is not reused.
        if (::lstat((w + name).c_str(), &st) == 0) continue;
        WriteFile(w + name, "x");
        top.push_back(name);
        files.insert(w + name);
    }
    // Names no line can hold: left out and reported, the rest intact.
    WriteFile(w + "new\nline", "x");
    WriteFile(w + "car\rriage", "x");
    // Pushed last, these two are picked last and must come back in skipped in this same order.
    top.push_back("new\nline");
    top.push_back("car\rriage");

    test::LocalItems items(w);
    // The same tree is written twice to the same list: an empty relativeTo asks for full paths, w
    // for names relative to the folder.
    for (bool fullPaths : {false, true}) {
        SCOPED_TRACE(fullPaths ? "full paths" : "relative");
        ListFileRequest request;
        request.path = w + "w.lst";
        request.recursive = true;
        request.relativeTo = fullPaths ? std::string() : w;
        request.defaultFolder = w;
        const ListFileResult result = WriteListFile(
            request, items.Pick(top), [&items](const std::string& f, auto& out) { items.Collect(f, out); });
        EXPECT_EQ(result.error, 0);
        ASSERT_EQ(result.skipped.size(), 2u);
        EXPECT_EQ(result.skipped[0].name, "new\nline");
        EXPECT_EQ(result.skipped[1].name, "car\rriage");
        // Folders get no line of their own, so the line count equals the number of files, not of
        // items picked.
        EXPECT_EQ(result.lines, files.size());
        EXPECT_EQ(ReadBack(request.path), files);
    }
}

}  // namespace
}  // namespace tp
