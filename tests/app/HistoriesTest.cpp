/*
 * Tests the program's history lists and how AppCore stores them. The recent-folder and recent-file
 * lists move a re-added entry to the top and cap their size. Favorites hold name and path pairs,
 * the command history trims its input, and combo histories are packed into "|"-separated strings.
 * Each list is built in memory, then written to and read back from a SettingsStore whose value
 * names encode the positions. The AppCore tests count commit requests through a recording
 * GuiServices to show when a change asks for a commit and when it does not.
 */
#include <gtest/gtest.h>

#include "app/AppCore.h"
#include "app/ComboHistory.h"
#include "app/CommandHistory.h"
#include "app/GuiServices.h"
#include "base/Ascii.h"
#include "res/ids.h"
#include "tests/support/FakeQuestions.h"

namespace tp {
namespace {

// Adapts SameName to the comparator parameter that Add and Find take, so that matching ignores
// ASCII case, as it would on a volume that folds case.
bool FoldAscii(std::string_view a, std::string_view b) { return SameName(a, b); }

TEST(CRecentFileList, AddMovesToTheTopWithoutDuplicatesAndDropsTheOldest) {
    // The loop further down shows that this list keeps at most 25 entries.
    CRecentFileList list("History\\Folders", "folder", 25, 30);
    list.Add("/A/");
    list.Add("/B/");
    // Adding "/A/" again moves it back to the top instead of storing a second copy, so the size
    // stays at 2.
    list.Add("/A/");
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_EQ(list.Get(0), "/A/");
    EXPECT_EQ(list.Get(1), "/B/");
    // Reading past the end gives an empty string rather than failing.
    EXPECT_EQ(list.Get(2), "");

    // Case matters on a case-sensitive volume and not on one that folds.
    list.Add("/a/");
    // With no comparator the match is exact, so "/a/" counts as a new entry beside "/A/".
    EXPECT_EQ(list.Size(), 3u);
    // With FoldAscii, "/b/" matches "/B/" and takes its place at the top in the new spelling, so
    // the size does not change.
    list.Add("/b/", FoldAscii);
    EXPECT_EQ(list.Size(), 3u);
    EXPECT_EQ(list.Get(0), "/b/");

    // Thirty new names push the older entries out. What remains is /f29/ at index 0 down to /f5/
    // at index 24, which is 25 entries.
    for (int i = 0; i < 30; ++i) list.Add("/f" + std::to_string(i) + "/");
    EXPECT_EQ(list.Size(), 25u);
    EXPECT_EQ(list.Get(0), "/f29/");
    EXPECT_EQ(list.Get(24), "/f5/");
    // Removing index 0 moves every later entry up by one place.
    list.Remove(0);
    EXPECT_EQ(list.Get(0), "/f28/");
    EXPECT_EQ(list.Size(), 24u);
}

// Value names are the prefix plus a position counted from 1. A gap is read as an empty entry, and
// an empty entry is not written back.
TEST(CRecentFileList, StoredFromOneAndEmptyEntriesAreNotWritten) {
    SettingsStore s;
    s.SetString("History\\Viewed", "view1", "/one");
    s.SetString("History\\Viewed", "view3", "/three");
    // Position 26 lies beyond the 25 entries, so ReadList ignores it.
    s.SetString("History\\Viewed", "view26", "/beyond");
    CRecentFileList list("History\\Viewed", "view", 25, 30);
    list.ReadList(s);
    // The size is 3 because view3 fills slot 3 and the missing view2 is kept as an empty slot 2.
    ASSERT_EQ(list.Size(), 3u);
    EXPECT_EQ(list.Get(0), "/one");
    EXPECT_EQ(list.Get(1), "");
    EXPECT_EQ(list.Get(2), "/three");
    // After the write only view1 and view3 exist. The empty slot is skipped, and the earlier
    // view26 value does not survive the write.
    list.WriteList(s);
    std::vector<std::string> names;
    for (const auto& v : s.Values("History\\Viewed")) names.push_back(v.name);
    EXPECT_EQ(names, (std::vector<std::string>{"view1", "view3"}));
}

// Find reports kNameFound when a name matches and kPathFound when a path matches, otherwise 0. A
// 26th favorite is refused.
TEST(CRecentFileListEx, NamesPathsFindAndTheLimit) {
    CRecentFileListEx f;
    EXPECT_TRUE(f.AddFavorite("&Docs", "/home/ann/Docs/"));
    EXPECT_EQ(f.GetName(0), "&Docs");
    EXPECT_EQ(f.GetPath(0), "/home/ann/Docs/");
    // Names are compared ignoring case even when no comparator is given.
    EXPECT_EQ(f.Find("&docs", "/x/"), CRecentFileListEx::kNameFound) << "names fold their letters";
    EXPECT_EQ(f.Find("&x", "/home/ann/Docs/"), CRecentFileListEx::kPathFound);
    // Paths are compared exactly unless a comparator such as FoldAscii is passed.
    EXPECT_EQ(f.Find("&x", "/home/ann/docs/"), 0);
    EXPECT_EQ(f.Find("&x", "/home/ann/docs/", FoldAscii), CRecentFileListEx::kPathFound);
    // Twenty-four more favorites bring the count to the limit of 25.
    for (int i = 1; i < 25; ++i) EXPECT_TRUE(f.AddFavorite("n", "/p"));
    EXPECT_FALSE(f.AddFavorite("&26th", "/p"));
    EXPECT_EQ(f.Size(), 25u);
}

// Favorite value names count from 0, and each value holds the name and the path separated by a
// tab. A line feed as the separator is still read.
TEST(CRecentFileListEx, StoredFromZeroLastToFirstAndOldLineFeedsRead) {
    SettingsStore s;
    s.SetString("Favorites", "favorite0", "&Old\n/old/");
    s.SetString("Favorites", "favorite1", "&New\t/new/");
    s.SetString("Favorites", "favorite3", "&After a gap\t/gap/");
    CRecentFileListEx f;
    f.ReadList(s);
    // favorite2 is missing, so favorite3 is never reached.
    ASSERT_EQ(f.Size(), 2u) << "the first missing value ends the list";
    EXPECT_EQ(f.GetName(0), "&Old");
    EXPECT_EQ(f.GetPath(0), "/old/");
    // Emptying the key first means the order in which Values lists the names shows the order of
    // writing.
    s.DeleteTree("Favorites");
    f.WriteList(s);
    std::vector<std::string> names;
    for (const auto& v : s.Values("Favorites")) names.push_back(v.name);
    // The list is written from its last entry to its first.
    EXPECT_EQ(names, (std::vector<std::string>{"favorite1", "favorite0"}));
    // A favorite that was read with a line feed is written back with a tab.
    EXPECT_EQ(s.ReadString("Favorites", "favorite0"), "&Old\t/old/");
}

// AddCommand trims blanks and tabs, puts the command in front, drops a copy that matches ignoring
// case, and keeps 25 commands.
TEST(CommandHistory, KeepsTheLast25WithoutDuplicates) {
    std::vector<std::string> commands;
    // After 26 commands "cmd 0" is the one that has been pushed out, and "cmd 25" is in front.
    for (int i = 0; i < 26; ++i) AddCommand(commands, "  cmd " + std::to_string(i) + "\t");
    ASSERT_EQ(commands.size(), 25u);
    EXPECT_EQ(commands.front(), "cmd 25");
    EXPECT_EQ(commands.back(), "cmd 1");
    // "CMD 10" matches the older "cmd 10" ignoring case. The old entry goes and the new spelling
    // moves to the top, so the size stays at 25.
    AddCommand(commands, "CMD 10");
    EXPECT_EQ(commands.size(), 25u);
    EXPECT_EQ(commands.front(), "CMD 10");
    EXPECT_EQ(commands[1], "cmd 25");
    // When the top entry is typed again in a different case, its stored spelling is kept.
    AddCommand(commands, "cmd 10");
    EXPECT_EQ(commands.front(), "CMD 10") << "the top entry typed again stays as it was";
    EXPECT_EQ(commands.size(), 25u);
    // A command made only of blanks is ignored.
    AddCommand(commands, "   ");
    EXPECT_EQ(commands.front(), "CMD 10");

    SettingsStore s;
    s.SetString("History\\Commands", "cmd30", "stale");
    // WriteCommands numbers its values from cmd0 and removes values beyond the list, such as the
    // stale cmd30.
    WriteCommands(s, commands);
    EXPECT_EQ(s.ReadString("History\\Commands", "cmd0"), "CMD 10");
    EXPECT_FALSE(s.ReadString("History\\Commands", "cmd30").has_value());
    EXPECT_EQ(ReadCommands(s), commands);
    // ReadCommands stops at the first missing number, so deleting cmd3 leaves only cmd0 to cmd2.
    s.DeleteValue("History\\Commands", "cmd3");
    EXPECT_EQ(ReadCommands(s).size(), 3u);
}

// SplitComboHistory splits on "|" and does not make an entry after the trailing "|". A leading
// empty entry is kept, but an empty entry between two others is dropped.
TEST(ComboHistory, SplitPushAndTheCap) {
    EXPECT_EQ(SplitComboHistory("*.txt|*.cpp|"), (std::vector<std::string>{"*.txt", "*.cpp"}));
    EXPECT_EQ(SplitComboHistory("|*.txt|"), (std::vector<std::string>{"", "*.txt"}));
    EXPECT_EQ(SplitComboHistory("a||b"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(SplitComboHistory("").empty());

    std::vector<std::string> entries = {"*.txt", "*.cpp", "*.h"};
    // Pushing "*.CPP" removes "*.cpp", which matches ignoring case, and returns the joined list
    // with a trailing "|".
    EXPECT_EQ(PushComboHistory(entries, "*.CPP"), "*.CPP|*.txt|*.h|");
    // An empty text is pushed like any other, and it shows as the leading empty entry that Split
    // keeps.
    EXPECT_EQ(PushComboHistory(entries, ""), "|*.CPP|*.txt|*.h|");
    EXPECT_EQ(SplitComboHistory("|*.CPP|*.txt|*.h|").size(), 4u);

    // Pushing caps the entries at 25, with the newest first.
    for (int i = 0; i < 40; ++i) PushComboHistory(entries, "m" + std::to_string(i));
    EXPECT_EQ(entries.size(), 25u);
    EXPECT_EQ(entries.front(), "m39");
    std::string many;
    for (int i = 0; i < 40; ++i) many += "x" + std::to_string(i) + "|";
    // Splitting a stored string of 40 entries also yields only 25.
    EXPECT_EQ(SplitComboHistory(many).size(), 25u);
}

// Keeps the clipboard text and counts ScheduleCommit calls, so a test can see when AppCore asks
// for a deferred commit.
struct RecordingGui : GuiServices {
    int scheduled = 0;
    std::string clipboard;
    void CopyTextToClipboard(const std::string& text) override { clipboard = text; }
    void ScheduleCommit() override { ++scheduled; }
};

class AppHistories : public ::testing::Test {
protected:
    SettingsStore store;  // in memory: commits succeed without a file
    SyncUiQueue ui;
    test::FakeQuestions questions;
    // The members are declared in this order so that store, ui and questions are built before
    // AppCore receives them.
    AppCore app{store, ui, questions};
};

// Drive memory is written to History\Drives at once. A commit is scheduled only when the stored
// value actually changes, for both remembering and forgetting.
TEST_F(AppHistories, DriveMemoryAndCombosAreCommittedSoon) {
    RecordingGui gui;
    app.SetGuiServices(&gui);
    app.RememberDriveFolder("/media/usb/", "/media/usb/photos/");
    EXPECT_EQ(store.ReadString("History\\Drives", "/media/usb/"), "/media/usb/photos/");
    EXPECT_EQ(app.DriveFolder("/media/usb/"), "/media/usb/photos/");
    EXPECT_EQ(gui.scheduled, 1);
    app.RememberDriveFolder("/media/usb/", "/media/usb/photos/");
    EXPECT_EQ(gui.scheduled, 1) << "nothing changed";
    app.ForgetDriveFolder("/media/usb/");
    EXPECT_EQ(app.DriveFolder("/media/usb/"), "");
    EXPECT_EQ(gui.scheduled, 2);
    app.ForgetDriveFolder("/media/usb/");
    EXPECT_EQ(gui.scheduled, 2);

    // With no Filters setting stored, the default string "*|" is split into a single entry.
    std::vector<std::string> entries = app.LoadCombo("Filters", "*|");
    EXPECT_EQ(entries, (std::vector<std::string>{"*"}));
    app.SaveCombo("Filters", entries, "*.txt");
    // SaveCombo pushes the new text in front and stores the joined string under Settings.
    EXPECT_EQ(store.ReadString("Settings", "Filters"), "*.txt|*|");
    EXPECT_EQ(gui.scheduled, 3);
    // The GUI object is detached before it goes out of scope at the end of the test.
    app.SetGuiServices(nullptr);
}

// With no GuiServices set, a requested commit is done at once, so the dirty flag left by SetDword
// is cleared by the drive-memory call.
TEST_F(AppHistories, WithoutAGuiCommitSoonCommitsAtOnce) {
    store.SetDword("Settings", "x", 1);
    EXPECT_TRUE(store.IsDirty());
    app.RememberDriveFolder("/", "/home/");
    EXPECT_FALSE(store.IsDirty());
}

// AddToFavorites proposes "&" plus the folder's last name to the callback, which plays the name
// dialog. The callback returns the chosen name, or nullopt to cancel.
TEST_F(AppHistories, AddToFavoritesProposesAndAsks) {
    std::vector<std::string> proposals;
    auto accept = [&](const std::string& p) -> std::optional<std::string> {
        proposals.push_back(p);
        return p;
    };
    CRecentFileListEx& favs = app.Favorites();
    ASSERT_TRUE(app.AddToFavorites("/home/ann/Docs/", accept));
    EXPECT_EQ(proposals.back(), "&Docs");
    EXPECT_TRUE(questions.asked.empty());

    // The same folder again: question 1619 naming the favorite that holds it; No ends it.
    questions.answers = {kIdNo};
    // Answering No leaves the list with its one favorite.
    EXPECT_FALSE(app.AddToFavorites("/home/ann/Docs/", accept));
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0].text,
              "'/home/ann/Docs/' path already exists in the favorites with the name: '&Docs'. \n"
              "Do you really want to add it again?");
    EXPECT_EQ(favs.Size(), 1u);

    // Another folder called Docs gets a numbered proposal.
    questions.asked.clear();
    ASSERT_TRUE(app.AddToFavorites("/srv/Docs/", accept));
    // The proposal gets a number when a favorite of the same name already exists.
    EXPECT_EQ(proposals.back(), "&Docs(1)");
    EXPECT_TRUE(questions.asked.empty());
    ASSERT_TRUE(app.AddToFavorites("/mnt/docs/", accept));
    // The proposal keeps this folder's own spelling and counts past both "&Docs" and "&Docs(1)",
    // because names match ignoring case.
    EXPECT_EQ(proposals.back(), "&docs(2)") << "names fold their letters";

    // An entered name that exists already: question 1620; Yes adds it anyway.
    questions.answers = {kIdYes};
    // The entered "&DOCS" matches existing names ignoring case, so question 1620 is asked, and Yes
    // adds the favorite anyway.
    ASSERT_TRUE(app.AddToFavorites("/tmp/", [](const std::string&) { return std::string("&DOCS"); }));
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0].text,
              "There is already favourite with the '&DOCS' name!\nDo you really want to add it again?");
    // The new favorite is appended at the end, at index 3.
    EXPECT_EQ(favs.GetName(3), "&DOCS");
    EXPECT_EQ(favs.GetPath(3), "/tmp/");

