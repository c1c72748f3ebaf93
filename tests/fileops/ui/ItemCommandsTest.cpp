// The naming commands on a local folder: new folder, new file and the permissions dialog.

#include <sys/stat.h>
#include <QDateTimeEdit>

#include "fileops/ui/CAttribDlg.h"
#include "fileops/ui/CNameDlg.h"
#include "fileops/ui/ItemCommands.h"
#include "items/CLocalFinder.h"
#include "items/TypeNames.h"
#include "res/ids.h"
#include "tests/fileops/EngineFixture.h"
#include "tests/fileops/ui/UiFixture.h"
#include "tests/items/SourceTestSupport.h"

namespace tp {
namespace {

using test::Exists;
using test::ReadFile;
using test::WriteFile;

// Keeps the permission bits and the setuid, setgid and sticky bits of the item's status and drops
// the type bits, so a folder compares as 0771 and not with S_IFDIR added.
uint32_t ModeOf(const std::string& path) { return test::LStatOf(path).st_mode & 07777; }

// Members are built in declaration order, and later ones use earlier ones: typeNames and context
// read app's strings, and source takes host, list, context and dir's path, so moving a member
// above what it uses would hand it an unbuilt object.
class ItemCommands : public ::testing::Test {
protected:
    // Reads the folder into the list once; items made on disk after this call reach the list only
    // through a refresh, as the second test does before focusing "one".
    void Open() {
        ASSERT_EQ(source.Open(dir.path()).status, kOpenDone);
        list.FillList();
    }
    // The click is queued rather than made at once, so it runs inside the name dialog's own modal
    // loop after the step has returned.
    static test::DialogScript::Step TypeName(const std::string& name) {
        return [name](QWidget* d) {
            auto* dialog = qobject_cast<CNameDlg*>(d);
            ASSERT_NE(dialog, nullptr);
            dialog->Edit()->setText(QString::fromUtf8(name));
            QMetaObject::invokeMethod(dialog->OkButton(), &QPushButton::click, Qt::QueuedConnection);
        };
    }
    // Yields an empty name when nothing has focus, so a missing focus fails the comparison instead
    // of dereferencing null.
    std::string Focused() const { return list.GetFocusedItem() ? list.GetFocusedItem()->name : ""; }

    test::QtTestApp app;
    TypeNames typeNames{app.app.Strings()};
    SourceContext context{app.app.Strings(), app.app.Workers(), typeNames};
    test::TempDir dir;
    test::RecordingHost host;
    ItemList list;
    CLocalFinder source{&host, &list, context, dir.path(), ""};
    test::DialogScript script;
};

TEST_F(ItemCommands, NewFolderAndNewFile) {
    Open();
    script.Then([](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), "New folder");
        TypeName("made")(d);
    });
    EXPECT_TRUE(NewFolder(source, list, nullptr));
    EXPECT_TRUE(test::LStatOf(dir / "made").st_mode & S_IFDIR);
    EXPECT_EQ(Focused(), "made");

    // Records each open request as "path|folder"; the count checked below shows the refused second
    // NewFile never calls it.
    std::vector<std::string> opened;
    auto open = [&](const std::string& path, const std::string& folder) {
        opened.push_back(path + "|" + folder);
    };
    script.Then([](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), "New file");
        TypeName("notes.txt")(d);
    });
    EXPECT_TRUE(NewFile(source, list, nullptr, open));
    EXPECT_EQ(ReadFile(dir / "notes.txt"), "");
    EXPECT_EQ(Focused(), "notes.txt");
    EXPECT_EQ(opened, std::vector<std::string>{dir / "notes.txt|" + dir.path()});

    // A name in use: the message, and the file keeps its contents.
    WriteFile(dir / "notes.txt", "kept");
    script.Then(TypeName("notes.txt"));
    EXPECT_FALSE(NewFile(source, list, nullptr, open));
    EXPECT_EQ(ReadFile(dir / "notes.txt"), "kept");
    EXPECT_EQ(app.Asked(), std::vector<std::string>{dir / "notes.txt already exists!"});
    script.Then(TypeName("made"));
    EXPECT_FALSE(NewFolder(source, list, nullptr));
    EXPECT_EQ(app.Asked().back(), dir / "made already exists!");
    EXPECT_EQ(opened.size(), 1u);

    // Cancel in the name dialog makes NewFolder return false.
    script.Then(test::Click(ids::kCtlCancel));
    EXPECT_FALSE(NewFolder(source, list, nullptr));
}

