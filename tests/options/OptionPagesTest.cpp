// The options sheet driven as a user drives it: its seven pages in their order, the Interface, General,
// System, Appearance and Favorites pages in full, the hosted pages applied through the sheet, Apply and a
// language change.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "app/AppCore.h"
#include "app/OptionIds.h"
#include "app/PanelUpdateFlags.h"
#include "app/ui/CMyButton.h"
#include "archivers/ui/CArchivePage.h"
#include "options/ColourScheme.h"
#include "options/ui/CAssocPage.h"
#include "options/ui/CColorButton.h"
#include "options/ui/CColorList.h"
#include "options/ui/CColorPage.h"
#include "options/ui/CGeneralPage.h"
#include "options/ui/CInterfacePage.h"
#include "options/ui/CMenuPage.h"
#include "options/ui/COptionSheet.h"
#include "options/ui/CSystemPage.h"
#include "platform/Paths.h"
#include "res/ids.h"
#include "tests/app/ScopedEnv.h"
#include "tests/support/FakeQuestions.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

// Finds a page's control by its object name, ctl followed by the numeric id; when none is found
// the expectation fails and null is returned.
template <class W>
W* Control(QWidget* page, unsigned id) {
    W* w = page->findChild<W*>(QString("ctl%1").arg(id));
    EXPECT_TRUE(w) << "control " << id;
    return w;
}

QCheckBox* Box(QWidget* page, unsigned id) { return Control<QCheckBox>(page, id); }

// The sheet with the program's own pages over an application whose settings live in a file.
class OptionPages : public ::testing::Test {
protected:
    // Installs the core and the fixture's own colour scheme for the process and registers a
    // settings writer, so SaveAllSettings also saves the scheme into the store.
    void SetUp() override {
        InstallApp(app.get());
        app->InitResources();
        app->Favorites().AddFavorite("&Docs", "/home/ann/docs/");
        app->Favorites().AddFavorite("Src", "/src/");
        InstallAppearances(&scheme);
        app->AddSettingsWriter([this](SettingsStore& s) { SaveScheme(s, scheme); });
    }
    // The sheet goes first, since its pages refer to the scheme and the core, then the globals are
    // uninstalled in reverse order.
    void TearDown() override {
        sheet.reset();
        InstallAppearances(nullptr);
        InstallApp(nullptr);
    }
    void Open(int activeIndex = 0) {
        COptionSheet::Actions actions;
        // Passes the sheet's interface word, system word, language and update flags to
        // Options::Apply, which loads a new language through the core, and records the update
        // flags it returns.
        actions.apply = [this](uint32_t interfaceWord, uint32_t systemWord, const std::string& language,
                               uint32_t update) {
            updates.push_back(
                app->Options().Apply(interfaceWord, systemWord, language, update,
                                     [this](const std::string& name) { return app->LoadLanguage(name); }));
        };
        actions.saveAll = [this] { saved += app->SaveAllSettings(); };
        sheet = std::make_unique<COptionSheet>(app->Options(), std::move(actions));
        interfacePage = new CInterfacePage(*sheet, app->Options());
        // The General page lists languages from the test's own folder and from the language folder
        // under the data home.
        generalPage = new CGeneralPage(*sheet, {languages.path(), DataHomeFolder() + "language/"},
                                       "https://twinpane.org/products/twinpane/");
        systemPage = new CSystemPage(*sheet);
        assocPage = new CAssocPage(app->Viewers(), app->Editors(), app->Options(), "xdg-open");
        colorPage = new CColorPage(*sheet, scheme, *store);
        packersPage = new CArchivePage(*sheet, packers, app->Options());
        menuPage = new CMenuPage(app->Favorites(), [this] { ++menusRebuilt; });
        // The order fixes the tab indexes the tests use: 0 Interface, 4 Colors, 5 Packers, 6
        // Favorites.
        for (CMyPropPage* p : std::initializer_list<CMyPropPage*>{
                 interfacePage, generalPage, systemPage, assocPage, colorPage, packersPage, menuPage})
            sheet->AddPage(p);
        // activeIndex picks the page shown first; a page never shown is not read when the sheet
        // applies.
        sheet->SetActivePage(activeIndex);
        sheet->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
    }
    // Brings a page to front and lets its show handling run before the test reads its controls.
    void ShowPage(CMyPropPage* page) {
        sheet->Tabs()->setCurrentWidget(page);
        QApplication::processEvents();
    }
    // As a click on the button or its text does.
    void Click(QAbstractButton* button) { button->click(); }
    void Apply() { Click(sheet->ApplyButton()); }
    void Ok() { Click(sheet->OkButton()); }

