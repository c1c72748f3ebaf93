/*
 * Checks PanelView: the defaults for each kind of source, the stored form and how it loads back,
 * column widths, sort checking, and where columns are inserted. A view is stored under its key as
 * a Flags dword, a Columns binary made of 32-bit little-endian ids, an optional Widths binary of
 * id and width pairs, and a Sort dword equal to 4096 plus sort. Load sets the key to the name it
 * is given. It leaves any field untouched whose value is missing or stored under a different type,
 * so each test begins from a default view.
 */
#include <gtest/gtest.h>

#include "items/Columns.h"
#include "items/SourceKind.h"
#include "panels/PanelView.h"
#include "platform/SettingsStore.h"

namespace tp {
namespace {

using Columns = std::vector<uint32_t>;
using Buttons = std::vector<CaptionButton>;

// Shares match drive paths except for the key, and list files match search results the same way;
// FTP gets an empty PanelView.
TEST(PanelView, DefaultsByKindOfSource) {
    const PanelView local = DefaultPanelView(kLocationDrivePath, "Settings\\Left");
    EXPECT_EQ(local.key, "Settings\\Left");
    EXPECT_EQ(local.allowedLines, 0xFFu);
    EXPECT_EQ(local.allowedColumns, 0x1FFu);
    EXPECT_EQ(local.sortableColumns, 0x7Fu);
    // sort holds a column id and its sign gives the direction: 2 is the id of the second default
    // column.
    EXPECT_EQ(local.sort, 2) << "by extension, ascending";
    EXPECT_EQ(local.flags, 0x0Eu) << "all three lines shown";
    EXPECT_EQ(local.columns, (Columns{1, 2, 4, 16}));
    EXPECT_EQ(local.buttons, (Buttons{{13, 32988}, {12, 32920}}));

    PanelView share = DefaultPanelView(kLocationShareFolder, "Settings\\Right");
    EXPECT_EQ(share.key, "Settings\\Right");
    share.key = local.key;
    EXPECT_EQ(share, local);
    // When no key is passed, the key is empty, and such a view is never read or written.
    EXPECT_EQ(DefaultPanelView(kLocationDrivePath).key, "") << "a source without a panel has no key";

    const PanelView search = DefaultPanelView(kLocationSearchResults, "Settings\\Left");
    EXPECT_EQ(search.key, "SearchView");
    EXPECT_EQ(search.allowedLines, 0x06u);
    EXPECT_EQ(search.allowedColumns, 0x3FFu);
    EXPECT_EQ(search.sortableColumns, 0x27Fu);
    EXPECT_EQ(search.sort, 1);
    EXPECT_EQ(search.flags, 0x06u);
    EXPECT_EQ(search.columns, (Columns{1, 512, 4, 16}));
    const Buttons resultButtons{{11, 32992, true, true}, {16, 33008}, {15, 33004}, {14, 33003}};
    EXPECT_EQ(search.buttons, resultButtons);

    PanelView list = DefaultPanelView(kLocationListFile);
    EXPECT_EQ(list.key, "ListView");
    list.key = search.key;
    EXPECT_EQ(list, search);

    const PanelView network = DefaultPanelView(kLocationNetwork);
    EXPECT_EQ(network.key, "NetworkView");
    EXPECT_EQ(network.allowedLines, 0x04u);
    EXPECT_EQ(network.allowedColumns, 0x401u);
    EXPECT_EQ(network.sortableColumns, 0x001u);
    EXPECT_EQ(network.sort, 1);
    EXPECT_EQ(network.flags, 0x04u);
    EXPECT_EQ(network.columns, (Columns{1, 1024}));
    EXPECT_EQ(network.buttons, (Buttons{{11, 32992, true, true}, {13, 32988}, {12, 32920}}));

    EXPECT_EQ(DefaultPanelView(kLocationFtp), PanelView{});
}

// The values are written in the order Flags, Columns, Sort. The id 0x01020304 shows the byte
// order: it is stored as 4, 3, 2, 1.
TEST(PanelView, SavedFormByteForByteAndBack) {
    SettingsStore store;
    PanelView view = DefaultPanelView(kLocationSearchResults);
    view.sort = -512;
    view.flags = 0x02;
    view.columns = {1, 512, 0x01020304, 16};
    view.Save(store);

    const auto values = store.Values("SearchView");
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].name, "Flags");
    EXPECT_EQ(values[0].type, ValueType::Dword);
    EXPECT_EQ(values[0].dword, 0x02u);
    EXPECT_EQ(values[1].name, "Columns");
    EXPECT_EQ(values[1].type, ValueType::Binary);
    EXPECT_EQ(values[1].bytes, (std::vector<uint8_t>{1, 0, 0, 0, 0, 2, 0, 0, 4, 3, 2, 1, 16, 0, 0, 0}));
    EXPECT_EQ(values[2].name, "Sort");
    // Sort -512 is stored as 4096 - 512 = 3584, which keeps negative sorts inside an unsigned
    // dword.
    EXPECT_EQ(values[2].dword, 4096u - 512u);

