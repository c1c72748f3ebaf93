#include <gtest/gtest.h>

#include "app/Texts.h"
#include "mainframe/MainMenu.h"
#include "mainframe/MenuTexts.h"
#include "res/ids.h"

namespace tp {
namespace {

TEST(MenuTexts, FavoritesCarryTheirAltKeyUpToNine) {
    EXPECT_EQ(FavoriteMenuText("&Docs", 0), "&Docs\tAlt+0");
    EXPECT_EQ(FavoriteMenuText("&Docs", 9), "&Docs\tAlt+9");
    EXPECT_EQ(FavoriteMenuText("&Docs", 10), "&Docs");
    EXPECT_EQ(FavoriteMenuText("100%s", 1), "100%s\tAlt+1") << "a name is never read as a format";
}

TEST(MenuTexts, HistoryEntriesShowAmpersandsAsThemselvesAndAreShortened) {
    EXPECT_EQ(HistoryMenuText("/home/u/R&D/", 30), "/home/u/R&&D/");
    EXPECT_EQ(HistoryMenuText("/a&&b", 30), "/a&&&&b");
    const std::string shortened = HistoryMenuText("/home/user/projects/twinpane/source/main.cpp", 30);
    EXPECT_EQ(shortened.size(), 30u);
    EXPECT_TRUE(shortened.starts_with("/home/user/pro")) << shortened;
    EXPECT_TRUE(shortened.ends_with(".../main.cpp")) << shortened;
    // Characters, not bytes, count: "ä" is one character in two bytes.
    const std::string umlauts = "/äääääääääääääääääääää/x";  // 24 characters in 45 bytes
    EXPECT_EQ(HistoryMenuText(umlauts, 30), umlauts);
}

TEST(MenuTexts, MenuItemsTakeTheLanguagesTextWhenItHasOne) {
    Texts texts;
    const MenuEntry& file = MainMenu()[0];
    const MenuEntry& open = file.items[0];
    EXPECT_EQ(MenuItemText(texts, file), "&File");
    EXPECT_EQ(MenuItemText(texts, open), "&Open\tEnter");
    LanguageTables tables;
    tables.menus[ids::kMenuMain][ids::kPopupFile] = "&Datei";
    tables.menus[ids::kMenuMain][ids::kCmdOpen] = "&Öffnen\tEingabe";
    tables.menus[208][ids::kCmdCopy] = "not menu 99";
    texts.SetLanguage("Deutsch", tables);
    EXPECT_EQ(MenuItemText(texts, file), "&Datei");
    EXPECT_EQ(MenuItemText(texts, open), "&Öffnen\tEingabe");
    EXPECT_EQ(MenuItemText(texts, file.items[3]), "&Copy...\tF5");
}

TEST(MenuTexts, PromptsComeFromTheCommandsText) {
    Texts texts;
    auto compare = CommandPrompt(texts, ids::kCmdComparePanels);
    EXPECT_EQ(compare.prompt, "Compare the two panel's contents");
    EXPECT_EQ(compare.tip, "Compare");
    auto none = CommandPrompt(texts, ids::kCmdSwapPanels);
    EXPECT_EQ(none.prompt, "");
    EXPECT_EQ(none.tip, "");
    // A command this version lacks says so while it is disabled.
    auto missing = CommandPrompt(texts, ids::kCmdSearch, false);
    EXPECT_EQ(missing.prompt, "Not available in this version");
    EXPECT_EQ(missing.tip, "Not available in this version");
    EXPECT_EQ(CommandPrompt(texts, ids::kCmdComparePanels, false).prompt, "Compare the two panel's contents");
    EXPECT_EQ(CommandPrompt(texts, ids::kCmdSwapPanels, false).prompt, "");
    texts.SetLanguage("X", {{ids::kCmdComparePanels, "Vergleichen"}});
    EXPECT_EQ(CommandPrompt(texts, ids::kCmdComparePanels).prompt, "Vergleichen");
    EXPECT_EQ(CommandPrompt(texts, ids::kCmdComparePanels).tip, "");
}

TEST(MenuTexts, DynamicPromptsNameTheEntry) {
    Texts texts;
    EXPECT_EQ(DynamicPrompt(texts, DynamicList::Favorites, "/srv/"), "Open '/srv/'");
    EXPECT_EQ(DynamicPrompt(texts, DynamicList::FolderHistory, "/tmp/"), "Open '/tmp/'");
    EXPECT_EQ(DynamicPrompt(texts, DynamicList::EditHistory, "/a.txt"), "Edit '/a.txt'");
    EXPECT_EQ(DynamicPrompt(texts, DynamicList::ViewHistory, "/a.txt"), "View '/a.txt'");
    // A translation without its "%s" gives way to the built-in text.
    texts.SetLanguage("X", {{ids::kStrOpenPrompt, "Öffnen"}});
    EXPECT_EQ(DynamicPrompt(texts, DynamicList::Favorites, "/srv/"), "Open '/srv/'");
}

}  // namespace
}  // namespace tp
