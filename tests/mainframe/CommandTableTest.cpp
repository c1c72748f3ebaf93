/*
 * Checks that the command table, the main accelerators and the main menu agree: the table is
 * strictly ordered, every key and menu item names a command FindCommand knows, each left or right
 * command maps to an active-panel twin, and every command has a menu item or a key. The last test
 * walks the menu level by level through AccessKeyCheck, with reports routed into a sink that only
 * collects them.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "app/AccessKeyCheck.h"
#include "app/Texts.h"
#include "mainframe/Accelerators.h"
#include "mainframe/CommandTable.h"
#include "mainframe/MainMenu.h"
#include "res/ids.h"

namespace tp {
namespace {

// Walks the menu tree depth first, and separators match neither kind so they are skipped.
// Multisets keep duplicates so callers can count them, and each popup adds its own id before its
// children.
void CollectMenuIds(std::span<const MenuEntry> entries, std::multiset<unsigned>& commands,
                    std::multiset<unsigned>& popups) {
    for (const MenuEntry& e : entries) {
        if (e.kind == MenuEntry::Kind::Command) commands.insert(e.id);
        if (e.kind == MenuEntry::Kind::Popup) {
            popups.insert(e.id);
            CollectMenuIds(e.items, commands, popups);
        }
    }
}

TEST(CommandTable, IsSortedAndFindsEveryCommandAndRange) {
    // Starting at 0 with a strict less-than also rejects a command id of 0 and any repeated id.
    unsigned previous = 0;
    for (const CommandInfo& c : Commands()) {
        EXPECT_LT(previous, c.id) << "the table is in id order without repeats";
        previous = c.id;
        auto found = FindCommand(c.id);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->target, c.target);
    }
    // Checks ids inside and at the ends of ranges, not only the ids listed one by one in the
    // table.
    EXPECT_EQ(FindCommand(ids::kCmdFavoriteFirst + 3)->target, CommandTarget::Frame);
    EXPECT_FALSE(FindCommand(ids::kCmdViewHistoryLast)->notAvailable);
    EXPECT_EQ(FindCommand(ids::kCmdEditHistoryFirst)->target, CommandTarget::Frame);
    EXPECT_FALSE(FindCommand(32796)) << "between the favorites and the folder history";
    EXPECT_FALSE(FindCommand(ids::kCmdToggleItemInfo)) << "the panels' own commands are not the frame's";
}

TEST(CommandTable, LeftAndRightCommandsNameAnActivePanelCommand) {
    int sided = 0;
    for (const CommandInfo& c : Commands()) {
        // Commands bound to neither side must name themselves as their panel command.
        if (c.target != CommandTarget::Left && c.target != CommandTarget::Right) {
            EXPECT_EQ(c.panelCommand, c.id);
            continue;
        }
        ++sided;
        auto as = FindCommand(c.panelCommand);
        ASSERT_TRUE(as) << c.id;
        EXPECT_EQ(as->target, CommandTarget::Active) << c.id;
        EXPECT_EQ(as->notAvailable, c.notAvailable) << c.id;
    }
    // Pins the number of sided commands, so adding or removing one means updating this count.
    EXPECT_EQ(sided, 26);
    EXPECT_EQ(FindCommand(ids::kCmdLeftGoRoot)->panelCommand, ids::kCmdGoRoot);
    EXPECT_EQ(FindCommand(ids::kCmdRightPanelSetup)->panelCommand, ids::kCmdPanelSetup);
}

TEST(Accelerators, EveryKeyIsBoundOnceToACommandOfTheTable) {
    // Keyed on key and modifiers together. A second binding of the same pair makes emplace fail,
    // and the iterator then points at the first command for the message.
    std::map<std::pair<Key, uint8_t>, unsigned> seen;
    for (const Accelerator& a : MainAccelerators()) {
        EXPECT_TRUE(FindCommand(a.command)) << KeyText(a) << " gives " << a.command;
        auto [it, added] = seen.emplace(std::pair{a.key, a.modifiers}, a.command);
        EXPECT_TRUE(added) << KeyText(a) << " is bound to " << it->second << " and " << a.command;
    }
    // KeyText writes Ctrl before Shift, joined by plus signs, and writes a key with no modifiers
    // as its bare name.
    EXPECT_EQ(KeyText({CharKey('['), keymod::kCtrl | keymod::kShift, 0}), "Ctrl+Shift+[");
    EXPECT_EQ(KeyText({Key::F10, 0, 0}), "F10");
}

TEST(MainMenu, EveryItemIsACommandOfTheTableAndEveryCommandCanBeReached) {
    std::multiset<unsigned> commands, popups;
    CollectMenuIds(MainMenu(), commands, popups);
    for (unsigned id : commands) {
        EXPECT_TRUE(FindCommand(id)) << id;
        EXPECT_EQ(commands.count(id), 1u) << id << " is in the menu twice";
    }
    for (unsigned id : popups) {
        EXPECT_EQ(popups.count(id), 1u) << id;
        EXPECT_EQ(FindPopup(id)->id, id);
    }
    std::set<unsigned> keyed;
    for (const Accelerator& a : MainAccelerators()) keyed.insert(a.command);
    for (const CommandInfo& c : Commands())
        EXPECT_TRUE(commands.count(c.id) || keyed.count(c.id))
            << c.id << " has neither a menu item nor a key";
}

TEST(MainMenu, FavoritesIsTheFourthPopupAndEndsWithItsFixedItems) {
    const auto bar = MainMenu();
    ASSERT_GE(bar.size(), 4u);
    const MenuEntry& favorites = bar[3];
    EXPECT_EQ(favorites.id, ids::kPopupFavorites);
    // The popup must hold exactly these three items, so any other item built into it breaks the
    // test.
    ASSERT_EQ(favorites.items.size(), 3u);
    EXPECT_EQ(favorites.items[0].kind, MenuEntry::Kind::Separator);
    EXPECT_EQ(favorites.items[1].id, ids::kCmdAddToFavorites);
    EXPECT_EQ(favorites.items[2].id, ids::kCmdEditFavorites);
}

// Collects logged reports and ignores the ones meant to be shown, so the test can inspect them
// without a window.
struct Sink : TextReportSink {
    std::vector<std::string> reports;
    void ShowReport(const std::string&) override {}
    void LogReport(const std::string& line) override { reports.push_back(line); }
};

void CheckLevel(const Texts& texts, std::span<const MenuEntry> entries, const std::string& context) {
    // A fresh check for each level, so access keys clash only among siblings. Each popup recurses
    // with its text appended to the context after " > ".
    AccessKeyCheck check(texts, context);
    for (const MenuEntry& e : entries) {
        if (e.kind == MenuEntry::Kind::Separator) continue;
        check.Check(std::string(e.text), e.id);
        if (e.kind == MenuEntry::Kind::Popup)
            CheckLevel(texts, e.items, context + " > " + std::string(e.text));
    }
}

TEST(MainMenu, BuiltInTextsHaveOneAccessKeyEachAndNoClashWithinALevel) {
    Texts texts;
    Sink sink;
    texts.SetReportSink(&sink);
    texts.SetCheckMode(2);
    CheckLevel(texts, MainMenu(), "\nin menu 99");
    // gtest evaluates the streamed message only on failure, so front() is read only when reports
    // is not empty.
    EXPECT_TRUE(sink.reports.empty()) << sink.reports.front();
}

}  // namespace
}  // namespace tp