    PanelView loaded = DefaultPanelView(kLocationSearchResults);
    loaded.Load(store, "SearchView");
    EXPECT_EQ(loaded, view);

    // Through the settings file's text too.
    SettingsStore reread;
    ASSERT_TRUE(reread.Parse(store.Serialize()));
    PanelView again = DefaultPanelView(kLocationSearchResults);
    // The lower-case key still finds "SearchView", so lookup ignores case; the key is copied back
    // because Load takes the name it was given.
    again.Load(reread, "searchview");
    again.key = view.key;
    EXPECT_EQ(again, view);
}

// Save writes Widths only when widths is not empty. Each pair is a 32-bit id followed by a 32-bit
// width, so 0x1234 is stored as 0x34, 0x12, 0, 0.
TEST(PanelView, DraggedWidthsAreKeptByColumnAndDamagedOnesDropped) {
    SettingsStore store;
    PanelView view = DefaultPanelView(kLocationDrivePath, "Settings\\Left");
    view.Save(store);
    EXPECT_FALSE(store.ReadBinary(view.key, "Widths")) << "nothing stored until a column is dragged";
    view.widths = {{4, 80}, {16, 0x1234}};
    view.Save(store);
    EXPECT_EQ(*store.ReadBinary(view.key, "Widths"),
              (std::vector<uint8_t>{4, 0, 0, 0, 80, 0, 0, 0, 16, 0, 0, 0, 0x34, 0x12, 0, 0}));
    PanelView loaded = DefaultPanelView(kLocationDrivePath);
    loaded.Load(store, view.key);
    EXPECT_EQ(loaded.widths, view.widths);

    // A width of 0, one beyond any screen and a half pair are dropped.
    store.SetBinary(view.key, "Widths",
                    {4, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 90, 0, 0, 0, 16, 0, 0, 0});
    // Read as pairs: (4, 0) is dropped for its zero width; (8, 65536) is dropped as too wide; (2,
    // 90) is kept; and a lone trailing 16 has no width. The old entries for 4 and 16 are gone, so
    // Load replaces the map rather than merging into it.
    loaded.Load(store, view.key);
    EXPECT_EQ(loaded.widths, (std::map<uint32_t, int>{{2, 90}}));
}

TEST(PanelView, LoadKeepsDefaultsForMissingValues) {
    SettingsStore store;
    PanelView view = DefaultPanelView(kLocationDrivePath);
    // When the store is empty, only the key changes.
    view.Load(store, "Settings\\Left");
    PanelView expected = DefaultPanelView(kLocationDrivePath, "Settings\\Left");
    EXPECT_EQ(view, expected);

    // Removing the column list brings the default columns back; the other values stay as stored.
    store.SetDword("Settings\\Left", "Sort", 4096 - 16);
    // A stored Sort of 4096 - 16 loads as -16.
    store.SetDword("Settings\\Left", "Flags", 0x06);
    store.SetBinary("Settings\\Left", "Columns", {1, 0, 0, 0});
    view.Load(store, "Settings\\Left");
    EXPECT_EQ(view.columns, Columns{1});
    store.DeleteValue("Settings\\Left", "Columns");
    // The view is reset first because Load would keep the {1} read earlier when Columns is
    // missing.
    view = DefaultPanelView(kLocationDrivePath);
    view.Load(store, "Settings\\Left");
    EXPECT_EQ(view.columns, (Columns{1, 2, 4, 16}));
    EXPECT_EQ(view.sort, -16);
    EXPECT_EQ(view.flags, 0x06u);
}

// The cases accept 0, and plus or minus a single id inside the list view's sortableColumns 0x27F.
// The values 3, 128, 256 and -1024, and stored values far outside the range, all load as 2, not as
// the view's default of 1.
TEST(PanelView, LoadValidatesTheSortValue) {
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
        view.Load(store, "ListView");
        EXPECT_EQ(view.sort, c.sort);
        EXPECT_EQ(view.flags, 0x02u) << "flags are read whatever the sort";
        EXPECT_EQ(view.columns, (Columns{1, 4}));
    }
}

// A ten-byte value gives two ids. An empty binary gives an empty list, not the defaults. A string
// Columns, a string Sort and a binary Flags are all passed over.
TEST(PanelView, LoadTakesStoredColumnsAsTheyAreAndIgnoresValuesOfOtherTypes) {
    SettingsStore store;
    PanelView view = DefaultPanelView(kLocationNetwork);
    store.SetBinary("NetworkView", "Columns", {8, 0, 0, 0, 1, 0, 0, 0, 0xAA, 0xBB});
    view.Load(store, "NetworkView");
    EXPECT_EQ(view.columns, (Columns{8, 1})) << "trailing bytes short of an id are dropped";

    store.SetBinary("NetworkView", "Columns", {});
    view.Load(store, "NetworkView");
    EXPECT_EQ(view.columns, Columns{});

    store.SetString("NetworkView", "Columns", "1,2");
    store.SetString("NetworkView", "Sort", "4097");
    store.SetBinary("NetworkView", "Flags", {2});
    view = DefaultPanelView(kLocationNetwork);
    view.Load(store, "NetworkView");
    EXPECT_EQ(view, DefaultPanelView(kLocationNetwork));
}

