/*
 * Checks the panel layouts that DefaultPanelView gives each kind of location, and the PanelView
 * methods that edit a layout. Drive and share locations get one layout, search results and list
 * files another, network a third, and FTP gets the empty default. Column lists hold single-bit
 * column values in display order. ColumnIndex, SortColumnIndex, AddColumn and RemoveColumn search
 * and edit that list, and SetFlags masks the requested lines by allowedLines.
 */
#include <gtest/gtest.h>

#include "base/Columns.h"
#include "base/LocationKinds.h"
#include "base/PanelView.h"

namespace tp {
namespace {

using Columns = std::vector<uint32_t>;
using Buttons = std::vector<CaptionButton>;

TEST(PanelView, DefaultsByKindOfSource) {
    const PanelView local = DefaultPanelView(kLocationDrivePath, "Settings\\Left");
    EXPECT_EQ(local.key, "Settings\\Left");
    EXPECT_EQ(local.allowedLines, 0xFFu);
    EXPECT_EQ(local.allowedColumns, 0x1FFu);
    EXPECT_EQ(local.sortableColumns, 0x7Fu);
    EXPECT_EQ(local.sort, 2) << "by extension, ascending";
    EXPECT_EQ(local.flags, 0x0Eu) << "all three lines shown";
    EXPECT_EQ(local.columns, (Columns{1, 2, 4, 16}));
    EXPECT_EQ(local.buttons, (Buttons{{13, 32988}, {12, 32920}}));

    PanelView share = DefaultPanelView(kLocationShareFolder, "Settings\\Right");
    EXPECT_EQ(share.key, "Settings\\Right");
    // Copying the key over leaves only the layout to compare, so this equality shows that shares
    // get exactly the drive layout.
    share.key = local.key;
    EXPECT_EQ(share, local);
    EXPECT_EQ(DefaultPanelView(kLocationDrivePath).key, "") << "a source without a panel has no key";

    const PanelView search = DefaultPanelView(kLocationSearchResults, "Settings\\Left");
    // For search results the caller's key is replaced by a fixed one.
    EXPECT_EQ(search.key, "SearchView");
    EXPECT_EQ(search.allowedLines, 0x06u);
    EXPECT_EQ(search.allowedColumns, 0x3FFu);
    EXPECT_EQ(search.sortableColumns, 0x27Fu);
    EXPECT_EQ(search.sort, 1);
    EXPECT_EQ(search.flags, 0x06u);
    EXPECT_EQ(search.columns, (Columns{1, 512, 4, 16}));
    // The first button sets two extra fields to true, which the drive buttons leave at their
    // defaults.
    const Buttons resultButtons{{11, 32992, true, true}, {16, 33008}, {15, 33004}, {14, 33003}};
    EXPECT_EQ(search.buttons, resultButtons);

    PanelView list = DefaultPanelView(kLocationListFile);
    EXPECT_EQ(list.key, "ListView");
    // List files share the search layout; only the key differs.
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

    // FTP gets no tailored layout, just a value-initialised PanelView.
    EXPECT_EQ(DefaultPanelView(kLocationFtp), PanelView{});
}

TEST(PanelView, ColumnPositionsAndTheSortColumn) {
    PanelView view = DefaultPanelView(kLocationDrivePath);
    // Positions are counted in the drive list {1, 2, 4, 16}, so column 16 is at index 3 and a
    // column that is not shown gives -1.
    EXPECT_EQ(view.ColumnIndex(kColumnName), 0);
    EXPECT_EQ(view.ColumnIndex(kColumnModified), 3);
    EXPECT_EQ(view.ColumnIndex(kColumnPath), -1);
    // sort 2 names column 2, which sits at index 1.
    EXPECT_EQ(view.SortColumnIndex(), 1);
    // The sign is dropped for the lookup, so -16 finds column 16 at index 3.
    view.sort = -16;
    EXPECT_EQ(view.SortColumnIndex(), 3);
    view.sort = 64;
    EXPECT_EQ(view.SortColumnIndex(), -1) << "sorted by a hidden column";
    // Zero names no column at all.
    view.sort = 0;
    EXPECT_EQ(view.SortColumnIndex(), -1);
}

// Columns have a fixed slot order that is not their numeric order: 1024 goes before 512. AddColumn
// scans from the end for the last column whose slot is not after the new one's and inserts behind
// it. A column sharing a slot counts as not after, and a column already present leaves the list
// unchanged.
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
        // A default PanelView per case, so only the columns set here matter.
        PanelView view;
        view.columns = c.before;
        view.AddColumn(c.added);
        EXPECT_EQ(view.columns, c.after) << "adding " << c.added;
    }

    PanelView view = DefaultPanelView(kLocationDrivePath);
    view.RemoveColumn(kColumnSize);
    EXPECT_EQ(view.columns, (Columns{1, 2, 16}));
    // Removing a column that is not shown changes nothing.
    view.RemoveColumn(kColumnAttrib);
    EXPECT_EQ(view.columns, (Columns{1, 2, 16}));
    // Size returns to its slot after 2, not to the end of the list.
    view.AddColumn(kColumnSize);
    EXPECT_EQ(view.columns, (Columns{1, 2, 4, 16}));
}

TEST(PanelView, SetFlagsKeepsOnlyTheAllowedLines) {
    PanelView network = DefaultPanelView(kLocationNetwork);
    // 0x1E & 0x04 leaves 0x04: lines outside the network view's allowedLines are dropped.
    network.SetFlags(0x1E);
    EXPECT_EQ(network.flags, 0x04u);
    PanelView local = DefaultPanelView(kLocationDrivePath);
    // With allowedLines 0xFF nothing of 0x12 is masked away.
    local.SetFlags(0x12);
    EXPECT_EQ(local.flags, 0x12u);
}

}  // namespace
}  // namespace tp
