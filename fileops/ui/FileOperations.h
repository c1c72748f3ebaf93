#pragma once
// The file operations of the running program, owned by the main window: starting copy, move and delete
// from a panel (the Copy/Move dialog or the delete question, then the operation on a thread of its own
// with its progress window), the panel's in-place rename, and stopping everything at exit.

#include <QPointer>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fileops/FileOpRequest.h"
#include "fileops/OperationRunner.h"

class QWidget;

namespace tp {

class FileOpsFrame;
class QtOperationHost;

// What a panel hands over to start an operation.
struct FileOpStart {
    FileOpKind kind = FileOpKind::Copy;  // Move, Copy, Delete (the trash, unless Shift or the option say
                                         // otherwise) or DeleteForGood
    // The other panel's folder, "./" (copy in place), the panel's or a dropped-on folder; empty for deletes.
    std::string target;
    std::vector<std::string> sources;  // the items' full paths, in list order
    std::string itemName;              // the name of the one item, when there is one
    // The items are the panel's own (a command on its selection or focused item), not a dropped or
    // pasted list.
    bool ownSelection = true;
    // Show the Copy/Move dialog: for a command always; for a drop or paste only with the drag-and-drop
    // confirmation on.
    bool askTarget = true;
    std::string panelFolder;         // the source panel's folder, ending with "/"
    bool caseSensitive = true;       // its volume tells names apart by case
    bool panelServesFolders = true;  // its source serves a file-system folder (ServesKind 0x001, 0x020)
    bool cdRom = false;              // its source reports a CD-ROM (GetDriveFlags 0x4)
    bool readOnlyMedium = false;     // its source reports a read-only medium (0x1): a move copies
    QWidget* parent = nullptr;       // the panel
};

struct FileOpStartResult {
    bool result = false;           // started, or nothing to do; false: cancelled or refused
    bool unselectAll = false;      // the panel's items went to the operation: unselect them all
    bool unselectFocused = false;  // cancelled on the one item the panel took: unselect it again
};

class FileOperations {
public:
    FileOperations(FileOpsFrame& frame, QWidget* mainWindow);
    // Stops the running operations (StopAll) without waiting for them.
    ~FileOperations();
    FileOperations(const FileOperations&) = delete;
    FileOperations& operator=(const FileOperations&) = delete;

    FileOpStartResult StartFileOperation(const FileOpStart& start);

    // The in-place rename of the item `from` (a full path) to `newName` in its own folder, with the
    // engine's questions, on this thread. A name is one entry: one holding a character of `forbidden` (the
    // volume's set; "/" always) is refused with the message and nothing moves. A step result: Done, Failed
    // (failed or declined) or Abort.
    Step RenameItem(const std::string& from, const std::string& newName, std::string_view forbidden);

    size_t Running() const { return runner_.Running(); }
    // Asks every operation to stop after its current piece of data and returns at once: their questions
    // count as Cancel and their reports are dropped. The main window calls it before it goes; each
    // engine keeps what it finished, and the end of the program waits a bounded time for them.
    void StopAll() { runner_.StopAll(); }

private:
    std::shared_ptr<QtOperationHost> host_;
    QPointer<QWidget> mainWindow_;
    OperationRunner runner_;
};

}  // namespace tp
