/*
 * Checks how a path picks a viewer template and how viewer menu bars and their translated texts
 * come out. ChooseTemplate goes by the extension of the last path element, ignoring case, and
 * falls back to text. IsAviHeader inspects RIFF header bytes. ViewerMenuBar and ViewerMenuText
 * work from resource ids and a Texts language table.
 */
#include <gtest/gtest.h>

#include "app/Texts.h"
#include "res/ids.h"
#include "viewers/ViewerMenus.h"
#include "viewers/ViewerTemplates.h"

namespace tp {
namespace {

TEST(ViewerTemplates, TheExtensionPicksTheKindAndEverythingElseIsText) {
    struct Case {
        const char* path;
        ViewerKind kind;
    } cases[] = {
        {"/p/picture.JPG", ViewerKind::Image},   {"/p/a.jpeg", ViewerKind::Image},
        {"/p/scan.Tiff", ViewerKind::Image},     {"/p/logo.svg", ViewerKind::Image},
        {"/p/old.wmf", ViewerKind::Image},       {"/p/movie.avi", ViewerKind::Avi},
        {"/p/MOVIE.AVI", ViewerKind::Avi},       {"/p/data.bin", ViewerKind::Text},
        {"/p/README", ViewerKind::Text},         {"/p.jpg/README", ViewerKind::Text},
        {"/p/x.jpgx", ViewerKind::Text},         {"/p/x.pg", ViewerKind::Text},
        {"/p/archive.tar.gz", ViewerKind::Text}, {"/p/.bmp", ViewerKind::Image},
    };
    // Only the final name counts: "/p.jpg/README" is text and ".bmp" alone is an image.
    // "archive.tar.gz" is judged by its last extension, and "jpgx" matches nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ChooseTemplate(c.path).Kind(), c.kind);
    }
    EXPECT_EQ(ChooseTemplate("a.avi").ResourceId(), ids::kMenuAviViewer);
    EXPECT_EQ(ViewerTemplates().size(), 3u);
    EXPECT_EQ(ViewerTemplates()[0].Kind(), ViewerKind::Text)
        << "the first template serves what no other does";
}

TEST(ViewerTemplates, AnAviClipIsKnownByItsRiffHeader) {
    // Bytes 8 to 11 decide: "AVI " passes, "WAVE" fails, and four bytes are too short to tell.
    EXPECT_TRUE(IsAviHeader(std::string("RIFF\x10\0\0\0AVI LIST", 16)));
    EXPECT_FALSE(IsAviHeader(std::string("RIFF\x10\0\0\0WAVEfmt ", 16)));
    EXPECT_FALSE(IsAviHeader("RIFF"));
}

TEST(ViewerMenus, EveryKindHasItsBarAndTheLanguageMayRenameItems) {
    for (unsigned menu : {ids::kMenuTextViewer, ids::kMenuAviViewer, ids::kMenuImageViewer}) {
        const auto bar = ViewerMenuBar(menu);
        ASSERT_GE(bar.size(), 3u);
        EXPECT_EQ(bar.back().id, ids::kCmdHelpContents) << "Help is last, so the tracking items go before it";
        EXPECT_EQ(bar[0].items[0].id, ids::kCmdReload);
    }
    // An unknown menu id yields an empty bar.
    EXPECT_TRUE(ViewerMenuBar(99).empty());
    Texts texts;
    LanguageTables tables;
    // Only kCmdAutoReload is translated, so the second lookup falls back to the default text
    // passed in.
    tables.menus[ids::kMenuViewerTracking][ids::kCmdAutoReload] = "Neu &laden";
    texts.SetLanguage("Test", tables);
    EXPECT_EQ(ViewerMenuText(texts, ids::kMenuViewerTracking, ids::kCmdAutoReload, "A&uto reload\tU"),
              "Neu &laden");
    EXPECT_EQ(ViewerMenuText(texts, ids::kMenuViewerTracking, ids::kCmdCheckChanges, "&Check"), "&Check");
}

}  // namespace
}  // namespace tp
