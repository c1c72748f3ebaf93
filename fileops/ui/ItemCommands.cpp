/*
 * Runs the panel commands that ask for a name or settings in a modal dialog and then call the
 * CFinder source. These commands create a folder or file, change attributes, or set a volume
 * label. Source errors become messages through Tell, and a created item gets the focus in the
 * ItemList. CheckVolumeLabel and SetVolumeLabel both build the same LabelCommand from the source's
 * root volume. The first decides whether the command is enabled, and the second runs it with the
 * new name appended.
 */
#include "fileops/ui/ItemCommands.h"

#include "app/AppCore.h"
#include "base/LocationKinds.h"
#include "fileops/VolumeLabel.h"
#include "fileops/ui/CAttribDlg.h"
#include "fileops/ui/CNameDlg.h"
#include "items/CFinder.h"
#include "items/ItemList.h"
#include "res/ids.h"

namespace tp {
namespace {

// The name dialog of the two "new" commands; empty when cancelled. `slashAllowed`: "/" separates
// folders to make one inside the other (the source checks each name).
std::string AskNewName(const CFinder& source, unsigned promptId, unsigned captionId, QWidget* parent,
                       bool slashAllowed = false) {
    std::string forbidden = source.GetForbiddenChars();
    // Only NewFolder passes true, so "a/b" can create nested folders; NewFile keeps "/" forbidden.
    if (slashAllowed) std::erase(forbidden, '/');
    CNameDlg dialog(promptId, captionId, parent, false, true, forbidden);
    // Cancel yields an empty name, which callers treat as nothing to do.
    if (dialog.exec() != kIdOk) return {};
    return dialog.Name();
}

void Tell(const SourceError& error) { TheApp().ShowMessage(MessageFor(TheApp().Strings(), error)); }

}  // namespace

bool NewFolder(CFinder& source, ItemList& list, QWidget* parent) {
    const std::string name = AskNewName(source, ids::kStrFolderNamePrompt, ids::kStrNewFolder, parent, true);
    SourceError error;
    // An empty name ends the command quietly, without a message.
    if (name.empty()) return false;
    if (!source.CreateFolder(name, error)) {
        Tell(error);
        return false;
    }
    // Without a '/', find gives npos and substr keeps the whole name.
    const std::string first = name.substr(0, name.find('/'));  // "a/b/c": the folder this panel shows
    list.FocusItemByName(&first, source.NamesCaseSensitive() != 0);
    return true;
}

bool NewFile(CFinder& source, ItemList& list, QWidget* parent, const OpenNewFile& open) {
    const std::string name = AskNewName(source, ids::kStrFileNamePrompt, ids::kStrNewFile, parent);
    SourceError error;
    if (name.empty()) return false;
    if (!source.CreateNewFile(name, error)) {
        Tell(error);
        return false;
    }
    list.FocusItemByName(&name, source.NamesCaseSensitive() != 0);
    // An empty std::function skips opening; the file is still created and focused.
    if (open) open(source.GetPath() + name, source.GetPath());
    return true;
}

bool ChangeItemAttributes(CFinder& source, ItemList& list, QWidget* parent) {
    const int selected = list.SelectedCount();
    const FileInfo* shown = list.GetFocusedItem();
    // The ".." entry is no item to change, so the first selected row is used instead.
    if (shown && shown->IsParent()) shown = nullptr;
    for (int row = 0; !shown && row < list.Count(); ++row)
        if (list.IsSelected(row)) shown = list.GetItem(row);
    if (!shown) return false;
    CAttribDlg dialog(*shown, selected > 0 || shown->IsFolder(), parent);
    if (dialog.exec() != kIdOk) return false;
    // Each error is told on its own. The result is true once the dialog was confirmed, even if
    // some changes failed.
    for (const SourceError& error :
         source.ChangeAttributes(dialog.SetMode(), dialog.ClearMode(), dialog.Recursive(), dialog.Times()))
        Tell(error);
    return true;
}

VolumeLabelState CheckVolumeLabel(const CFinder& source) {
    VolumeLabelState state;
    // Only drive paths and share folders qualify; anything else leaves the command disabled with
    // an empty tip.
    if (!source.ServesKind(kLocationDrivePath | kLocationShareFolder)) return state;
    std::optional<VolumeInfo> volume = VolumeOf(source.GetRoot());
    if (!volume) return state;
    LabelCommand command = LabelCommandFor(*volume);
    state.enabled = command.Possible();
    state.tip = QString::fromStdString(command.WhyNotText(TheApp().Strings()));
    return state;
}

void SetVolumeLabel(const CFinder& source, QWidget* parent) {
    const std::string root = source.GetRoot();
    // The volume is looked up again when the command runs, rather than relying on the state
    // CheckVolumeLabel computed.
    std::optional<VolumeInfo> volume = VolumeOf(root);
    if (!volume) return;
    LabelCommand command = LabelCommandFor(*volume);
    if (!command.Possible()) {
        TheApp().Ask().MessageBox(command.WhyNotText(TheApp().Strings()),
                                  TheApp().Strings().Get(ids::kStrProgramName),
                                  mb::kOk | mb::kIconInformation);
        return;
    }
    // The prompt number is 0 here because the next line sets a prompt formatted with the root.
    CNameDlg dialog(0, ids::kStrSetVolumeName, parent, true, true, {});
    dialog.SetPrompt(FormatText(TheApp().Strings().LoadText(ids::kStrVolumeNamePrompt, "s"), root));
    dialog.SetName(volume->label);
    if (dialog.exec() != kIdOk) return;  // an emptied field ends as Cancel: the label is not cleared
    // The new name goes last among the program's arguments, and the program runs in the root
    // folder.
    command.argv.push_back(dialog.Name());
    TheApp().RunCommand(command.argv, root, volume->source);
}

}  // namespace tp