// Recursive permissions on a tree that holds a link to a folder outside it: the outside is untouched.
TEST_F(ItemCommands, PermissionsOnATreeNeverFollowLinks) {
    // A second temporary folder lies outside dir, so any change reaching it could only come
    // through the link made below.
    test::TempDir outside;
    WriteFile(outside / "precious", "p");
    ::chmod((outside / "precious").c_str(), 0644);
    ::chmod(outside.path().c_str(), 0755);
    test::MakeDir(dir / "tree");
    WriteFile(dir / "tree/f", "f");
    ::chmod((dir / "tree/f").c_str(), 0644);
    test::MakeDir(dir / "tree/sub");
    WriteFile(dir / "tree/sub/g", "g");
    ::chmod((dir / "tree/sub/g").c_str(), 0600);
    ASSERT_EQ(::symlink(outside.path().c_str(), (dir / "tree/sub/out").c_str()), 0);
    Open();
    list.SetSelected(list.FindItemByName("tree", true), true);

    script.Then([](QWidget* d) {
        auto* dialog = qobject_cast<CAttribDlg*>(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(d->windowTitle(), "Change Attributes");
        // With the folder selected the group-write box starts partially checked, while for a
        // single file the boxes are not tristate at all.
        EXPECT_EQ(dialog->ModeBox(0020)->checkState(), Qt::PartiallyChecked);
        EXPECT_TRUE(dialog->RecursiveBox()->isEnabled());
        dialog->ModeBox(0020)->setCheckState(Qt::Checked);
        dialog->ModeBox(0004)->setCheckState(Qt::Unchecked);
        dialog->RecursiveBox()->setChecked(true);
        test::Click(ids::kCtlOk)(d);
    });
    EXPECT_TRUE(ChangeItemAttributes(source, list, nullptr));
    // Partially checked boxes leave each item's bit as it was, so only the two changed bits move:
    // f goes from 0644, adding 0020 and removing 0004, to 0660, and g from 0600, adding 0020, to
    // 0620, its 0004 being already clear.
    EXPECT_EQ(ModeOf(dir / "tree/f"), 0660u);
    EXPECT_EQ(ModeOf(dir / "tree/sub/g"), 0620u);
    EXPECT_EQ(ModeOf(dir / "tree/sub"), 0771u);
    // Both modes outside stay as set above, so the recursive change did not go through
    // tree/sub/out.
    EXPECT_EQ(ModeOf(outside / "precious"), 0644u);
    EXPECT_EQ(ModeOf(outside.path()), 0755u);
    // A successful change leaves nothing selected.
    EXPECT_EQ(list.SelectedCount(), 0);

    // One file: its own bits shown, unchecking one clears only that; the modification time is set.
    list.FocusItem(list.FindItemByName("tree", true));
    ::chmod((dir / "tree").c_str(), 0755);
    WriteFile(dir / "one", "1");
    ::chmod((dir / "one").c_str(), 0640);
    source.Refresh(true);
    list.FocusItem(list.FindItemByName("one", true));
    // Whole seconds only, since the check compares st_mtime with seconds since the epoch.
    const QDateTime when(QDate(2001, 2, 3), QTime(4, 5, 6));
    script.Then([&when](QWidget* d) {
        auto* dialog = qobject_cast<CAttribDlg*>(d);
        EXPECT_EQ(dialog->ModeBox(0400)->checkState(), Qt::Checked);
        EXPECT_EQ(dialog->ModeBox(0004)->checkState(), Qt::Unchecked);
        EXPECT_FALSE(dialog->ModeBox(0400)->isTristate());
        EXPECT_FALSE(dialog->RecursiveBox()->isEnabled());
        // 0640 with group read cleared gives the 0600 checked below.
        dialog->ModeBox(0040)->setChecked(false);
        dialog->ModifiedBox()->setChecked(true);
        dialog->ModifiedEdit()->setDateTime(when);
        test::Click(ids::kCtlOk)(d);
    });
    EXPECT_TRUE(ChangeItemAttributes(source, list, nullptr));
    EXPECT_EQ(ModeOf(dir / "one"), 0600u);
    EXPECT_EQ(test::LStatOf(dir / "one").st_mtime, when.toSecsSinceEpoch());
}

}  // namespace
}  // namespace tp