    // Member order matters: the store needs the config folder, the core needs store, queue and
    // questions.
    test::TempDir config;
    test::TempDir languages;
    std::unique_ptr<SettingsStore> store = std::make_unique<SettingsStore>(config / "settings.reg");
    SyncUiQueue ui;
    test::FakeQuestions questions;
    std::unique_ptr<AppCore> app = std::make_unique<AppCore>(*store, ui, questions);
    Appearances scheme;
    std::unique_ptr<COptionSheet> sheet;
    CInterfacePage* interfacePage = nullptr;
    CGeneralPage* generalPage = nullptr;
    CSystemPage* systemPage = nullptr;
    CAssocPage* assocPage = nullptr;
    CColorPage* colorPage = nullptr;
    PackerTable packers;
    CArchivePage* packersPage = nullptr;
    CMenuPage* menuPage = nullptr;
    std::vector<uint32_t> updates;
    int saved = 0;
    int menusRebuilt = 0;
};

TEST_F(OptionPages, IconsBringOwnIconsAndNotOnFloppyWithThem) {
    app->Options().SetOption(opt::kOwnIcons);
    app->Options().SetOption(opt::kOwnIconsNotOnFloppy);
    Open();
    QCheckBox* icons = Box(interfacePage, ids::kCtlIcons);
    QCheckBox* own = Box(interfacePage, ids::kCtlOwnIcons);
    QCheckBox* floppy = Box(interfacePage, ids::kCtlNotOnFloppy);
    ASSERT_TRUE(icons->isChecked() && own->isChecked() && floppy->isChecked());

    // Icons off clears and greys both dependent boxes; icons on again restores their earlier
    // checks.
    Click(icons);
    EXPECT_FALSE(own->isChecked() || own->isEnabled());
    EXPECT_FALSE(floppy->isChecked() || floppy->isEnabled());
    Click(icons);
    EXPECT_TRUE(own->isChecked() && own->isEnabled());
    EXPECT_TRUE(floppy->isChecked() && floppy->isEnabled());
    // Own icons off clears and greys only the floppy box.
    Click(own);
    EXPECT_FALSE(floppy->isChecked() || floppy->isEnabled());
    EXPECT_TRUE(sheet->ApplyButton()->isEnabled());
    Apply();
    // Of the three icon bits only kShowIcons is left.
    EXPECT_EQ(app->Options().GetIntFlags() & (opt::kShowIcons | opt::kOwnIcons | opt::kOwnIconsNotOnFloppy),
              opt::kShowIcons);
}

