// Starting copy, move and delete from a panel, end to end on real folders, with the dialogs answered by
// a script as a user would.

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <cstdlib>

#include <QLabel>

#include "app/OptionIds.h"
#include "fileops/ui/CCopyConfirmDlg.h"
#include "fileops/ui/CCopyDlg.h"
#include "fileops/ui/CFailureListDlg.h"
#include "fileops/ui/FileOperations.h"
#include "fileops/ui/FileOpsFrame.h"
#include "res/ids.h"
#include "tests/fileops/EngineFixture.h"
#include "tests/fileops/ui/UiFixture.h"

namespace tp {
namespace {

using test::Exists;
using test::ReadFile;
using test::WriteFile;

// Records each broadcast of changed folders and each beep, so the tests can check what an
// operation reported at its end.
class RecordingFrame : public FileOpsFrame {
public:
    void BroadcastChangedFolders(const std::vector<std::string>& folders) override {
        updates.push_back(folders);
    }
    void Beep() override { ++beeps; }
    std::vector<std::vector<std::string>> updates;
    int beeps = 0;
};

class StartOperation : public ::testing::Test {
protected:
    StartOperation() {
        test::MakeDir(left);
        test::MakeDir(right);
        // Clears the beep option so each test starts from the same setting.
        app.app.Options().ClearOption(opt::kBeepAfterFileOperation);
    }
    // Each source is left plus the name, left ending in "/"; itemName is set only for a single
    // item, and the target is passed as written, so it may be relative like "./".
    FileOpStart Request(FileOpKind kind, std::vector<std::string> names, std::string target) {
        FileOpStart s;
        s.kind = kind;
        s.target = std::move(target);
        for (const std::string& n : names) s.sources.push_back(left + n);
        if (names.size() == 1) s.itemName = names[0];
        s.panelFolder = left;
        s.parent = &window;
        return s;
    }
    // Starts, lets the script answer, and waits for the operation to end.
    FileOpStartResult Run(const FileOpStart& s) {
        // Waiting on both the running count and the script makes sure every scripted dialog was
        // met before the checks; a step never reached makes the wait time out.
        FileOpStartResult r = ops.StartFileOperation(s);
        EXPECT_TRUE(test::WaitUntil([&] { return ops.Running() == 0 && script.Done(); }));
        // What the worker posted before it ended (its end report among it) is delivered now.
        QCoreApplication::sendPostedEvents();
        // Delivers deferred deletes so the progress window that closed itself is gone when a test
        // looks for it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return r;
    }
    // Replaces the offered target text and presses OK.
    static test::DialogScript::Step SetTarget(const std::string& text) {
        return [text](QWidget* d) {
            auto* dialog = qobject_cast<CCopyConfirmDlg*>(d);
            ASSERT_NE(dialog, nullptr) << d->objectName().toStdString();
            dialog->TargetEdit()->setText(QString::fromUtf8(text));
            test::Click(ids::kCtlOk)(d);
        };
    }

    test::QtTestApp app;
    test::TempDir dir;
    std::string left = dir / "left/";
    std::string right = dir / "right/";
    QWidget window;
    RecordingFrame frame;
    FileOperations ops{frame, &window};
    test::DialogScript script;
};

TEST_F(StartOperation, CopyToTheOtherFolder) {
    WriteFile(left + "a.txt", "a");
    std::string offered;
    script.Then([&](QWidget* d) {
        auto* dialog = qobject_cast<CCopyConfirmDlg*>(d);
        ASSERT_NE(dialog, nullptr);
        offered = dialog->TargetEdit()->text().toStdString();
        EXPECT_EQ(d->windowTitle(), "Copy");
        // The confirmation comes first; no progress window exists while it is open.
        EXPECT_EQ(window.findChildren<CCopyDlg*>().size(), 0u) << "the progress window comes after OK";
        test::Click(ids::kCtlOk)(d);
    });
    FileOpStartResult r = Run(Request(FileOpKind::Copy, {"a.txt"}, right));
    EXPECT_TRUE(r.result);
    EXPECT_TRUE(r.unselectAll);
    // One item is offered as the target folder plus its name; with several items, as in the move
    // below, the folder alone is offered.
    EXPECT_EQ(offered, right + "a.txt");
    EXPECT_EQ(ReadFile(right + "a.txt"), "a");
    EXPECT_EQ(ReadFile(left + "a.txt"), "a");
    // A copy reports only the target folder, while the move below reports the source and the
    // target.
    ASSERT_EQ(frame.updates.size(), 1u);
    EXPECT_EQ(frame.updates[0], std::vector<std::string>{right});
    EXPECT_TRUE(window.findChildren<CCopyDlg*>().empty()) << "the progress window closed itself";
}

TEST_F(StartOperation, CopyInPlaceUnderANewName) {
    WriteFile(left + "a.txt", "a");
    std::string offered;
    script.Then([&](QWidget* d) {
        offered = qobject_cast<CCopyConfirmDlg*>(d)->TargetEdit()->text().toStdString();
        SetTarget("b.txt")(d);
    });
    // "./" resolves against the panel folder, so the new name lands in left.
    EXPECT_TRUE(Run(Request(FileOpKind::Copy, {"a.txt"}, "./")).result);
    EXPECT_EQ(offered, "./a.txt");
    EXPECT_EQ(ReadFile(left + "b.txt"), "a");
}

TEST_F(StartOperation, MoveSeveralItems) {
    WriteFile(left + "a", "a");
    test::MakeDir(left + "sub");
    WriteFile(left + "sub/b", "b");
    script.Then([this](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), "Move");
        EXPECT_EQ(qobject_cast<CCopyConfirmDlg*>(d)->TargetEdit()->text().toStdString(), right);
        test::Click(ids::kCtlOk)(d);
    });
    FileOpStartResult r = Run(Request(FileOpKind::Move, {"a", "sub"}, right));
    EXPECT_TRUE(r.result);
    EXPECT_EQ(test::Entries(left), std::vector<std::string>{});
    EXPECT_EQ(ReadFile(right + "sub/b"), "b");
    ASSERT_EQ(frame.updates.size(), 1u);
    EXPECT_EQ(frame.updates[0], (std::vector<std::string>{left, right}));
}

