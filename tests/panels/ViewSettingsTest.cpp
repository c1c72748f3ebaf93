/*
 * Runs the same checks through the free functions SaveView(store, view) and LoadView(store, key,
 * view), with the view passed last to LoadView. The expected bytes match those of the member Save
 * and Load, so both routes must write and read the same stored form: Flags, Columns, then Sort
 * under the view's key, with sort stored plus 4096 and ids as little-endian 32-bit values.
 */
#include <gtest/gtest.h>

#include "base/LocationKinds.h"
#include "panels/ViewSettings.h"
#include "platform/SettingsStore.h"

namespace tp {
namespace {

using Columns = std::vector<uint32_t>;

// LoadView also matches the key without regard to case, as the reread with "searchview" shows, and
// sets the view's key to the name passed in.
TEST(ViewSettings, SavedFormByteForByteAndBack) {
    SettingsStore store;
    PanelView view = DefaultPanelView(kLocationSearchResults);
    view.sort = -512;
    view.flags = 0x02;
    view.columns = {1, 512, 0x01020304, 16};
    SaveView(store, view);

    const auto values = store.Values("SearchView");
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].name, "Flags");
    EXPECT_EQ(values[0].type, ValueType::Dword);
    EXPECT_EQ(values[0].dword, 0x02u);
    EXPECT_EQ(values[1].name, "Columns");
    EXPECT_EQ(values[1].type, ValueType::Binary);
    EXPECT_EQ(values[1].bytes, (std::vector<uint8_t>{1, 0, 0, 0, 0, 2, 0, 0, 4, 3, 2, 1, 16, 0, 0, 0}));
    EXPECT_EQ(values[2].name, "Sort");
    EXPECT_EQ(values[2].dword, 4096u - 512u);

    PanelView loaded = DefaultPanelView(kLocationSearchResults);
    LoadView(store, "SearchView", loaded);
    EXPECT_EQ(loaded, view);

    // Through the settings file's text too.
    SettingsStore reread;
    ASSERT_TRUE(reread.Parse(store.Serialize()));
    PanelView again = DefaultPanelView(kLocationSearchResults);
    LoadView(reread, "searchview", again);
    again.key = view.key;
    EXPECT_EQ(again, view);
}

// Widths stays absent until the map has entries. Each entry is stored as an id word followed by a
// width word.
TEST(ViewSettings, DraggedWidthsAreKeptByColumnAndDamagedOnesDropped) {
    SettingsStore store;
    PanelView view = DefaultPanelView(kLocationDrivePath, "Settings\\Left");
    SaveView(store, view);
    EXPECT_FALSE(store.ReadBinary(view.key, "Widths")) << "nothing stored until a column is dragged";
    view.widths = {{4, 80}, {16, 0x1234}};
    SaveView(store, view);
    EXPECT_EQ(*store.ReadBinary(view.key, "Widths"),
              (std::vector<uint8_t>{4, 0, 0, 0, 80, 0, 0, 0, 16, 0, 0, 0, 0x34, 0x12, 0, 0}));
    PanelView loaded = DefaultPanelView(kLocationDrivePath);
    LoadView(store, view.key, loaded);
    EXPECT_EQ(loaded.widths, view.widths);

    // A width of 0, one beyond any screen and a half pair are dropped.
    store.SetBinary(view.key, "Widths",
                    {4, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 90, 0, 0, 0, 16, 0, 0, 0});
    // Only the pair (2, 90) survives: a zero width, a width of 65536 and an id with no width after
    // it are all discarded, and the earlier map is replaced.
    LoadView(store, view.key, loaded);
    EXPECT_EQ(loaded.widths, (std::map<uint32_t, int>{{2, 90}}));
}

