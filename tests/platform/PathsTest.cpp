/*
 * Tests the folder helpers in Paths: the XDG config, data and state folders with their HOME
 * fallbacks, the temp and runtime folders, the program and data folders, and MakeFolders. EnvVar
 * changes the process environment for a scope and restores it on exit. Nested EnvVars of the same
 * name therefore unwind innermost first.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdlib>

#include "platform/Paths.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

// Sets an environment variable for the length of a scope.
class EnvVar {
public:
    // Saves the previous value before changing it. A null value unsets the variable.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // If the variable was absent before, it is unset again, not set to an empty value.
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object. String literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Paths, XdgFoldersHonourAbsoluteVariablesOnly) {
    EnvVar home("HOME", "/home/ann");
    {
        EnvVar a("XDG_CONFIG_HOME", "/x/config");
        // The trailing slash of "/x/data/" is not doubled in the result.
        EnvVar b("XDG_DATA_HOME", "/x/data/");
        EnvVar c("XDG_STATE_HOME", "/x/state");
        EXPECT_EQ(ConfigFolder(), "/x/config/twinpane/");
        EXPECT_EQ(DataHomeFolder(), "/x/data/twinpane/");
        EXPECT_EQ(StateFolder(), "/x/state/twinpane/");
    }
    // Relative, unset and empty values are all ignored and fall back to folders under HOME.
    EnvVar a("XDG_CONFIG_HOME", "relative/config");
    EnvVar b("XDG_DATA_HOME", nullptr);
    EnvVar c("XDG_STATE_HOME", "");
    EXPECT_EQ(ConfigFolder(), "/home/ann/.config/twinpane/");
    EXPECT_EQ(DataHomeFolder(), "/home/ann/.local/share/twinpane/");
    EXPECT_EQ(StateFolder(), "/home/ann/.local/state/twinpane/");
    EXPECT_EQ(HomeFolder(), "/home/ann/");
}

TEST(Paths, TempAndRuntimeFolders) {
    test::TempDir dir;
    {
        EnvVar t("TMPDIR", dir.path().c_str());
        EXPECT_EQ(TempFolder(), dir.path());
        // With no runtime variable, RuntimeFolder makes twinpane-<uid>/ in the temp folder with
        // mode 0700.
        EnvVar r("XDG_RUNTIME_DIR", nullptr);
        // Without a runtime folder a private one is made in the temp folder.
        std::string runtime = RuntimeFolder();
        EXPECT_EQ(runtime, dir.path() + "twinpane-" + std::to_string(::getuid()) + "/");
        struct stat st;
        ASSERT_EQ(::stat(runtime.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    EnvVar t("TMPDIR", nullptr);
    // With TMPDIR unset, the <stdio.h> default P_tmpdir is used, plus a slash.
    EXPECT_EQ(TempFolder(), std::string(P_tmpdir) + "/");
}

TEST(Paths, ProgramAndDataFolders) {
    std::string bin = ProgramFolder();
    ASSERT_FALSE(bin.empty());
    EXPECT_EQ(bin.back(), '/');
    // Programs of the build tree live in <build>/bin, whose data folder is <build>/share/twinpane/.
    EXPECT_EQ(DataFolder(), bin.substr(0, bin.size() - 4) + "share/twinpane/");
    struct stat st;
    EXPECT_EQ(::stat(DataFolder().c_str(), &st), 0) << DataFolder();
}

TEST(Paths, MakeFoldersCreatesParents) {
    test::TempDir dir;
    EXPECT_TRUE(MakeFolders(dir / "a/b/c/"));
    EXPECT_TRUE(test::Exists(dir / "a/b/c"));
    test::WriteFile(dir / "file", "x");
    // Fails when part of the path is a regular file.
    EXPECT_FALSE(MakeFolders(dir / "file/sub"));
}

}  // namespace
}  // namespace tp
