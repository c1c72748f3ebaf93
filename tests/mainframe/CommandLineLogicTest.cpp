/*
 * Tests the command line's text rules and how typed commands reach a shell. It covers reading the
 * first word and unquoting, inserting and completing names, parsing typed commands and "cd"
 * targets, building the argv for the shell and the terminal, and looking up documents and
 * programs. The pure functions are checked against tables of cases. Tests that quote names or keep
 * a terminal's shell open run real shells through ProcessLauncher::Spawn and compare the file they
 * wrote. Shells() collects the user's shell plus /bin/sh and /bin/bash, each once, and only when
 * executable.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>

#include "base/PathRules.h"
#include "mainframe/CommandLineEdit.h"
#include "mainframe/ShellText.h"
#include "mainframe/TypedCommand.h"
#include "panels/NameCompletion.h"
#include "platform/ProcessLauncher.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

// Wraps the launcher's PATH lookup into the finder that DocumentNamedBy and ProgramMissing take.
std::optional<std::string> FindInPath(const std::string& name) { return ProcessLauncher::FindProgram(name); }

// The shells a typed command may meet: the user's, and the plain sh and bash when installed.
std::vector<std::string> Shells() {
    std::vector<std::string> shells;
    const char* user = std::getenv("SHELL");
    // An unset SHELL passes an empty string, which ShellProgram turns into /bin/sh. The duplicate
    // check then keeps /bin/sh from being run twice.
    for (std::string s : {ShellProgram(user ? user : ""), std::string("/bin/sh"), std::string("/bin/bash")}) {
        if (::access(s.c_str(), X_OK) != 0) continue;
        if (std::find(shells.begin(), shells.end(), s) == shells.end()) shells.push_back(s);
    }
    return shells;
}

// Runs argv in `cwd` to its end; its output.
std::string RunToEnd(const std::vector<std::string>& argv, const std::string& cwd, const std::string& log) {
    ::unlink(log.c_str());
    // The log is unlinked first, so output left by the previous run cannot pass for this one.
    // waitpid blocks until the child ends, and only then is the log read.
    const SpawnResult started = ProcessLauncher::Spawn(argv, cwd, log);
    EXPECT_TRUE(started.ok()) << argv[0];
    int status = 0;
    ::waitpid(started.pid, &status, 0);
    return test::ReadFile(log);
}

// Quotes are removed as sh removes them. 'it'\''s is sh's way to put a quote into a single-quoted
// word. An unquoted | or ; ends the word. An unclosed quote runs to the end of the text. A leading
// "(" gives no word at all.
TEST(ShellText, TheFirstWordIsReadAsShReadsIt) {
    const struct {
        std::string_view command;
        std::string word;
    } cases[] = {
        {"nosuchcmd", "nosuchcmd"},
        {"  ls -la", "ls"},
        {"\"/opt/my tools/run\" -a", "/opt/my tools/run"},
        {"'it'\\''s here.txt' more", "it's here.txt"},
        {"my\\ file.txt", "my file.txt"},
        {"\"a\\\"b\\$c\\d\"", "a\"b$c\\d"},
        {"ls|wc -l", "ls"},
        {"true;false", "true"},
        {"'a;b'|c", "a;b"},
        {"'unclosed quote", "unclosed quote"},
        {"(cd x)", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FirstShellWord(c.command), c.word) << c.command;
}

TEST(ShellText, UnquotingKeepsBlanksAndTheLastWordStartsAfterAnUnquotedBlank) {
    EXPECT_EQ(ShellUnquote("'it'\\''s here'"), "it's here");
    EXPECT_EQ(ShellUnquote("my dir/x\\ y"), "my dir/x y");
    EXPECT_EQ(ShellUnquote("\"$HOME\""), "$HOME") << "nothing is expanded";
    // The result is the byte index where the last word starts. A trailing blank starts an empty
    // word, so "cat " gives 4. An escaped blank or an open quote does not split the word.
    EXPECT_EQ(LastShellWordStart("cat te"), 4u);
    EXPECT_EQ(LastShellWordStart("cat 'my fi"), 4u) << "an open quote holds the blank";
    EXPECT_EQ(LastShellWordStart("cat my\\ fi"), 4u);
    EXPECT_EQ(LastShellWordStart("word"), 0u);
    EXPECT_EQ(LastShellWordStart("cat "), 4u);
}

// Worked case: "cat" with the caret at 3 gets a blank before "a.txt", giving "cat a.txt" and caret
// 4 + 5 = 9. Where a blank, a trailing "/" or the start of the line is already there, no blank is
// added. A selection such as 4..7 ("old") is replaced.
TEST(CommandLineEdit, InsertingAppendsAfterABlankOrReplacesTheSelection) {
    const struct {
        std::string_view text;
        size_t start, end;
        std::string_view inserted;
        std::string result;
        size_t caret;
    } cases[] = {
        {"", 0, 0, "a.txt", "a.txt", 5},
        {"cat", 3, 3, "a.txt", "cat a.txt", 9},
        {"cd ", 3, 3, "'it'\\''s here'", "cd 'it'\\''s here'", 17},
        {"cp x /tmp/", 10, 10, "b", "cp x /tmp/b", 11},
        {"cat  file", 4, 4, "a", "cat a file", 5},
        {"cat old new", 4, 7, "a", "cat a new", 5},
        {"cat", 0, 0, "x ", "x cat", 2},
    };
    for (const auto& c : cases) {
        const LineText r = InsertIntoLine(c.text, c.start, c.end, c.inserted);
        EXPECT_EQ(r.text, c.result) << c.text;
        EXPECT_EQ(r.caret, c.caret) << c.text;
    }
}

// A newline, a tab, DEL, a C1 control, an invalid byte or a cut multi-byte sequence each keep text
// off the line. Valid multi-byte text passes.
TEST(CommandLineEdit, OnlyValidUtf8WithoutControlCharactersFitsOneLine) {
    for (std::string_view ok : {"a b", "it's", "caf\xC3\xA9",
                                "\xE2\x80\xAE"
                                "bidi"})
        EXPECT_TRUE(FitsOneLine(ok)) << ok;
    for (std::string_view bad :
         {"two\nlines", "tab\there", "del\x7F", "c1\xC2\x85", "bad\xFFutf8", "cut\xC3"})
        EXPECT_FALSE(FitsOneLine(bad)) << bad;
}

// Matching ignores case, so "te" matches both Test.txt and test2.doc, and their shared prefix is
// written as in the first match. The two café names share "caf" plus one byte of the next
// character, so the cut goes back to "caf".
TEST(NameCompletion, SharedPrefixAsInTheFirstMatchNeverShorterThanTheWord) {
    const std::vector<std::string_view> names = {"Test.txt",      "test2.doc",     "other",
                                                 "caf\xC3\xA9-1", "caf\xC3\xA8-2", "My File.txt"};
    const struct {
        std::string_view word;
        std::string completed;
    } cases[] = {
        {"te", "Test"},                        // two matches: the prefix they share, written as in the first
        {"TEST2", "test2.doc"},                // one match: the whole name
        {"oth", "other"},       {"zz", "zz"},  // no match: the word stays
        {"ca", "caf"},  // the names part inside "é"/"è": the cut goes back to a whole character
        {"my", "My File.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(CompleteName(c.word, names), c.completed) << c.word;
}

// Trailing blanks are dropped. A word that is escaped or quoted is unquoted before completion. The
// result is single-quoted when it holds a blank: "my" completes to the prefix 'My F' shared by "My
// File.txt" and "My Fold". A quoted word with no match stays as typed.
TEST(CommandLineEdit, TabCompletesTheLastWordAndQuotesWhatShWouldSplit) {
    const std::vector<std::string_view> names = {"Test.txt", "test2.doc", "My File.txt", "My Fold"};
    auto complete = [&](const std::string& word) { return CompleteName(word, names); };
    const struct {
        std::string_view text;
        std::string result;
    } cases[] = {
        {"cat te", "cat Test"},
        {"cat te  ", "cat Test"},
        {"cat test2", "cat test2.doc"},
        {"cat My\\ File", "cat 'My File.txt'"},
        {"cat my", "cat 'My F'"},
        {"cat 'My F'i", "cat 'My File.txt'"},
        {"cat zz", "cat zz"},
        {"cat 'zz'", "cat 'zz'"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CompleteLastWord(c.text, complete), c.result) << c.text;
}

// Every name inserted into the command line reaches the shell as exactly that one word, whatever it
// holds, and nothing in it runs.
TEST(CommandLineEdit, InsertedNamesReachEveryShellAsOneWord) {
    test::TempDir dir;
    const std::vector<std::string> names = {
        "it's here",
        "say \"hi\"",
        "$(touch pwned)",
        "`touch pwned`",
        "a;touch pwned",
        "two  blanks ",
        "-rf",
        "-",
        "*",
        "~",
        "back\\slash",
        "caf\xC3\xA9 & co",
    };
    for (const std::string& shell : Shells()) {
        for (const std::string& name : names) {
            // 13 is the length of printf '%s\0', so the name goes at the end, after a blank. Each
            // shell must print exactly the name and one NUL, and the pwned check confirms that
            // nothing in any name ran.
            const LineText line = InsertIntoLine("printf '%s\\0'", 13, 13, QuoteForShell(name));
            const std::string out = RunToEnd(ShellArgv(shell, line.text), dir.path(), dir / "out");
            EXPECT_EQ(out, name + std::string(1, '\0')) << shell << ": " << line.text;
        }
    }
    EXPECT_FALSE(test::Exists(dir / "pwned"));
}

// "cd", alone or followed by a blank, is a folder change in any case, and its argument is trimmed.
// "cdrom" is a plain shell command. A leading ">" sends the rest to a terminal. Only blanks give
// None.
TEST(TypedCommand, CdIsTheMaskCdBlankAndMoreInAnyCaseOrCdAlone) {
    const struct {
        std::string_view typed;
        TypedCommandKind kind;
        std::string text;
    } cases[] = {
        {"cd ..", TypedCommandKind::ChangeFolder, ".."},
        {"CD  /tmp/x ", TypedCommandKind::ChangeFolder, "/tmp/x"},
        {"  cd", TypedCommandKind::ChangeFolder, ""},
        {"cdrom", TypedCommandKind::Shell, "cdrom"},
        {">dir /w", TypedCommandKind::Terminal, "dir /w"},
        {"ls -l | wc", TypedCommandKind::Shell, "ls -l | wc"},
        {"   ", TypedCommandKind::None, ""},
    };
    for (const auto& c : cases) {
        const TypedCommand t = ParseTypedCommand(c.typed);
        EXPECT_EQ(t.kind, c.kind) << c.typed;
        EXPECT_EQ(t.text, c.text) << c.typed;
    }
}

// The current folder is /a/b/ and home is /home/u/. ".." and "../" go up. "-" goes back. An empty
// argument or "~" opens home. "~" is expanded only when unquoted, so '~' names a folder called ~.
// Doubled slashes and "." are collapsed. A URL is kept as typed.
TEST(TypedCommand, CdGoesWhereAShellWouldGo) {
    const struct {
        std::string_view argument;
        FolderChange::Action action;
        std::string path;
    } cases[] = {
        {"..", FolderChange::Up, ""},
        {"../", FolderChange::Up, ""},
        {"-", FolderChange::Back, ""},
        {"", FolderChange::Open, "/home/u/"},
        {"~", FolderChange::Open, "/home/u/"},
        {"~/my\\ docs", FolderChange::Open, "/home/u/my docs"},
        {"'~'", FolderChange::Open, "/a/b/~"},
        {"../x", FolderChange::Open, "/a/x"},
        {"/usr/share", FolderChange::Open, "/usr/share"},
        {"/usr//share/./", FolderChange::Open, "/usr/share/"},
        {"'it'\\''s here'", FolderChange::Open, "/a/b/it's here"},
        {"\"new  folder\"", FolderChange::Open, "/a/b/new  folder"},
        {"smb://host/share", FolderChange::Open, "smb://host/share"},
    };
    for (const auto& c : cases) {
        const FolderChange f = ResolveFolderChange(c.argument, "/a/b/", "/home/u/");
        EXPECT_EQ(f.action, c.action) << c.argument;
        EXPECT_EQ(f.path, c.path) << c.argument;
    }
    EXPECT_EQ(ResolveFolderChange("x", "smb://host/share/", "/home/u/").path, "x")
        << "a folder that is not local opens it as typed";
}

TEST(TypedCommand, TheShellAndTheTerminalGetArgvs) {
    EXPECT_EQ(ShellProgram(""), "/bin/sh");
    EXPECT_EQ(ShellProgram("/bin/zsh"), "/bin/zsh");
    EXPECT_EQ(ShellArgv("/bin/bash", "ls *.txt | wc -l"),
              (std::vector<std::string>{"/bin/bash", "-c", "ls *.txt | wc -l"}));
    // With the flag set, the shell that stays is "$SHELL"; without it, the given shell is exec'ed.
    // A newline separates the command from the exec.
    EXPECT_EQ(TerminalArgv("xterm", "/bin/bash", true, "dir /w"),
              (std::vector<std::string>{"xterm", "-e", "/bin/bash", "-c", "dir /w\nexec \"$SHELL\""}));
    EXPECT_EQ(TerminalArgv("xterm", "/bin/sh", false, "ls"),
              (std::vector<std::string>{"xterm", "-e", "/bin/sh", "-c", "ls\nexec /bin/sh"}));
}

// The shell stays open after a command that ends in "&" or a comment.
TEST(TypedCommand, TheTerminalsShellStaysAfterAnyCommand) {
    test::TempDir dir;
    for (std::string command : {"echo one", "echo one &", "echo one # note"}) {
        // What the terminal's shell runs; the shell that stays reads "echo two" from its input.
        const std::string script = TerminalArgv("unused", "/bin/sh", false, command).back();
        const std::string out = RunToEnd({"/bin/sh", "-c", "echo 'echo two' | /bin/sh -c \"$0\"", script},
                                         dir.path(), dir / "out");
        EXPECT_NE(out.find("two"), std::string::npos) << command << ": " << out;
    }
}

TEST(TypedCommand, TheFirstWordOpensADocumentAndNamesAMissingProgram) {
    test::TempDir dir;
    test::WriteFile(dir / "report.txt", "text");
    test::WriteFile(dir / "run.sh", "#!/bin/sh\n");
    ASSERT_EQ(::chmod((dir / "run.sh").c_str(), 0755), 0);
    test::WriteFile(dir / "sh", "a document named like a program");
    ::mkdir((dir / "sub").c_str(), 0700);
    const std::string folder = dir.path();
    const std::string home = dir / "sub/";
    test::WriteFile(home + "notes", "in home");

    // A document is an existing file that is not executable, found relative to the folder or to
    // home for "~/". A program in PATH, an executable, a folder or a missing file gives nothing. A
    // relative name such as "./report.txt" keeps its "./" in the returned path.
    EXPECT_EQ(DocumentNamedBy("report.txt", folder, home, FindInPath), dir / "report.txt");
    EXPECT_EQ(DocumentNamedBy("./report.txt", folder, home, FindInPath), dir / "./report.txt");
    EXPECT_EQ(DocumentNamedBy(dir / "report.txt", "/", home, FindInPath), dir / "report.txt");
    EXPECT_EQ(DocumentNamedBy("~/notes", folder, home, FindInPath), home + "notes");
    EXPECT_FALSE(DocumentNamedBy("run.sh", folder, home, FindInPath)) << "a program runs";
    EXPECT_FALSE(DocumentNamedBy("sh", folder, home, FindInPath)) << "a program in PATH wins over a file";
    EXPECT_FALSE(DocumentNamedBy("sub", folder, home, FindInPath)) << "a folder is no document";
    EXPECT_FALSE(DocumentNamedBy("missing.txt", folder, home, FindInPath));

    // A program counts as missing when it is neither in PATH nor at the relative path given. An
    // empty word is never missing.
    EXPECT_TRUE(ProgramMissing("nosuchcmd-twinpane", folder, home, FindInPath));
    EXPECT_TRUE(ProgramMissing("./missing", folder, home, FindInPath));
    EXPECT_FALSE(ProgramMissing("sh", folder, home, FindInPath));
    EXPECT_FALSE(ProgramMissing("./run.sh", folder, home, FindInPath));
    EXPECT_FALSE(ProgramMissing("", folder, home, FindInPath));
}

}  // namespace
}  // namespace tp
