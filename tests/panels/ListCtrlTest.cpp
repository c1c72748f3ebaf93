#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "panels/ui/CListCtrlEx.h"

namespace tp {
namespace {

using Texts = std::vector<std::string>;

// A list in a dialog with a default button, as option pages have them.
class ListCtrl : public ::testing::Test {
protected:
    CListCtrlEx& Make(bool singleColumn, int maxRows, bool editable) {
        list = new CListCtrlEx(singleColumn, maxRows, &dialog);
        list->SetEditable(editable);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(list);
        auto* ok = new QPushButton("OK", &dialog);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        layout->addWidget(ok);
        QObject::connect(list, &CListCtrlEx::RowsEdited, [this] { ++edits; });
        dialog.resize(300, 300);
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        list->setFocus();
        return *list;
    }
    Texts Rows() const {
        Texts rows;
        for (int r = 0; r < list->RowCount(); ++r) rows.push_back(list->RowText(r));
        return rows;
    }
    // Types into the in-place editor and ends the edit with `key`.
    void Type(const QString& text, Qt::Key key = Qt::Key_Return) {
        QLineEdit* editor = list->LabelEditor();
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, key);
        QApplication::processEvents();
    }

    QDialog dialog;
    CListCtrlEx* list = nullptr;
    int edits = 0;
};

TEST_F(ListCtrl, AFullListHasNoEmptyRowAndGetsItBackWhenARowGoes) {
    CListCtrlEx& l = Make(true, 25, true);
    for (int i = 0; i < 24; ++i) l.AddText("row" + std::to_string(i), "data" + std::to_string(i));
    ASSERT_EQ(l.RowCount(), 25);
    EXPECT_TRUE(l.IsNewEntryRow(24));
    // Insert edits the empty row; naming it fills the list, and no new empty row follows.
    QTest::keyClick(&l, Qt::Key_Insert);
    EXPECT_EQ(l.EditRow(), 24);
    Type("  last  ");
    EXPECT_EQ(dialog.result(), 0) << "Enter ended the edit, not the dialog";
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(l.RowCount(), 25);
    EXPECT_EQ(l.RowText(24), "last") << "trimmed";
    EXPECT_FALSE(l.IsNewEntryRow(24));
    EXPECT_EQ(edits, 1);
    // A full list adds nothing more.
    l.AddText("more", "");
    EXPECT_EQ(l.RowCount(), 25);
    // Deleting any row brings the empty row back.
    l.FocusRow(3);
    QTest::keyClick(&l, Qt::Key_Delete);
    EXPECT_EQ(l.RowCount(), 25);
    EXPECT_EQ(l.RowText(3), "row4");
    EXPECT_TRUE(l.IsNewEntryRow(24));
    EXPECT_EQ(l.GetRowData(2), "data2");
    EXPECT_EQ(edits, 2);
    // The empty row itself cannot be deleted: it is where new entries go.
    l.FocusRow(24);
    QTest::keyClick(&l, Qt::Key_Delete);
    EXPECT_EQ(l.RowCount(), 25);
    EXPECT_EQ(edits, 2);
}

TEST_F(ListCtrl, EditingNamesRowsAndRemovesEmptiedOnes) {
    CListCtrlEx& l = Make(true, 0, true);
    l.AddText("txt", "viewer");
    l.AddText("log", "");
    ASSERT_EQ(Rows(), (Texts{"txt", "log", ""}));
    // Naming the empty row adds an entry and a new empty row.
    l.EditLastRow();
    Type("md");
    EXPECT_EQ(Rows(), (Texts{"txt", "log", "md", ""}));
    // Esc cancels; the same text changes nothing.
    l.FocusRow(0);
    l.EditFocusedRow();
    Type("changed", Qt::Key_Escape);
    l.EditFocusedRow();
    Type("txt");
    EXPECT_EQ(Rows(), (Texts{"txt", "log", "md", ""}));
    EXPECT_EQ(edits, 1);
    // An emptied row goes with its data.
    l.EditFocusedRow();
    Type("   ");
    EXPECT_EQ(Rows(), (Texts{"log", "md", ""}));
    EXPECT_EQ(l.GetRowData(0), "");
    EXPECT_EQ(edits, 2);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ListCtrl, TheSingleColumnFollowsTheWidestText) {
    CListCtrlEx& l = Make(true, 0, false);
    const int client = l.viewport()->width();
    l.AddText("short", "");
    EXPECT_EQ(l.columnWidth(0), client);
    EXPECT_EQ(l.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    l.AddText(std::string(200, 'W'), "");
    QApplication::processEvents();
    const int wide = l.fontMetrics().horizontalAdvance(QString(200, 'W')) + 25 - 18;
    EXPECT_EQ(l.columnWidth(0), wide);
    EXPECT_TRUE(l.horizontalScrollBar()->isVisible());
    // With icons the text needs the icon's room too.
    l.SetSmallIcons({QIcon()});
    EXPECT_EQ(l.columnWidth(0), wide + 18);
    l.RemoveRow(1);
    QApplication::processEvents();
    EXPECT_EQ(l.columnWidth(0), l.viewport()->width());
    EXPECT_FALSE(l.horizontalScrollBar()->isVisible());
}

TEST_F(ListCtrl, SwappedRowsTakeTheirTextsDataAndSelectionAlong) {
    CListCtrlEx& l = Make(true, 0, false);
    l.AddText("first", "one");
    l.AddText("second", "two");
    l.FocusRow(0, true);
    l.SwapRows(0, 1);
    EXPECT_EQ(Rows(), (Texts{"second", "first"}));
    EXPECT_EQ(l.GetRowData(0), "two");
    EXPECT_EQ(l.GetRowData(1), "one");
    EXPECT_EQ(l.FocusedRow(), 1);
    EXPECT_TRUE(l.selectionModel()->isRowSelected(1, {}));
    EXPECT_FALSE(l.selectionModel()->isRowSelected(0, {}));
}

TEST_F(ListCtrl, TheEditFieldIsTrimmedButKeepsItsCase) {
    CListCtrlEx& l = Make(true, 0, true);
    QLineEdit field;
    l.SetEditField(&field);
    l.AddText("txt", "vim");
    l.FocusRow(0);
    field.setText("  Vim \t");
    EXPECT_TRUE(l.CommitEditField());
    EXPECT_EQ(l.GetRowData(0), "Vim") << "\"vim\" and \"Vim\" are different programs";
    EXPECT_FALSE(l.CommitEditField(0));
    EXPECT_FALSE(l.CommitEditField(7)) << "no such row";
    l.ClearRows();
    EXPECT_EQ(l.RowCount(), 0);
    EXPECT_FALSE(l.CommitEditField());
}

// Rows look selected while the list has the focus or always shows its selection, and the drop target.
TEST_F(ListCtrl, TheSelectionShowsInTheHighlightColours) {
    CListCtrlEx& l = Make(true, 0, false);
    l.AddText("a", "");
    l.AddText("b", "");
    l.FocusRow(0, true);
    QLineEdit elsewhere(&dialog);
    dialog.layout()->addWidget(&elsewhere);
    auto fillAt = [&](int row) {
        QApplication::processEvents();
        const QRect cell = l.visualRect(l.Model()->index(row, 0));
        return l.viewport()->grab().toImage().pixelColor(cell.right() - 2, cell.center().y());
    };
    const QColor highlight = l.palette().color(QPalette::Highlight);
    l.SetTextBkColor(Qt::yellow);
    EXPECT_EQ(fillAt(0), highlight);
    EXPECT_EQ(fillAt(1), QColor(Qt::yellow));
    elsewhere.setFocus();
    EXPECT_EQ(fillAt(0), QColor(Qt::yellow)) << "no focus, no highlight";
    l.SetAlwaysShowSelection(true);
    EXPECT_EQ(fillAt(0), highlight);
    l.SetDropTarget(1);
    EXPECT_EQ(fillAt(1), highlight);
}

}  // namespace
}  // namespace tp