TEST_F(OptionPages, QuickSearchKeysAndTheTemporaryFolder) {
    app->Options().SetTempFolder("/var/tmp/");
    Open();
    auto* letterOnly = Control<QRadioButton>(interfacePage, ids::kCtlLetterOnly);
    EXPECT_TRUE(Control<QRadioButton>(interfacePage, ids::kCtlCtrlAltLetter)->isChecked());  // 0xFB027E
    auto* temp = Control<QLineEdit>(interfacePage, ids::kCtlTempFolder);
    QCheckBox* tempBox = Box(interfacePage, ids::kCtlTempInDriveList);
    EXPECT_EQ(temp->isEnabled(), tempBox->isChecked());
    // Checks the box whatever its starting state, since the field's enabled state follows it.
    if (!tempBox->isChecked()) Click(tempBox);
    EXPECT_TRUE(temp->isEnabled() && Control<CMyButton>(interfacePage, ids::kCtlBrowse)->isEnabled());

    Click(letterOnly);
    temp->clear();
    QTest::keyClicks(temp, "/home/ann/tmp");
    Apply();
    EXPECT_EQ(app->Options().GetIntFlags() & opt::kQuickSearchLetterOnly, opt::kQuickSearchLetterOnly);
    EXPECT_EQ(app->Options().GetIntFlags() & 0xFFFF, opt::kDefaultIntFlags & 0xFFFF);  // the General page's
    // The folder is stored with a trailing slash added.
    EXPECT_EQ(app->Options().TempFolder(), "/home/ann/tmp/");

    // A space typed and then cleared leaves the field empty, and OK stores an empty temporary
    // folder.
    temp->clear();
    QTest::keyClicks(temp, " ");
    temp->clear();
    Ok();
    EXPECT_EQ(app->Options().TempFolder(), "");
}

TEST_F(OptionPages, SystemPageKeepsTheBitsItDoesNotShow) {
    app->Options().SetOption(opt::kCheckFreeSpace);
    Open();
    ShowPage(systemPage);
    // A box for something this system lacks is greyed and says why in its tooltip.
    EXPECT_FALSE(Box(systemPage, ids::kCtlExplorerDialogs)->isEnabled());
    EXPECT_EQ(Box(systemPage, ids::kCtlExplorerDialogs)->toolTip().toStdString(),
              "Not available on this system");
    Click(Box(systemPage, ids::kCtlBeep));
    Apply();
    const uint32_t word = app->Options().GetSysFlags();
    EXPECT_EQ(word & 0x80, 0x80u);
    // The beep box flips bit 0x20 against its default, while bits 0x80 and 1 survive the page's
    // write.
    EXPECT_EQ(word & 0x20, (opt::kDefaultSysFlags & 0x20) ^ 0x20);
    EXPECT_EQ(word & 1, 1u);
}

TEST_F(OptionPages, AfterApplyCancelIsGreyedAndOkCloses) {
    Open();
    EXPECT_EQ(sheet->windowTitle().toStdString(), "Options");
    EXPECT_FALSE(sheet->ApplyButton()->isEnabled());
    Click(Box(interfacePage, ids::kCtlHiddenItems));
    Apply();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(sheet->CancelButton()->isEnabled());
    EXPECT_EQ(sheet->OkButton()->text().toStdString(), "&Close");
    ASSERT_EQ(updates.size(), 1u);
    // Showing hidden items asks for the panels to be reread.
    EXPECT_EQ(updates[0] & upd::kReread, upd::kReread);
    Ok();
    EXPECT_EQ(saved, 1);
}

TEST_F(OptionPages, APageNeverShownAppliesNothing) {
    Open();
    // Only the Interface page has been shown: the System page's boxes are not read.
    Box(systemPage, ids::kCtlBeep)->setChecked(!Box(systemPage, ids::kCtlBeep)->isChecked());
    Click(Box(interfacePage, ids::kCtlHiddenItems));
    Ok();
    // The flipped System box was never read, so the system word stays at its default.
    EXPECT_EQ(app->Options().GetSysFlags(), opt::kDefaultSysFlags);
}

TEST_F(OptionPages, ThePackersPageAppliesThroughTheSheetWithTheIconsFlag) {
    packers.SetPacker("zip", CPacker{});
    Open();
    ShowPage(packersPage);
    Click(packersPage->TerminalBox());
    Apply();
    // The packer setting reaches the fixture's table on apply, and the only update asked for is
    // icons.
    EXPECT_TRUE(packers.LookupPacker("zip")->terminal);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0], upd::kIcons) << "archives show their icons again";
}

