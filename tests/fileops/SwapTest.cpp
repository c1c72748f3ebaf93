// Another process swaps a folder of the tree while an operation waits on a question or reports its
// progress: the operation reports the folder and leaves it alone, and nothing outside the tree is read,
// changed or removed.

#include "tests/fileops/EngineFixture.h"
#include "tests/support/FolderSwap.h"

namespace tp {
namespace {

using test::Exists;
using test::MakeDir;
using test::ReadFile;
using test::Swap;
using test::WriteFile;

class Swapped : public test::EngineTest {
protected:
    struct Case {
        const char* what;
        FileOpKind kind;
        const char* target;  // relative to the case's folder; "" for deletes
        const char* victim;  // the folder swapped
        // The swap happens at the first question about this item, or with none at the first progress item
        // naming the victim.
        const char* askedAbout;
    };

    // In the case's own folder: tree/a, tree/victim/{ro (read-only), x, sub/y}, outside/{precious,
    // deep/z}, and for copies an older dest/tree/victim/x, so that the copy asks about it.
    void MakeTrees(const Case& c) {
        MakeDir(Q("tree"));
        WriteFile(Q("tree/a"), "a");
        MakeDir(Q("tree/victim"));
        WriteFile(Q("tree/victim/ro"), "ro");
        ::chmod(Q("tree/victim/ro").c_str(), 0444);
        WriteFile(Q("tree/victim/x"), "x");
        MakeDir(Q("tree/victim/sub"));
        WriteFile(Q("tree/victim/sub/y"), "y");
        MakeDir(Q("outside"));
        WriteFile(Q("outside/precious"), "precious");
        ::chmod(Q("outside/precious").c_str(), 0444);
        MakeDir(Q("outside/deep"));
        WriteFile(Q("outside/deep/z"), "z");
        if (c.kind == FileOpKind::Copy && *c.askedAbout) {
            MakeDir(Q("dest"));
            MakeDir(Q("dest/tree"));
            MakeDir(Q("dest/tree/victim"));
            WriteFile(Q("dest/tree/victim/x"), "old");
        }
    }
    std::string Q(const std::string& name) const { return root + name; }

    void RunCase(const Case& c, Swap how) {
        root = P(std::to_string(caseNumber++) + "/");
        MakeDir(root);
        MakeTrees(c);
        const auto before = test::Snapshot(Q("outside"));
        host = std::make_shared<test::FakeOperationHost>(texts);
        progress = std::make_shared<test::FakeProgress>();
        std::string outsideNow;
        bool swapped = false;
        auto swap = [&] {
            outsideNow = test::SwapFolder(Q(c.victim), how, Q("outside"));
            swapped = true;
        };
        if (*c.askedAbout) {
            host->onAsk = [&](const test::FakeOperationHost::Asked& a) {
                if (!swapped && a.path == Q(c.askedAbout)) swap();
            };
        } else {
            progress->onItem = [&](const std::string& source, test::FakeProgress&) {
                if (!swapped && source == Q(c.victim)) swap();
            };
        }
        Run(c.kind, {Q("tree")}, *c.target ? Q(c.target) : std::string());

        ASSERT_TRUE(swapped);
        EXPECT_EQ(test::Snapshot(outsideNow), before);
        size_t reports = 0;
        for (const auto& a : host->asked)
            reports += a.kind == "message" && a.text == "'" + Q(c.victim) +
                                                            "' was replaced by another item during the "
                                                            "operation and was skipped.";
        EXPECT_EQ(reports, 1u);
        // What the other process put in place is still there.
        if (how == Swap::File) {
            EXPECT_EQ(ReadFile(Q(c.victim)), "planted");
        } else if (how == Swap::Link) {
            EXPECT_EQ(test::Snapshot(Q(c.victim)),
                      (std::map<std::string, std::string>{{"", "link " + Q("outside")}}));
        }
        // Nothing of the outside folder arrived anywhere else.
        for (const char* copy :
             {"dest/tree/victim/precious", "moved/victim/precious", "dest/tree/victim/deep"})
            EXPECT_FALSE(Exists(Q(copy))) << copy;
    }

    std::string root;
    int caseNumber = 0;
};

TEST_F(Swapped, AFolderSwappedMidWalkIsReportedAndLeftAlone) {
    const Case cases[] = {
        // Inside the folder, at the read-only question about its file, or at the overwrite question.
        {"delete for good", FileOpKind::DeleteForGood, "", "tree/victim", "tree/victim/ro"},
        {"move", FileOpKind::Move, "moved", "tree/victim", "tree/victim/ro"},
        {"copy", FileOpKind::Copy, "dest/tree", "tree/victim", "dest/tree/victim/x"},
        // While the size is counted, before anything else happens.
        {"counting for a copy", FileOpKind::Copy, "dest", "tree", ""},
        {"counting for a delete", FileOpKind::DeleteForGood, "", "tree", ""},
    };
    for (const Case& c : cases) {
        for (Swap how : {Swap::Link, Swap::Folder, Swap::File}) {
            SCOPED_TRACE(std::string(c.what) + ", swapped for " + test::SwapName(how));
            RunCase(c, how);
        }
    }
}

// The item the user was asked about stays when its folder was swapped meanwhile; the folders above it
// stay too, and what was not inside the swapped folder is done.
TEST_F(Swapped, TheRestOfTheOperationGoesOn) {
    const Case c{"delete for good", FileOpKind::DeleteForGood, "", "tree/victim", "tree/victim/ro"};
    RunCase(c, Swap::Link);
    EXPECT_TRUE(Exists(Q("tree/victim.renamed-away/ro")));
    EXPECT_FALSE(Exists(Q("tree/a")));
    EXPECT_TRUE(Exists(Q("tree")));
}

}  // namespace
}  // namespace tp