TEST_F(StartOperation, SameFolderIsRefused) {
    WriteFile(left + "a", "a");
    WriteFile(left + "b", "b");
    // The confirmation is answered OK, since Run waits for the script to finish; the refusal then
    // comes as an information message and leaves both files as they were.
    script.Then(test::Click(ids::kCtlOk));
    FileOpStartResult r = Run(Request(FileOpKind::Copy, {"a", "b"}, left));
    EXPECT_FALSE(r.result);
    EXPECT_FALSE(r.unselectAll);
    EXPECT_EQ(app.Asked(), std::vector<std::string>{"The source and destination directory is the same !"});
    EXPECT_EQ(app.questions.asked[0].flags, mb::kOk | mb::kIconInformation);
    EXPECT_EQ(test::Entries(left), (std::vector<std::string>{"a", "b"}));
}

TEST_F(StartOperation, CancelGivesTheFocusedItemBack) {
    WriteFile(left + "a", "a");
    script.Then(test::Click(ids::kCtlCancel));
    FileOpStartResult r = Run(Request(FileOpKind::Copy, {"a"}, right));
    EXPECT_FALSE(r.result);
    // Cancel on a single item asks the caller to unselect the focused item.
    EXPECT_TRUE(r.unselectFocused);
    EXPECT_FALSE(Exists(right + "a"));

    // Two items: nothing to give back; a dropped list neither.
    WriteFile(left + "b", "b");
    script.Then(test::Click(ids::kCtlNo));
    // A delete of two items, answered No.
    r = Run(Request(FileOpKind::DeleteForGood, {"a", "b"}, {}));
    EXPECT_FALSE(r.result);
    EXPECT_FALSE(r.unselectFocused);
    EXPECT_TRUE(Exists(left + "a"));

    // An empty request has nothing to ask and reports success at once.
    EXPECT_TRUE(ops.StartFileOperation(FileOpStart{}).result) << "nothing to do";
}

// True for tmpfs or ramfs; false also when statfs fails.
bool IsTmpfs(const std::string& path) {
    struct statfs fs;
    return ::statfs(path.c_str(), &fs) == 0 && (fs.f_type == TMPFS_MAGIC || fs.f_type == RAMFS_MAGIC);
}

TEST_F(StartOperation, DeleteToTheTrashAndForGood) {
    const char* data = std::getenv("XDG_DATA_HOME");
    struct stat a {
    }, b{};
    // Moving to the trash is checked only with XDG_DATA_HOME on the same device as the temporary
    // folder and neither on tmpfs; otherwise the test skips instead of failing.
    if (!data || IsTmpfs(data) || IsTmpfs(dir.path()) || ::stat(data, &a) != 0 ||
        ::stat(dir.path().c_str(), &b) != 0 || a.st_dev != b.st_dev)
        GTEST_SKIP() << "needs XDG_DATA_HOME on the temp folder's file system, not a tmpfs";
    WriteFile(left + "start-trashed", "t");
    app.app.Options().SetOption(opt::kDeleteToRecycleBin);
    std::string asked;
    script.Then([&](QWidget* d) {
        asked = d->findChild<QLabel*>("question")->text().toStdString();
        EXPECT_EQ(d->windowTitle(), "Confirmation");
        test::Click(ids::kCtlYes)(d);
    });
    EXPECT_TRUE(Run(Request(FileOpKind::Delete, {"start-trashed"}, {})).result);
    EXPECT_EQ(asked, "Do you really want to move '" + left + "start-trashed' to the Recycle Bin?");
    EXPECT_FALSE(Exists(left + "start-trashed"));
    // The trashed item is looked for by its name under Trash/files in XDG_DATA_HOME.
    const auto trashed = test::Entries(std::string(data) + "/Trash/files");
    EXPECT_NE(std::find(trashed.begin(), trashed.end(), "start-trashed"), trashed.end());

    // The option off: the same command deletes for good.
    app.app.Options().ClearOption(opt::kDeleteToRecycleBin);
    WriteFile(left + "start-gone", "g");
    script.Then([&](QWidget* d) {
        asked = d->findChild<QLabel*>("question")->text().toStdString();
        test::Click(ids::kCtlYes)(d);
    });
    EXPECT_TRUE(Run(Request(FileOpKind::Delete, {"start-gone"}, {})).result);
    EXPECT_EQ(asked, "Do you really want to delete '" + left + "start-gone' ?");
    EXPECT_FALSE(Exists(left + "start-gone"));
    const auto after = test::Entries(std::string(data) + "/Trash/files");
    EXPECT_EQ(std::find(after.begin(), after.end(), "start-gone"), after.end());
}