TEST_F(OptionPages, CtrlTabTurnsPagesFromAnyControlAndEveryTabIsInSight) {
    packers.SetPacker("zip", CPacker{});
    Open();
    ShowPage(packersPage);
    // The editable packer box keeps keys it could use; Ctrl+Tab and Ctrl+Shift+Tab still turn the page.
    packersPage->PackerBox()->setFocus();
    // Ctrl+Tab goes to whatever has focus, first the packer box, and turns from Packers to
    // Favorites, the last page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(sheet->ActivePage(), menuPage);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(sheet->ActivePage(), interfacePage) << "the last page turns to the first";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(sheet->ActivePage(), menuPage);
    QTabBar* bar = sheet->Tabs()->tabBar();
    const QRect last = bar->tabRect(bar->count() - 1);
    // The last tab's right edge must lie within the bar, so no tab is scrolled out of sight.
    EXPECT_LE(last.right(), bar->width()) << "the last tab is cut off";
}

TEST_F(OptionPages, ConfirmationsAndTheLanguageList) {
    // A file with a translated language name, one without that string that is listed by its file
    // name, one whose version is too old and one not ending in .lng; only the first two join
    // English in the list.
    test::WriteFile(languages / "Deutsch.lng",
                    "[Twinpane Language]\nVersion=1.28\n[strings]\n1633=Deutsch (de)\n");
    test::WriteFile(languages / "Plain.lng", "[Twinpane Language]\nVersion=1.28\n");
    test::WriteFile(languages / "Old.lng", "[Twinpane Language]\nVersion=1.10\n");
    test::WriteFile(languages / "notes.txt", "x");
    Open();
    ShowPage(generalPage);
    auto* combo = Control<QComboBox>(generalPage, ids::kCtlLanguage);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0).toStdString(), "English");
    EXPECT_EQ(combo->itemText(1).toStdString(), "Deutsch (de)");
    EXPECT_EQ(combo->itemText(2).toStdString(), "Plain");
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_TRUE(Control<QLabel>(generalPage, ids::kCtlOtherLanguages)->isVisible());
    EXPECT_TRUE(questions.asked.empty()) << "a file that fails the checks is passed over silently";

    Click(Box(generalPage, ids::kCtlConfirmOverwrite));
    Click(Box(generalPage, ids::kCtlClickOpensFiles));
    Ok();
    // Each clicked box flips one bit of the default interface word.
    EXPECT_EQ(app->Options().GetIntFlags(),
              opt::kDefaultIntFlags ^ opt::kConfirmOverwrite ^ opt::kSingleClickOpensFiles);
}

TEST_F(OptionPages, WithoutLanguageFilesOnlyEnglishIsOfferedAndGreyed) {
    Open();
    ShowPage(generalPage);
    auto* combo = Control<QComboBox>(generalPage, ids::kCtlLanguage);
    EXPECT_EQ(combo->count(), 1);
    // With only English to offer, the combo is greyed.
    EXPECT_FALSE(combo->isEnabled());
}

