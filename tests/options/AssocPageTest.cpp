/*
 * Drives the Associations page of the options sheet with simulated keys and clicks and checks what
 * it writes back to the viewer and editor lists and the default editor option. The fixture builds
 * a settings store on a temporary file and an AppCore over it with a synchronous UI queue and fake
 * questions. It installs that core for the process before InitResources. Open counts calls of the
 * sheet's apply and saveAll actions, so a test can tell Apply from OK. Each list shows its rows
 * plus one trailing empty row for a new entry.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include "app/AppCore.h"
#include "options/ui/CAssocPage.h"
#include "options/ui/COptionSheet.h"
#include "panels/ui/CListCtrlEx.h"
#include "res/ids.h"
#include "tests/support/AssociationPrinter.h"
#include "tests/support/FakeQuestions.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

using Rows = std::vector<std::string>;

// The options sheet with the Associations page over an application whose settings live in a file.
class AssocPage : public ::testing::Test {
protected:
    // The core is installed before its resources and lists are set up; the pdf viewer with an
    // empty program is an entry using the system default.
    void SetUp() override {
        InstallApp(app.get());
        app->InitResources();
        app->Viewers() = {{"txt.log", "/usr/bin/less"}, {"pdf", ""}};
        app->Editors() = {{"c.h", "vim"}};
    }
    // The sheet goes first because its page still refers to the core's lists and options.
    void TearDown() override {
        sheet.reset();
        InstallApp(nullptr);
    }
    CAssocPage& Open() {
        COptionSheet::Actions actions;
        // Only counts applies; the tests read the lists themselves to see what the page changed.
        actions.apply = [this](uint32_t, uint32_t, const std::string&, uint32_t) { ++applied; };
        // SaveAllSettings reports success, so saved counts successful saves through the real
        // store.
        actions.saveAll = [this] { saved += app->SaveAllSettings(); };
        sheet = std::make_unique<COptionSheet>(app->Options(), std::move(actions));
        // The raw pointer is kept to reach the page's controls; the last argument is the name the
        // default-editor field shows in its placeholder.
        page = new CAssocPage(app->Viewers(), app->Editors(), app->Options(), "Text Editor (ed.desktop)");
        sheet->AddPage(page);
        sheet->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
        return *page;
    }
    // Reads the rows of whichever tab is current, the trailing empty row included.
    Rows ListRows() const {
        Rows rows;
        for (int r = 0; r < page->List()->RowCount(); ++r) rows.push_back(page->List()->RowText(r));
        return rows;
    }
    // Names the list's empty row as a user does: Insert, the text, Enter.
    void AddRow(const QString& text) {
        // The label editor must exist after Insert, or the assert stops the helper; Return commits
        // the text and processEvents lets the new row and the next empty row settle before the
        // caller reads the list.
        QTest::keyClick(page->List(), Qt::Key_Insert);
        QLineEdit* editor = page->List()->LabelEditor();
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    void SelectRow(int row) { page->List()->FocusRow(row); }
    void TypeProgram(const QString& text) {
        page->ProgramEdit()->clear();
        // keyClicks types character by character, so the page sees user edits rather than a text
        // set from code.
        QTest::keyClicks(page->ProgramEdit(), text);
    }
    void Ok() { QTest::mouseClick(sheet->OkButton(), Qt::LeftButton); }

    // Members are built in declaration order: the temporary folder, the file path in it, the store
    // on that file, then the core over the store, queue and questions; reordering them would use a
    // member before it exists.
    test::TempDir config;
    const std::string file = config / "settings.reg";
    SyncUiQueue ui;
    test::FakeQuestions questions;
    std::unique_ptr<SettingsStore> store = std::make_unique<SettingsStore>(file);
    std::unique_ptr<AppCore> app = std::make_unique<AppCore>(*store, ui, questions);
    std::unique_ptr<COptionSheet> sheet;
    CAssocPage* page = nullptr;
    int applied = 0;
    int saved = 0;
};

TEST_F(AssocPage, TabsShowTheirOwnListsAndKeepTheirRows) {
    Open();
    EXPECT_EQ(ListRows(), (Rows{"txt.log", "pdf", ""}));
    EXPECT_FALSE(page->DefaultEditorEdit()->isVisible());
    AddRow("md");
    // The new row marks the page modified, and that alone enables Apply.
    EXPECT_TRUE(page->IsModified());
    EXPECT_TRUE(sheet->ApplyButton()->isEnabled());
    // Turning tabs keeps unsaved rows: md, added on the View tab, is still listed when the test
    // turns back.
    page->Tabs()->setCurrentIndex(CAssocPage::kEditTab);
    EXPECT_EQ(ListRows(), (Rows{"c.h", ""}));
    EXPECT_TRUE(page->DefaultEditorEdit()->isVisible());
    EXPECT_EQ(page->DefaultEditorEdit()->placeholderText(), "Automatic: Text Editor (ed.desktop)");
    page->Tabs()->setCurrentIndex(CAssocPage::kViewTab);
    EXPECT_EQ(ListRows(), (Rows{"txt.log", "pdf", "md", ""}));
}

TEST_F(AssocPage, TheRadioButtonsFollowTheRowAndSystemDefaultEmptiesTheProgram) {
    Open();
    SelectRow(0);
    EXPECT_TRUE(page->OwnDefined()->isChecked());
    EXPECT_EQ(page->ProgramEdit()->text(), "/usr/bin/less");
    EXPECT_TRUE(page->ProgramEdit()->isEnabled());
    SelectRow(1);
    EXPECT_TRUE(page->SystemDefault()->isChecked());
    EXPECT_FALSE(page->ProgramEdit()->isEnabled());
    SelectRow(2);
    EXPECT_FALSE(page->SystemDefault()->isEnabled()) << "the empty row is no entry yet";
    EXPECT_FALSE(page->ProgramEdit()->isEnabled());

    SelectRow(0);
    // System default on a row with a program clears that program at once and greys the field.
    QTest::mouseClick(page->SystemDefault(), Qt::LeftButton);
    EXPECT_EQ(page->ProgramEdit()->text(), "");
    EXPECT_FALSE(page->ProgramEdit()->isEnabled());
    // Own defined gives the field back; what is typed is the row's program, trimmed, its case kept.
    SelectRow(1);
    QTest::mouseClick(page->OwnDefined(), Qt::LeftButton);
    EXPECT_TRUE(page->ProgramEdit()->isEnabled());
    TypeProgram("  Okular --unique ");
    Ok();
    EXPECT_FALSE(sheet->isVisible());
    // Both changes reach the core's list only on OK: txt.log lost its program and pdf got the
    // trimmed text with its case.
    EXPECT_EQ(app->Viewers(), (AssociationList{{"txt.log", ""}, {"pdf", "Okular --unique"}}));
}

TEST_F(AssocPage, OkStoresBothListsAndTheTrimmedDefaultEditor) {
    Open();
    AddRow("md");
    // AddRow leaves the new md row focused, so Own defined and the typed program apply to it.
    QTest::mouseClick(page->OwnDefined(), Qt::LeftButton);
    TypeProgram("glow");
    page->Tabs()->setCurrentIndex(CAssocPage::kEditTab);
    SelectRow(0);
    // Delete removes the focused c.h row, leaving py as the only editor entry.
    QTest::keyClick(page->List(), Qt::Key_Delete);
    AddRow("py");
    QTest::keyClicks(page->DefaultEditorEdit(), "  /usr/bin/gedit  ");
    Ok();
    // OK runs apply once and saveAll once, and the new rows keep empty programs unless one was
    // typed.
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(app->Viewers(), (AssociationList{{"txt.log", "/usr/bin/less"}, {"pdf", ""}, {"md", "glow"}}));
    EXPECT_EQ(app->Editors(), (AssociationList{{"py", ""}}));
    EXPECT_EQ(app->Options().DefaultEditor(), "/usr/bin/gedit");
}

TEST_F(AssocPage, CancelChangesNothing) {
    // Copies taken before the page opens, compared after Cancel.
    const AssociationList viewers = app->Viewers(), editors = app->Editors();
    Open();
    AddRow("md");
    page->Tabs()->setCurrentIndex(CAssocPage::kEditTab);
    QTest::keyClicks(page->DefaultEditorEdit(), "kate");
    QTest::mouseClick(sheet->CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(app->Viewers(), viewers);
    EXPECT_EQ(app->Editors(), editors);
    EXPECT_EQ(app->Options().DefaultEditor(), "");
    EXPECT_EQ(applied + saved, 0);
}

TEST_F(AssocPage, EqualExtensionListsAreNamedAndTheSheetStaysOpen) {
    Open();
    page->Tabs()->setCurrentIndex(CAssocPage::kEditTab);
    // C.H repeats c.h when case is ignored, so OK must refuse.
    AddRow("C.H");
    page->Tabs()->setCurrentIndex(CAssocPage::kViewTab);
    Ok();
    EXPECT_TRUE(sheet->isVisible());
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(
        questions.asked[0].text,
        "The file types 'C.H' are listed twice under 'Edit (F4)' (upper and lower case count as the same "
        "here).\nChange or delete one of them.");
    // The page turns to the tab holding the duplicate and focuses the second of the pair, row 1.
    EXPECT_EQ(page->Tabs()->currentIndex(), CAssocPage::kEditTab);
    EXPECT_EQ(page->List()->FocusedRow(), 1);
    EXPECT_EQ(app->Editors(), (AssociationList{{"c.h", "vim"}})) << "nothing taken yet";
    EXPECT_EQ(saved, 0);
    // Both entries are still there to choose from; renaming one lets OK through.
    EXPECT_EQ(ListRows(), (Rows{"c.h", "C.H", ""}));
    // Renames the focused duplicate through the label editor, as a user would.
    page->List()->EditFocusedRow();
    QLineEdit* editor = page->List()->LabelEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText("cpp");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    Ok();
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(app->Editors(), (AssociationList{{"c.h", "vim"}, {"cpp", ""}}));
}

TEST_F(AssocPage, WhatThePageSetSurvivesThreeRestarts) {
    // A 1000-character extension list ("x." five hundred times) and a 2000-character program (five
    // characters of /opt/ plus 1995), to check that long values pass the settings file unchanged.
    const QString longList = QString("x.").repeated(500);
    const QString longProgram = "/opt/" + QString(1995, 'p');
    Open();
    AddRow(longList);
    QTest::mouseClick(page->OwnDefined(), Qt::LeftButton);
    // insert puts the text at the cursor of the field that Own defined enabled.
    page->ProgramEdit()->insert(longProgram);
    AddRow("log");  // the later entry for .log: the system default wins over /usr/bin/less
    Ok();
    ASSERT_EQ(saved, 1);
    const AssociationList expected = {{"txt.log", "/usr/bin/less"},
                                      {"pdf", ""},
                                      {longList.toStdString(), longProgram.toStdString()},
                                      {"log", ""}};
    // Each round drops the sheet and core, loads a fresh store from the file, rebuilds and
    // re-installs the core, checks the lists and saves again, so a value that changes on a save
    // and load shows up within three runs.
    for (int run = 0; run < 3; ++run) {
        sheet.reset();
        app.reset();
        store = std::make_unique<SettingsStore>(file);
        store->Load();
        app = std::make_unique<AppCore>(*store, ui, questions);
        InstallApp(app.get());
        app->InitResources();
        EXPECT_EQ(app->Viewers(), expected) << "run " << run;
        EXPECT_EQ(FindAssociation(app->Viewers(), "log")->program, "");
        ASSERT_TRUE(app->SaveAllSettings());
    }
}

TEST_F(AssocPage, ApplyKeepsTheSheetOpenWithCloseInsteadOfOkAndCancel) {
    Open();
    EXPECT_EQ(sheet->windowTitle(), "Options");
    EXPECT_EQ(sheet->CancelButton()->text(), "&Cancel");
    EXPECT_EQ(sheet->ApplyButton()->text(), "&Apply");
    EXPECT_FALSE(sheet->ApplyButton()->isEnabled());
    AddRow("md");
    // Apply calls the apply action but not saveAll; afterwards Cancel is greyed and OK turns into
    // Close.
    QTest::mouseClick(sheet->ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(saved, 0);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(sheet->CancelButton()->isEnabled());
    EXPECT_EQ(sheet->OkButton()->text(), "&Close");
    EXPECT_FALSE(sheet->ApplyButton()->isEnabled());
    EXPECT_EQ(app->Viewers().back(), (Association{"md", ""}));
    // Close applies again and then saves, so the counts become two and one.
    Ok();
    EXPECT_EQ(applied, 2);
    EXPECT_EQ(saved, 1);
}

TEST_F(AssocPage, APageNeverShownAppliesNothing) {
    COptionSheet::Actions actions;
    COptionSheet hidden(app->Options(), actions);
    // The Interface page comes first, so the Associations page, at tab 1, is never brought to
    // front before OK.
    auto* other = new CMyPropPage(ids::kDlgInterfacePage);
    auto* assoc = new CAssocPage(app->Viewers(), app->Editors(), app->Options(), "xdg-open");
    hidden.AddPage(other);
    hidden.AddPage(assoc);
    app->Options().SetDefaultEditor("kept");
    hidden.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hidden));
    EXPECT_EQ(hidden.Tabs()->tabText(1), "Associations");
    QTest::mouseClick(hidden.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(assoc->WasShown());
    // The option set just before is left as it was, since the unshown page applied nothing.
    EXPECT_EQ(app->Options().DefaultEditor(), "kept");
}

}  // namespace
}  // namespace tp
