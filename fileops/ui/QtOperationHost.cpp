/*
 * Implements the OperationHost that engines call. Questions become modal dialogs owned by the
 * owner widget, and end reports become calls on the FileOpsFrame. owner_ is a QPointer, so dialogs
 * get a null parent once the window is gone. After Detach, PanelUpdate and Beep do nothing.
 */
#include "fileops/ui/QtOperationHost.h"

#include "app/AppCore.h"
#include "fileops/ui/CConfirmDlg.h"
#include "fileops/ui/CErrorDlg.h"
#include "fileops/ui/CFailureListDlg.h"
#include "fileops/ui/COverwriteDlg.h"
#include "fileops/ui/CYesNoDlg.h"
#include "fileops/ui/FileOpsFrame.h"
#include "res/ids.h"

namespace tp {

int QtOperationHost::ShowConfirmDialog(const ConfirmQuestion& question) {
    CConfirmDlg dialog(question, owner_.data());
    return dialog.exec();
}

int QtOperationHost::ShowOverwriteDialog(const OverwriteQuestion& question, std::string& newName) {
    COverwriteDlg dialog(question, owner_.data());
    int result = dialog.exec();
    // newName is written only for the two rename answers; otherwise the caller's string is left as
    // it was.
    if (result == confirm::kRenameTarget || result == confirm::kUseDifferentName) newName = dialog.NewName();
    return result;
}

int QtOperationHost::AskYesNo(const std::string& text, int iconKind) {
    // The tp:: prefix picks the free function; unqualified, the call would name this member
    // itself.
    return tp::AskYesNo(text, iconKind, owner_.data());
}

int QtOperationHost::MessageBox(const std::string& text, unsigned flags) {
    return TheApp().Ask().MessageBox(text, TheApp().Strings().Get(ids::kStrProgramName), flags);
}

void QtOperationHost::ShowErrorMessage(const std::string& path, const ErrorCode& error,
                                       const std::string& prefix) {
    TheApp().ShowErrorMessage(path, error, prefix);
}

int QtOperationHost::AskAboutError(const std::string& path, const ErrorCode& error, const std::string& prefix,
                                   bool canRetry) {
    CErrorDlg dialog(TheApp().ErrorText(path, error, prefix), canRetry, owner_.data());
    return dialog.exec();
}

void QtOperationHost::ShowFailures(std::vector<FailedItem> failures) {
    // The failure list is modeless: it is shown and the call returns at once.
    auto* dialog = new CFailureListDlg(failures, owner_.data());
    dialog->show();
}

void QtOperationHost::PanelUpdate(std::vector<std::string> changedFolders) {
    if (frame_) frame_->BroadcastChangedFolders(changedFolders);
}

void QtOperationHost::Beep() {
    if (frame_) frame_->Beep();
}

}  // namespace tp
