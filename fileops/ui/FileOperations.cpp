/*
 * Turns a panel's request into a running copy, move or delete. It settles the kind, asks the user
 * through the delete question or the Copy/Move dialog, and works out the target. It then opens a
 * modeless progress window and hands a CCopyThread to the runner. The shared QtOperationHost
 * carries each engine's questions and reports back to the main window. RenameItem uses the same
 * host, but runs on the calling thread.
 */
#include "fileops/ui/FileOperations.h"

#include <QGuiApplication>
#include <QWidget>

#include "app/AppCore.h"
#include "app/OptionIds.h"
#include "base/PathRules.h"
#include "fileops/CopyTarget.h"
#include "fileops/OperationTitle.h"
#include "fileops/ui/CCopyConfirmDlg.h"
#include "fileops/ui/CCopyDlg.h"
#include "fileops/ui/CYesNoDlg.h"
#include "fileops/ui/QtOperationHost.h"
#include "platform/Paths.h"
#include "res/ids.h"

namespace tp {

FileOperations::FileOperations(FileOpsFrame& frame, QWidget* mainWindow)
    : host_(std::make_shared<QtOperationHost>(&frame, mainWindow)),
      mainWindow_(mainWindow),
      runner_(TheApp().Workers()) {}

FileOperations::~FileOperations() {
    // Operations may still be running after StopAll returns, and they keep the shared host alive.
    // Detach then clears its frame, so their later reports reach nothing.
    StopAll();
    host_->Detach();
}

FileOpStartResult FileOperations::StartFileOperation(const FileOpStart& start) {
    FileOpStartResult out;
    if (start.sources.empty()) {
        // No items: success with no change to the selection and nothing started.
        out.result = true;  // nothing to do
        return out;
    }
    COptions& options = TheApp().Options();
    const size_t count = start.sources.size();
    // Only a single item of the panel's own selection is handed back on cancel.
    const bool giveBack = start.ownSelection && count == 1;
    const bool caseSensitive = start.caseSensitive;
    FileOpKind kind = start.kind;
    // Nothing can be removed from a read-only medium, so a move becomes a copy.
    if (kind == FileOpKind::Move && start.readOnlyMedium) kind = FileOpKind::Copy;
    if (kind == FileOpKind::Delete)
        kind = ChooseDeleteKind(kind, QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier, options);
    const bool deleting = kind == FileOpKind::Delete || kind == FileOpKind::DeleteForGood;
    const std::string title = FormatOperationTitle(TheApp().Strings(), kind, count, start.sources[0]);
    QWidget* parent = start.parent ? start.parent : mainWindow_.data();

    std::string target;
    bool removeReadOnly = false;
    bool checkFreeSpace = false;
    if (deleting) {
        // Icon 1 is the trash question, 2 deleting for good. Any answer but Yes cancels with
        // result false.
        if (AskYesNo(title, kind == FileOpKind::Delete ? 1 : 2, parent) != kIdYes) {
            out.unselectFocused = giveBack;
            return out;
        }
    } else {
        target = start.target;
        // Example: panelFolder "/home/u/" and target "/home/u" match once the slash is added, so
        // the copy goes into the items' own folder as "./".
        if (start.ownSelection && SamePath(WithTrailingSlash(target), start.panelFolder, caseSensitive))
            target = "./";
        if (start.askTarget) {
            CCopyConfirmDlg dialog(title, kind, target, count == 1 ? start.itemName : std::string(),
                                   options.IsSet(opt::kCheckFreeSpace),
                                   start.cdRom && options.IsSet(opt::kClearReadOnlyFromCd), parent);
            if (dialog.exec() != kIdOk) {
                out.unselectFocused = giveBack;
                return out;
            }
            target = dialog.Target();
            removeReadOnly = dialog.RemoveReadOnly();
            checkFreeSpace = dialog.CheckFreeSpace();
            // Unchecking the free-space box clears the option at once, even if the same-folder
            // check below refuses the operation.
            if (!checkFreeSpace) options.ClearOption(opt::kCheckFreeSpace);
        }
        target = CompleteCopyTarget(RewriteCopyTarget(target, start.panelFolder, HomeFolder()), count,
                                    start.itemName);
        // Several items copied or moved into their own folder are refused with a message. The
        // result stays false and the selection is untouched. A single item is allowed here.
        if (count > 1 && start.ownSelection && start.panelServesFolders &&
            SamePath(target, start.panelFolder, caseSensitive)) {
            TheApp().Ask().MessageBox(TheApp().Strings().Get(ids::kStrSameFolder),
                                      TheApp().Strings().Get(ids::kStrProgramName),
                                      mb::kOk | mb::kIconInformation);
            return out;
        }
        // Setting the option waits until the target has passed the checks.
        if (checkFreeSpace) options.SetOption(opt::kCheckFreeSpace);
    }

    FileOpRequest request =
        FileOpRequest::Make(kind, start.sources, std::move(target), options, removeReadOnly, checkFreeSpace);
    // The progress window stays with the main window without taking the focus from it.
    auto* progress = new CCopyDlg(kind, parent ? parent->window() : nullptr);
    progress->show();
    runner_.Start(
        std::make_unique<CCopyThread>(std::move(request), host_, progress->Sink(), TheApp().Strings()));
    out.result = true;
    // The panel unselects everything only for its own items; dropped or pasted lists leave it
    // alone.
    out.unselectAll = start.ownSelection;
    return out;
}

Step FileOperations::RenameItem(const std::string& from, const std::string& newName,
                                std::string_view forbidden) {
    std::string folder, name;
    SplitPath(from, folder, name);
    // Checked as typed, before it becomes a path: "sub/x" or "../x" would move the item elsewhere.
    if (newName.empty() || !TheApp().CheckNameChars(newName, forbidden)) return Step::Failed;
    // The qualified name calls the free function, not this member. Passing host_ lets the engine
    // ask its questions through the main window's dialogs.
    return tp::RenameItem(from, folder + newName, host_, TheApp().Ui(), TheApp().Strings(),
                          TheApp().Options());
}

}  // namespace tp
