#pragma once
// A temporary folder, the texts and options an operation is made with, a scripted host, and a way to run
// a whole operation on the test's thread.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include "app/COptions.h"
#include "app/Texts.h"
#include "fileops/CCopyThread.h"
#include "tests/fileops/FakeOperationHost.h"
#include "tests/support/SystemHelpers.h"
#include "tests/support/TempDir.h"

namespace tp::test {

inline bool HasTempDebris(const std::string& dir) {
    for (const std::string& n : Entries(dir))
        if (n.starts_with(".twinpane-")) return true;
    return false;
}

inline struct stat LStatOf(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st;
}

inline void MakeDir(const std::string& path, mode_t mode = 0755) {
    ASSERT_EQ(::mkdir(path.c_str(), mode), 0) << path;
}

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        // Every confirmation on, so each question is asked unless the test turns it off.
        options.SetOption(opt::kConfirmOverwrite);
        options.SetOption(opt::kConfirmReadOnly);
        options.SetOption(opt::kConfirmNonEmptyFolder);
        options.ClearOption(opt::kBeepAfterFileOperation);
    }

    FileOpRequest Request(FileOpKind kind, std::vector<std::string> sources, std::string target = {}) {
        return FileOpRequest::Make(kind, std::move(sources), std::move(target), options);
    }
    // Runs the whole operation here, as its thread would.
    void Run(FileOpRequest request) {
        CCopyThread engine(std::move(request), host, progress, texts);
        engine.Run(WorkerContext{{}, std::make_shared<UiLink>(ui)});
    }
    void Run(FileOpKind kind, std::vector<std::string> sources, std::string target = {}) {
        Run(Request(kind, std::move(sources), std::move(target)));
    }
    std::string P(const std::string& name) const { return dir / name; }

    Texts texts;
    COptions options;
    SyncUiQueue ui;
    TempDir dir;
    std::shared_ptr<FakeOperationHost> host = std::make_shared<FakeOperationHost>(texts);
    std::shared_ptr<FakeProgress> progress = std::make_shared<FakeProgress>();
};

}  // namespace tp::test
