/*
 * Tests ViewFile and EditFile, which choose how to open a file. An association matching the
 * extension is tried first, ignoring case. An association with an empty program, or no association
 * when editing, uses the desktop's opener. When viewing with no association, the built-in viewer
 * opens the file. Every choice goes through the callbacks in ViewEditContext, and only a success
 * adds the file to a history. ViewEditRuns repeats these paths with real scripts, checking that
 * every name arrives as one unchanged argument and that failures name the program.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cerrno>
#include <chrono>
#include <thread>

#include "app/AppCore.h"
#include "app/Paths.h"
#include "app/ViewEdit.h"
#include "base/FindTextRecord.h"
#include "base/PathRules.h"
#include "tests/app/ScopedEnv.h"
#include "tests/support/FakeQuestions.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

using Words = std::vector<std::string>;

// View and Edit over recording stand-ins: what would start, what the viewers got, what was reported.
class ViewEdit : public ::testing::Test {
protected:
    // Builds the context from the fixture's fields. The automatic editor is "xdg-open", and the
    // starter records argv and the folder and then returns startError. Failures are recorded as
    // "program:error".
    ViewEditContext Context() {
        return ViewEditContext{
            viewers,
            editors,
            defaultEditor,
            [] {
                AutoEditor e;
                e.description = "xdg-open";
                return e;
            },
            [this](const Words& argv, const std::string& folder) {
                started.push_back(argv);
                folders.push_back(folder);
                return startError;
            },
            [this](const std::string& program, int error) {
                failures.push_back(program + ":" + std::to_string(error));
            },
            viewerOpens ? InternalViewer([this](const std::string& path, const FindTextRecord* find) {
                viewed.push_back(path);
                viewerFind = find;
                return viewerOpens.value();
            })
                        : InternalViewer(),
            [this](const std::string& path) { viewedHistory.push_back(path); },
            [this](const std::string& path) { editedHistory.push_back(path); },
        };
    }

    // One association can list several extensions separated by "."; an empty program means the
    // desktop's opener.
    AssociationList viewers{{"txt.log", "/bin/logview"}, {"pdf", ""}};
    AssociationList editors;
    std::string defaultEditor;
    int startError = 0;
    // True or false is the viewer's answer; nullopt means there is no viewer.
    std::optional<bool> viewerOpens = true;
    std::vector<Words> started;
    std::vector<std::string> folders, failures, viewed, viewedHistory, editedHistory;
    const FindTextRecord* viewerFind = nullptr;
};

TEST_F(ViewEdit, ViewStartsTheAssociatedProgramOrTheDesktopsOrOpensTheViewer) {
    const FindTextRecord find{"needle", true, false};
    // ".LOG" matches "log" ignoring case. The program runs in the file's folder.
    EXPECT_TRUE(ViewFile(Context(), "/data/a b.LOG"));
    // The third argument gives the folder to run in.
    EXPECT_TRUE(ViewFile(Context(), "/data/x.pdf", "/elsewhere/"));
    // No association matches "bmp", so the internal viewer opens the file with the find request.
    EXPECT_TRUE(ViewFile(Context(), "/data/p.bmp", {}, {}, &find));
    EXPECT_EQ(started, (std::vector<Words>{{"/bin/logview", "/data/a b.LOG"}, {"xdg-open", "/data/x.pdf"}}));
    EXPECT_EQ(folders, (std::vector<std::string>{"/data/", "/elsewhere/"}));
    EXPECT_EQ(viewed, std::vector<std::string>{"/data/p.bmp"});
    EXPECT_EQ(viewerFind, &find) << "the viewer gets the search's find request";
    EXPECT_EQ(viewedHistory, (std::vector<std::string>{"/data/a b.LOG", "/data/x.pdf", "/data/p.bmp"}));
    EXPECT_TRUE(failures.empty());
}

TEST_F(ViewEdit, TheExtensionIsTheLastNamesOwn) {
    struct Case {
        const char* path;
        const char* extension;  // given, or nullptr
        bool associated;
    } cases[] = {
        {"/data.log/readme", nullptr, false},  // the "." is in a folder's name
        {"/data/.log", nullptr, false},        // a leading dot makes no extension
        {"/data/readme", "log", true},         // the caller's extension is taken as it is
        {"/data/x.tar.LOG", nullptr, true},
    };
    for (const Case& c : cases) {
        started.clear();
        // An empty extension means it is taken from the path.
        ViewFile(Context(), c.path, {}, c.extension ? c.extension : "");
        EXPECT_EQ(started.size(), c.associated ? 1u : 0u) << c.path;
    }
}

TEST_F(ViewEdit, FailuresAreReportedAndLeaveNoHistory) {
    startError = ENOENT;
    EXPECT_FALSE(ViewFile(Context(), "/data/a.txt"));
    EXPECT_FALSE(ViewFile(Context(), "/data/a.pdf"));
    // The start error is reported with the program's name. ENOENT is 2 on Linux.
    EXPECT_EQ(failures, (std::vector<std::string>{"/bin/logview:2", "xdg-open:2"}));
    viewerOpens = false;
    EXPECT_FALSE(ViewFile(Context(), "/data/a.bmp")) << "the viewer could not open it";
    viewerOpens.reset();
    EXPECT_FALSE(ViewFile(Context(), "/data/a.bmp")) << "no viewers installed";
    defaultEditor = "/no/such/editor";
    EXPECT_FALSE(EditFile(Context(), "/data/a.txt"));
    EXPECT_EQ(failures.back(), "/no/such/editor:2");
    EXPECT_TRUE(viewedHistory.empty());
    EXPECT_TRUE(editedHistory.empty());
}

// The editor is chosen in this order: an association, then the default editor, then the automatic
// one. An empty association program also uses the automatic one.
TEST_F(ViewEdit, EditUsesTheAssociationElseTheDefaultEditorElseTheAutomaticOne) {
    editors = {{"c.h", "/bin/cedit"}, {"md", ""}};
    EXPECT_TRUE(EditFile(Context(), "/src/main.c"));
    EXPECT_TRUE(EditFile(Context(), "/src/README.md"));
    EXPECT_TRUE(EditFile(Context(), "/src/notes.txt"));
    defaultEditor = "mousepad";
    // The default editor gets "./-rf", but the history records the name as given.
    EXPECT_TRUE(EditFile(Context(), "-rf"));
    EXPECT_EQ(started, (std::vector<Words>{{"/bin/cedit", "/src/main.c"},
                                           {"xdg-open", "/src/README.md"},
                                           {"xdg-open", "/src/notes.txt"},
                                           {"mousepad", "./-rf"}}))
        << "a relative name starting with \"-\" is no option";
    EXPECT_EQ(editedHistory,
              (std::vector<std::string>{"/src/main.c", "/src/README.md", "/src/notes.txt", "-rf"}));
}

// The real program's way: View and Edit start real programs, which record what they were given.
class ViewEditRuns : public ::testing::Test {
protected:
    // The recorder script writes the folder it runs in, then $0 and each argument, each ended by a
    // NUL, to the record file. The terminal script drops a leading -e and runs the rest.
    void SetUp() override {
        InstallApp(&app);
        // Logs of the started programs, the desktop's lists and entries: all in this test's folders.
        ::mkdir((xdg / "applications").c_str(), 0700);
        test::WriteFile(recorder,
                        "#!/bin/sh\n{ pwd; for a in \"$0\" \"$@\"; do printf '%s\\0' \"$a\"; done; } > \"" +
                            record + "\"\n");
        test::WriteFile(terminal, "#!/bin/sh\n[ \"$1\" = -e ] && shift\nexec \"$@\"\n");
        ::chmod(recorder.c_str(), 0755);
        ::chmod(terminal.c_str(), 0755);
        app.InitResources();
    }
    void TearDown() override { InstallApp(nullptr); }
    // Polls like the GUI's timer until the started program has ended.
    void WaitForPrograms() {
        // Waits for up to 500 rounds of 10 ms, ending early once no program is still running.
        for (int i = 0; i < 500 && app.CheckRunningProcesses() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The folder the program ran in and its arguments after argv[0].
    std::pair<std::string, Words> Recorded() {
        WaitForPrograms();
        const std::string text = test::ReadFile(record);
        ::unlink(record.c_str());
        const size_t nl = text.find('\n');
        // A record with no line feed means the program wrote nothing, so an empty pair is
        // returned.
        if (nl == std::string::npos) return {};
        Words args;
        for (size_t start = nl + 1; start < text.size();) {
            const size_t end = text.find('\0', start);
            args.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        if (!args.empty()) args.erase(args.begin());
        return {text.substr(0, nl), args};
    }

    // These folders are declared first, so they exist before the strings and ScopedEnv members
    // that use their paths.
    test::TempDir files, tools, xdg, state;
    const std::string recorder = tools / "record";
    const std::string terminal = tools / "term";
    const std::string record = tools / "record.out";
    test::ScopedEnv stateHome{"XDG_STATE_HOME", state.path()};
    test::ScopedEnv configHome{"XDG_CONFIG_HOME", xdg.path()};
    test::ScopedEnv configDirs{"XDG_CONFIG_DIRS", xdg.path()};
    test::ScopedEnv dataHome{"XDG_DATA_HOME", xdg.path()};
    test::ScopedEnv dataDirs{"XDG_DATA_DIRS", xdg.path()};
    test::ScopedEnv desktop{"XDG_CURRENT_DESKTOP", ""};
    // TERMINAL points at the terminal script, so $VISUAL runs through it.
    test::ScopedEnv terminalVariable{"TERMINAL", terminal};
    SettingsStore store;
    SyncUiQueue ui;
    test::FakeQuestions questions;
    AppCore app{store, ui, questions};
};

TEST_F(ViewEditRuns, EveryNameReachesTheProgramAsOneUnchangedArgument) {
    // The names hold blanks, quotes, a shell substitution, a semicolon, a newline, a leading dash
    // and invalid UTF-8. Each name must reach the program as a single argument.
    const std::string names[] = {
        "a b.log",       "quote\"and'.log", "$(touch gotcha).log",          "semi;colon.log",
        "new\nline.log", "-n.log",          std::string("bad\xff\xfe.log"),
    };
    app.Viewers() = {{"log", recorder}};
    app.Editors() = {{"log", recorder}};
    // Makes rec.desktop the default for text/plain. Its Exec line puts --open before the %f file
    // argument.
    test::WriteFile(xdg / "mimeapps.list", "[Default Applications]\ntext/plain=rec.desktop\n");
    test::WriteFile(
        xdg / "applications/rec.desktop",
        "[Desktop Entry]\nType=Application\nName=Recorder\nExec=\"" + recorder + "\" --open %f\n");
    // The folder is compared without a trailing slash, the way pwd prints it.
    const std::string folder = WithoutTrailingSlash(files.path());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string path = files / name;
        test::WriteFile(path, "x");
        ASSERT_TRUE(app.View(path));
        EXPECT_EQ(Recorded(), (std::pair{folder, Words{path}})) << "View";
        ASSERT_TRUE(app.Edit(path));
        EXPECT_EQ(Recorded(), (std::pair{folder, Words{path}})) << "Edit";
        // With no editor association left, Edit falls back to the desktop entry.
        app.Editors().clear();
        ASSERT_TRUE(app.Edit(path));
        EXPECT_EQ(Recorded(), (std::pair{folder, Words{"--open", path}})) << "the desktop entry's Exec";
        {
            // The config folders now point to a place with no mimeapps.list, so $VISUAL is used
            // instead.
            test::ScopedEnv noDefault("XDG_CONFIG_HOME", tools.path());
            test::ScopedEnv noDefaults("XDG_CONFIG_DIRS", tools.path());
            test::ScopedEnv visual("VISUAL", recorder + " -nw");
            ASSERT_TRUE(app.Edit(path));
            EXPECT_EQ(Recorded(), (std::pair{folder, Words{"-nw", path}})) << "$VISUAL in the terminal";
        }
        app.Editors() = {{"log", recorder}};
    }
    // A missing "gotcha" file shows that no shell interpreted the names.
    EXPECT_FALSE(test::Exists(files / "gotcha"));
    EXPECT_TRUE(questions.asked.empty());
    // The last file viewed and edited is at the top of each history.
    EXPECT_EQ(app.ViewedFiles().Get(0), files / names[std::size(names) - 1]);
    EXPECT_EQ(app.EditedFiles().Get(0), files / names[std::size(names) - 1]);
}

// The xdg-open script placed first on PATH prints to stderr and exits with 3. The report must give
// the command, the exit code and that text.
TEST_F(ViewEditRuns, TheDesktopsFailureToOpenAFileNamesIt) {
    // xdg-open ends with 3 when no program opens that kind of file, 4 when the program failed.
    test::WriteFile(tools / "xdg-open",
                    "#!/bin/sh\necho \"no method available for opening '$1'\" >&2\nexit 3\n");
    ::chmod((tools / "xdg-open").c_str(), 0755);
    const char* path = std::getenv("PATH");
    test::ScopedEnv ownFirst("PATH", tools.path() + ":" + (path ? path : ""));
    // An empty program sends the pdf to the desktop's opener.
    app.Viewers() = {{"pdf", ""}};
    const std::string file = files / "a b.pdf";
    ASSERT_TRUE(app.View(file));
    // The failure is found only once the process has ended, by the polling in WaitForPrograms.
    WaitForPrograms();
    ASSERT_EQ(questions.asked.size(), 1u);
    const std::string& text = questions.asked[0].text;
    EXPECT_EQ(text.find("xdg-open \"" + file + "\"\nended with the exit code 3."), 0u) << text;
    EXPECT_NE(text.find("no method available for opening '" + file + "'"), std::string::npos) << text;
}

// A default editor that cannot be found is named in the question, and the file is not added to the
// history.
TEST_F(ViewEditRuns, AMissingDefaultEditorIsNamed) {
    const std::string path = files / "a.txt";
    test::WriteFile(path, "x");
    app.Options().SetDefaultEditor("no-such-editor-tp");
    EXPECT_FALSE(app.Edit(path));
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0].text, "The system cannot find the file:\nno-such-editor-tp");
    EXPECT_TRUE(app.EditedFiles().Get(0).empty());
    // A file that cannot be run is named, with the system's words.
    test::WriteFile(tools / "text", "just text");
    app.Options().SetDefaultEditor(tools / "text");
    EXPECT_FALSE(app.Edit(path));
    ASSERT_EQ(questions.asked.size(), 2u);
    // Only the start is checked: the path, then a line break, with the system's words after it.
    EXPECT_EQ(questions.asked[1].text.substr(0, tools.path().size() + 5), tools / "text\n");
}

}  // namespace
}  // namespace tp
