#include <gtest/gtest.h>

#include "app/CMyCmdLineInfo.h"

namespace tp {
namespace {

struct Expect {
    std::string left = {};
    std::string right = {};
    std::optional<int> show = {};
    bool splash = true;
    bool newInstance = false;
    int checkMode = 0;
};

TEST(CMyCmdLineInfo, SwitchesPathsAndThePendingLetter) {
    struct Case {
        std::vector<std::string> args;
        Expect expect;
    } cases[] = {
        {{}, {}},
        {{"/home/x"}, {"/home/x"}},                  // "/" begins a path, not a switch
        {{"-r", "/some/path"}, {"", "/some/path"}},  // r alone, the value follows
        {{"-r/some/path"}, {"", "/some/path"}},      // or sticks to it
        {{"-R", "/a", "/b"}, {"", "/b"}},            // any case; a later value replaces
        {{"-m/path"}, {"/path", "", 2}},             // m takes nothing: the rest is the left path
        {{"-x", "/l", "-r", "/r"}, {"/l", "/r", 3}},
        {{"-m", "-x"}, {"", "", 3}},
        {{"-t2"}, {"", "", std::nullopt, true, false, 2}},
        {{"-t", "3"}, {"", "", std::nullopt, true, false, 3}},
        {{"-t", "1", "/p"}, {}},  // t stays pending: "/p" is its value, read as 0
        {{"-t", "1", "-s", "/p"}, {"/p", "", std::nullopt, false, false, 1}},
        {{"-n", "/p"}, {"/p", "", std::nullopt, true, true}},
        {{"-q", "/dropped", "-s"}, {"", "", std::nullopt, false}},  // unknown letter: its value goes
        {{"--", "-x"}, {"-x"}},                                     // "--" ends the switches
        {{"-r", "--", "-x"}, {"", "-x"}},                           // the pending letter still takes it
        {{"--", "--"}, {"--"}},
        {{"-"}, {"-"}},              // a lone dash is a name
        {{"\"/a b/\""}, {"/a b/"}},  // enclosing quotes go
        {{"-r\"/q/\""}, {"", "/q/"}},
        {{"/a\"b"}, {"/a\"b"}},  // a quote inside a name stays
        {{"\"/a\"b\""}, {"/a\"b"}},
        {{"\""}, {"\""}},
    };
    for (const auto& c : cases) {
        std::string trace;
        for (const auto& a : c.args) trace += "[" + a + "]";
        SCOPED_TRACE(trace);
        CMyCmdLineInfo info;
        info.ParseCommandLine(c.args);
        EXPECT_EQ(info.LeftPath(), c.expect.left);
        EXPECT_EQ(info.RightPath(), c.expect.right);
        EXPECT_EQ(info.ShowState(), c.expect.show);
        EXPECT_EQ(info.ShowSplash(), c.expect.splash);
        EXPECT_EQ(info.NewInstance(), c.expect.newInstance);
        EXPECT_EQ(info.TextCheckMode(), c.expect.checkMode);
    }
}

TEST(CMyCmdLineInfo, TextCheckModeReadsLikeAtoi) {
    struct Case {
        std::string value;
        int mode;
    } cases[] = {{"2", 2}, {" 3x", 3}, {"-1", -1}, {"abc", 0}, {"99999999999999", 2147483647}};
    for (const auto& c : cases) {
        CMyCmdLineInfo info;
        info.ParseCommandLine({"-t" + c.value});
        EXPECT_EQ(info.TextCheckMode(), c.mode) << c.value;
    }
}

TEST(CMyCmdLineInfo, FolderUrisFromTheDesktopOpenAsPaths) {
    CMyCmdLineInfo info;
    info.ParseCommandLine({"file:///home/ann/My%20Files/", "-r", "FILE://localhost/srv/a%25b%ff"});
    EXPECT_EQ(info.LeftPath(), "/home/ann/My Files/");
    EXPECT_EQ(info.RightPath(), "/srv/a%b\xff") << "escapes give bytes, UTF-8 or not";
    for (const char* kept : {"file://server/share/", "/plain/%20path/", "file:relative", "smb://h/s/"})
        EXPECT_EQ(LocalPathOfUri(kept), kept);
}

}  // namespace
}  // namespace tp
