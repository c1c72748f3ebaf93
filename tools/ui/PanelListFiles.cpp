#include "tools/ui/PanelListFiles.h"

#include "app/AppCore.h"
#include "base/LocationKinds.h"
#include "base/PathRules.h"
#include "base/TextFormat.h"
#include "fileops/ui/CConfirmDlg.h"
#include "panels/ui/CFilterDlg.h"
#include "panels/ui/CPanel.h"
#include "panels/ui/CPanelList.h"
#include "panels/ui/PanelFrame.h"
#include "platform/VisibleMarks.h"
#include "res/ids.h"
#include "tools/ListFileWriter.h"
#include "tools/ui/CFileListDlg.h"
#include "tools/ui/CListFileLogDlg.h"

namespace tp {
namespace {

// The names a message lists at most.
constexpr size_t kNamesShown = 20;

// The folder a panel's list files are made in: a result view's own folder, else the panel's.
std::string PanelFolder(const CPanel& panel) {
    return WithTrailingSlash(panel.Source() ? panel.Source()->GetStartPath() : panel.GetPath());
}

// The proposed name: the folder's own name with ".lst".
std::string ProposedName(const std::string& folder) {
    const std::string name = NameOf(WithoutTrailingSlash(folder));
    return (name.empty() ? std::string("root") : name) + ".lst";
}

// Tells what a list file could not hold, naming each entry.
void ReportLeftOut(const std::string& path, const std::vector<ListEntry>& skipped) {
    AppCore& app = TheApp();
    std::string names;
    for (size_t i = 0; i < skipped.size() && i < kNamesShown; ++i)
        names += VisibleMarks(skipped[i].path) + "\n";
    if (skipped.size() > kNamesShown)
        names +=
            FormatText(app.LoadText(ids::kStrMoreNames, "d"), std::to_string(skipped.size() - kNamesShown));
    app.Ask().MessageBox(
        FormatNumbered(app.Strings().Get(ids::kStrListNamesLeftOut), {VisibleMarks(path), names}),
        app.Strings().Get(ids::kStrProgramName), mb::kOk | mb::kIconWarning);
}

// Writes the list file, tells what went wrong or was left out, and has the list file's folder read again
// wherever it is shown.
void Write(CPanel& panel, PanelFrame& frame, const ListFileRequest& request,
           const std::vector<const FileInfo*>& items) {
    CFinder* source = panel.Source();
    auto collect = [source](const std::string& folder, std::vector<std::unique_ptr<FileInfo>>& out) {
        if (source) source->CollectSubItems(folder, out);
    };
    const ListFileResult result = WriteListFile(request, items, collect);
    AppCore& app = TheApp();
    if (result.error) {
        app.ShowErrorMessage(request.path, ErrorFromErrno(result.error, request.path),
                             FormatText(app.LoadText(ids::kStrWriteError, "s"), VisibleMarks(request.path)));
        return;
    }
    if (!result.skipped.empty()) ReportLeftOut(request.path, result.skipped);
    frame.BroadcastChangedFolders({ParentOf(request.path)});
}

// The Make list file dialog for `items` (null: the panel's chosen items, taken at OK).
void RunFileListDialog(CPanel& panel, PanelFrame& frame, const std::vector<const FileInfo*>* items) {
    const std::string folder = PanelFolder(panel);
    CFileListDlg dialog(&panel, folder, ProposedName(folder));
    if (dialog.exec() != QDialog::Accepted) return;
    std::vector<const FileInfo*> chosen;
    if (items) {
        chosen = *items;
    } else {
        std::vector<FileInfo*> taken;
        panel.CollectItems(taken, true, false, false);
        chosen.assign(taken.begin(), taken.end());
    }
    if (chosen.empty() || dialog.FilePath().empty()) return;
    ListFileRequest request;
    request.path = dialog.FilePath();
    request.append = dialog.Append();
    request.recursive = dialog.Recursive();
    // Only a folder's own items can be named relative to it; a result view's come from anywhere. A list is
    // read relative to its own folder, so that is what its entries are relative to.
    if (!dialog.FullPaths() && panel.Source() && panel.Source()->ServesKind(kLocationDrivePath))
        request.relativeTo = ParentOf(request.path);
    request.defaultFolder = folder;
    request.prefix = dialog.Prefix();
    request.suffix = dialog.Suffix();
    Write(panel, frame, request, chosen);
}

}  // namespace

namespace PanelListFiles {

void MakeFileList(CPanel& panel, PanelFrame& frame) {
    panel.List()->EndEdit();
    if (panel.List()->Items().SelectedCount() == 0) {
        for (;;) {
            CFilterDlg select(&panel, ids::kStrSelectFiles);
            if (select.exec() != QDialog::Accepted) break;
            panel.SelectByMask(select.FoldersAlso(), select.CaseSensitive(), select.Mask(), true,
                               select.Exclude());
        }
    }
    RunFileListDialog(panel, frame, nullptr);
}

void SaveResult(CPanel& panel, PanelFrame& frame) {
    CFinder* source = panel.Source();
    if (!source || !panel.IsResultView()) return;
    panel.List()->EndEdit();
    std::vector<const FileInfo*> items;
    for (const auto& item : panel.List()->Items().Items())
        if (!item->IsParent()) items.push_back(item.get());
    if (!source->ServesKind(kLocationListFile)) {
        RunFileListDialog(panel, frame, &items);
        return;
    }
    // Back into its own file, replaced whole: what lies in its folder stays relative to it.
    ListFileRequest request;
    request.path = source->GetPath();
    request.relativeTo = source->GetStartPath();
    request.defaultFolder = source->GetStartPath();
    Write(panel, frame, request, items);
}

}  // namespace PanelListFiles

int QtListFileQuestions::Confirm(const ConfirmQuestion& question) {
    CConfirmDlg dialog(question, owner_.data());
    return dialog.exec();
}

void QtListFileQuestions::ShowProblems(const ListFileProblems& problems) {
    CListFileLogDlg dialog(problems, owner_.data());
    dialog.exec();
}

}  // namespace tp