TEST_F(OptionPages, ApplyWithANewLanguageSpeaksItOnEveryPageAndKeepsTheSheetOpen) {
    // The language must be where the program loads languages from: a data folder of this test's own, as
    // other tests look for languages at the same time.
    test::TempDir dataHome;
    // Points XDG_DATA_HOME at this test's folder until the end of the test, so DataHomeFolder
    // resolves inside it.
    test::ScopedEnv env("XDG_DATA_HOME", dataHome.path());
    const std::string folder = DataHomeFolder() + "language/";
    MakeFolders(folder);
    test::WriteFile(folder + "Test.lng",
                    "[Twinpane Language]\nVersion=1.28\n[strings]\n1633=Testish\n331=Optionen\n"
                    "323=Oberflaeche\n324=Allgemein\n326=Farben\n327=Packer\n1030=&Versteckte Dateien\n"
                    "1039=&Ueberschreiben\n1585=Markiert\n1046=&Teile:\n1079=&Piepen\n1056=Standard\n"
                    "1509=Als Standard\n");
    // Deletes the language file when the test ends, also when an assertion returns early.
    struct Remove {
        std::string path;
        ~Remove() { ::unlink(path.c_str()); }
    } remove{folder + "Test.lng"};
    Open();
    // Colors and Packers are shown before the change, so the test sees that pages already built
    // take the new texts.
    ShowPage(colorPage);
    ShowPage(packersPage);
    ShowPage(generalPage);
    auto* combo = Control<QComboBox>(generalPage, ids::kCtlLanguage);
    const int testish = combo->findText("Testish");
    ASSERT_GE(testish, 0);
    combo->setCurrentIndex(testish);
    // setCurrentIndex does not emit activated, so it is emitted by hand as a user's choice would
    // do.
    emit combo->activated(testish);
    Apply();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->ActivePage(), generalPage);
    // The language is named by its file name without .lng.
    EXPECT_EQ(app->Strings().LanguageName(), "Test");
    EXPECT_EQ(sheet->windowTitle().toStdString(), "Optionen");
    EXPECT_EQ(sheet->Tabs()->tabText(0).toStdString(), "Oberflaeche");
    EXPECT_EQ(sheet->Tabs()->tabText(4).toStdString(), "Farben");
    EXPECT_EQ(sheet->Tabs()->tabText(5).toStdString(), "Packer");
    EXPECT_EQ(packersPage->DefaultBox()->text().toStdString(), "Standard");
    EXPECT_EQ(packersPage->DefaultBox()->toolTip().toStdString(), "Als Standard");
    EXPECT_EQ(Box(interfacePage, ids::kCtlHiddenItems)->text().toStdString(), "&Versteckte Dateien");
    EXPECT_EQ(Box(generalPage, ids::kCtlConfirmOverwrite)->text().toStdString(), "&Ueberschreiben");
    EXPECT_EQ(colorPage->Parts()->RowText(0), "Markiert");
    EXPECT_EQ(combo->currentText().toStdString(), "Testish");
    EXPECT_FALSE(Control<QLabel>(generalPage, ids::kCtlOtherLanguages)->isVisible());
    // A page not shown yet gets its texts when it is.
    ShowPage(systemPage);
    EXPECT_EQ(Box(systemPage, ids::kCtlBeep)->text().toStdString(), "&Piepen");
}

TEST_F(OptionPages, AppearanceKeepsAWeightOf600UntilBoldIsClicked) {
    // A weight of 600 that the Bold button does not show as checked.
    scheme.Entry(appearance::kDefault).weight = 600;
    Open();
    ShowPage(colorPage);
    colorPage->Parts()->FocusRow(kDefaultPart);
    colorPage->Parts()->setFocus();
    QApplication::processEvents();
    auto* bold = Control<QToolButton>(colorPage, ids::kCtlBold);
    EXPECT_TRUE(bold->isEnabled());
    EXPECT_FALSE(bold->isChecked());
    Click(Control<QToolButton>(colorPage, ids::kCtlItalic));
    // Italic leaves the weight at 600; only Bold changes it, to 700.
    EXPECT_EQ(colorPage->Parts()->Entry(kDefaultPart)->weight, 600);
    Click(bold);
    EXPECT_EQ(colorPage->Parts()->Entry(kDefaultPart)->weight, 700);
    Apply();
    EXPECT_EQ(scheme.Entry(appearance::kDefault).weight, 700);
    EXPECT_EQ(scheme.Entry(appearance::kDefault).italic, 1);
    ASSERT_FALSE(updates.empty());
    // The colour change asks for the colours to be updated.
    EXPECT_EQ(updates.back() & upd::kColors, upd::kColors);
}