// A value stored under the empty key does not load, and Save leaves the serialized text unchanged.
TEST(PanelView, AViewWithoutKeyIsNeitherLoadedNorSaved) {
    SettingsStore store;
    store.SetDword("", "Sort", 4096 + 64);
    const std::string before = store.Serialize();
    PanelView view = DefaultPanelView(kLocationDrivePath);
    view.Load(store, "");
    EXPECT_EQ(view, DefaultPanelView(kLocationDrivePath));
    view.sort = 16;
    view.Save(store);
    EXPECT_EQ(store.Serialize(), before);
}

// ColumnIndex gives the position in columns, or -1. SortColumnIndex looks up the id in sort
// without its sign, so -16 finds column 16 at position 3, while 0 and ids not shown give -1.
TEST(PanelView, ColumnPositionsAndTheSortColumn) {
    PanelView view = DefaultPanelView(kLocationDrivePath);
    EXPECT_EQ(view.ColumnIndex(kColumnName), 0);
    EXPECT_EQ(view.ColumnIndex(kColumnModified), 3);
    EXPECT_EQ(view.ColumnIndex(kColumnPath), -1);
    EXPECT_EQ(view.SortColumnIndex(), 1);
    view.sort = -16;
    EXPECT_EQ(view.SortColumnIndex(), 3);
    view.sort = 64;
    EXPECT_EQ(view.SortColumnIndex(), -1) << "sorted by a hidden column";
    view.sort = 0;
    EXPECT_EQ(view.SortColumnIndex(), -1);
}

// Each id has a fixed slot order. AddColumn scans from the end and inserts after the last column
// with a lower slot. For example, adding 2 to {1, 16, 4} passes over 4 and 16 and lands after 1.
// An id that is already present is not added again.
TEST(PanelView, AddedColumnsGoByTheirSlot) {
    struct Case {
        Columns before;
        uint32_t added;
        Columns after;
    } cases[] = {
        {{1, 2, 4, 16}, kColumnFileType, {1, 2, 4, 8, 16}},
        {{1, 2, 4, 16}, kColumnAttrib, {1, 2, 4, 16, 128}},
        {{1, 4, 16}, kColumnExt, {1, 2, 4, 16}},
        {{1, 16, 4}, kColumnExt, {1, 2, 16, 4}},  // scanned from the end: after the last lower slot
        {{1, 16, 4}, kColumnCreated, {1, 16, 4, 64}},
        {{1, 512, 4, 16}, kColumnComment, {1, 1024, 512, 4, 16}},
        {{1, 512, 4, 16}, kColumnExt, {1, 2, 512, 4, 16}},
        {{1, 512, 16}, kColumnSize, {1, 512, 4, 16}},  // Size shares Path's slot
        {{1}, kColumnModified, {1, 16}},
        {{16}, kColumnExt, {16, 2}},  // never before the first column
        {{}, kColumnExt, {2}},
        {{1, 2, 4, 16}, kColumnSize, {1, 2, 4, 16}},  // already shown
    };
    for (const auto& c : cases) {
        PanelView view;
        view.columns = c.before;
        view.AddColumn(c.added);
        EXPECT_EQ(view.columns, c.after) << "adding " << c.added;
    }

    PanelView view = DefaultPanelView(kLocationDrivePath);
    // Removing an absent column does nothing, and adding Size again puts it back in its slot.
    view.RemoveColumn(kColumnSize);
    EXPECT_EQ(view.columns, (Columns{1, 2, 16}));
    view.RemoveColumn(kColumnAttrib);
    EXPECT_EQ(view.columns, (Columns{1, 2, 16}));
    view.AddColumn(kColumnSize);
    EXPECT_EQ(view.columns, (Columns{1, 2, 4, 16}));
}

TEST(PanelView, SetFlagsKeepsOnlyTheAllowedLines) {
    PanelView network = DefaultPanelView(kLocationNetwork);
    // Flags are masked with allowedLines: 0x1E & 0x04 gives 0x04, while the drive view's 0xFF
    // keeps 0x12 whole.
    network.SetFlags(0x1E);
    EXPECT_EQ(network.flags, 0x04u);
    PanelView local = DefaultPanelView(kLocationDrivePath);
    local.SetFlags(0x12);
    EXPECT_EQ(local.flags, 0x12u);
}

}  // namespace
}  // namespace tp
