/*
 * Turns the Search dialog's answers into a WalkSpec and gives the panel a new CSearchFinder that
 * searches the chosen folders. Start stops the panel's reading and clears its rows before the new
 * source is set, and sets the source before the search begins.
 */
#include "tools/ui/PanelSearch.h"

#include "app/AppCore.h"
#include "items/CSearchFinder.h"
#include "items/FileInfo.h"
#include "panels/ViewSettings.h"
#include "panels/ui/CPanel.h"
#include "panels/ui/CPanelList.h"
#include "res/ids.h"
#include "tools/ui/CSearchDlg.h"

namespace tp::PanelSearch {

void Run(CPanel& panel) {
    CSearchDlg dialog(&panel, panel.GetPath());
    if (dialog.exec() != QDialog::Accepted) return;
    WalkSpec spec;
    spec.mask = dialog.Masks();
    spec.recurse = dialog.Recursive();
    spec.folderStatusText = ids::kStrSearchingIn;
    spec.findText = dialog.FindText();
    spec.caseSensitiveText = dialog.CaseSensitive();
    spec.wholeWords = dialog.WholeWords();
    // With "folders also" unchecked, directory entries are excluded by attribute; with it checked,
    // nothing is excluded.
    spec.excludedAttributes = dialog.FoldersAlso() ? 0 : attr::kDirectory;
    Start(panel, dialog.Folders(), spec);
}

void Start(CPanel& panel, const std::string& folders, const WalkSpec& spec) {
    panel.StopReading();
    panel.List()->EndEdit();
    panel.List()->Items().ClearItems();
    PanelView view = DefaultPanelView(kLocationSearchResults);
    LoadView(TheApp().Settings(), view.key, view);
    auto source = std::make_unique<CSearchFinder>(&panel, &panel.List()->Items(), panel.GetSourceContext(),
                                                  panel.GetPath(), spec.mask, std::move(view));
    source->SetOptions(SourceOptions::From(TheApp().Options()));
    CSearchFinder* search = source.get();
    // The raw pointer stays usable after ownership moves to the panel, which now holds the source.
    panel.SetSource(std::move(source));
    panel.UpdateInfoLines();
    WalkSpec walk = spec;
    // The caller's spec is copied, so forcing the new-search mode leaves it unchanged.
    walk.mode = kSearchNew;
    search->Search(folders, walk);
    panel.UpdateCaption();
}

}  // namespace tp::PanelSearch