// A question of the running operation is a dialog on the UI thread, the worker waiting for it.
TEST_F(StartOperation, OverwriteQuestionFromTheWorker) {
    app.app.Options().SetOption(opt::kConfirmOverwrite);
    WriteFile(left + "a", "new");
    WriteFile(right + "a", "old");
    // Two steps in order: OK for the copy confirmation, then No for the overwrite question raised
    // while the worker waits for the answer.
    script.Then(test::Click(ids::kCtlOk));
    script.Then([](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), "Overwrite");
        test::Click(ids::kCtlNo)(d);
    });
    EXPECT_TRUE(Run(Request(FileOpKind::Copy, {"a"}, right)).result);
    EXPECT_EQ(ReadFile(right + "a"), "old");
}

// An error offers Retry, Skip, Skip all and Cancel; after Skip all the next error asks nothing, and the
// list at the end names every item that failed.
TEST_F(StartOperation, ErrorBoxAndTheListAtTheEnd) {
    // Only c exists, so a and b both fail: a's error asks, and after Skip all b's does not.
    WriteFile(left + "c", "c");
    std::string text;
    script.Then(test::Click(ids::kCtlOk));  // the copy dialog
    script.Then([&](QWidget* d) {
        EXPECT_EQ(d->objectName(), "operationError");
        EXPECT_EQ(d->windowTitle(), "Error");
        text = d->findChild<QLabel*>("error")->text().toStdString();
        // kCtlCancel is cast so the list holds a single element type.
        for (unsigned id : {ids::kStrRetry, ids::kStrSkip, ids::kStrSkipAll, unsigned(ids::kCtlCancel)})
            EXPECT_NE(test::Control<QPushButton>(d, id), nullptr) << id;
        test::Click(ids::kStrSkipAll)(d);
    });
    // Skipped items still leave the operation reported as a success.
    EXPECT_TRUE(Run(Request(FileOpKind::Copy, {"a", "b", "c"}, right)).result);
    EXPECT_EQ(text, "The system cannot find the file:\n" + left + "a");
    EXPECT_EQ(ReadFile(right + "c"), "c");
    // The failure list opens after the end, so it is waited for; each line holds the path, a tab
    // and the message.
    ASSERT_TRUE(test::WaitUntil([&] { return window.findChild<CFailureListDlg*>() != nullptr; }));
    auto* list = window.findChild<CFailureListDlg*>();
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->List()->toPlainText().toStdString(),
              left + "a\tThe system cannot find the file: " + left + "a\n" + left +
                  "b\tThe system cannot find the file: " + left + "b");
    list->close();
}

TEST_F(StartOperation, RenameInPlace) {
    WriteFile(left + "a", "a");
    EXPECT_EQ(ops.RenameItem(left + "a", "b", "/"), Step::Done);
    EXPECT_EQ(ReadFile(left + "b"), "a");
    // ".." is refused with a message and nothing is renamed.
    EXPECT_EQ(ops.RenameItem(left + "b", "..", "/"), Step::Failed);
    EXPECT_EQ(app.Asked(), std::vector<std::string>{"'..' cannot be used as a name."});
}

// A name holding "/" would move the item into another folder: refused before anything is looked at,
// whether the folders it names exist or not.
TEST_F(StartOperation, RenameRefusesSlash) {
    WriteFile(left + "b", "b");
    test::MakeDir(left + "a");
    for (const char* name : {"a/b", "../x", "x/y", "a/", "/b"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ops.RenameItem(left + "b", name, "/"), Step::Failed);
        // The asked list is cleared after each name, so exactly one message per name is expected.
        ASSERT_EQ(app.Asked().size(), 1u);
        EXPECT_EQ(app.Asked().back().rfind("The following characters are not allowed in the name: /", 0), 0u);
        app.questions.asked.clear();
    }
    // Nothing moved and nothing was made, in left, in a, or beside left and right.
    EXPECT_EQ(test::Entries(left), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(test::Entries(left + "a").empty());
    EXPECT_EQ(test::Entries(dir / ""), (std::vector<std::string>{"left", "right"}));
}

}  // namespace
}  // namespace tp