TEST(ViewSettings, LoadKeepsDefaultsForMissingValues) {
    SettingsStore store;
    PanelView view = DefaultPanelView(kLocationDrivePath);
    // Loading from an empty store changes nothing but the key.
    LoadView(store, "Settings\\Left", view);
    PanelView expected = DefaultPanelView(kLocationDrivePath, "Settings\\Left");
    EXPECT_EQ(view, expected);

    // Removing the column list brings the default columns back; the other values stay as stored.
    store.SetDword("Settings\\Left", "Sort", 4096 - 16);
    store.SetDword("Settings\\Left", "Flags", 0x06);
    store.SetBinary("Settings\\Left", "Columns", {1, 0, 0, 0});
    LoadView(store, "Settings\\Left", view);
    EXPECT_EQ(view.columns, Columns{1});
    store.DeleteValue("Settings\\Left", "Columns");
    view = DefaultPanelView(kLocationDrivePath);
    // The reset matters because a missing Columns value keeps whatever the view already held.
    LoadView(store, "Settings\\Left", view);
    EXPECT_EQ(view.columns, (Columns{1, 2, 4, 16}));
    EXPECT_EQ(view.sort, -16);
    EXPECT_EQ(view.flags, 0x06u);
}

// Only 0, and plus or minus one id from 0x27F, are taken as they are; any other stored value
// becomes 2.
TEST(ViewSettings, LoadValidatesTheSortValue) {
    struct Case {
        uint32_t stored;
        int sort;
    } cases[] = {
        {4096, 0},     {4097, 1},       {4096 - 1, -1},           {4096 + 64, 64}, {4096 - 512, -512},
        {4096 + 8, 8}, {4096 + 128, 2}, {4096 - 1024, 2},         {4096 + 3, 2},   {4096 + 256, 2},
        {0, 2},        {0xFFFFFFFF, 2}, {4096u + 0x7FFFFFFFu, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        SettingsStore store;
        store.SetDword("ListView", "Sort", c.stored);
        store.SetDword("ListView", "Flags", 0x02);
        store.SetBinary("ListView", "Columns", {1, 0, 0, 0, 4, 0, 0, 0});
        PanelView view = DefaultPanelView(kLocationListFile);
        LoadView(store, "ListView", view);
        EXPECT_EQ(view.sort, c.sort);
        EXPECT_EQ(view.flags, 0x02u) << "flags are read whatever the sort";
        EXPECT_EQ(view.columns, (Columns{1, 4}));
    }
}

// Stray trailing bytes are cut off, an empty binary clears the list, and values of the wrong type
// are skipped.
TEST(ViewSettings, LoadTakesStoredColumnsAsTheyAreAndIgnoresValuesOfOtherTypes) {
    SettingsStore store;
    PanelView view = DefaultPanelView(kLocationNetwork);
    store.SetBinary("NetworkView", "Columns", {8, 0, 0, 0, 1, 0, 0, 0, 0xAA, 0xBB});
    LoadView(store, "NetworkView", view);
    EXPECT_EQ(view.columns, (Columns{8, 1})) << "trailing bytes short of an id are dropped";

    store.SetBinary("NetworkView", "Columns", {});
    LoadView(store, "NetworkView", view);
    EXPECT_EQ(view.columns, Columns{});

    store.SetString("NetworkView", "Columns", "1,2");
    store.SetString("NetworkView", "Sort", "4097");
    store.SetBinary("NetworkView", "Flags", {2});
    view = DefaultPanelView(kLocationNetwork);
    LoadView(store, "NetworkView", view);
    EXPECT_EQ(view, DefaultPanelView(kLocationNetwork));
}

// With an empty key, LoadView reads nothing and SaveView writes nothing.
TEST(ViewSettings, AViewWithoutKeyIsNeitherLoadedNorSaved) {
    SettingsStore store;
    store.SetDword("", "Sort", 4096 + 64);
    const std::string before = store.Serialize();
    PanelView view = DefaultPanelView(kLocationDrivePath);
    LoadView(store, "", view);
    EXPECT_EQ(view, DefaultPanelView(kLocationDrivePath));
    view.sort = 16;
    SaveView(store, view);
    EXPECT_EQ(store.Serialize(), before);
}

}  // namespace
}  // namespace tp