TEST_F(OptionPages, AppearanceEnablesWhatAPartAllows) {
    Open();
    ShowPage(colorPage);
    auto* background = Control<CColorButton>(colorPage, ids::kCtlBackgroundColor);
    auto* bold = Control<QToolButton>(colorPage, ids::kCtlBold);
    auto* del = Control<CMyButton>(colorPage, ids::kCtlDeleteItem);
    colorPage->Parts()->setFocus();
    struct Case {
        int part;
        bool backgroundEnabled;
        bool fontEnabled;
    } cases[] = {{0, true, false}, {1, true, false}, {2, true, true}, {3, false, true},
                 {4, false, true}, {6, true, true},  {7, true, true}, {8, false, true}};
    for (const Case& c : cases) {
        colorPage->Parts()->FocusRow(c.part);
        QApplication::processEvents();
        EXPECT_EQ(background->isEnabled(), c.backgroundEnabled) << c.part;
        EXPECT_EQ(bold->isEnabled(), c.fontEnabled) << c.part;
        EXPECT_FALSE(del->isEnabled());
    }
    // Executable shows Default's background.
    colorPage->Parts()->FocusRow(3);
    QApplication::processEvents();
    EXPECT_EQ(background->Color(), scheme.Entry(appearance::kDefault).background);
}

TEST_F(OptionPages, ATypeNamedInTheEmptyRowColoursItsFiles) {
    Open();
    ShowPage(colorPage);
    CColorList* types = colorPage->Types();
    ASSERT_EQ(types->RowCount(), 1);  // the empty row for a new type
    types->setFocus();
    QApplication::processEvents();
    // The empty row holds no entry yet, so the colour controls are greyed.
    EXPECT_FALSE(Control<CColorButton>(colorPage, ids::kCtlBackgroundColor)->isEnabled());
    QTest::keyClick(types, Qt::Key_Insert);
    QLineEdit* editor = types->LabelEditor();
    ASSERT_TRUE(editor);
    editor->setText("txt.log");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(types->RowCount(), 2);
    types->FocusRow(0);
    QApplication::processEvents();
    // A new type starts with Default's text colour and can be deleted.
    EXPECT_EQ(types->Entry(0)->text, scheme.Entry(appearance::kDefault).text);
    EXPECT_TRUE(Control<CMyButton>(colorPage, ids::kCtlDeleteItem)->isEnabled());
    Click(Control<QToolButton>(colorPage, ids::kCtlUnderline));
    Ok();
    ASSERT_EQ(scheme.TypeEntries().size(), 1u);
    const Appearance* entry = scheme.ExtMap().Find("log");
    ASSERT_TRUE(entry);
    // Both extensions of txt.log map to the one entry.
    EXPECT_EQ(entry, scheme.ExtMap().Find("txt"));
    EXPECT_EQ(entry->underline, 1);
    EXPECT_EQ(&scheme.ForItem(false, "txt", false, false), entry);
    EXPECT_EQ(&scheme.ForItem(true, "txt", false, false), &scheme.Entry(appearance::kFolder));
    // OK saved the scheme through the writer from SetUp: one group in the store.
    EXPECT_EQ(store->GetDword("Colors", "GroupNum", 0), 1u);
}

