/*
 * Checks the path helpers on tables of cases: where a local or smb root ends, how a path splits
 * into parent and last name, quoting for display and for a shell, slash trimming, ASCII-only case
 * folding and dot-segment normalising. ParentOf and NameOf are checked against the same outputs
 * that SplitPath writes, so the three must agree.
 */
#include <gtest/gtest.h>

#include "base/PathRules.h"

namespace tp {
namespace {

TEST(PathRules, PathRoot) {
    struct Case {
        const char* path;
        const char* root;
    } cases[] = {
        {"", ""},
        {"/", "/"},
        {"/home/ann/", "/"},
        {"smb://", "smb://"},
        {"smb://host", ""},
        {"smb://host/", ""},
        {"smb://host/share", "smb://host/share/"},
        {"smb://host/share/", "smb://host/share/"},
        {"smb://host/share/a/b.txt", "smb://host/share/"},
        {"relative/x", ""},
        {"ftp://host/x", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PathRoot(c.path), c.root) << c.path;
}

// At a root SplitPath returns false, with the root as parent and an empty name. Elsewhere a
// trailing slash is ignored, the parent keeps its slash, and name bytes pass through unchanged
// even when they are not valid UTF-8.
TEST(PathRules, SplitPath) {
    struct Case {
        const char* path;
        const char* parent;
        const char* name;
        bool result;
    } cases[] = {
        {"/", "/", "", false},
        {"/home/ann/", "/home/", "ann", true},
        {"/home/ann", "/home/", "ann", true},
        {"/file", "/", "file", true},
        {"smb://host/share/", "smb://host/share/", "", false},
        {"smb://host/share/dir/", "smb://host/share/", "dir", true},
        {"/a/\xff\xfe/", "/a/", "\xff\xfe", true},
    };
    for (const auto& c : cases) {
        std::string parent, name;
        EXPECT_EQ(SplitPath(c.path, parent, name), c.result) << c.path;
        EXPECT_EQ(parent, c.parent) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
        EXPECT_EQ(ParentOf(c.path), c.parent) << c.path;
        EXPECT_EQ(NameOf(c.path), c.name) << c.path;
    }
}

TEST(PathRules, QuotingAndSlashes) {
    // Only text containing a blank is wrapped in double quotes, and text already quoted is not
    // wrapped twice.
    EXPECT_EQ(QuoteIfBlank(""), "");
    EXPECT_EQ(QuoteIfBlank("/tmp/a"), "/tmp/a");
    EXPECT_EQ(QuoteIfBlank("/tmp/a b"), "\"/tmp/a b\"");
    EXPECT_EQ(QuoteIfBlank("\"/tmp/a b\""), "\"/tmp/a b\"");
    EXPECT_EQ(WithTrailingSlash("/tmp"), "/tmp/");
    // An empty path gets no slash, and trimming stops at the root, so / stays /.
    EXPECT_EQ(WithTrailingSlash(""), "");
    EXPECT_EQ(WithoutTrailingSlash("/tmp//"), "/tmp");
    EXPECT_EQ(WithoutTrailingSlash("/"), "/");
}

// Letters, digits and / . _ - + = @ % : , stay bare. Anything else, including the empty word and
// non-ASCII bytes, goes in single quotes, and each ' becomes '\'' so the quote is closed, escaped
// and reopened.
TEST(PathRules, QuoteForShellLeavesPlainWordsAlone) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"/usr/lib/x86_64-linux-gnu/a+b=c@d%e:f,g.txt", "/usr/lib/x86_64-linux-gnu/a+b=c@d%e:f,g.txt"},
        {"a b", "'a b'"},
        {"it's", "'it'\\''s'"},
        {"$HOME", "'$HOME'"},
        {"x;rm", "'x;rm'"},
        {"*", "'*'"},
        {"", "''"},
        {"caf\xc3\xa9", "'caf\xc3\xa9'"},
    };
    for (const auto& c : cases) EXPECT_EQ(QuoteForShell(c.in), c.out) << c.in;
}

// The third argument makes the comparison case-sensitive. Without it only A-Z and a-z fold, so
// non-ASCII bytes still differ, and so does [ against {, even though those two differ by the same
// bit as upper and lower case letters.
TEST(PathRules, SamePathFoldsAsciiOnly) {
    EXPECT_TRUE(SamePath("/a/Readme.TXT", "/a/readme.txt", false));
    EXPECT_FALSE(SamePath("/a/Readme.TXT", "/a/readme.txt", true));
    EXPECT_TRUE(SamePath("/a/\xff", "/a/\xff", true));
    EXPECT_FALSE(SamePath("/x/\xc3\x84", "/x/\xc3\xa4", false));  // "Ä" and "ä"
    EXPECT_FALSE(SamePath("/a/", "/a", false));
    EXPECT_FALSE(SamePath("/a[", "/a{", false));  // only letters fold
}

// Dot and empty segments drop out, and .. removes the segment before it. A .. above / is dropped,
// but on a relative path with nothing left to remove it is kept. A path ending in .. ends with a
// slash.
TEST(PathRules, NormalizePath) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"/a/./b//c/", "/a/b/c/"}, {"/a/b/../c", "/a/c"}, {"/a/b/..", "/a/"}, {"/../x", "/x"},
        {"../x", "../x"},          {"a/../../x", "../x"}, {"/", "/"},         {"./", "./"},
    };
    for (const auto& c : cases) EXPECT_EQ(NormalizePath(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace tp
