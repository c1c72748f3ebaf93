#include "platform/TreeWalk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <functional>
#include <vector>

#include "tests/support/FolderSwap.h"
#include "tests/support/TempDir.h"

namespace tp::fs {
namespace {

using test::Swap;
using test::TempDir;
using test::WriteFile;

// Records the walk; enters every folder once; `hook` runs at every visit and every folder entered.
class Recorder : public TreeVisitor {
public:
    bool Entered(const Dir&, const std::string& path) override {
        entered.push_back(path);
        if (hook) hook(path);
        return true;
    }
    WalkStep Visit(const WalkEntry& e) override {
        const std::string path = e.folderPath + std::string(e.name);
        visited.push_back(path);
        if (hook) hook(path);
        return e.type == EntryType::Folder ? WalkStep::Enter : WalkStep::Skip;
    }
    void Replaced(const std::string& path) override { replaced.push_back(path); }
    void Unreadable(const std::string& path, int err) override { unreadable.emplace_back(path, err); }

    std::function<void(const std::string&)> hook;
    std::vector<std::string> entered, visited, replaced;
    std::vector<std::pair<std::string, int>> unreadable;
};

TEST(TreeWalk, EntriesBeforeSubfoldersAndNeverThroughALink) {
    TempDir t, outside;
    WriteFile(outside / "secret", "s");
    ASSERT_EQ(::mkdir((t / "top").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((t / "top/sub").c_str(), 0755), 0);
    WriteFile(t / "top/file", "f");
    WriteFile(t / "top/sub/inner", "i");
    ASSERT_EQ(::symlink(outside.path().c_str(), (t / "top/link").c_str()), 0);
    ASSERT_EQ(::symlink((t / "top").c_str(), (t / "top-link").c_str()), 0);

    Recorder r;
    EXPECT_EQ(WalkTree(t / "top", r, false), WalkResult::Done);
    EXPECT_EQ(r.entered, (std::vector<std::string>{t / "top/", t / "top/sub/"}));
    // The top's three entries come before anything inside "sub".
    ASSERT_EQ(r.visited.size(), 4u);
    EXPECT_EQ(r.visited.back(), t / "top/sub/inner");
    EXPECT_TRUE(r.replaced.empty());

    // A link in the place of the top: entered only when asked to.
    Recorder viaLink;
    EXPECT_EQ(WalkTree(t / "top-link", viaLink, false), WalkResult::Unreadable);
    EXPECT_TRUE(viaLink.visited.empty());
    EXPECT_EQ(WalkTree(t / "top-link/", viaLink, true), WalkResult::Done);
    EXPECT_EQ(viaLink.visited.size(), 4u);
}

// Another process swaps "tree/victim" once the walk has listed it (before it is entered), or while the
// walk is inside it: reported, never entered, the outside folder never visited.
TEST(TreeWalk, AFolderSwappedMidWalkIsReportedAndNotEntered) {
    for (bool inside : {false, true}) {
        for (Swap how : {Swap::Link, Swap::Folder, Swap::File}) {
            SCOPED_TRACE(std::string(inside ? "inside it, " : "before it is entered, ") +
                         test::SwapName(how));
            TempDir t;
            ASSERT_EQ(::mkdir((t / "tree").c_str(), 0755), 0);
            ASSERT_EQ(::mkdir((t / "tree/victim").c_str(), 0755), 0);
            ASSERT_EQ(::mkdir((t / "tree/victim/sub").c_str(), 0755), 0);
            WriteFile(t / "tree/victim/sub/x", "x");
            ASSERT_EQ(::mkdir((t / "outside").c_str(), 0755), 0);
            WriteFile(t / "outside/secret", "s");

            Recorder r;
            bool swapped = false;
            const std::string when = inside ? t / "tree/victim/sub/" : t / "tree/victim";
            r.hook = [&](const std::string& path) {
                if (swapped || path != when) return;
                test::SwapFolder(t / "tree/victim", how, t / "outside");
                swapped = true;
            };
            EXPECT_EQ(WalkTree(t / "tree", r, false), WalkResult::Done);
            EXPECT_TRUE(swapped);
            EXPECT_EQ(r.replaced, std::vector<std::string>{t / "tree/victim/"});
            for (const std::string& v : r.visited) EXPECT_EQ(v.find("secret"), std::string::npos) << v;
            // Inside it, the walk went on through the folder it had entered, wherever that went.
            EXPECT_EQ(std::count(r.visited.begin(), r.visited.end(), t / "tree/victim/sub/x"),
                      inside ? 1 : 0);
        }
    }
}

}  // namespace
}  // namespace tp::fs
