#pragma once
// What the panel list asks of its panel: the actions its keys and mouse lead to. The panel implements
// it; tests use a recording stand-in. Rows are rows of the list at the time of the call.

#include <QPoint>
#include <cstdint>
#include <string>

namespace tp {

class FileInfo;

class PanelListHost {
public:
    virtual ~PanelListHost() = default;

    // Enter, a double click, or a single click with the single-click options.
    virtual void OpenItem(int row) = 0;
    // Backspace outside a label edit.
    virtual void GoUp() = 0;
    // A command the list's keys stand for: Delete (ids::kCmdDelete), Num * (invert selection),
    // Num + and Num - (select and unselect group).
    virtual void RunCommand(unsigned id) = 0;
    // A selection mark changed: the selection total gains `added` and loses `removed` bytes. `row` is -1
    // for a selected item that left the list.
    virtual void SelectionChanged(int row, uint64_t added, uint64_t removed) = 0;
    // The label edit of `row` ended with a new name; true when the item was renamed (else the list
    // shows the old texts again).
    virtual bool RenameItem(int row, const std::string& newName) = 0;
    // The File Type column is about to show an item whose type name is empty.
    virtual void FillTypeName(FileInfo& item) = 0;
    // The left button left the drag rectangle with a drag armed: drag the selection.
    virtual void StartDrag() = 0;
    // The context menu for `row` (-1: below the rows) at a global position.
    virtual void ShowContextMenu(int row, QPoint globalPos) = 0;
    // Typed characters that the list does not use itself; they belong to the command line.
    virtual void TypeText(const std::string& text) = 0;
};

}  // namespace tp
