/*
 * Tests the panel's file list widget (CPanelList) by sending it real Qt key, mouse, context-menu,
 * leave and paint events. Each test fills the list's ItemList with FileInfo rows built by Item,
 * calls FillList, then acts and checks focus, marks, cell texts, colours, column layout and the
 * calls the list made to its host. RecordingHost serves as the PanelListHost and only records
 * those calls, so a test compares what the list asked for with an expected vector. The fixture
 * installs known appearance colours, wires host, view and list together before showing the list,
 * and restores default appearances afterwards.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "base/Columns.h"
#include "base/LocationKinds.h"
#include "base/PanelView.h"
#include "options/Appearance.h"
#include "options/ui/AppearanceQt.h"
#include "options/ui/CColorStatic.h"
#include "panels/ui/CMyHeader.h"
#include "panels/ui/CPanelList.h"
#include "panels/ui/PanelListHost.h"
#include "panels/ui/PanelListModel.h"
#include "res/ids.h"
#include "tests/support/TestApp.h"

namespace tp {
namespace {

// Builds a file or folder entry in "/d/" from a made-up stat. The default size of 100 is the
// amount that SelectionKeys expects each mark and unmark to report.
std::unique_ptr<FileInfo> Item(const std::string& name, uint64_t size = 100, bool folder = false) {
    fs::FileStat st;
    // The mode carries the type bits as well as permissions, so it agrees with isDir and isRegular
    // whichever way the entry is read.
    st.mode = folder ? (S_IFDIR | 0755) : (S_IFREG | 0644);
    st.isDir = folder;
    st.isRegular = !folder;
    st.size = size;
    return std::make_unique<FileInfo>(FileInfo::FromStat(name, "/d/", st, true));
}

// Test host that only records: each override appends its arguments or bumps a counter, and nothing
// is shown or run.
struct RecordingHost : PanelListHost {
    // One SelectionChanged call. The defaulted equality lets a whole vector of calls be checked
    // with a single EXPECT_EQ.
    struct Selection {
        int row;
        uint64_t added, removed;
        bool operator==(const Selection&) const = default;
    };
    // Set by the fixture before SetHost, because RenameItem writes the accepted name back through
    // it.
    CPanelList* list = nullptr;
    std::vector<int> opened;
    int goUps = 0;
    std::vector<unsigned> commands;
    std::vector<Selection> selections;
    std::vector<std::pair<int, std::string>> renames;
    // Chooses RenameItem's answer. When false, the item and its texts stay as they were, which
    // LabelEditEndsInTheRenameCallback checks.
    bool renameSucceeds = true;
    int drags = 0;
    std::vector<std::string> typed;
    std::vector<int> menus;

    void OpenItem(int row) override { opened.push_back(row); }
    void GoUp() override { ++goUps; }
    void RunCommand(unsigned id) override { commands.push_back(id); }
    void SelectionChanged(int row, uint64_t added, uint64_t removed) override {
        selections.push_back({row, added, removed});
    }
    // The request is recorded whether or not it succeeds, so a refused rename still counts in
    // renames.size().
    bool RenameItem(int row, const std::string& newName) override {
        renames.emplace_back(row, newName);
        if (renameSucceeds) {
            list->GetItem(row)->SetName(newName);
            // Tells the model that the name column of this row changed, so the shown texts (name
            // and extension) are read again.
            list->Items().NotifyChanged(row, kColumnName);
        }
        return renameSucceeds;
    }
    // Gives a predictable type text: "a.txt" gets "type of txt", which ColumnToggles reads from
    // the File Type column.
    void FillTypeName(FileInfo& item) override { item.SetTypeName("type of " + item.Extension()); }
    void StartDrag() override { ++drags; }
    void ShowContextMenu(int row, QPoint) override { menus.push_back(row); }
    void TypeText(const std::string& text) override { typed.push_back(text); }
};

class PanelListTest : public ::testing::Test {
protected:
    // Colours are set before the list first paints, so RowColours can compare against known
    // entries. The host's back pointer is set before the host is handed to the list, and the view
    // is attached before RebuildColumns because the columns come from view.columns.
    void SetUp() override {
        SystemColors sys;
        sys.window = Rgb(255, 255, 255);
        sys.highlight = Rgb(0, 0, 128);
        TheAppearances().SetDefaults(sys);
        host.list = &list;
        list.SetHost(&host);
        list.SetView(&view);
        list.RebuildColumns();
        list.resize(600, 400);
        list.show();
        list.SetActive(true);
    }
    // Undoes appearance changes a test made, such as RowColours clearing the selected background,
    // so they do not reach the next test.
    void TearDown() override { TheAppearances().SetDefaults(SystemColors{}); }

    // Unsorted rows named f00, f01, ... in this order.
    void FillNumbered(int count) {
        // Sort 0 keeps rows in append order. Names are zero-padded to two digits, so row 7 is
        // "f07".
        view.sort = 0;
        for (int i = 0; i < count; ++i)
            items.Append(Item(QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0')).toStdString()));
        list.FillList();
    }
    // Makes exactly `rows` rows fit the list.
    void FitRows(int rows) {
        // Sizes the list from the row height and the space taken by frame and header. Example:
        // rows of 20 px, 30 px of chrome and 20 rows give 30 + 400 + 10 = 440 px. The extra half
        // row is visible only in part, so it must not count as a full row.
        const int h = list.verticalHeader()->defaultSectionSize();
        const int chrome = list.height() - list.viewport()->height();
        list.resize(list.width(), chrome + rows * h + h / 2);
        // Lets the resize and the relayout take effect before the test reads RowsPerPage or scroll
        // ranges.
        QApplication::processEvents();
    }
    // Viewport coordinates, matching the mouse events that the tests send to list.viewport().
    QPoint CellCentre(int row, int column) const {
        return list.visualRect(list.Model()->index(row, column)).center();
    }
    QString Text(int row, int column) const {
        return list.Model()->data(list.Model()->index(row, column), Qt::DisplayRole).toString();
    }
    // The line editor of the label edit under way.
    QLineEdit* Editor() const {
        // The editor is the index widget on column 0 of the row being edited. qobject_cast yields
        // null when there is no such widget or it is not a QLineEdit.
        return qobject_cast<QLineEdit*>(list.indexWidget(list.Model()->index(list.EditRow(), 0)));
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(&list, Qt::Key(key), mods);
    }
    // Reads the ItemList in its current order, which after a header click is the sorted order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& f : items.Items()) names.push_back(f->name);
        return names;
    }

    // Members are built in declaration order: the app comes first and is destroyed last, and list
    // must come before items because items binds to the list's own ItemList.
    test::TestApp app;
    PanelView view = DefaultPanelView(kLocationDrivePath, "Settings\\Left");
    RecordingHost host;
    CPanelList list;
    ItemList& items = list.Items();
};

// 60 rows with 20 fitting a page. Each case focuses a row, presses one key and checks where the
// focus lands. At both ends the keys stop: Down on 59 and Up on 0 stay where they are.
TEST_F(PanelListTest, PagesHomeAndEnd) {
    FillNumbered(60);
    FitRows(20);
    ASSERT_EQ(list.RowsPerPage(), 20);
    struct Case {
        int from;
        int key;
        int to;
    } cases[] = {
        {25, Qt::Key_PageUp, 4},  // one row more than a page
        {10, Qt::Key_PageUp, 0},    {0, Qt::Key_PageUp, 0},
        {0, Qt::Key_PageDown, 19},  // one row less than a page
        {45, Qt::Key_PageDown, 59}, {59, Qt::Key_PageDown, 59},
        {30, Qt::Key_Home, 0},      {30, Qt::Key_End, 59},
        {30, Qt::Key_Down, 31},     {30, Qt::Key_Up, 29},
        {59, Qt::Key_Down, 59},     {0, Qt::Key_Up, 0},
    };
    for (const auto& c : cases) {
        list.FocusItem(c.from);
        Key(c.key);
        // std::hex prints the key code in hex in the failure message, so the failing case can be
        // identified.
        EXPECT_EQ(list.FocusIndex(), c.to) << "from " << c.from << " key " << std::hex << c.key;
        // The Qt current index must follow the panel's own focus row in every case.
        EXPECT_EQ(list.currentIndex().row(), c.to);
    }
    // No SelectionChanged call at all: moving the focus never marks a row.
    EXPECT_TRUE(host.selections.empty()) << "moving never marks";
    // The focused row is shown: End scrolled the list down.
    list.FocusItem(0);
    Key(Qt::Key_End);
    // The focused row's centre lies inside the viewport only if End scrolled the list to the
    // bottom.
    EXPECT_TRUE(list.viewport()->rect().contains(list.visualRect(list.currentIndex()).center()));
}

// Insert and Space toggle the focused row and move down, and Shift+arrow toggles the row it
// leaves. Each toggle reports the item's 100 bytes as added or removed. Trace: focus 6 with
// Shift+Up marks 6 and moves to 5; a second Shift+Up unmarks 5 and reports {5, 0, 100}.
TEST_F(PanelListTest, SelectionKeys) {
    FillNumbered(10);
    list.FocusItem(3);
    Key(Qt::Key_Insert);
    EXPECT_TRUE(items.IsSelected(3));
    EXPECT_EQ(list.FocusIndex(), 4);
    Key(Qt::Key_Space);
    EXPECT_TRUE(items.IsSelected(4));
    EXPECT_EQ(list.FocusIndex(), 5);
    Key(Qt::Key_Down, Qt::ShiftModifier);  // the row left behind toggles
    EXPECT_TRUE(items.IsSelected(5));
    EXPECT_EQ(list.FocusIndex(), 6);
    Key(Qt::Key_Up, Qt::ShiftModifier);  // going back toggles the row left again
    EXPECT_TRUE(items.IsSelected(6));
    EXPECT_EQ(list.FocusIndex(), 5);
    Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_FALSE(items.IsSelected(5));
    EXPECT_EQ(list.FocusIndex(), 4);
    list.FocusItem(9);
    Key(Qt::Key_Insert);  // on the last row: toggles and stays
    EXPECT_TRUE(items.IsSelected(9));
    EXPECT_EQ(list.FocusIndex(), 9);
    Key(Qt::Key_Down, Qt::ShiftModifier);  // Shift toggles on the last row too
    EXPECT_FALSE(items.IsSelected(9));
    EXPECT_EQ(list.FocusIndex(), 9);
    list.FocusItem(0);
    Key(Qt::Key_Up, Qt::ShiftModifier);  // and on the first
    EXPECT_TRUE(items.IsSelected(0));
    EXPECT_EQ(list.FocusIndex(), 0);
    // One entry per toggle, in order. The two removals come from unmarking 5 and 9.
    EXPECT_EQ(host.selections, (std::vector<RecordingHost::Selection>{{3, 100, 0},
                                                                      {4, 100, 0},
                                                                      {5, 100, 0},
                                                                      {6, 100, 0},
                                                                      {5, 0, 100},
                                                                      {9, 100, 0},
                                                                      {9, 0, 100},
                                                                      {0, 100, 0}}));
}

// Keypad keys with and without Ctrl or Alt map to the selection commands, and Delete maps to the
// delete command. All go to the host in the order pressed.
TEST_F(PanelListTest, KeysForThePanel) {
    FillNumbered(5);
    list.FocusItem(2);
    // The keypad flag is part of both combinations, because the group keys are matched only on the
    // numeric keypad.
    const Qt::KeyboardModifiers ctrl = Qt::KeypadModifier | Qt::ControlModifier;
    const Qt::KeyboardModifiers alt = Qt::KeypadModifier | Qt::AltModifier;
    Key(Qt::Key_Plus, Qt::KeypadModifier);
    Key(Qt::Key_Minus, Qt::KeypadModifier);
    Key(Qt::Key_Asterisk, Qt::KeypadModifier);
    Key(Qt::Key_Plus, ctrl);
    Key(Qt::Key_Minus, ctrl);
    Key(Qt::Key_Plus, alt);
    Key(Qt::Key_Minus, alt);
    // Ctrl+Alt+keypad plus must not add a command; the expected vector has eight entries, and none
    // belongs to it.
    Key(Qt::Key_Plus, ctrl | Qt::AltModifier);  // the quick search's keys, not a command
    Key(Qt::Key_Delete);
    Key(Qt::Key_Plus);  // the main keyboard's plus is neither a group key nor command-line text
    EXPECT_EQ(host.commands,
              (std::vector<unsigned>{ids::kCmdSelectGroup, ids::kCmdUnselectGroup, ids::kCmdInvertSelection,
                                     ids::kCmdSelectAll, ids::kCmdUnselectAll, ids::kCmdSelectSameType,
                                     ids::kCmdUnselectSameType, ids::kCmdDelete}));
    Key(Qt::Key_Return);
    EXPECT_EQ(host.opened, std::vector<int>{2});
    Key(Qt::Key_Backspace);
    EXPECT_EQ(host.goUps, 1);
    // Printable keys go to TypeText one character per call. Tab adds nothing to typed, and the
    // focus stays on row 2.
    QTest::keyClicks(&list, "ab");
    QTest::keyClick(&list, Qt::Key_Tab);
    EXPECT_EQ(host.typed, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list.FocusIndex(), 2);
}

// A 120 px wide list forces a horizontal scroll bar. Each Right or Left arrow moves it by 5 px:
// two Rights give 10 and one Left brings it back to 5.
TEST_F(PanelListTest, LeftAndRightScrollFivePixels) {
    FillNumbered(3);
    list.resize(120, 200);
    QApplication::processEvents();
    QScrollBar* bar = list.horizontalScrollBar();
    // The range must be above 10, or the two steps would be clamped and the check would mean
    // nothing.
    ASSERT_GT(bar->maximum(), 10);
    bar->setValue(0);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    EXPECT_EQ(bar->value(), 10);
    Key(Qt::Key_Left);
    EXPECT_EQ(bar->value(), 5);
}

TEST_F(PanelListTest, ClicksWithCtrlAndShift) {
    view.sort = 0;
    // Row 0 is the ".." parent entry. Rows 1 to 7 are files of 10 to 70 bytes.
    items.Append(std::make_unique<FileInfo>(FileInfo::Parent("/")));
    for (int i = 1; i < 8; ++i) items.Append(Item("f" + std::to_string(i), 10 * i));
    list.FillList();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, CellCentre(2, 0));
    EXPECT_TRUE(items.IsSelected(2));
    EXPECT_EQ(list.FocusIndex(), 2);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, CellCentre(2, 0));
    EXPECT_FALSE(items.IsSelected(2));

    // Shift: every row from the previous focus to the clicked one; ".." never.
    list.FocusItem(4);
    // Clicked with Shift on "..", from focus 4. Rows 1 to 4 are marked, ".." stays unmarked, and
    // the focus moves to the clicked row.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(0, 1));
    EXPECT_FALSE(items.IsSelected(0));
    for (int r = 1; r <= 4; ++r) EXPECT_TRUE(items.IsSelected(r)) << r;
    EXPECT_FALSE(items.IsSelected(5));
    EXPECT_EQ(list.FocusIndex(), 0);

    // Shift+right click unselects and leaves the anchor where it was for the next Shift click.
    list.FocusItem(6);
    // Row 3 was marked by the previous range, so the Shift right click unmarks it. The focus goes
    // to 3, but the range anchor stays at 6.
    QTest::mouseClick(list.viewport(), Qt::RightButton, Qt::ShiftModifier, CellCentre(3, 0));
    EXPECT_FALSE(items.IsSelected(3));
    EXPECT_EQ(list.FocusIndex(), 3);
    list.FocusItem(3);  // what the highlight following the resting pointer does
    // The Shift click on row 7 marks from the kept anchor 6, so only rows 6 and 7 are marked.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(7, 0));
    for (int r = 6; r <= 7; ++r) EXPECT_TRUE(items.IsSelected(r)) << r;
    EXPECT_FALSE(items.IsSelected(5)) << "the range starts at the row focused before the right click";
    EXPECT_FALSE(items.IsSelected(3));
    // Once the focus moved on, the anchor is the focused row again.
    list.SelectAll(false);
    QTest::mouseClick(list.viewport(), Qt::RightButton, Qt::ShiftModifier, CellCentre(2, 0));
    Key(Qt::Key_Down);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(5, 0));
    EXPECT_EQ(items.SelectedCount(), 3) << "rows 3 to 5";
    EXPECT_TRUE(items.IsSelected(3));
    // None of the plain, Ctrl, Shift or right clicks opened an item.
    EXPECT_TRUE(host.opened.empty());
}

TEST_F(PanelListTest, PlainClicksOpenAsTheOptionsSay) {
    view.sort = 0;
    items.Append(Item("dir", 0, true));
    items.Append(Item("file.txt"));
    list.FillList();
    // Folders open on a single click and files do not. So the click on the file in row 1 opens
    // nothing, and the click on the folder in row 0 opens it.
    TheApp().Options().SetOption(opt::kSingleClickOpensFolders);
    TheApp().Options().ClearOption(opt::kSingleClickOpensFiles);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellCentre(1, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellCentre(0, 0));
    EXPECT_EQ(host.opened, std::vector<int>{0});
    TheApp().Options().ClearOption(opt::kSingleClickOpensFolders);
    // With both options off, a single click on the folder opens nothing more; only the double
    // click on the file adds row 1.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellCentre(0, 0));
    EXPECT_EQ(host.opened, std::vector<int>{0});
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, CellCentre(1, 0));
    EXPECT_EQ(host.opened, (std::vector<int>{0, 1}));
}

TEST_F(PanelListTest, DragsContextMenusAndHover) {
    FillNumbered(6);
    // A press on an unselected row with nothing selected arms the drag; leaving the box starts it.
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, CellCentre(1, 0));
    // A 4 px move stays inside the drag box and starts nothing. The 40 px move leaves it and calls
    // StartDrag once.
    QTest::mouseMove(list.viewport(), CellCentre(1, 0) + QPoint(4, 0));
    EXPECT_EQ(host.drags, 0);
    QTest::mouseMove(list.viewport(), CellCentre(1, 0) + QPoint(40, 0));
    EXPECT_EQ(host.drags, 1);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, CellCentre(1, 0) + QPoint(40, 0));
    // With other rows selected, a press on an unselected row arms nothing.
    list.SetItemSelected(4, true);
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, CellCentre(2, 0));
    QTest::mouseMove(list.viewport(), CellCentre(2, 0) + QPoint(40, 0));
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, CellCentre(2, 0) + QPoint(40, 0));
    EXPECT_EQ(host.drags, 1);

    // Menu requests: a mouse request on row 3 reports 3, one below the last row reports -1, and a
    // keyboard request reports the focused row, 5.
    QContextMenuEvent mouseMenu(QContextMenuEvent::Mouse, CellCentre(3, 0),
                                list.viewport()->mapToGlobal(CellCentre(3, 0)));
    QApplication::sendEvent(list.viewport(), &mouseMenu);
    // Two pixels above the viewport's bottom edge, below the six rows, so the point hits no row.
    QContextMenuEvent belowRows(QContextMenuEvent::Mouse, QPoint(5, list.viewport()->height() - 2), QPoint());
    QApplication::sendEvent(list.viewport(), &belowRows);
    list.FocusItem(5);
    QContextMenuEvent keyMenu(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QApplication::sendEvent(list.viewport(), &keyMenu);
    EXPECT_EQ(host.menus, (std::vector<int>{3, -1, 5}));

    // The highlight follows a resting pointer when the option is on and the list has the focus.
    TheApp().Options().SetOption(opt::kHighlightFollowsMouse);
    // The highlight follows the pointer only while the list has keyboard focus, so the window is
    // activated and focused first and the result is asserted.
    list.activateWindow();
    list.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(list.hasFocus());
    // Puts the real pointer over row 3 so that it rests there; the synthetic move alone would not
    // place it.
    QCursor::setPos(list.viewport()->mapToGlobal(CellCentre(3, 0)));
    QTest::mouseMove(list.viewport(), CellCentre(3, 0));
    EXPECT_EQ(list.FocusIndex(), 5) << "not before the hover time";
    // qWaitFor keeps processing events for up to 3000 ms until the hover timer has moved the
    // focus.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.FocusIndex() == 3; }, 3000));
    TheApp().Options().ClearOption(opt::kHighlightFollowsMouse);
}

TEST_F(PanelListTest, HeaderClickSortsAndASecondClickReverses) {
    items.Append(std::make_unique<FileInfo>(FileInfo::Parent("/")));
    items.Append(Item("b.txt"));
    items.Append(Item("c.doc"));
    items.Append(Item("a.zip"));
    items.Append(Item("sub", 0, true));
    list.FillList();
    // The default view sorts by extension, and section 1, the Ext column, shows the ascending
    // mark.
    ASSERT_EQ(view.sort, int(kColumnExt));
    CMyHeader* header = list.Header();
    EXPECT_EQ(header->SortMark(1), CMyHeader::kMarkAscending);
    list.FocusItem(items.FindItemByName("c.doc", true));

    // Clicks the horizontal middle of a section, 5 px down in the header's viewport.
    auto clickHeader = [&](int section) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, 5));
    };
    clickHeader(0);
    EXPECT_EQ(view.sort, int(kColumnName));
    EXPECT_EQ(header->SortMark(0), CMyHeader::kMarkAscending);
    EXPECT_EQ(header->SortMark(1), CMyHeader::kMarkNone);
    // Name ascending, with ".." first and the folder "sub" ahead of the files. c.doc keeps the
    // focus even though it moved to row 4.
    EXPECT_EQ(Names(), (std::vector<std::string>{"..", "sub", "a.zip", "b.txt", "c.doc"}));
    EXPECT_EQ(list.GetFocusedItem()->name, "c.doc") << "the focused item keeps the focus";
    EXPECT_EQ(list.currentIndex().row(), 4);

    clickHeader(0);
    // A second click on the same header keeps the column and reverses the order, stored as the
    // negated column id. Only the files are reversed; ".." and "sub" stay on top.
    EXPECT_EQ(view.sort, -int(kColumnName));
    EXPECT_EQ(header->SortMark(0), CMyHeader::kMarkDescending);
    EXPECT_EQ(Names(), (std::vector<std::string>{"..", "sub", "c.doc", "b.txt", "a.zip"}));
    EXPECT_EQ(list.GetFocusedItem()->name, "c.doc");

    view.columns.push_back(kColumnAttrib);
    list.RebuildColumns();
    EXPECT_EQ(header->SortMark(0), CMyHeader::kMarkDescending) << "rebuilding keeps the mark";
    // The default columns are Name, Ext, Size and Modified, so the appended Attrib column is
    // section 4.
    clickHeader(4);  // Attrib ignores clicks
    EXPECT_EQ(view.sort, -int(kColumnName));
}

TEST_F(PanelListTest, ExtColumnSplitsTheName) {
    view.sort = 0;
    // 12345678 bytes show as "12,056KB": 12345678 / 1024 is about 12056.3. The smaller 1234567
    // shows in plain bytes with separators.
    items.Append(Item("report.doc", 12345678));
    items.Append(Item(".profile", 1234567));
    items.Append(Item("dir.d", 0, true));
    list.FillList();
    ASSERT_EQ(list.Model()->ColumnOf(kColumnExt), 1);
    EXPECT_EQ(Text(0, 0), "report");
    EXPECT_EQ(Text(0, 1), "doc");
    EXPECT_EQ(Text(0, 2), "12,056KB");
    // A name whose only dot is its first character has no extension, so the whole name stays in
    // Name and Ext is empty.
    EXPECT_EQ(Text(1, 0), ".profile");
    EXPECT_EQ(Text(1, 1), "");
    EXPECT_EQ(Text(1, 2), "1,234,567");
    EXPECT_EQ(Text(2, 0), "dir.d");
    // A folder's dotted name is not split, and its Size cell reads "<Folder>".
    EXPECT_EQ(Text(2, 2), "<Folder>");

    // Without the Ext column, Name shows the full name again.
    view.RemoveColumn(kColumnExt);
    list.RebuildColumns();
    EXPECT_EQ(Text(0, 0), "report.doc");
}

TEST_F(PanelListTest, NamesDifferingOnlyInTheExtensionsCaseShowDifferentRows) {
    view.sort = kColumnExt;
    view.flags |= kViewCaseSensitiveSort;
    for (const char* name : {"case.txt", "case.TXT", "case.Txt"}) items.Append(Item(name));
    list.FillList();
    // Byte order puts capitals first: "TXT" before "Txt" because 'X' (0x58) is below 'x' (0x78),
    // and both come before "txt" because 'T' (0x54) is below 't' (0x74).
    EXPECT_EQ(Text(0, 1) + Text(1, 1) + Text(2, 1), "TXTTxttxt") << "as written, in byte order";
    for (int row = 0; row < 3; ++row) EXPECT_EQ(Text(row, 0), "case");
}

TEST_F(PanelListTest, NamesShowControlCharactersVisibly) {
    view.sort = 0;
    items.Append(Item("bad\nname\xe2\x80\xae.txt"));
    list.FillList();
    // The ".txt" part goes to the Ext column. The newline and U+202E, the right-to-left override,
    // are shown as escapes instead of acting on the text.
    EXPECT_EQ(Text(0, 0), QStringLiteral("bad\\nname\\u202E"));
}

TEST_F(PanelListTest, LabelEditEndsInTheRenameCallback) {
    view.sort = 0;
    items.Append(Item("a.txt"));
    items.Append(Item("report.doc"));
    list.FillList();
    list.FocusItem(1);
    // EditLabel returns true when an edit of the focused row has started, and the editor is then
    // found through EditRow.
    ASSERT_TRUE(list.EditLabel());
    auto* edit = Editor();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "report.doc");
    EXPECT_EQ(edit->selectedText(), "report") << "the name without its extension is selected";
    EXPECT_EQ(list.EditRow(), 1);
    // The spaces around the new name are trimmed before RenameItem receives it, as the expected
    // {1, "summary.doc"} shows.
    edit->setText("  summary.doc  ");
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(host.renames, (std::vector<std::pair<int, std::string>>{{1, "summary.doc"}}));
    EXPECT_EQ(items.GetItem(1)->name, "summary.doc");
    EXPECT_EQ(list.EditRow(), -1);
    EXPECT_TRUE(host.opened.empty()) << "the Enter that ends the edit never opens the item";

    // Esc, an unchanged or an empty name: no rename.
    for (QString text : {QStringLiteral("other.doc"), QStringLiteral("summary.doc"), QStringLiteral("   ")}) {
        ASSERT_TRUE(list.EditLabel());
        edit = Editor();
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
        QTest::keyClick(edit, text == "other.doc" ? Qt::Key_Escape : Qt::Key_Return);
        QApplication::processEvents();
    }
    EXPECT_EQ(host.renames.size(), 1u);
    EXPECT_TRUE(host.opened.empty());

    // A refused rename leaves the old texts.
    host.renameSucceeds = false;
    // The refused rename is still requested, making the count 2, but the item keeps "summary.doc"
    // and Name still shows "summary".
    ASSERT_TRUE(list.EditLabel());
    edit = Editor();
    edit->setText("x.doc");
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(host.renames.size(), 2u);
    EXPECT_EQ(items.GetItem(1)->name, "summary.doc");
    EXPECT_EQ(Text(1, 0), "summary");

    // A click into the list ends the edit without renaming.
    ASSERT_TRUE(list.EditLabel());
    Editor()->setText("z.doc");
    // Clicking row 0 ends the edit without renaming and moves the focus to the clicked row.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellCentre(0, 1));
    QApplication::processEvents();
    EXPECT_EQ(list.EditRow(), -1);
    EXPECT_EQ(list.FocusIndex(), 0);
    EXPECT_EQ(host.renames.size(), 2u);

    // So does EndEdit.
    ASSERT_TRUE(list.EditLabel());
    Editor()->setText("y.doc");
    // EndEdit also drops the typed "y.doc" without a rename.
    list.EndEdit();
    QApplication::processEvents();
    EXPECT_EQ(host.renames.size(), 2u);
    EXPECT_EQ(list.EditRow(), -1);
}

// A folder's name is selected whole, as is a name whose only dot starts it.
TEST_F(PanelListTest, LabelEditSelectsAFoldersWholeName) {
    view.sort = 0;
    items.Append(Item("photos.2024", 0, true));
    items.Append(Item(".profile"));
    list.FillList();
    // Row 0 is a folder with a dot in its name, row 1 a name whose only dot comes first. In both
    // the selection covers the whole text.
    for (int row : {0, 1}) {
        list.FocusItem(row);
        ASSERT_TRUE(list.EditLabel());
        EXPECT_EQ(Editor()->selectedText(), Editor()->text());
        list.EndEdit();
        QApplication::processEvents();
    }
}

// Bytes of a name that are not UTF-8 survive an edit of another part of it.
TEST_F(PanelListTest, LabelEditKeepsBytesThatAreNotUtf8) {
    view.sort = 0;
    // The name holds bytes 0xFF and 0xFE, which are not valid UTF-8. End moves the caret after
    // them, so the edit only appends "2".
    items.Append(Item("bad\xff\xfe.txt"));
    list.FillList();
    list.FocusItem(0);
    ASSERT_TRUE(list.EditLabel());
    QTest::keyClick(Editor(), Qt::Key_End);
    QTest::keyClicks(Editor(), "2");
    QTest::keyClick(Editor(), Qt::Key_Return);
    QApplication::processEvents();
    // The rename receives the original bytes unchanged, followed by the appended "2".
    EXPECT_EQ(host.renames, (std::vector<std::pair<int, std::string>>{{0, "bad\xff\xfe.txt2"}}));
}

TEST_F(PanelListTest, MarksAreMirroredIntoTheSelectionModel) {
    view.sort = kColumnName;
    items.Append(std::make_unique<FileInfo>(FileInfo::Parent("/")));
    items.Append(Item("c"));
    items.Append(Item("a"));
    items.Append(Item("b"));
    list.FillList();
    QItemSelectionModel* sel = list.selectionModel();
    // Sorted by name the rows are "..", a, b, c, so row 3 is "c". Marking it selects exactly that
    // one row in the Qt selection model.
    list.SetItemSelected(3, true);  // "c"
    EXPECT_TRUE(sel->isRowSelected(3, {}));
    EXPECT_EQ(sel->selectedRows().size(), 1);

    // Sorted the other way, the mark follows its item.
    list.SetSortColumn(int(kColumnName), 0);
    list.FillList();
    // After re-sorting, "c" is on row 1, and its mark moved with it to row 1.
    EXPECT_EQ(items.GetItem(1)->name, "c");
    EXPECT_TRUE(sel->isRowSelected(1, {}));
    EXPECT_FALSE(sel->isRowSelected(3, {}));

    // SelectAll marks the three files but never the ".." row. Inverting then clears every mark, in
    // both the items and the Qt model.
    list.SelectAll(true);
    EXPECT_EQ(sel->selectedRows().size(), 3) << "all but ..";
    EXPECT_FALSE(sel->isRowSelected(0, {}));
    list.InvertSelection();
    EXPECT_FALSE(sel->hasSelection());
    EXPECT_EQ(items.SelectedCount(), 0);

    // Focus is the current index and never selects.
    list.FocusItem(2);
    // Focusing a row sets the Qt current index but adds no selection.
    EXPECT_EQ(sel->currentIndex().row(), 2);
    EXPECT_FALSE(sel->hasSelection());

    // A removed selected row leaves the selection total.
    list.SetItemSelected(2, true);
    host.selections.clear();
    const uint64_t size = items.GetItem(2)->size;
    EXPECT_TRUE(list.RemoveItem(2));
    // Removing a marked row reports row -1 with the item's size as removed, and the Qt selection
    // empties with it.
    EXPECT_EQ(host.selections, (std::vector<RecordingHost::Selection>{{-1, 0, size}}));
    EXPECT_FALSE(sel->hasSelection());
    EXPECT_EQ(list.FocusIndex(), sel->currentIndex().row()) << "focus and current row stay one";
    // Only three rows are left, so removing row 7 fails and returns false.
    EXPECT_FALSE(list.RemoveItem(7));
}

TEST_F(PanelListTest, RowColours) {
    view.sort = 0;
    for (int i = 0; i < 4; ++i) items.Append(Item("f" + std::to_string(i)));
    list.FillList();
    list.FocusItem(1);
    list.SetItemSelected(2, true);
    auto background = [&](int row) {
        const QImage image = list.viewport()->grab().toImage();
        const QRect cell = list.visualRect(list.Model()->index(row, list.Model()->columnCount() - 1));
        // Samples a point just inside the top-right corner of the row's last cell, away from its
        // text, and reads the row's background there.
        return image.pixelColor(cell.right() - 1, cell.top() + 1);
    };
    const Appearances& ap = TheAppearances();
    EXPECT_EQ(background(0), ToQColor(ap.Entry(appearance::kDefault).background));
    EXPECT_EQ(background(1), ToQColor(ap.Entry(appearance::kFocused).background));
    EXPECT_EQ(background(2), ToQColor(ap.Entry(appearance::kSelected).background));
    // Once the list is inactive, the focused row is drawn with the default background.
    list.SetActive(false);  // only the active panel shows its focused row
    EXPECT_EQ(background(1), ToQColor(ap.Entry(appearance::kDefault).background));
    // With the selected background set to no colour, a marked row falls back to the default
    // background. TearDown restores the entry.
    TheAppearances().Entry(appearance::kSelected).background = kNoColor;
    EXPECT_EQ(background(2), ToQColor(ap.Entry(appearance::kDefault).background));
    // A drop target gets a frame: black on a light background.
    list.SetDropTargetRow(0);
    const QImage image = list.viewport()->grab().toImage();
    const QRect cell = list.visualRect(list.Model()->index(0, 1));
    // SetUp made the window colour white, so the drop frame along the cell's top edge is expected
    // to be black.
    EXPECT_EQ(image.pixelColor(cell.center().x(), cell.top()), QColor(Qt::black));
}

TEST_F(PanelListTest, TruncatedCellsShowTheirFullTextInATip) {
    view.sort = 0;
    items.Append(Item("a-rather-long-file-name-that-cannot-fit.txt", 12345678));
    items.Append(Item("x.txt", 10));
    list.FillList();
    // Narrowing Name to 60 px forces the long name to be cut when it is drawn.
    list.horizontalHeader()->resizeSection(0, 60);
    list.viewport()->grab();  // drawing finds the cells that did not fit
    // Drawing stores one bit per cut cell: 1 for the cut name, 4 for the size shown with a unit
    // ("12,056KB"). The short row has no bits set.
    EXPECT_TRUE(list.Model()->Truncation(0) & 1);
    EXPECT_TRUE(list.Model()->Truncation(0) & 4) << "a size shown with a unit";
    EXPECT_EQ(list.Model()->Truncation(1), 0u);

    QTest::mouseMove(list.viewport(), CellCentre(0, 0));
    CColorStatic* tip = list.VisibleCellTip();
    ASSERT_NE(tip, nullptr);
    // The tip shows the full name and uses the tooltip appearance entry.
    EXPECT_EQ(tip->text(), "a-rather-long-file-name-that-cannot-fit.txt");
    EXPECT_EQ(tip->GetAppearance(), &TheAppearances().Entry(appearance::kTooltip));
    QTest::mouseMove(list.viewport(), CellCentre(1, 0));
    EXPECT_EQ(list.VisibleCellTip(), nullptr);
    QTest::mouseMove(list.viewport(), CellCentre(0, 2));
    ASSERT_NE(list.VisibleCellTip(), nullptr);
    // Over the Size cell, the tip gives the exact byte count, not the rounded one shown in the
    // cell.
    EXPECT_EQ(list.VisibleCellTip()->text(), "12,345,678");
    Key(Qt::Key_Down);
    EXPECT_EQ(list.VisibleCellTip(), nullptr) << "keys hide the tip";
}

TEST_F(PanelListTest, TheCellTipLeavesThePointerToTheCellBelowAndStaysOnTheScreen) {
    view.sort = 0;
    items.Append(Item("x.txt", 10));
    // A name of 400 characters is wider than any screen, so the tip has to be cut to fit.
    items.Append(Item(std::string(400, 'n') + ".txt", 10));
    list.FillList();
    list.viewport()->grab();
    const QPoint cell = CellCentre(1, 0);
    QCursor::setPos(list.viewport()->mapToGlobal(cell));
    QTest::mouseMove(list.viewport(), cell);
    CColorStatic* tip = list.VisibleCellTip();
    ASSERT_NE(tip, nullptr);
    const QRect screen = list.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(tip->geometry())) << "a text wider than the screen is cut to it";

    // The tip showing under the pointer makes the view see the pointer leave; it did not.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(list.viewport(), &leave);
    // A Leave event caused by the tip appearing under the pointer must not hide the tip.
    EXPECT_EQ(list.VisibleCellTip(), tip);

    // A click on the tip is a click on the cell: Ctrl selects the row.
    list.FocusItem(0);
    // The cell's point is mapped to global coordinates and then into the tip, so the click lands
    // on the same spot.
    const QPoint onTip = tip->mapFromGlobal(list.viewport()->mapToGlobal(cell));
    QTest::mouseClick(tip, Qt::LeftButton, Qt::ControlModifier, onTip);
    EXPECT_EQ(list.FocusIndex(), 1);
    EXPECT_TRUE(items.IsSelected(1));
    // The Ctrl click went through to the cell: row 1 is focused and marked, and the tip is gone.
    EXPECT_EQ(list.VisibleCellTip(), nullptr);
}

TEST_F(PanelListTest, ColumnToggles) {
    view.sort = 0;
    items.Append(Item("a.txt"));
    list.FillList();
    // ColumnForCommand turns the menu command into a column id. A command that is not a column
    // gives 0.
    list.ToggleColumn(CPanelList::ColumnForCommand(ids::kCmdColumnFileType));
    // File Type (slot 3) goes after Size (slot 2), before Modified.
    EXPECT_EQ(view.columns, (std::vector<uint32_t>{kColumnName, kColumnExt, kColumnSize, kColumnFileType,
                                                   kColumnModified}));
    // ShownColumns is the OR of the shown column ids.
    EXPECT_EQ(items.ShownColumns(),
              uint32_t(kColumnName | kColumnExt | kColumnSize | kColumnFileType | kColumnModified));
    EXPECT_EQ(Text(0, 3), "type of txt");
    list.ToggleColumn(kColumnExt);
    EXPECT_EQ(list.Model()->ColumnOf(kColumnExt), -1);
    // Comment is not allowed for local folders, so toggling it adds no column.
    list.ToggleColumn(kColumnComment);  // not allowed for local folders
    EXPECT_EQ(list.Model()->ColumnOf(kColumnComment), -1);
    EXPECT_EQ(CPanelList::ColumnForCommand(ids::kCmdDelete), 0u);

    // The header's menu (207) speaks the language's texts where it has them, like the panel's other menus.
    LanguageTables german;
    german.menus[ids::kMenuColumns][ids::kCmdColumnSize] = "&Größe";
    TheApp().Strings().SetLanguage("Deutsch", german);
    QStringList texts;
    // Owned by the test, so that a menu that never opens cannot leave a check running in the next test.
    QTimer readMenu;
    readMenu.setSingleShot(true);
    // A zero-delay timer only fires inside an event loop, so it reads the popup while the menu
    // runs its own loop. Closing the menu lets sendEvent return with the texts already collected.
    QObject::connect(&readMenu, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // An ASSERT inside the lambda returns only from the lambda, which ends the reading when no
        // popup is up.
        ASSERT_TRUE(menu);
        for (QAction* action : menu->actions()) texts << action->text();
        menu->close();
    });
    readMenu.start(0);
    // A right click reaches the header's viewport, the widget under the pointer.
    QWidget* headerArea = list.horizontalHeader()->viewport();
    QContextMenuEvent onHeader(QContextMenuEvent::Mouse, QPoint(5, 5), headerArea->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(headerArea, &onHeader);
    // Size takes the German text from the table, and the other entries keep their default English.
    EXPECT_EQ(texts, (QStringList{"&Größe", "File Type", "Modified Time", "Access Time", "Created Time",
                                  "Attributes", "Extension"}))
        << "Path and Comment are not a folder's columns";
    // Restores the default language so that later tests read the default texts.
    TheApp().Strings().SetLanguage("", LanguageTables{});
}

TEST_F(PanelListTest, NameNeverShrinksBelowItsMinimumAndTheOtherColumnsScrollInstead) {
    view.sort = 0;
    items.Append(Item("a-name-that-should-stay-readable.txt"));
    list.FillList();
    list.resize(640, 400);
    QApplication::processEvents();
    // The smallest Name width is 90 px or eight average characters, whichever is larger. With 7 px
    // characters that is 90; with 12 px characters it is 96.
    const int minimum = std::max(90, 8 * list.fontMetrics().averageCharWidth());
    EXPECT_EQ(list.MinimumNameWidth(), minimum);
    // Every column a folder allows, shown one after the other as the column menu adds them.
    for (uint32_t id : {kColumnFileType, kColumnAccessed, kColumnCreated, kColumnAttrib}) {
        list.ToggleColumn(id);
        QApplication::processEvents();
        EXPECT_GE(list.horizontalHeader()->sectionSize(0), minimum) << "after adding column " << id;
    }
    EXPECT_GT(list.horizontalScrollBar()->maximum(), 0) << "what does not fit scrolls sideways";
    // After a rebuild at 640 px with every column shown, Name is exactly at its minimum.
    list.RebuildColumns();
    EXPECT_EQ(list.horizontalHeader()->sectionSize(0), minimum);
    // Wide enough again, Name takes the rest.
    list.resize(3000, 400);
    QApplication::processEvents();
    int total = 0;
    for (int i = 0; i < list.Model()->columnCount(); ++i) total += list.horizontalHeader()->sectionSize(i);
    // At 3000 px the sections add up to the viewport width, because Name takes all the space the
    // other columns leave.
    EXPECT_EQ(total, list.viewport()->width());
}

TEST_F(PanelListTest, ADraggedColumnWidthStaysWithTheViewAndNameTakesTheRest) {
    view.sort = 0;
    items.Append(Item("a.txt"));
    list.FillList();
    QHeaderView* header = list.horizontalHeader();
    const int size = list.Model()->ColumnOf(kColumnSize);
    const int oldWidth = header->sectionSize(size);
    // Drag the right edge of Size 30 pixels to the right.
    const int edge = header->sectionViewportPosition(size) + oldWidth - 1;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, 5));
    // The move is built by hand so that it carries the held left button in its buttons, as a drag
    // needs.
    QMouseEvent move(QEvent::MouseMove, QPointF(edge + 30, 5),
                     header->viewport()->mapToGlobal(QPointF(edge + 30, 5)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &move);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + 30, 5));
    EXPECT_EQ(header->sectionSize(size), oldWidth + 30);
    // The dragged width is stored in the view, keyed by column id, and is the only width stored
    // there.
    EXPECT_EQ(view.widths, (std::map<uint32_t, int>{{kColumnSize, oldWidth + 30}}));
    int total = 0;
    for (int i = 0; i < list.Model()->columnCount(); ++i) total += header->sectionSize(i);
    EXPECT_EQ(total, list.viewport()->width()) << "Name gave way once the drag ended";

    // The width survives a rebuild (a language change, another column shown); fitting leaves it alone.
    list.ToggleColumn(kColumnAttrib);
    // Toggling a column rebuilds the header, and the stored width is applied again.
    EXPECT_EQ(header->sectionSize(list.Model()->ColumnOf(kColumnSize)), oldWidth + 30);
    list.resize(700, 400);
    QApplication::processEvents();
    EXPECT_EQ(header->sectionSize(list.Model()->ColumnOf(kColumnSize)), oldWidth + 30);
    // Resizing the list refits Name but adds no stored width.
    EXPECT_EQ(view.widths.size(), 1u) << "fitting Name is not a drag";
}

TEST_F(PanelListTest, RowsAreOnlyPreparedWhenShown) {
    view.sort = kColumnName;
    // 100000 rows test that only the rows on screen are prepared.
    for (int i = 0; i < 100000; ++i) items.Append(Item("file" + std::to_string(i) + ".txt", uint64_t(i)));
    list.FillList();
    EXPECT_EQ(list.Model()->rowCount(), 100000);
    list.viewport()->grab();
    int resolved = 0;
    // A row counts as prepared once its icon index is no longer kIconUnresolved.
    for (const auto& f : items.Items()) resolved += f->iconIndex != kIconUnresolved;
    EXPECT_GT(resolved, 0);
    // After one paint, at most a page of rows plus two has been prepared.
    EXPECT_LE(resolved, list.RowsPerPage() + 2);
    Key(Qt::Key_End);
    EXPECT_EQ(list.currentIndex().row(), 99999);
    list.SelectAll(true);
    // Marks still cover every row, all 100000, since this list has no ".." row.
    EXPECT_EQ(list.selectionModel()->selectedRows().size(), 100000);
}

}  // namespace
}  // namespace tp
