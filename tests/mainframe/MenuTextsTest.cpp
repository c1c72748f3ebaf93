/*
 * Checks the text helpers behind the menus: favorite labels with Alt keys, escaped and shortened
 * history labels, item texts taken from the language tables, command prompts and tips, and prompts
 * naming a list entry. Each test builds its own Texts, so the built-in English texts apply until
 * SetLanguage replaces them.
 */
#include <gtest/gtest.h>

#include "app/Texts.h"
#include "mainframe/MainMenu.h"
#include "mainframe/MenuTexts.h"
#include "platform/Utf8.h"
#include "res/ids.h"

namespace tp {
namespace {

TEST(MenuTexts, FavoritesCarryTheirAltKeyUpToNine) {
    EXPECT_EQ(FavoriteMenuText("&Docs", 0), "&Docs\tAlt+0");
    EXPECT_EQ(FavoriteMenuText("&Docs", 9), "&Docs\tAlt+9");
    // From index 10 on, no Alt key is added.
    EXPECT_EQ(FavoriteMenuText("&Docs", 10), "&Docs");
    EXPECT_EQ(FavoriteMenuText("100%s", 1), "100%s\tAlt+1") << "a name is never read as a format";
}

TEST(MenuTexts, HistoryEntriesShowAmpersandsAsThemselvesAndAreShortened) {
    EXPECT_EQ(HistoryMenuText("/home/u/R&D/", 30), "/home/u/R&&D/");
    // Every ampersand is doubled, so two become four.
    EXPECT_EQ(HistoryMenuText("/a&&b", 30), "/a&&&&b");
    const std::string shortened = HistoryMenuText("/home/user/projects/twinpane/source/main.cpp", 30);
    // The result keeps the beginning, then "..." and the last name, 30 characters in all.
    EXPECT_EQ(shortened.size(), 30u);
    EXPECT_TRUE(shortened.starts_with("/home/user/pro")) << shortened;
    EXPECT_TRUE(shortened.ends_with(".../main.cpp")) << shortened;
    // Characters, not bytes, count: "ä" is one character in two bytes.
    const std::string umlauts = "/äääääääääääääääääääää/x";  // 24 characters in 45 bytes
    // 24 characters fit within 30, so nothing is cut although the bytes number 45.
    EXPECT_EQ(HistoryMenuText(umlauts, 30), umlauts);
    // A last name too long by itself loses its middle: the menu never grows wider than 30 characters.
    const std::string longName = "/srv/" + std::string(200, 'n') + "-end/";
    const std::string cut = HistoryMenuText(longName, 30);
    EXPECT_EQ(Utf8Length(cut), 30u);
    // The middle of the long last name is cut, and its end stays.
    EXPECT_TRUE(cut.ends_with("-end/")) << cut;
    EXPECT_NE(cut.find("..."), std::string::npos);
    EXPECT_EQ(Utf8Length(HistoryMenuText("/" + std::string(100, '\xc3') + "\xa4/", 30)), 30u)
        << "bytes that are no UTF-8 count one each";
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
    // Entries of menu 208 are not used for the main menu, so Copy keeps its built-in text.
    tables.menus[208][ids::kCmdCopy] = "not menu 99";
    texts.SetLanguage("Deutsch", tables);
    EXPECT_EQ(MenuItemText(texts, file), "&Datei");
    EXPECT_EQ(MenuItemText(texts, open), "&Öffnen\tEingabe");
    EXPECT_EQ(MenuItemText(texts, file.items[3]), "&Copy...\tF5");
}

TEST(MenuTexts, PromptsComeFromTheCommandsTextElseItsPromptText) {
    Texts texts;
    auto compare = CommandPrompt(texts, ids::kCmdComparePanels);
    EXPECT_EQ(compare.prompt, "Compare the two panel's contents");
    EXPECT_EQ(compare.tip, "Compare");
    auto swap = CommandPrompt(texts, ids::kCmdSwapPanels);
    EXPECT_EQ(swap.prompt, "Swaps the left and the right panel");
    EXPECT_EQ(swap.tip, "Swap panels (Ctrl+U)");
    EXPECT_EQ(CommandPrompt(texts, ids::kCmdExit).tip, "Exit (Alt+X)");
    // A greyed command says why.
    auto missing = CommandPrompt(texts, ids::kCmdSearch, ids::kStrNotAvailable);
    EXPECT_EQ(missing.prompt, "Not available in this version");
    EXPECT_EQ(missing.tip, "Not available in this version");
    // Prompts are translated like every text.
    texts.SetLanguage(
        "X", {{ids::kCmdComparePanels, "Vergleichen"}, {PromptTextId(ids::kCmdSwapPanels), "Tauschen"}});
    EXPECT_EQ(CommandPrompt(texts, ids::kCmdComparePanels).prompt, "Vergleichen");
    EXPECT_EQ(CommandPrompt(texts, ids::kCmdComparePanels).tip, "");
    EXPECT_EQ(CommandPrompt(texts, ids::kCmdSwapPanels).prompt, "Tauschen");
}

TEST(MenuTexts, EveryCommandOfTheTableHasAOneLinePromptAndAShortTip) {
    Texts texts;
    for (const CommandInfo& command : Commands()) {
        const CommandPromptText text = CommandPrompt(texts, command.id);
        EXPECT_FALSE(text.prompt.empty()) << command.id;
        EXPECT_FALSE(text.tip.empty()) << command.id;
        EXPECT_EQ(text.tip.find('\n'), std::string::npos) << command.id;
        // A tip is at most 79 bytes.
        EXPECT_LE(text.tip.size(), 79u) << command.id;
    }
    // The id just below the first favorite command has no prompt text, so PromptTextId returns 0.
    EXPECT_EQ(PromptTextId(ids::kCmdFavoriteFirst - 1), 0u);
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
