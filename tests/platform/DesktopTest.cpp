/*
 * Tests the desktop helpers: choosing a terminal, reading desktop entry files, splitting and
 * filling in Exec lines, and finding an application for a MIME type. File names are always checked
 * to come out as one argument, whatever bytes they hold. A fixture builds a private set of config
 * and data folders in a temp dir, so the lookup order across mimeapps.list files can be checked
 * step by step.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <set>

#include "platform/Desktop.h"
#include "platform/SettingsStore.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

using Words = std::vector<std::string>;

// A set Terminal setting wins without any search; otherwise the preferred name is used if found,
// else a found fallback, where x-terminal-emulator is taken before xterm.
TEST(Desktop, TheTerminalIsTheSettingElseTheFirstFound) {
    SettingsStore store;
    std::vector<std::string> asked;
    // The finder records every name it is asked in `asked` and finds only the names in `present`;
    // `present` is captured by value because the parameter is gone once findOnly returns.
    auto findOnly = [&](std::set<std::string> present) {
        return [&asked, present](const std::string& name) -> std::optional<std::string> {
            asked.push_back(name);
            if (present.count(name)) return "/usr/bin/" + name;
            return std::nullopt;
        };
    };
    EXPECT_EQ(ChooseTerminal(store, "kitty", findOnly({"kitty", "xterm"})), "kitty");
    EXPECT_EQ(ChooseTerminal(store, "kitty", findOnly({"xterm"})), "xterm");
    EXPECT_EQ(ChooseTerminal(store, "", findOnly({"x-terminal-emulator", "xterm"})), "x-terminal-emulator");
    // When nothing is found, the result is an empty optional.
    EXPECT_FALSE(ChooseTerminal(store, "", findOnly({})));
    asked.clear();
    store.SetString("Settings", "Terminal", "/opt/term");
    EXPECT_EQ(ChooseTerminal(store, "kitty", findOnly({})), "/opt/term");
    EXPECT_TRUE(asked.empty()) << "a configured terminal is used as it is";
    // The words follow "-e" unchanged, so "a b" stays one argument.
    EXPECT_EQ(TerminalCommand("xterm", {"vi", "a b"}), (Words{"xterm", "-e", "vi", "a b"}));
}

TEST(Desktop, DesktopEntriesGiveTheirCommandOnlyWhenUsable) {
    // The text mixes a comment line, an escaped space, a localised key, spaces around '=' and a
    // later action group that also has an Exec key.
    const auto entry = ParseDesktopEntry(
        "# comment\n[Desktop Entry]\nType=Application\nName=Text\\sEditor\nName[de]=Texteditor\n"
        "Exec = ed --new %U\nTryExec=ed\nTerminal=true\n[Desktop Action new]\nExec=other\n");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, "Text Editor") << "escapes resolved, localised keys passed over";
    EXPECT_EQ(entry->exec, "ed --new %U") << "other groups do not count";
    EXPECT_EQ(entry->tryExec, "ed");
    EXPECT_TRUE(entry->terminal);

    // In turn: hidden, not an application, no Exec line, and no [Desktop Entry] group at all.
    const char* unusable[] = {
        "[Desktop Entry]\nType=Application\nExec=ed\nHidden=true\n",  // deleted by the user
        "[Desktop Entry]\nType=Link\nURL=https://x/\nExec=ed\n",
        "[Desktop Entry]\nType=Application\nName=No command\n",
        "[Desktop Action x]\nExec=ed\n",
    };
    for (const char* text : unusable) EXPECT_FALSE(ParseDesktopEntry(text)) << text;
}

TEST(Desktop, ExecIsSplitByTheDesktopEntryQuotingRules) {
    struct Case {
        const char* exec;
        std::optional<Words> words;
    } cases[] = {
        {"ed  -n\t%f", Words{"ed", "-n", "%f"}},
        {"\"/opt/My Editor/ed\" %F", Words{"/opt/My Editor/ed", "%F"}},
        {R"(sh -c "echo \"\$x\" \\ \`y\`")", Words{"sh", "-c", "echo \"$x\" \\ `y`"}},
        {"ed 'single quotes' stay", Words{"ed", "'single", "quotes'", "stay"}},
        {"ed \"open", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitExec(c.exec), c.words) << c.exec;
}

// Spaces, quotes, shell syntax, a newline, a leading dash, bytes that are not UTF-8 and a literal
// %f must each stay one argument.
TEST(Desktop, FieldCodesPutTheFileIntoOneArgumentWhateverItsName) {
    const std::string names[] = {
        "/d/a b.txt",
        "/d/quote\"and'.txt",
        "/d/$(touch x)",
        "/d/a;b",
        "/d/line\nbreak",
        "/d/-n",
        std::string("/d/bad\xff\xfe.txt"),
        "/d/100%f",
    };
    for (const std::string& path : names) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ExpandExec({"ed", "--", "%f"}, path), (Words{"ed", "--", path}));
        EXPECT_EQ(ExpandExec({"ed", "%F"}, path), (Words{"ed", path}));
        // Without a field code the file is added as the last argument.
        EXPECT_EQ(ExpandExec({"ed"}, path), (Words{"ed", path})) << "no code: the file goes last";
        EXPECT_EQ(ExpandExec({"ed", "%U"}, path), (Words{"ed", FileUri(path)}));
    }
    // Codes inside a word such as "--title=%c" are filled in where they stand, and a word that
    // becomes empty (%i, %k) is dropped.
    EXPECT_EQ(ExpandExec({"ed", "%i", "--title=%c", "%k", "100%%", "--file=%f"}, "/a b"),
              (Words{"ed", "--title=", "100%", "--file=/a b"}))
        << "%i %c %k give nothing, %% is a percent sign";
    // Space, the bytes of ü, ';', '#', '?' and '%' are percent-encoded, while slashes stay.
    EXPECT_EQ(FileUri("/a b/\xC3\xBC;#?%.txt"), "file:///a%20b/%C3%BC%3B%23%3F%25.txt");
}

// Points all four search roots into the temp dir, so the user's real files never take part.
class DesktopDefaults : public ::testing::Test {
protected:
    void SetUp() override {
        env.configHome = home / "config/";
        env.configDirs = {home / "etc/"};
        env.dataHome = home / "data/";
        env.dataDirs = {home / "share1/", home / "share2/"};
    }
    // Creates each parent in turn; for "share2/applications/x" that is share2, then
    // share2/applications. The mkdir results are ignored, so folders that already exist are fine.
    void Write(const std::string& relative, const std::string& text) {
        for (size_t slash = relative.find('/'); slash != std::string::npos;
             slash = relative.find('/', slash + 1))
            ::mkdir((home / relative.substr(0, slash)).c_str(), 0700);
        test::WriteFile(home / relative, text);
    }
    static std::string Entry(const std::string& exec) {
        return "[Desktop Entry]\nType=Application\nName=" + exec + "\nExec=" + exec + "\n";
    }
    // Gives "id: exec" of the chosen entry, or "none".
    std::string DefaultExec(const char* mime = "text/plain") {
        auto entry = DefaultApplication(mime, env);
        return entry ? entry->id + ": " + entry->exec : "none";
    }

    test::TempDir home;
    DesktopEnvironment env;
};

// The lists are written one by one, and after each step the test checks which entry is found.
TEST_F(DesktopDefaults, TheFirstInstalledDefaultOfTheFirstListThatHasOneWins) {
    EXPECT_EQ(DefaultExec(), "none");
    Write("share2/applications/mimeapps.list", "[Default Applications]\ntext/plain=sys.desktop\n");
    Write("share2/applications/sys.desktop", Entry("sys-ed"));
    EXPECT_EQ(DefaultExec(), "sys.desktop: sys-ed");
    // The user's list comes first; a listed entry that is not installed passes to the next one.
    Write("config/mimeapps.list",
          "[Added Associations]\ntext/plain=added.desktop\n[Default Applications]\n"
          "text/html=web.desktop\ntext/plain=missing.desktop;mine.desktop;\n");
    Write("data/applications/mine.desktop", Entry("my-ed"));
    EXPECT_EQ(DefaultExec(), "mine.desktop: my-ed");
    // The list has no line for text/x-c, so no entry is found.
    EXPECT_EQ(DefaultExec("text/x-c"), "none");
    // A desktop's own list comes before the plain one.
    env.desktops = {"xfce"};
    // This desktop list sits in a config dir, which comes after the plain list in the config home.
    Write("etc/xfce-mimeapps.list", "[Default Applications]\ntext/plain=sys.desktop\n");
    EXPECT_EQ(DefaultExec(), "mine.desktop: my-ed") << "the config home still comes before the config dirs";
    Write("config/xfce-mimeapps.list", "[Default Applications]\ntext/plain=kde-sub.desktop\n");
    // The id kde-sub.desktop is found as kde/sub.desktop under share1.
    Write("share1/applications/kde/sub.desktop", Entry("sub-ed"));
    EXPECT_EQ(DefaultExec(), "kde-sub.desktop: sub-ed") << "a dash of an id may be a subfolder";
    // A hidden entry counts as not installed.
    Write("share1/applications/kde/sub.desktop", Entry("sub-ed") + "Hidden=true\n");
    EXPECT_EQ(DefaultExec(), "mine.desktop: my-ed");
}

}  // namespace
}  // namespace tp
