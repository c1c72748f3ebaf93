// The Pack and Extract dialogs, the Packers page, and the two commands in the main window.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QFileDialog>
#include <QLabel>
#include <QTest>

#include "app/COptions.h"
#include "app/OptionIds.h"
#include "app/PanelUpdateFlags.h"
#include "app/Paths.h"
#include "app/ui/CMyButton.h"
#include "archivers/ui/CArchivePage.h"
#include "archivers/ui/CExtractDlg.h"
#include "archivers/ui/CPackDlg.h"
#include "base/PathRules.h"
#include "fileops/ui/CNameDlg.h"
#include "mainframe/ui/CMainFrame.h"
#include "options/ui/CColorStatic.h"
#include "options/ui/COptionSheet.h"
#include "panels/ui/CPanel.h"
#include "panels/ui/CPanelList.h"
#include "platform/ProcessLauncher.h"
#include "res/ids.h"
#include "tests/app/ScopedEnv.h"
#include "tests/fileops/ui/UiFixture.h"
#include "tests/panels/PanelTestSupport.h"
#include "tests/support/SystemHelpers.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

using test::Control;
using test::OnNextDialog;

// Collects a combo box's texts in display order so whole lists can be compared.
QStringList Entries(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

// Loads the packer table from the store with "7z" as the 7-Zip program. It then adds "plain",
// which has only a program, an add and a fast switch, so the tests can see which controls turn off
// when a packer lacks password, volume, move, sfx or maximum switches.
class ArchiverDialogs : public ::testing::Test {
protected:
    ArchiverDialogs() {
        packers.Load(store, "7z");
        CPacker plain;
        plain[CPacker::kProgram] = "plain";
        plain[CPacker::kAdd] = "-a";
        plain[CPacker::kFast] = "-1";
        packers.SetPacker("plain", plain);
    }
    test::QtTestApp app;
    SettingsStore store;
    PackerTable packers;
};

TEST_F(ArchiverDialogs, PackDialogFollowsThePackerChosen) {
    CPackDlg dialog(packers, "7z", "report 2003", "/w/", "Pack 'report 2003.doc'", nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Pack");
    EXPECT_EQ(dialog.findChild<CColorStatic*>("titleLine")->text(), "Pack 'report 2003.doc'");
    EXPECT_EQ(Control<QLabel>(&dialog, ids::kCtlPackTargetLabel)->text(), "&To:");
    EXPECT_EQ(Control<QLabel>(&dialog, ids::kCtlPasswordLabel)->text(), "&Password");
    EXPECT_EQ(Entries(dialog.PackerBox()), (QStringList{"7z", "plain", "rar", "zip"}));
    EXPECT_EQ(dialog.PackerBox()->currentText(), "7z") << "the default packer";
    // The proposed base name gets the default packer's extension.
    EXPECT_EQ(dialog.TargetEdit()->text(), "report 2003.7z");
    EXPECT_EQ(Entries(dialog.CompressionBox()), (QStringList{"Default", "Maximum", "Fast"}));
    EXPECT_TRUE(dialog.RecursiveBox()->isChecked());
    for (QCheckBox* box : {dialog.SfxBox(), dialog.FullPathsBox(), dialog.VolumesBox(), dialog.MoveBox()}) {
        EXPECT_FALSE(box->isChecked());
        EXPECT_TRUE(box->isEnabled());
    }
    EXPECT_TRUE(dialog.PasswordEdit()->isEnabled());
    EXPECT_TRUE(dialog.PasswordWarning()->isEnabled());
    EXPECT_NE(dialog.PasswordWarning()->text().indexOf("other users of this computer can read it"), -1);

    // Sfx makes it a program and back.
    dialog.SfxBox()->setChecked(true);
    EXPECT_EQ(dialog.TargetEdit()->text(), "report 2003.exe");
    dialog.SfxBox()->setChecked(false);
    EXPECT_EQ(dialog.TargetEdit()->text(), "report 2003.7z");

    dialog.PackerBox()->setCurrentText("rar");
    EXPECT_EQ(dialog.TargetEdit()->text(), "report 2003.rar");
    EXPECT_EQ(dialog.SpecialEdit()->text(), "-s -mm");
    // Switching to zip with sfx checked both disables and unchecks sfx, so the target takes ".zip"
    // rather than ".exe".
    dialog.SfxBox()->setChecked(true);
    dialog.PackerBox()->setCurrentText("zip");
    EXPECT_FALSE(dialog.SfxBox()->isEnabled()) << "zip makes no self-extracting archives";
    EXPECT_FALSE(dialog.SfxBox()->isChecked());
    EXPECT_EQ(dialog.TargetEdit()->text(), "report 2003.zip");

    dialog.PackerBox()->setCurrentText("plain");
    EXPECT_FALSE(dialog.PasswordEdit()->isEnabled()) << "no Password switch";
    EXPECT_FALSE(dialog.AskInTerminal()->isEnabled());
    EXPECT_FALSE(dialog.VolumesBox()->isEnabled());
    EXPECT_FALSE(dialog.MoveBox()->isEnabled());
    // The compression entries map by index to PackChoices.compression: 0 Default, 1 Maximum, 2
    // Fast. Without a maximum switch only Default and Fast remain.
    EXPECT_EQ(Entries(dialog.CompressionBox()), (QStringList{"Default", "Fast"}));

    dialog.PackerBox()->setCurrentText("7z");
    dialog.PasswordEdit()->setText("pw");
    // Checking the terminal prompt clears and disables the password edit, so a typed password
    // never reaches the choices.
    dialog.AskInTerminal()->setChecked(true);
    EXPECT_FALSE(dialog.PasswordEdit()->isEnabled());
    EXPECT_TRUE(dialog.PasswordEdit()->text().isEmpty()) << "the archiver asks instead";
    dialog.AskInTerminal()->setChecked(false);
    dialog.PasswordEdit()->setText("p w");
    dialog.SpecialEdit()->setText("  -mhe=on ");
    dialog.CompressionBox()->setCurrentIndex(2);
    dialog.TargetEdit()->setText(" /tmp/x.7z ");
    dialog.MoveBox()->setChecked(true);
    // The target and special text come back trimmed, the password keeps its inner blank, and index
    // 2 gives compression 2.
    const PackChoices c = dialog.Choices();
    EXPECT_EQ(c.target, "/tmp/x.7z");
    EXPECT_EQ(c.special, "-mhe=on");
    EXPECT_EQ(c.password, "p w");
    EXPECT_EQ(c.compression, 2);
    EXPECT_TRUE(c.move);
    EXPECT_FALSE(c.askPassword);
    EXPECT_EQ(dialog.PackerName(), "7z");
    // Escape rejects the dialog, so its result is kIdCancel.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), kIdCancel);
}

TEST_F(ArchiverDialogs, PackDialogKeepsTheBytesOfAName) {
    // A byte that is not valid UTF-8 must come back unchanged in the target, also after sfx swaps
    // the extension.
    CPackDlg dialog(packers, "7z", "caf\xe9", "/w/", "Pack", nullptr);
    EXPECT_EQ(dialog.Choices().target, "caf\xe9.7z");
    dialog.SfxBox()->setChecked(true);
    EXPECT_EQ(dialog.Choices().target, "caf\xe9.exe");
}

TEST_F(ArchiverDialogs, ExtractDialog) {
    // The boolean turns the password controls on: with false, both the edit and the terminal
    // prompt are disabled. The test-only box stays hidden and disabled here.
    CExtractDlg dialog("/home/ann/out/", true, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Extract");
    EXPECT_EQ(Control<QLabel>(&dialog, ids::kCtlExtractTargetLabel)->text(), "&Extract to:");
    EXPECT_EQ(Control<QLabel>(&dialog, ids::kCtlExtractPassword)->text(), "&Password:");
    EXPECT_EQ(dialog.TargetEdit()->text(), "/home/ann/out/");
    EXPECT_TRUE(dialog.WithPathBox()->isChecked());
    EXPECT_TRUE(dialog.TestOnlyBox()->isHidden());
    EXPECT_FALSE(dialog.TestOnlyBox()->isEnabled());
    dialog.TargetEdit()->setText("  sub  ");
    dialog.PasswordEdit()->setText(" pw ");
    dialog.WithPathBox()->setChecked(false);
    // Choices trims both the target and the password.
    ExtractChoices c = dialog.Choices();
    EXPECT_EQ(dialog.Target(), "sub");
    EXPECT_EQ(c.password, "pw");
    EXPECT_FALSE(c.withPath);
    dialog.AskInTerminal()->setChecked(true);
    EXPECT_FALSE(dialog.PasswordEdit()->isEnabled());
    c = dialog.Choices();
    EXPECT_TRUE(c.askPassword);
    EXPECT_EQ(c.password, "");

    CExtractDlg none("/x/", false, nullptr);
    EXPECT_FALSE(none.PasswordEdit()->isEnabled());
    EXPECT_FALSE(none.AskInTerminal()->isEnabled());
}

// --- The Packers page

class PackersPage : public ArchiverDialogs {
protected:
    // The default packer is set in the options before the page is built, so the default box starts
    // checked for 7z. The page edits its own copy until Apply writes into the fixture's table.
    PackersPage() {
        app.app.Options().SetDefaultPacker("7z");
        sheet = std::make_unique<COptionSheet>(app.app.Options(), COptionSheet::Actions{});
        page = std::make_unique<CArchivePage>(*sheet, packers, app.app.Options());
        page->show();
    }
    void Choose(const QString& name) { page->PackerBox()->setCurrentText(name); }
    QString Field(CPacker::Field f) { return page->Field(f)->text(); }
    // Clicks `button` and answers the name dialog with `name`.
    void Name(CMyButton* button, const QString& name) {
        // The handler is registered before the click because the click opens the modal name
        // dialog.
        OnNextDialog<CNameDlg>([name](CNameDlg& d) {
            d.Edit()->setText(name);
            d.accept();
        });
        button->click();
    }
    std::unique_ptr<COptionSheet> sheet;
    std::unique_ptr<CArchivePage> page;
};

TEST_F(PackersPage, ShowsEveryPackerAndItsFields) {
    EXPECT_EQ(Entries(page->PackerBox()), (QStringList{"7z", "plain", "rar", "zip"}));
    EXPECT_EQ(page->PackerBox()->currentText(), "7z");
    EXPECT_EQ(Field(CPacker::kProgram), "7z");
    EXPECT_EQ(Field(CPacker::kMove), "a -sdel -y");
    EXPECT_TRUE(page->DefaultBox()->isChecked());
    EXPECT_EQ(page->DefaultBox()->toolTip(), "Set Default");
    EXPECT_EQ(page->NewButton()->toolTip(), "Add new item");
    EXPECT_EQ(Control<QLabel>(page.get(), ids::kCtlPackerListChar)->text(), "List &char");
    EXPECT_EQ(page->TerminalBox()->text(), "&Run in a terminal");
    Choose("rar");
    EXPECT_EQ(Field(CPacker::kSpecial), "-s -mm");
    EXPECT_FALSE(page->DefaultBox()->isChecked());
    EXPECT_FALSE(page->IsModified());
    // The settings text separates fields with "|": the fields refuse it.
    QTest::keyClicks(page->Field(CPacker::kSpecial), "|x");
    EXPECT_EQ(Field(CPacker::kSpecial), "-s -mmx");
    EXPECT_TRUE(page->IsModified());
}

TEST_F(PackersPage, NewEditDeleteDefaultAndApply) {
    Choose("rar");
    page->Field(CPacker::kSpecial)->setText("-s");
    // A new packer starts from the fields the page shows, including the unapplied "-s" edit on
    // rar.
    Name(page->NewButton(), "arj");
    EXPECT_EQ(page->PackerBox()->currentText(), "arj");
    EXPECT_EQ(Field(CPacker::kSpecial), "-s") << "a new packer starts with what the page showed";
    EXPECT_EQ(Field(CPacker::kProgram), "rar");
    // Names are compared without regard to case, so "ZIP" is refused and the count stays at five.
    Name(page->NewButton(), "ZIP");
    EXPECT_EQ(page->PackerBox()->count(), 5) << "a name that differs only in case is refused";

    Name(page->EditButton(), "arc");
    EXPECT_EQ(page->PackerBox()->currentText(), "arc");
    // Renaming to "Rar" is refused because another packer holds that name in another case, so the
    // entry keeps "arc".
    Name(page->EditButton(), "Rar");
    EXPECT_EQ(page->PackerBox()->currentText(), "arc") << "taken by another packer";

    page->Field(CPacker::kProgram)->setText("/opt/arc  ");
    page->TerminalBox()->click();
    page->DefaultBox()->click();
    EXPECT_TRUE(page->DefaultBox()->isChecked());
    // Clicking a checked default box leaves it checked; only choosing another packer as default
    // moves it.
    page->DefaultBox()->click();
    EXPECT_TRUE(page->DefaultBox()->isChecked()) << "stays checked";

    Choose("7z");
    page->DeleteButton()->click();
    EXPECT_EQ(page->PackerBox()->currentText(), "arc") << "the one before takes its place";
    EXPECT_EQ(Entries(page->PackerBox()), (QStringList{"arc", "plain", "rar", "zip"}));

    // Apply returns the panel update flag kIcons, writes the table in name order, trims the
    // program, stores the terminal choice, makes arc the default and clears the modified state.
    EXPECT_EQ(page->Apply(), upd::kIcons);
    EXPECT_EQ(packers.Names(), (std::vector<std::string>{"arc", "plain", "rar", "zip"}));
    const CPacker arc = *packers.LookupPacker("arc");
    EXPECT_EQ(arc[CPacker::kProgram], "/opt/arc") << "trailing blanks go";
    EXPECT_EQ(arc[CPacker::kSpecial], "-s");
    EXPECT_TRUE(arc.terminal);
    EXPECT_EQ((*packers.LookupPacker("rar"))[CPacker::kSpecial], "-s") << "left with its edits";
    EXPECT_EQ(app.app.Options().DefaultPacker(), "arc");
    EXPECT_FALSE(page->IsModified());
}

TEST_F(PackersPage, TheProgramIsChosenWithAWarningForAFileThatCannotRun) {
    test::TempDir dir;
    test::WriteFile(dir / "notes", "text");
    test::WriteFile(dir / "tool", "#!/bin/sh\n");
    ::chmod((dir / "tool").c_str(), 0755);
    // "tool" is executable and "notes" is not. Both are put into the field, but only "notes"
    // raises a question, so exactly one question is recorded.
    for (const char* name : {"tool", "notes"}) {
        const std::string path = dir / name;
        OnNextDialog<QFileDialog>([path](QFileDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Select Program");
            EXPECT_EQ(d.nameFilters(), QStringList{"All files (*)"});
            d.selectFile(QString::fromStdString(path));
            static_cast<QDialog&>(d).accept();  // QFileDialog's own accept is protected
        });
        page->ProgramButton()->click();
        EXPECT_EQ(Field(CPacker::kProgram).toStdString(), path);
    }
    ASSERT_EQ(app.questions.asked.size(), 1u);
    EXPECT_EQ(app.questions.asked[0].text,
              dir / "notes" + "\ncannot be started as a program: it is not marked executable.");
}

// --- The commands in the main window

// Records its arguments (one per line) and its folder; makes the archive it is asked for.
constexpr const char* kRecorder = R"(#!/bin/sh
d=$(dirname "$0")
printf '%s\n' "$@" > "$d/args"
pwd > "$d/cwd"
)";

class ArchiversInWindow : public ::testing::Test {
protected:
    // The left folder holds three .txt files, a volume-named "x.r01" and "y.7z", and the right
    // folder starts empty. The recorder is made executable so it can stand in for 7-Zip. Clearing
    // these options lets the window close without a confirmation and keeps timers and saved
    // positions out of the tests.
    ArchiversInWindow() {
        ::mkdir(left.c_str(), 0755);
        ::mkdir(right.c_str(), 0755);
        ::mkdir((dir / "bin").c_str(), 0755);
        for (const char* name : {"a.txt", "b.txt", "c d.txt", "x.r01", "y.7z"})
            test::WriteFile(left + name, name);
        test::WriteFile(dir / "bin/recorder", kRecorder);
        ::chmod((dir / "bin/recorder").c_str(), 0755);
        app.app.CommandLine().ParseCommandLine({left, "-r", right});
        app.app.Options().ClearOption(opt::kConfirmExit);
        app.app.Options().ClearOption(opt::kAutoRefresh);
        app.app.Options().ClearOption(opt::kSaveWindowPosition);
        app.app.Options().SetDefaultPacker("7z");
    }
    // Resets the archive extensions that Show registers, so later tests do not see them.
    ~ArchiversInWindow() override { SetArchiveExtensions({}, {}); }
    std::unique_ptr<CMainFrame> Show(const std::string& sevenZip) {
        packers.Load(app.store, sevenZip);
        // Registers the packer names and volume letters before the window is built, so archive
        // detection in the panels uses them.
        SetArchiveExtensions(packers.Names(), packers.VolumeLetters());
        auto frame = std::make_unique<CMainFrame>(&packers);
        frame->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        EXPECT_TRUE(test::WaitForFolders(*frame));
        return frame;
    }
    void WaitForArchivers() {
        // Polls every 10 ms, up to 3000 times (about 30 seconds), until no started process is
        // running.
        for (int i = 0; i < 3000 && app.app.CheckRunningProcesses() > 0; ++i) QTest::qWait(10);
    }
    void Focus(CPanel* panel, const std::string& name) {
        // FocusItemByName gives a negative index when the name is not in the list.
        ASSERT_GE(panel->List()->FocusItemByName(&name, true), 0) << name;
    }
    int Selected(CPanel* panel) { return panel->List()->Items().SelectedCount(); }

    test::QtTestApp app;
    test::TempDir dir, state;
    test::ScopedEnv stateHome{"XDG_STATE_HOME", state.path()};
    const std::string left = dir / "w/";
    const std::string right = dir / "out/";
    PackerTable packers;
};

TEST_F(ArchiversInWindow, ThreeFilesPackedWith7zThenExtractedIntoTheOtherPanel) {
    // The test needs a real 7-Zip program and is skipped when none is found.
    const std::optional<std::string> sevenZip =
        FindSevenZip([](const std::string& n) { return ProcessLauncher::FindProgram(n).has_value(); });
    if (!sevenZip) GTEST_SKIP() << "7-Zip is not installed";
    auto frame = Show(*sevenZip);
    CPanel* panel = frame->LeftPanel();
    panel->SelectByMask(false, false, "*.txt", true, false);
    ASSERT_EQ(Selected(panel), 3);
    OnNextDialog<CPackDlg>([](CPackDlg& d) {
        EXPECT_EQ(d.TargetEdit()->text(), "w.7z") << "the folder's name";
        EXPECT_NE(d.findChild<CColorStatic*>("titleLine")->text().indexOf("3 items"), -1);
        d.accept();
    });
    // Shift+F1 opens the pack dialog, which proposes the folder's name, "w.7z", for the three
    // selected files.
    QTest::keyClick(panel->List(), Qt::Key_F1, Qt::ShiftModifier);
    WaitForArchivers();
    EXPECT_EQ(Selected(panel), 0) << "unselected once the archiver started";
    // An empty question list means no error was shown. The streamed text is only evaluated when
    // the assertion fails.
    ASSERT_TRUE(app.questions.asked.empty()) << app.questions.asked[0].text;
    // The panel's watch picks up the new archive.
    for (int i = 0; i < 100 && panel->List()->Items().FindItemByName("w.7z", true) < 0; ++i) {
        panel->OnTimer();
        QTest::qWait(20);
    }
    Focus(panel, "w.7z");
    EXPECT_TRUE(panel->List()->GetFocusedItem()->IsArchive());
    ASSERT_TRUE(frame->IsCommandEnabled(ids::kCmdExtract));

    bool asked = false;
    OnNextDialog<CExtractDlg>([this, &asked](CExtractDlg& d) {
        asked = true;
        EXPECT_EQ(d.TargetEdit()->text().toStdString(), right);
        d.accept();
    });
    // The key itself is pressed in the session under Xvfb.
    frame->Dispatch(ids::kCmdExtract);
    EXPECT_TRUE(asked) << "Extract on the archive asks where to extract it";
    WaitForArchivers();
    ASSERT_TRUE(app.questions.asked.empty()) << app.questions.asked[0].text;
    // The three packed files are extracted into the other panel's folder, which the extract dialog
    // proposed, and their contents come out intact.
    EXPECT_EQ(test::Entries(right), (std::vector<std::string>{"a.txt", "b.txt", "c d.txt"}));
    EXPECT_EQ(test::ReadFile(right + "c d.txt"), "c d.txt");
}

TEST_F(ArchiversInWindow, ExtractOnlyOnArchivesOfAPackerAndCancelLeavesNoSelection) {
    auto frame = Show("7z");
    CPanel* panel = frame->LeftPanel();
    Focus(panel, "a.txt");
    // A plain file disables Extract, while Pack stays enabled for any focused item.
    EXPECT_FALSE(frame->IsCommandEnabled(ids::kCmdExtract));
    EXPECT_TRUE(frame->IsCommandEnabled(ids::kCmdPack));
    // A volume is shown as an archive, but no packer is called "r01": nothing happens.
    Focus(panel, "x.r01");
    EXPECT_TRUE(panel->List()->GetFocusedItem()->IsArchive());
    EXPECT_TRUE(frame->IsCommandEnabled(ids::kCmdExtract));
    frame->Dispatch(ids::kCmdExtract);
    // The volume has no packer named "r01", so dispatching Extract opens no dialog.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Cancel with one item: the item the command selected is unselected again.
    Focus(panel, "b.txt");
    OnNextDialog<CPackDlg>([](CPackDlg& d) {
        EXPECT_EQ(d.TargetEdit()->text(), "b.7z");
        d.reject();
    });
    frame->Dispatch(ids::kCmdPack);
    // Pack on a focused but unselected item selects it for the dialog, and rejecting the dialog
    // unselects it again.
    EXPECT_EQ(Selected(panel), 0);

    // Without packers the commands are off.
    CMainFrame none;
    EXPECT_FALSE(none.IsCommandEnabled(ids::kCmdPack));
}

TEST_F(ArchiversInWindow, TypedSwitchesAreKeptUnlessTheyHoldThePassword) {
    auto frame = Show("7z");
    // The recorder replaces the 7z program with its list char cleared. It writes its arguments to
    // "args" and its working folder to "cwd" beside itself.
    CPacker recorder = BuiltIn7z(dir / "bin/recorder");
    recorder[CPacker::kListChar].clear();
    packers.SetPacker("7z", recorder);
    CPanel* panel = frame->LeftPanel();
    // The recorder writes one argument a line: the typed text arrives split at its blanks.
    const std::pair<const char*, const char*> cases[] = {{"-mhe=on", "-mhe=on\n"},
                                                         {"-mhe=off -psecret", "-mhe=off\n-psecret\n"}};
    for (const auto& [special, recorded] : cases) {
        Focus(panel, "a.txt");
        OnNextDialog<CPackDlg>([special](CPackDlg& d) {
            d.SpecialEdit()->setText(special);
            d.accept();
        });
        frame->Dispatch(ids::kCmdPack);
        WaitForArchivers();
        EXPECT_NE(test::ReadFile(dir / "bin/args").find(recorded), std::string::npos) << special;
    }
    // Only the first special text is stored; the one holding "-psecret" is used for the run but
    // not saved.
    EXPECT_EQ((*packers.LookupPacker("7z"))[CPacker::kSpecial], "-mhe=on");
    // The archiver runs in the left panel's folder, written without its trailing slash.
    EXPECT_EQ(test::ReadFile(dir / "bin/cwd"), WithoutTrailingSlash(left) + "\n");
}

}  // namespace
}  // namespace tp
