/*
 * Tests the pure functions that turn packer settings and dialog choices into argument vectors, and
 * the helpers around them. Typed switch text is split into words, paths get guarded against being
 * read as switches, and pack and extract heads are built from a packer's fields. Long file lists
 * are split into runs under a byte limit. The file also checks which typed switches may be stored,
 * how archive names and extensions are proposed, and that a terminal job survives encoding as
 * arguments and decoding back.
 */
#include <gtest/gtest.h>

#include "archivers/ArchiveName.h"
#include "archivers/ArchiverCommand.h"
#include "archivers/TerminalJob.h"
#include "base/CommandWords.h"

namespace tp {
namespace {

// Blanks and tabs separate words, and double quotes group text and are dropped even in mid-word.
// Dollar signs, globs, single quotes and backslashes stay literal. A quoted empty pair still gives
// one empty word, while empty input gives none.
TEST(ArchiverCommand, WordsSplitAtBlanksAndQuotesGroup) {
    struct Case {
        std::string text;
        std::vector<std::string> words;
    } cases[] = {
        {"a -y", {"a", "-y"}},
        {"  -s \t -mm ", {"-s", "-mm"}},
        {"\"-w/tmp/my dir\" -x", {"-w/tmp/my dir", "-x"}},
        {"-p\"a b\"c", {"-pa bc"}},
        {"$HOME *.txt 'q' \\x", {"$HOME", "*.txt", "'q'", "\\x"}},
        {"\"\"", {""}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitCommandWords(c.text), c.words) << c.text;
}

// Only a relative path starting with '-' or '@' gets "./" in front, so it cannot be read as a
// switch or a list file. Shell metacharacters and newlines pass through unchanged, and a path with
// a folder part is left alone.
TEST(ArchiverCommand, OnlyRelativePathsThatLookLikeSwitchesGetADotSlash) {
    struct Case {
        std::string path, argument;
    } cases[] = {{"a;b", "a;b"},       {"$(touch pwned)", "$(touch pwned)"},
                 {"--opt", "./--opt"}, {"-rf", "./-rf"},
                 {"@x", "./@x"},       {"sub/-x", "sub/-x"},
                 {"/d/-x", "/d/-x"},   {"new\nline", "new\nline"}};
    for (const Case& c : cases) EXPECT_EQ(ArchiverPathArgument(c.path), c.argument) << c.path;
}

TEST(ArchiverCommand, PackHeadFromTheFieldsAndTheChoices) {
    PackChoices plain;
    plain.target = "notes.rar";
    plain.special = "-s -mm";
    // The expected order is the program, the words of the add field, the typed special words, then
    // the target.
    EXPECT_EQ(PackHead(BuiltInRar(), plain), (Argv{"rar", "a", "-y", "-s", "-mm", "notes.rar"}));

    PackChoices all;
    all.target = "report 2003.exe";
    all.move = all.sfx = all.volumes = true;
    all.password = "se cret\"";
    all.compression = 1;
    // With move set, the move field ("a -sdel -y" for 7z) takes the place of the add field. Next
    // come sfx, the volume size, the password fused to its switch as one word with its blank and
    // quote kept, and compression 1 as the maximum switch. The target stays one word despite its
    // blank.
    EXPECT_EQ(PackHead(BuiltIn7z("7z"), all),
              (Argv{"7z", "a", "-sdel", "-y", "-sfx", "-v1440k", "-pse cret\"", "-mx=9", "report 2003.exe"}));

    // The program name is trimmed of its blanks. With no password switch the typed password is
    // dropped. With no maximum switch, the expected argv shows compression 1 giving the fast
    // switch. The target "-x.7z" gets its "./" guard.
    CPacker noMaximum = BuiltIn7z(" /opt/7z ");
    noMaximum[CPacker::kMaximum].clear();
    noMaximum[CPacker::kPassword].clear();
    PackChoices fast;
    fast.target = "-x.7z";
    fast.compression = 1;
    fast.password = "ignored without a switch";
    EXPECT_EQ(PackHead(noMaximum, fast), (Argv{"/opt/7z", "a", "-y", "-mx=1", "./-x.7z"}));
    fast.compression = 2;
    fast.askPassword = true;
    // Asking for the password gives the bare switch "-p", so the archiver prompts, and the typed
    // password is not used.
    EXPECT_EQ(PackHead(BuiltIn7z("7z"), fast), (Argv{"7z", "a", "-y", "-p", "-mx=1", "./-x.7z"}));
}

TEST(ArchiverCommand, ListFileFirstThenWhatItCannotHold) {
    const Argv head{"7z", "a", "x.7z"};
    // The list file comes right after the head, and paths passed alongside it follow, guarded like
    // any path. Neither a list nor paths gives no run at all.
    EXPECT_EQ(PackRuns(head, "@/tmp/twinpane-abc.lst", {}),
              (std::vector<Argv>{{"7z", "a", "x.7z", "@/tmp/twinpane-abc.lst"}}));
    EXPECT_EQ(PackRuns(head, "@/tmp/l.lst", {"new\nline", "-rf"}),
              (std::vector<Argv>{{"7z", "a", "x.7z", "@/tmp/l.lst", "new\nline", "./-rf"}}));
    EXPECT_TRUE(PackRuns(head, "", {}).empty()) << "no run without files";
}

TEST(ArchiverCommand, RunsStayWithinTheLimitAndHoldEveryFileOnce) {
    const Argv head{"zip", "-q", "x.zip"};  // 4 + 3 + 6 bytes
    std::vector<std::string> paths;
    for (int i = 0; i < 5000; ++i) paths.push_back("file-" + std::to_string(i) + ".txt");
    const std::vector<Argv> runs = PackRuns(head, "", paths);
    ASSERT_GT(runs.size(), 1u);
    std::vector<std::string> seen;
    for (const Argv& run : runs) {
        ASSERT_EQ(Argv(run.begin(), run.begin() + 3), head);
        size_t bytes = 0;
        // Each argument counts its length plus one terminating byte, the same measure as the
        // head's noted 13 bytes.
        for (const std::string& a : run) bytes += a.size() + 1;
        EXPECT_LE(bytes, kCommandLimit);
        EXPECT_GT(run.size(), 3u);
        seen.insert(seen.end(), run.begin() + 3, run.end());
    }
    // Joining every run's tail gives back the paths in order, so none is lost, doubled or
    // reordered.
    EXPECT_EQ(seen, paths);

    // A path longer than the limit runs alone, and nothing runs empty.
    const std::string huge(40, 'h');
    // With a limit of 30, the head takes 13 bytes and each huge path 41, so a huge path exceeds
    // the limit alone and runs by itself. "a" needs 2, but 13 + 2 + 41 is over 30, so it cannot
    // share with the next huge path, which makes three runs.
    EXPECT_EQ(PackRuns(head, "", {huge, "a", huge}, 30),
              (std::vector<Argv>{
                  {"zip", "-q", "x.zip", huge}, {"zip", "-q", "x.zip", "a"}, {"zip", "-q", "x.zip", huge}}));
}

TEST(ArchiverCommand, ExtractTakesTheCommandThePasswordAndTheArchive) {
    const CPacker rar = BuiltInRar();
    ExtractChoices c;
    // Default choices extract with paths ("x"). Without paths the command is "e", a set password
    // becomes "-ppw", and test mode uses "t" without "-v". An empty password gives an empty
    // argument rather than a bare switch.
    EXPECT_EQ(ExtractArgv(rar, c, "/d/a b.rar"), (Argv{"rar", "x", "-v", "/d/a b.rar"}));
    c.withPath = false;
    c.password = "pw";
    EXPECT_EQ(ExtractArgv(rar, c, "/d/x.rar"), (Argv{"rar", "e", "-v", "-ppw", "/d/x.rar"}));
    c.test = true;
    c.askPassword = true;
    EXPECT_EQ(ExtractArgv(rar, c, "/d/x.rar"), (Argv{"rar", "t", "-p", "/d/x.rar"}));
    EXPECT_EQ(PasswordArgument(rar, "pw"), "-ppw");
    EXPECT_EQ(PasswordArgument(rar, ""), "");
}

TEST(ArchiverCommand, TypedSwitchesAreKeptWithoutThePassword) {
    const CPacker sevenZip = BuiltIn7z("7z");
    // Typed switches may be stored only if no word, even one built from quotes, starts with the
    // packer's password switch, and if the text holds no '|'. Once the password switch is cleared,
    // "-psecret" is ordinary text.
    EXPECT_TRUE(SpecialCanBeKept(sevenZip, "-mhe=on -ms=off"));
    EXPECT_TRUE(SpecialCanBeKept(sevenZip, ""));
    EXPECT_FALSE(SpecialCanBeKept(sevenZip, "-mhe=on -psecret"));
    EXPECT_FALSE(SpecialCanBeKept(sevenZip, "\"-pa b\""));
    EXPECT_FALSE(SpecialCanBeKept(sevenZip, "-x|y")) << "the settings text separates fields with it";
    CPacker noPassword = sevenZip;
    noPassword[CPacker::kPassword].clear();
    EXPECT_TRUE(SpecialCanBeKept(noPassword, "-psecret"));
}

TEST(ArchiverCommand, ProposedNamesAndTheExtensionRule) {
    auto file = [](const std::string& name, bool folder = false) {
        FileInfo f;
        if (folder) f.attributes = attr::kDirectory;
        f.SetName(name);
        return f;
    };
    const FileInfo report = file("report 2003.doc"), dotted = file("my.dir", true), hidden = file(".profile");
    // For one file the last extension is dropped, but a folder or a name starting with a dot keeps
    // its whole name. For several items the name of the current folder is taken from the
    // slash-ended path.
    EXPECT_EQ(ProposeArchiveName({&report}, "/w/"), "report 2003");
    EXPECT_EQ(ProposeArchiveName({&dotted}, "/w/"), "my.dir");
    EXPECT_EQ(ProposeArchiveName({&hidden}, "/w/"), ".profile");
    EXPECT_EQ(ProposeArchiveName({&report, &hidden}, "/home/ann/work/"), "work");

    struct Case {
        std::string target, extension, result;
    } cases[] = {
        {"report 2003", "rar", "report 2003.rar"},           {"report 2003.rar", "exe", "report 2003.exe"},
        {"report 2003.exe", "7z", "report 2003.7z"},         {".profile", "zip", ".profile.zip"},
        {"/tmp/my.dir/notes", "7z", "/tmp/my.dir/notes.7z"}, {"a.tar.gz", "zip", "a.tar.zip"},
    };
    // Only the extension after the last dot of the final path part is replaced. A leading dot is
    // not an extension, a dot in a folder name is ignored, and "a.tar.gz" loses only ".gz".
    for (const Case& c : cases) EXPECT_EQ(WithArchiveExtension(c.target, c.extension), c.result) << c.target;
}

TEST(TerminalJob, ArgumentsGiveBackTheJob) {
    TerminalJob job{"/w/",
                    "/tmp/twinpane-x.lst",
                    "ended %s",
                    {{"7z", "a", "--run", "2", "--cwd", "", "new\nline"}, {"7z", "t", "-p", "x.7z"}}};
    // Words that look like the encoding's own options, an empty word and a newline all survive the
    // round trip. The launch argv starts with the terminal, "-e" and the helper program.
    EXPECT_EQ(ParseTerminalJob(TerminalJobArguments(job)), job);
    const Argv argv = TerminalJobArgv("xterm", "/usr/libexec/twinpane/twinpane-terminal-job", job);
    EXPECT_EQ(Argv(argv.begin(), argv.begin() + 3),
              (Argv{"xterm", "-e", "/usr/libexec/twinpane/twinpane-terminal-job"}));

    // Rejected inputs are an empty list, a missing count, a count larger than the words given, a
    // zero or non-numeric count, a folder with no run, and an unknown option.
    for (const Argv& bad : std::vector<Argv>{{},
                                             {"--run"},
                                             {"--run", "3", "a", "b"},
                                             {"--run", "0"},
                                             {"--run", "x", "a"},
                                             {"--cwd", "/w/"},
                                             {"--what", "1", "--run", "1", "a"}})
        EXPECT_FALSE(ParseTerminalJob(bad)) << bad.size();
}

}  // namespace
}  // namespace tp
