#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/AppCore.h"
#include "app/Paths.h"
#include "archivers/PackAndExtract.h"
#include "base/PathRules.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/ProcessLauncher.h"
#include "tests/app/ScopedEnv.h"
#include "tests/support/LocalItems.h"
#include "tests/support/SystemHelpers.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestApp.h"

namespace tp {
namespace {

using test::Exists;
using test::ReadFile;
using test::WriteFile;

// Records every run's arguments NUL-separated (a run ends with a lone \1), its working folder, and the
// mode and lines of the list files it is given. It fails while the file "fail" exists, waits while
// "hold" exists, and notes "overlap" when it finds another run of itself still going.
constexpr const char* kFakeArchiver = R"(#!/bin/sh
d=$(dirname "$0")
mkdir "$d/running" 2>/dev/null || echo overlap >> "$d/overlap.log"
for a in "$0" "$@"; do printf '%s\0' "$a"; done >> "$d/argv.log"
printf '\1\0' >> "$d/argv.log"
pwd >> "$d/cwd.log"
for a; do
    case "$a" in @/*) stat -c %a -- "${a#@}" >> "$d/modes.log"; cat -- "${a#@}" >> "$d/lists.log";; esac
done
while [ -e "$d/hold" ]; do sleep 0.05; done
sleep 0.05
rmdir "$d/running"
if [ -e "$d/fail" ]; then echo "broken archive" >&2; exit 2; fi
exit 0
)";

// A terminal that hands its program to the background and returns at once, as some desktops' do.
constexpr const char* kDetachingTerminal = R"(#!/bin/sh
[ "$1" = -e ] || exit 9
shift
"$@" > "$(dirname "$0")/terminal.out" 2>&1 &
exit 0
)";

// Each name carries shell metacharacters, a leading "-" or "@", quotes, a line break, a blank or
// bytes that are not valid UTF-8. The tests expect each one to arrive as one argument, either
// unchanged or with "./" in front.
const std::vector<std::string> kHostileNames = {
    "a;b", "$(touch pwned)", "--opt", "-rf", "@x", "new\nline", "\"q\"", "it's", "bad\xff\xfe", "with blank",
};

// Writes text as a file with mode 0755 so the launcher can run it. The ASSERT only leaves this
// helper, so a caller carries on after a failed chmod.
void MakeProgram(const std::string& path, const char* text) {
    WriteFile(path, text);
    ASSERT_EQ(::chmod(path.c_str(), 0755), 0);
}

class PackAndExtract : public ::testing::Test {
protected:
    // The member initializers have already run, so dir, temp, state and both environment overrides
    // exist before the folders are made and filled.
    PackAndExtract() {
        ::mkdir(work.c_str(), 0755);
        ::mkdir(bin.c_str(), 0755);
        MakeProgram(bin + "fake", kFakeArchiver);
        for (const std::string& name : kHostileNames) WriteFile(work + name, "data of " + name);
    }

    // Polls like the program's timer until nothing runs any more.
    void WaitForArchivers() {
        // 3000 polls of 10 ms give the archivers about 30 seconds before the assertion below
        // fails.
        for (int i = 0; i < 3000 && app.app.CheckRunningProcesses() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(app.app.CheckRunningProcesses(), 0);
    }
    // The recorded runs.
    std::vector<Argv> Runs() {
        // Starts with one open run. Each "\1" element closes it by opening a new one, so the
        // vector opened by the last marker is always empty and pop_back drops it. Example:
        // "fake\0a\0\1\0" yields "fake", "a" and "\1", giving {{fake,a},{}} and then {{fake,a}}.
        // With no log, the result is empty.
        std::vector<Argv> runs(1);
        const std::string log = Exists(bin + "argv.log") ? ReadFile(bin + "argv.log") : std::string();
        for (size_t start = 0; start < log.size();) {
            // The script ends every element with a NUL, the run marker included.
            const size_t nul = log.find('\0', start);
            const std::string element = log.substr(start, nul - start);
            start = nul + 1;
            if (element == "\1")
                runs.emplace_back();
            else
                runs.back().push_back(element);
        }
        runs.pop_back();
        return runs;
    }
    // Packs names relative to work, runs the archiver in work and targets w.7z; each test changes
    // fields from here.
    PackRequest Request(const CPacker& packer, const std::vector<const FileInfo*>& items) {
        PackRequest r;
        r.packer = packer;
        r.items = items;
        r.folder = work;
        r.relativeTo = work;
        r.choices.target = "w.7z";
        return r;
    }
    // The collector lets StartPack expand a picked folder through LocalItems. An empty
    // TerminalFinder is passed unless a test supplies one.
    bool Pack(const PackRequest& r, test::LocalItems& items, TerminalFinder terminal = {}) {
        return StartPack(
            app.app, r, [&items](const std::string& f, auto& out) { items.Collect(f, out); }, terminal);
    }
    // List files are created in TMPDIR, here temp, with the prefix "twinpane-", as the argument
    // check in the first test shows.
    std::vector<std::string> ListFilesLeft() {
        std::vector<std::string> left;
        for (const std::string& name : test::Entries(temp.path()))
            if (name.rfind("twinpane-", 0) == 0) left.push_back(name);
        return left;
    }
    // No file called "pwned" was made anywhere the archiver or a shell could have made it.
    void ExpectNothingRan() {
        // Searches the test folders recursively, then checks the process's current folder, where a
        // shell run without a folder would have worked.
        for (const std::string& folder : {dir.path(), temp.path()})
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
                EXPECT_NE(entry.path().filename(), "pwned") << entry.path();
        EXPECT_FALSE(Exists(CurrentFolder() + "pwned"));
    }

    // The ScopedEnv members are declared after temp and state, so they are built from those paths
    // and, being destroyed first, restore the environment before the folders go. work and bin end
    // in "/" so names can be appended directly.
    test::TestApp app;
    test::TempDir dir, temp, state;
    test::ScopedEnv tempHome{"TMPDIR", temp.path()};
    test::ScopedEnv stateHome{"XDG_STATE_HOME", state.path()};
    const std::string work = dir / "w/";
    const std::string bin = dir / "bin/";
};

// Packs all hostile names once with 7-Zip's list character "@", then again with the list character
// cleared.
TEST_F(PackAndExtract, HostileNamesReachTheArchiverAsOneArgumentEach) {
    test::LocalItems items(work);
    CPacker packer = BuiltIn7z(bin + "fake");

    // With a list file: it holds what a line can hold; the rest follows it.
    ASSERT_TRUE(Pack(Request(packer, items.Pick(kHostileNames)), items));
    WaitForArchivers();
    std::vector<Argv> runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    // Seven arguments: the program, "a", "-y", "w.7z", the "@" list argument, and the two names
    // that a list line cannot carry.
    ASSERT_EQ(runs[0].size(), 7u);
    EXPECT_EQ(Argv(runs[0].begin(), runs[0].begin() + 4), (Argv{bin + "fake", "a", "-y", "w.7z"}));
    // Compares 10 characters beyond the folder: "@" plus the nine of "twinpane-".
    EXPECT_EQ(runs[0][4].substr(0, temp.path().size() + 10), "@" + temp.path() + "twinpane-");
    EXPECT_EQ(runs[0][5], "new\nline");
    EXPECT_EQ(runs[0][6], "bad\xff\xfe") << "the archiver reads its list as UTF-8";
    // Names holding a blank are wrapped in double quotes, and an inner quote is doubled, as in
    // "\"\"q\"\"". "it's" has no blank and stays bare.
    EXPECT_EQ(ReadFile(bin + "lists.log"),
              "a;b\n\"$(touch pwned)\"\n--opt\n-rf\n@x\n\"\"q\"\"\nit's\n\"with blank\"\n");
    // A single run gives a single mode line: the list file is readable and writable by its owner
    // only.
    EXPECT_EQ(ReadFile(bin + "modes.log"), "600\n");
    EXPECT_EQ(ReadFile(bin + "cwd.log"), WithoutTrailingSlash(work) + "\n");
    EXPECT_TRUE(ListFilesLeft().empty()) << "the list file goes once its archiver has ended";

    // Without one, every name is on the command line.
    ::unlink((bin + "argv.log").c_str());
    // An empty list character turns off the list file, so every name goes on the command line.
    packer[CPacker::kListChar].clear();
    ASSERT_TRUE(Pack(Request(packer, items.Pick(kHostileNames)), items));
    WaitForArchivers();
    runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    // Names starting with "-" or "@" gain "./" so the archiver cannot read them as switches or
    // list references. The others pass byte for byte.
    EXPECT_EQ(runs[0], (Argv{bin + "fake", "a", "-y", "w.7z", "a;b", "$(touch pwned)", "./--opt", "./-rf",
                             "./@x", "new\nline", "\"q\"", "it's", "bad\xff\xfe", "with blank"}));
    EXPECT_TRUE(app.questions.asked.empty());
    ExpectNothingRan();
}

// Each case resets the log, picks the folder "sub" and the file "with blank", applies one change
// and expects exactly the given arguments after the program. By default a folder is expanded into
// its files, so "sub" becomes "sub/inner".
TEST_F(PackAndExtract, TheChoicesBecomeArguments) {
    ::mkdir((work + "sub").c_str(), 0755);
    WriteFile(work + "sub/inner", "i");
    WriteFile(dir / "elsewhere", "e");
    test::LocalItems items(work);
    test::LocalItems outside(dir.path());
    CPacker packer = BuiltIn7z(bin + "fake");
    packer[CPacker::kListChar].clear();
    struct Case {
        const char* what;
        std::function<void(PackRequest&)> change;
        Argv tail;  // after the program
    } cases[] = {
        {"defaults", [](PackRequest&) {}, {"a", "-y", "w.7z", "sub/inner", "with blank"}},
        {"full paths",
         [](PackRequest& r) { r.relativeTo.clear(); },
         {"a", "-y", "w.7z", work + "sub/inner", work + "with blank"}},
        {"not recursive",
         [](PackRequest& r) { r.recursive = false; },
         {"a", "-y", "w.7z", "sub", "with blank"}},
        {"sfx, maximum, password",
         [](PackRequest& r) {
             // Compression 1 selects the maximum position ("-mx=9"), and the switches come in the
             // order sfx, password, compression, target.
             r.choices.target = "w.exe";
             r.choices.sfx = true;
             r.choices.compression = 1;
             r.choices.password = "top secret";
         },
         {"a", "-y", "-sfx", "-ptop secret", "-mx=9", "w.exe", "sub/inner", "with blank"}},
        {"move, volumes, fast, special",
         [](PackRequest& r) {
             // Move swaps the add command for "a -sdel -y", volumes adds "-v1440k", and
             // compression 2 selects the fast position ("-mx=1").
             r.choices.move = r.choices.volumes = true;
             r.choices.compression = 2;
             // The special text is split into words, so the quoted part stays one argument without
             // its quotes.
             r.choices.special = "-mhe=on \"-w/tmp/a b\"";
         },
         {"a", "-sdel", "-y", "-v1440k", "-mhe=on", "-w/tmp/a b", "-mx=1", "w.7z", "sub/inner",
          "with blank"}},
        {"a result view's items from anywhere",
         [&outside](PackRequest& r) { r.items.push_back(outside.Pick({"elsewhere"}).front()); },
         {"a", "-y", "w.7z", "sub/inner", "with blank", dir / "elsewhere"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink((bin + "argv.log").c_str());
        // Picking again for every case gives each one the same two items before its change.
        PackRequest r = Request(packer, items.Pick({"sub", "with blank"}));
        c.change(r);
        ASSERT_TRUE(Pack(r, items));
        WaitForArchivers();
        Argv expected{bin + "fake"};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(Runs(), std::vector<Argv>{expected});
    }
    EXPECT_TRUE(app.questions.asked.empty());
}

// 1500 names of about 30 characters cannot fit one command line, so the names are split over
// several runs.
TEST_F(PackAndExtract, BatchesRunInTurnAndAFailureStopsTheRest) {
    std::vector<std::string> names;
    for (int i = 0; i < 1500; ++i) names.push_back("a-file-with-a-long-name-" + std::to_string(i) + ".txt");
    for (const std::string& name : names) WriteFile(work + name, "x");
    test::LocalItems items(work);
    CPacker packer = BuiltIn7z(bin + "fake");
    packer[CPacker::kListChar].clear();
    ASSERT_TRUE(Pack(Request(packer, items.Pick(names)), items));
    WaitForArchivers();
    const std::vector<Argv> runs = Runs();
    ASSERT_GT(runs.size(), 1u);
    std::vector<std::string> packed;
    // Skips the four leading arguments (program, "a", "-y", target), so the runs joined in order
    // must give back every name exactly once.
    for (const Argv& run : runs) packed.insert(packed.end(), run.begin() + 4, run.end());
    EXPECT_EQ(packed, names);
    // The script writes overlap.log only when its "running" folder already exists, that is, when
    // two runs overlapped.
    EXPECT_FALSE(Exists(bin + "overlap.log")) << "each run waits for the one before";

    ::unlink((bin + "argv.log").c_str());
    // With "fail" present, the first run exits with code 2, and no later batch may start.
    WriteFile(bin + "fail", "");
    ASSERT_TRUE(Pack(Request(packer, items.Pick(names)), items));
    WaitForArchivers();
    EXPECT_EQ(Runs().size(), 1u) << "a failing run stops the rest";
    ASSERT_EQ(app.questions.asked.size(), 1u);
    const std::string& text = app.questions.asked[0].text;
    // The message starts with the program, the exit code and the target, resolved against the work
    // folder.
    EXPECT_EQ(text.find(bin + "fake\nended with the exit code 2 while working on\n" + work + "w.7z"), 0u)
        << text;
    // The archiver's error output is part of the message.
    EXPECT_NE(text.find("broken archive"), std::string::npos) << text;
}

TEST_F(PackAndExtract, StartFailuresAreReportedAndLeaveNoListFile) {
    test::LocalItems items(work);
    // A program name that cannot be found makes the start fail at once.
    CPacker missing = BuiltIn7z("no-such-archiver-tp");
    PackRequest r = Request(missing, items.Pick({"a;b"}));
    r.choices.password = "hidden";
    EXPECT_FALSE(Pack(r, items));
    ASSERT_EQ(app.questions.asked.size(), 1u);
    const std::string& text = app.questions.asked[0].text;
    EXPECT_NE(text.find("The system cannot find the file:\nno-such-archiver-tp"), std::string::npos) << text;
    // The password is shown masked as " *** " in the reported command.
    EXPECT_NE(text.find(" *** "), std::string::npos) << "the password is never shown: " << text;
    EXPECT_EQ(text.find("hidden"), std::string::npos) << text;
    EXPECT_TRUE(ListFilesLeft().empty());

    // A list file that cannot be made names the temporary folder.
    app.questions.asked.clear();
    // A TMPDIR that does not exist stops the list file from being made, so Pack fails before any
    // run. This override lasts to the end of the test.
    test::ScopedEnv gone("TMPDIR", dir / "gone/");
    EXPECT_FALSE(Pack(Request(BuiltIn7z(bin + "fake"), items.Pick({"a;b"})), items));
    ASSERT_EQ(app.questions.asked.size(), 1u);
    EXPECT_FALSE(Exists(bin + "argv.log"));
}

TEST_F(PackAndExtract, ExtractRunsInTheTargetFolder) {
    const std::string target = dir / "target/";
    ::mkdir(target.c_str(), 0755);
    // The fields are the packer, an empty value, the archive and the target folder. The archive
    // name starts with "-", but its absolute path needs no "./".
    ExtractRequest r{BuiltIn7z(bin + "fake"), {}, work + "-odd name.7z", target};
    ASSERT_TRUE(StartExtract(app.app, r, {}));
    WaitForArchivers();
    EXPECT_EQ(Runs(), (std::vector<Argv>{{bin + "fake", "x", "-y", work + "-odd name.7z"}}));
    EXPECT_EQ(ReadFile(bin + "cwd.log"), WithoutTrailingSlash(target) + "\n");

    // A missing target fails the start, and the message quotes the folder.
    r.target = dir / "missing/";
    EXPECT_FALSE(StartExtract(app.app, r, {}));
    ASSERT_EQ(app.questions.asked.size(), 1u);
    EXPECT_EQ(app.questions.asked[0].text, "The system cannot find the path:\n'" + dir / "missing/'")
        << "names the folder, not the program";
}

TEST_F(PackAndExtract, InADetachingTerminalTheListFileLastsAsLongAsTheArchiver) {
    MakeProgram(bin + "term", kDetachingTerminal);
    WriteFile(bin + "hold", "");
    test::LocalItems items(work);
    PackRequest r = Request(BuiltIn7z(bin + "fake"), items.Pick({"a;b", "-rf"}));
    // Asking for the password needs a terminal, so the finder is consulted, and only once.
    r.choices.askPassword = true;
    int asked = 0;
    ASSERT_TRUE(Pack(r, items, [&] {
        ++asked;
        return std::optional<std::string>(bin + "term");
    }));
    EXPECT_EQ(asked, 1);
    WaitForArchivers();  // the terminal has returned; the archiver still runs
    // The launcher sees the terminal as ended, yet the list file must stay while the archiver
    // reads it.
    ASSERT_EQ(ListFilesLeft().size(), 1u) << "no early delete";
    ::unlink((bin + "hold").c_str());
    // The helper says how the archiver ended after deleting the list file.
    const std::string ended = "The archiver ended with the exit code 0.";
    // Polls for up to about 10 seconds for the helper's closing line in the terminal's output.
    for (int i = 0; i < 1000 && ReadFile(bin + "terminal.out").find(ended) == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_NE(ReadFile(bin + "terminal.out").find(ended), std::string::npos);
    EXPECT_TRUE(ListFilesLeft().empty()) << "deleted once the archiver has ended";
    const std::vector<Argv> runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    // "-p" without a value makes the archiver prompt for the password itself.
    EXPECT_EQ(Argv(runs[0].begin(), runs[0].begin() + 5), (Argv{bin + "fake", "a", "-y", "-p", "w.7z"}))
        << "the archiver asks for the password";
    EXPECT_EQ(ReadFile(bin + "cwd.log"), WithoutTrailingSlash(work) + "\n");
    EXPECT_TRUE(app.questions.asked.empty());

    // No terminal: nothing runs and nothing is left (the finder has told the user).
    EXPECT_FALSE(Pack(r, items, [] { return std::optional<std::string>(); }));
    EXPECT_TRUE(ListFilesLeft().empty());
}

// "hold" keeps the archiver reading its list file while the application exits.
TEST_F(PackAndExtract, AListFileInUseAtTheEndGoesAtTheNextStart) {
    WriteFile(bin + "hold", "");
    test::LocalItems items(work);
    ASSERT_TRUE(Pack(Request(BuiltIn7z(bin + "fake"), items.Pick({"a;b"})), items));
    const std::vector<std::string> left = ListFilesLeft();
    ASSERT_EQ(left.size(), 1u);
    // Exiting must not delete a list file that a running archiver still uses.
    app.app.ExitInstance();
    EXPECT_EQ(ListFilesLeft(), left) << "the archiver still reads it";
    ::unlink((bin + "hold").c_str());
    // A new AppCore on the same store deletes the list file once it runs DeletePendingTempFiles.
    AppCore next(app.store, app.ui, app.questions);
    next.DeletePendingTempFiles();
    EXPECT_TRUE(ListFilesLeft().empty());
}

// --- The real archivers

std::string Output(const Argv& argv, const std::string& folder) {
    // Sends the program's output to output.txt in the given folder, polls every 10 ms until it has
    // ended, and returns the text. Read errors leave the text empty.
    const std::string out = folder + "output.txt";
    ::unlink(out.c_str());
    const SpawnResult started = ProcessLauncher::Spawn(argv, folder, out);
    EXPECT_TRUE(started.ok()) << argv[0];
    while (ProcessLauncher::Poll(started.pid).running)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string text;
    int error = 0;
    ReadWholeFile(out, text, error);
    return text;
}

// Splits on "\n", keeping a last piece that has no newline and adding no empty entry for a
// trailing one. It sorts the lines so listing order does not matter: "b\na\n" gives {"a","b"}.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl - start));
        start = nl == std::string::npos ? text.size() : nl + 1;
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Packs every hostile name into hostile.7z and hostile.zip with the real 7-Zip, then lists both to
// confirm each name survived.
TEST_F(PackAndExtract, RealArchiversKeepEveryHostileName) {
    const std::optional<std::string> sevenZip =
        FindSevenZip([](const std::string& n) { return ProcessLauncher::FindProgram(n).has_value(); });
    if (!sevenZip || !ProcessLauncher::FindProgram("unzip"))
        GTEST_SKIP() << "7-Zip or unzip is not installed";
    test::LocalItems items(work);
    for (const char* type : {"7z", "zip"}) {
        SCOPED_TRACE(type);
        PackRequest r = Request(std::string(type) == "7z" ? BuiltIn7z(*sevenZip) : BuiltInZip(*sevenZip),
                                items.Pick(kHostileNames));
        r.choices.target = std::string("hostile.") + type;
        ASSERT_TRUE(Pack(r, items));
        WaitForArchivers();
        ASSERT_TRUE(app.questions.asked.empty()) << app.questions.asked[0].text;
    }
    // 7-Zip shows a line break in a name as "_", unzip as "^J".
    std::vector<std::string> shown;
    // The "-slt" listing gives one "Path = " line per member plus one for the archive itself,
    // which is skipped.
    for (const std::string& name : Lines(Output({*sevenZip, "l", "-slt", work + "hostile.7z"}, dir.path())))
        if (name.rfind("Path = ", 0) == 0 && name != "Path = " + work + "hostile.7z")
            shown.push_back(name.substr(7));
    std::vector<std::string> expected;
    for (std::string name : kHostileNames) {
        std::replace(name.begin(), name.end(), '\n', '_');
        expected.push_back(name);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    std::string joined;
    // unzip shows the line break as "^J", so the expected list is built with that form before
    // sorting.
    for (const std::string& name : kHostileNames) joined += (name == "new\nline" ? "new^Jline" : name) + "\n";
    EXPECT_EQ(Lines(Output({"unzip", "-Z1", work + "hostile.zip"}, dir.path())), Lines(joined));
    ExpectNothingRan();
}

// A zip packer with no list character puts every name on the command line, so 5000 names must be
// packed over several runs into one archive.
TEST_F(PackAndExtract, InfoZipWithoutAListFilePacksThousandsOfFilesInTurns) {
    if (!ProcessLauncher::FindProgram("zip") || !ProcessLauncher::FindProgram("unzip"))
        GTEST_SKIP() << "Info-ZIP is not installed";
    std::vector<std::string> names;
    for (int i = 0; i < 5000; ++i) names.push_back("file-" + std::to_string(i) + ".txt");
    for (const std::string& name : names) WriteFile(work + name, name);
    test::LocalItems items(work);
    CPacker zip;
    zip[CPacker::kProgram] = "zip";
    zip[CPacker::kAdd] = "-q";
    PackRequest r = Request(zip, items.Pick(names));
    r.choices.target = "many.zip";
    // PackRuns on the head arguments from PackHead shows, before anything runs, that the names are
    // split into more than one run.
    ASSERT_GT(PackRuns(PackHead(zip, r.choices), "", names).size(), 1u) << "more than one run";
    ASSERT_TRUE(Pack(r, items));
    WaitForArchivers();
    ASSERT_TRUE(app.questions.asked.empty()) << app.questions.asked[0].text;
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(Lines(Output({"unzip", "-Z1", work + "many.zip"}, dir.path())), sorted);
}

// A zip archive holding `members` uncompressed, each with its name as its content.
std::string ZipOf(const std::vector<std::string>& members) {
    // Bitwise CRC-32 over the reflected polynomial, as zip stores it. "0u - (crc & 1)" is all ones
    // when the low bit is set and zero otherwise.
    auto crc32 = [](const std::string& data) {
        uint32_t crc = 0xFFFFFFFF;
        for (unsigned char c : data) {
            crc ^= c;
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
        }
        return ~crc;
    };
    // Little-endian fields of 2 and 4 bytes.
    auto put = [](std::string& out, std::initializer_list<std::pair<uint32_t, int>> fields) {
        for (const auto& [value, bytes] : fields)
            for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    std::string data, central;
    for (const std::string& name : members) {
        // The local header's offset, which the central entry must point back to.
        const uint32_t offset = static_cast<uint32_t>(data.size());
        const uint32_t crc = crc32(name);
        const uint32_t size = static_cast<uint32_t>(name.size());
        // Local header: version 1.0, no flags, stored, no time; the sizes; the name; no extra field.
        put(data, {{0x04034b50, 4},
                   {10, 2},
                   {0, 2},
                   {0, 2},
                   {0, 4},
                   {crc, 4},
                   {size, 4},
                   {size, 4},
                   {size, 2},
                   {0, 2}});
        // The name is written once after the header and once as the member's stored content.
        data += name + name;
        // A central directory entry for the same member, repeating its CRC and sizes and pointing
        // at its local header.
        put(central, {{0x02014b50, 4},
                      {20, 2},
                      {10, 2},
                      {0, 2},
                      {0, 2},
                      {0, 4},
                      {crc, 4},
                      {size, 4},
                      {size, 4},
                      {size, 2},
                      {0, 2},
                      {0, 2},
                      {0, 2},
                      {0, 2},
                      {0, 4},
                      {offset, 4}});
        central += name;
    }
    const uint32_t count = static_cast<uint32_t>(members.size());
    std::string end;
    // The end record gives the member count twice, the central directory's size, and its offset,
    // which equals data.size() because the central directory follows the data.
    put(end, {{0x06054b50, 4},
              {0, 2},
              {0, 2},
              {count, 2},
              {count, 2},
              {static_cast<uint32_t>(central.size()), 4},
              {static_cast<uint32_t>(data.size()), 4},
              {0, 2}});
    return data + central + end;
}

// Members try to leave the target through "..", through an absolute path, and through a path that
// climbs above a subfolder. Only "ok.txt" is harmless.
TEST_F(PackAndExtract, MembersNamingPlacesOutsideTheTargetStayInside) {
    const std::optional<std::string> sevenZip =
        FindSevenZip([](const std::string& n) { return ProcessLauncher::FindProgram(n).has_value(); });
    if (!sevenZip) GTEST_SKIP() << "7-Zip is not installed";
    // The process id makes the absolute path unique to this run.
    const std::string absolute = "/twinpane-test-abs-" + std::to_string(::getpid());
    WriteFile(dir / "evil.zip", ZipOf({"../evil", absolute, "sub/../../evil2", "ok.txt"}));
    CPacker unzip;
    unzip[CPacker::kProgram] = "unzip";
    unzip[CPacker::kExtractWithPath] = "-o";
    // Tries the built-in zip packer on 7-Zip and a plain unzip packer. A packer whose program is
    // not installed is skipped.
    for (const CPacker& packer : {BuiltInZip(*sevenZip), unzip}) {
        SCOPED_TRACE(packer[CPacker::kProgram]);
        if (!ProcessLauncher::FindProgram(packer[CPacker::kProgram])) continue;
        const std::string target = dir / "deep/target/";
        std::filesystem::create_directories(target);
        ASSERT_TRUE(StartExtract(app.app, {packer, {}, dir / "evil.zip", target}, {}));
        WaitForArchivers();
        app.questions.asked.clear();  // an archiver may call skipping a member a failure
        EXPECT_TRUE(Exists(target + "ok.txt"));
        // deep/ must hold nothing but target, so "../evil" did not land one level up.
        EXPECT_EQ(test::Entries(dir / "deep"), std::vector<std::string>{"target"});
        EXPECT_FALSE(Exists(dir / "evil")) << "nothing above the target";
        EXPECT_FALSE(Exists(absolute));
        ::unlink(absolute.c_str());
        test::RemoveTree(dir / "deep");
    }
}

}  // namespace
}  // namespace tp