TEST_F(OptionPages, APaletteSavedChangedAndLoadedBringsTheColoursBack) {
    test::TempDir dir;
    scheme.Entry(appearance::kSelected).text = 0x112233;
    Open();
    ShowPage(colorPage);
    ASSERT_TRUE(colorPage->SavePalette(dir / "mine.pal"));
    colorPage->Parts()->Entry(0)->text = 0;
    colorPage->Parts()->Entry(0)->height = 33;
    // Loading the palette brings the saved text back but leaves the changed height, and marks the
    // page modified.
    ASSERT_TRUE(colorPage->LoadPalette(dir / "mine.pal"));
    EXPECT_EQ(colorPage->Parts()->Entry(0)->text, 0x112233u);
    EXPECT_EQ(colorPage->Parts()->Entry(0)->height, 33);
    EXPECT_TRUE(colorPage->IsModified());

    // The length 19 takes in the trailing NUL, which the constructor from a bare character pointer
    // would drop.
    test::WriteFile(dir / "nul.pal", std::string("[Selected]\nText=5\n\0", 19));
    EXPECT_FALSE(colorPage->LoadPalette(dir / "nul.pal"));
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_NE(questions.asked[0].text.find("NUL"), std::string::npos);
    // The refused load is reported with a message naming NUL and leaves the entry as it was.
    EXPECT_EQ(colorPage->Parts()->Entry(0)->text, 0x112233u);

    // A failed save is reported and leaves the palette there as it was.
    const std::string before = test::ReadFile(dir / "mine.pal");
    // The folder does not exist, so the save fails and is reported as the second question.
    EXPECT_FALSE(colorPage->SavePalette(dir / "missing-folder/x.pal"));
    EXPECT_EQ(questions.asked.size(), 2u);
    EXPECT_EQ(test::ReadFile(dir / "mine.pal"), before);
}

TEST_F(OptionPages, FavoritesAreRenamedMovedAndRemoved) {
    // Opens on tab 4, the Colors page, then turns to Favorites.
    Open(4);
    ShowPage(menuPage);
    CListCtrlEx* list = menuPage->List();
    // The two favorites from SetUp plus the empty row.
    ASSERT_EQ(list->RowCount(), 3);
    auto* path = Control<QLineEdit>(menuPage, ids::kCtlFavoritePath);
    list->FocusRow(1);
    QApplication::processEvents();
    EXPECT_EQ(path->text().toStdString(), "/src/");
    Click(Control<CMyButton>(menuPage, ids::kCtlMoveUp));
    EXPECT_EQ(list->RowText(0), "Src");
    EXPECT_FALSE(Control<CMyButton>(menuPage, ids::kCtlMoveUp)->isEnabled());
    // The path typed for the moved favorite is kept when the focus moves to another row.
    path->clear();
    QTest::keyClicks(path, "/usr/src/");

    list->FocusRow(2);  // the empty row: a new favorite
    QTest::keyClick(list, Qt::Key_Insert);
    QLineEdit* editor = list->LabelEditor();
    ASSERT_TRUE(editor);
    editor->setText("New");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    list->FocusRow(1);
    // After the move and the insert, row 1 holds the first favorite from SetUp, which is deleted.
    Click(Control<CMyButton>(menuPage, ids::kCtlDeleteItem));
    Ok();
    ASSERT_EQ(app->Favorites().Size(), 2u);
    EXPECT_EQ(app->Favorites().GetName(0), "Src");
    EXPECT_EQ(app->Favorites().GetPath(0), "/usr/src/");
    EXPECT_EQ(app->Favorites().GetName(1), "New");
    // The menu rebuild callback runs once, on OK.
    EXPECT_EQ(menusRebuilt, 1);
}

TEST_F(OptionPages, FavoritesListHoldsAtMost25) {
    // Adds 23 to the two from SetUp, reaching 25, the limit, so no empty row is shown.
    for (int i = 2; i < 25; ++i) app->Favorites().AddFavorite("f" + std::to_string(i), "/f/");
    Open();
    ShowPage(menuPage);
    EXPECT_EQ(menuPage->List()->RowCount(), 25);
    menuPage->List()->FocusRow(24);
    Click(Control<CMyButton>(menuPage, ids::kCtlDeleteItem));
    // Deleting one frees a place, so the empty row returns and the count stays at 25.
    EXPECT_EQ(menuPage->List()->RowCount(), 25);  // the empty row comes back
    Ok();
    EXPECT_EQ(app->Favorites().Size(), 24u);
}

}  // namespace
}  // namespace tp
