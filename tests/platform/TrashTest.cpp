/*
 * Tests MoveToTrash against a private trash. Once per suite, the fixture points HOME and
 * XDG_DATA_HOME at a fresh root on a non-tmpfs file system and makes home, data and files folders
 * there. Each test writes under files/ and checks that the entry left its folder and arrived under
 * data/Trash/files, with a .trashinfo record under data/Trash/info. When no usable root can be
 * made, every test is skipped and the collected reasons are shown. The cases cover names that are
 * not UTF-8, whole folders, missing paths and a mount that has no trash.
 */
#include "platform/Trash.h"

#include "tests/support/SystemHelpers.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <linux/magic.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tp {
namespace {

using test::Exists;
using test::ReadFile;
using test::RemoveTree;
using test::WriteFile;

// True only when statfs succeeds and reports tmpfs or ramfs. A failing statfs counts as not tmpfs,
// so mkdtemp in SetUpTestSuite is then what turns the base down.
bool IsTmpfs(const std::string& path) {
    struct statfs fs;
    return ::statfs(path.c_str(), &fs) == 0 && (fs.f_type == TMPFS_MAGIC || fs.f_type == RAMFS_MAGIC);
}

// Saves an environment variable and puts it back afterwards.
class SavedEnv {
public:
    // The snapshot is taken at construction. For the fixture's static members that is before
    // SetUpTestSuite overwrites the variable.
    explicit SavedEnv(const char* name) : name_(name) {
        const char* value = std::getenv(name);
        // had_ tells an unset variable apart from one set to an empty string, so Restore unsets
        // only what was unset before.
        had_ = value != nullptr;
        if (had_) value_ = value;
    }
    void Restore() const {
        if (had_) {
            ::setenv(name_, value_.c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    bool had_ = false;
    std::string value_;
};

// GIO picks the trash from $HOME and $XDG_DATA_HOME, read once per process, and uses the home trash only
// for files on the home's file system. So one root, on a file system that is not tmpfs (GIO keeps no
// trash on system mounts), holds the home, the data folder and the files of every test here.
class TrashTest : public ::testing::Test {
protected:
    // Tries the build's scratch folder first, then /var/tmp. The first base that is not tmpfs and
    // accepts mkdtemp becomes root, with a trailing slash so that names can be appended directly.
    // Each refused base adds a sentence to skipReason.
    static void SetUpTestSuite() {
        for (std::string base : {std::string(TP_TEST_SCRATCH_DIR), std::string("/var/tmp")}) {
            if (IsTmpfs(base)) {
                skipReason += base + " is tmpfs. ";
                continue;
            }
            std::string pattern = base + "/tptrash-XXXXXX";
            if (!::mkdtemp(pattern.data())) {
                skipReason += "cannot make a folder in " + base + ": " + std::strerror(errno) + ". ";
                continue;
            }
            root = pattern + "/";
            break;
        }
        // With no root, HOME and XDG_DATA_HOME are left untouched, and SetUp skips every test.
        if (root.empty()) return;
        for (const char* sub : {"home", "data", "files"}) ::mkdir((root + sub).c_str(), 0700);
        ::setenv("HOME", (root + "home").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (root + "data").c_str(), 1);
    }

    // Removes the whole root, trash included, and then puts HOME and XDG_DATA_HOME back to their
    // values from before the suite.
    static void TearDownTestSuite() {
        if (!root.empty()) RemoveTree(root);
        root.clear();
        savedHome.Restore();
        savedData.Restore();
    }

    void SetUp() override {
        // skipReason holds one sentence per refused base, each ending in ". ".
        if (root.empty()) GTEST_SKIP() << "No non-tmpfs folder for the trash: " << skipReason;
    }

    static std::string Files() { return root + "files/"; }
    // Trashed and Info follow the trash layout under XDG_DATA_HOME: the entry keeps its name under
    // Trash/files, and its record is that name plus .trashinfo under Trash/info.
    static std::string Trashed(const std::string& name) { return root + "data/Trash/files/" + name; }
    static std::string Info(const std::string& name) {
        return root + "data/Trash/info/" + name + ".trashinfo";
    }

    static inline std::string root;
    static inline std::string skipReason;
    static inline SavedEnv savedHome{"HOME"};
    static inline SavedEnv savedData{"XDG_DATA_HOME"};
};

TEST_F(TrashTest, MovesFilesWithAnyNameIntoTheUsersTrash) {
    struct Case {
        std::string name;
        std::string escapedInInfo;
    };
    // The second name holds bytes that are not UTF-8 and a space. The trashed file keeps the raw
    // bytes as its name, while the record must hold them percent-escaped byte by byte, as the
    // expected text shows.
    const Case cases[] = {{"plain.txt", "plain.txt"}, {"caf\xe9 \xff.txt", "caf%E9%20%FF.txt"}};
    for (const Case& c : cases) {
        WriteFile(Files() + c.name, "content");
        TrashResult r = MoveToTrash(Files() + c.name);
        // ASSERT ends the loop at the first failed move and shows the error's message.
        ASSERT_EQ(r.outcome, TrashResult::Done) << c.name << ": " << r.error.message;
        EXPECT_FALSE(Exists(Files() + c.name));
        EXPECT_EQ(ReadFile(Trashed(c.name)), "content");
        std::string info = ReadFile(Info(c.name));
        EXPECT_NE(info.find("[Trash Info]"), std::string::npos) << info;
        EXPECT_NE(info.find("Path="), std::string::npos) << info;
        EXPECT_NE(info.find(c.escapedInInfo), std::string::npos) << info;
    }
}

TEST_F(TrashTest, MovesAWholeFolder) {
    ASSERT_EQ(::mkdir((Files() + "folder").c_str(), 0755), 0);
    WriteFile(Files() + "folder/inside", "x");
    TrashResult r = MoveToTrash(Files() + "folder");
    ASSERT_EQ(r.outcome, TrashResult::Done) << r.error.message;
    EXPECT_FALSE(Exists(Files() + "folder"));
    // Reading the inner file through the trash shows that the folder's content moved with it, not
    // just the folder entry.
    EXPECT_EQ(ReadFile(Trashed("folder/inside")), "x");
}

TEST_F(TrashTest, AMissingFileIsAnError) {
    // A missing leaf gives kFileNotFound and a missing parent folder gives kPathNotFound, so the
    // two cases stay distinct.
    TrashResult r = MoveToTrash(Files() + "never-there");
    EXPECT_EQ(r.outcome, TrashResult::Error);
    EXPECT_EQ(r.error.code, ErrorCode::kFileNotFound);
    r = MoveToTrash(Files() + "no-folder/never-there");
    EXPECT_EQ(r.outcome, TrashResult::Error);
    EXPECT_EQ(r.error.code, ErrorCode::kPathNotFound);
}

TEST_F(TrashTest, ATmpfsHasNoTrash) {
    std::string mnt = root + "tmpfs";
    ASSERT_EQ(::mkdir(mnt.c_str(), 0755), 0);
    std::string why;
    // Mounting can be refused, for example without privileges. The test is then skipped after its
    // mount point is removed.
    if (!test::MountTmpfs(mnt, "size=64k", why)) {
        ::rmdir(mnt.c_str());
        GTEST_SKIP() << why;
    }
    WriteFile(mnt + "/file", "keep");
    TrashResult r = MoveToTrash(mnt + "/file");
    // NoTrashHere is a separate outcome from Error, and the file must stay where it was with its
    // content intact.
    EXPECT_EQ(r.outcome, TrashResult::NoTrashHere) << r.error.message;
    EXPECT_EQ(ReadFile(mnt + "/file"), "keep");
    ::umount2(mnt.c_str(), MNT_DETACH);
    ::rmdir(mnt.c_str());
}

}  // namespace
}  // namespace tp