    // Cancel in the name dialog adds nothing.
    EXPECT_FALSE(app.AddToFavorites("/opt/", [](const std::string&) { return std::nullopt; }));
    EXPECT_EQ(favs.Size(), 4u);
}

TEST_F(AppHistories, SaveAllSettingsWritesTheListsOnceReadyAndReadsThemBack) {
    // This stale value must not survive the save below.
    store.SetString("Favorites", "favorite7", "&stale\t/stale/");
    app.InitResources();
    EXPECT_TRUE(app.Options().IsReady());
    app.FolderHistory().Add("/a/");
    app.ViewedFiles().Add("/a/v.txt");
    app.EditedFiles().Add("/a/e.txt");
    app.Favorites().RemoveAll();
    app.Favorites().AddFavorite("&A", "/a/");
    ASSERT_TRUE(app.SaveAllSettings());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(store.ReadString("History\\Folders", "folder1"), "/a/");
    EXPECT_EQ(store.ReadString("History\\Viewed", "view1"), "/a/v.txt");
    EXPECT_EQ(store.ReadString("History\\Edited", "edit1"), "/a/e.txt");
    // Only one favorite value remains, which shows that SaveAllSettings also removed the stale
    // favorite7.
    EXPECT_EQ(store.Values("Favorites").size(), 1u);
    // The options word is written in its default form, the same value MigrateSettingsTest expects
    // after a reset.
    EXPECT_EQ(store.ReadDword("Settings", "IntOptions"), 0xFB027Eu);

    // A second AppCore on the same store reads the saved lists back through InitResources.
    AppCore again(store, ui, questions);
    again.InitResources();
    EXPECT_EQ(again.FolderHistory().Get(0), "/a/");
    EXPECT_EQ(again.Favorites().GetPath(0), "/a/");
}

}  // namespace
}  // namespace tp
