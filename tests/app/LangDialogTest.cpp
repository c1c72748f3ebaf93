/*
 * Tests that CLangDialog, once shown, takes its window title and the texts of tagged child widgets
 * from the active string table. Untagged widgets, and tags with no text in the table, keep the
 * text they were built with.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "app/ui/CLangDialog.h"
#include "res/ids.h"
#include "tests/support/TestApp.h"

namespace tp {
namespace {

TEST(CLangDialog, TakesCaptionAndControlTextsFromTheTable) {
    test::TestApp app;
    app.app.Strings().SetLanguage("Test",
                                  std::map<unsigned, std::string>{{ids::kCtlFoldersAlso, "&Ordner auch"},
                                                                  {ids::kDlgFilter, "Filtern"}});
    // The first argument is the id of the caption text.
    CLangDialog dialog(ids::kDlgFilter, nullptr);
    auto* layout = new QVBoxLayout(&dialog);
    // Tag returns the widget it is given, so it can be used inside the constructor expression.
    auto* folders = CLangDialog::Tag(new QCheckBox("template text"), ids::kCtlFoldersAlso);
    auto* untagged = new QLabel("stays");
    auto* unknown = CLangDialog::Tag(new QLabel("no text for this number"), 4);
    auto* browse = CLangDialog::Tag(new QPushButton("..."), ids::kCtlBrowse);
    auto* box = CLangDialog::Tag(new QGroupBox("box"), ids::kCtlCaseSensitive);
    for (QWidget* w : std::initializer_list<QWidget*>{folders, untagged, unknown, browse, box})
        layout->addWidget(w);
    dialog.show();
    // By the time the window is exposed, the texts have been replaced.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "Filtern");
    EXPECT_EQ(folders->text(), "&Ordner auch");
    EXPECT_EQ(untagged->text(), "stays");
    EXPECT_EQ(unknown->text(), "no text for this number");
    // The browse button gets the tooltip "Browse" even though the test language has no text for
    // that id.
    EXPECT_EQ(browse->toolTip(), "Browse");
    // The code given to done() is returned unchanged by result().
    dialog.done(7);
    EXPECT_EQ(dialog.result(), 7) << "dialogs end with the numbers their callers compare";
}

}  // namespace
}  // namespace tp
