#pragma once
// What a panel needs from the main window that holds it. The main window implements it; widget tests of
// a panel use a recording stand-in.

#include <QPoint>
#include <string>
#include <vector>

namespace tp {

class CPanel;
class ListFileQuestions;
class PanelFileCommands;

class PanelFrame {
public:
    virtual ~PanelFrame() = default;

    // The panel beside `panel` (nullptr while the window is being built).
    virtual CPanel* OtherPanel(const CPanel* panel) const = 0;
    // Whether `panel` is the frame's active panel.
    virtual bool IsActivePanel(const CPanel* panel) const = 0;
    // Makes `panel` the active one (a click into it, Tab).
    virtual void ActivatePanel(CPanel* panel) = 0;
    // The command line's prompt becomes `path`; with "Current path in caption" on, the window title shows
    // `title` before the program's name.
    virtual void SetCommandPrompt(const std::string& path, const std::string& title) = 0;
    // A panel opened a folder on the volume `root` (a network file system when `remote`): the frame
    // watches the volume's free space.
    virtual void WatchFolder(const std::string& root, bool remote) = 0;
    // Shows the command line and inserts `text` at its caret.
    virtual void InsertCommandText(const std::string& text) = 0;
    // The folder history pop-up at `globalPos`; a chosen entry opens in `panel`.
    virtual void ShowFolderHistoryMenu(QPoint globalPos, CPanel* panel) = 0;
    // Tells both panels that these folders changed (PanelUpdate 0x100).
    virtual void BroadcastChangedFolders(const std::vector<std::string>& folders) = 0;
    // The favorites changed: the Favorites menu is built again.
    virtual void RebuildFavoritesMenu() = 0;
    // Runs a command of the command table as if chosen from the menu (the list's Delete key, for one).
    virtual void RunCommand(unsigned id) = 0;
    // Compare panels for `panel` (the active one) and the other panel.
    virtual void ComparePanels(CPanel& panel) = 0;
    // The Search command for `panel`: the dialog, then the results in the panel.
    virtual void SearchFiles(CPanel& panel) = 0;
    // Make file list for `panel`: the dialog, then the list file of its items.
    virtual void MakeFileList(CPanel& panel) = 0;
    // Save result of the result view in `panel` (a search's or a list file's).
    virtual void SaveResult(CPanel& panel) = 0;
    // Where a list file opened in a panel asks about its lines and reports those it could not use;
    // nullptr: nobody (a line in conflict keeps what was listed first).
    virtual ListFileQuestions* ListFileAsker() { return nullptr; }
    // The file commands of the panels (copy, move, delete, new items, attributes, rename); nullptr while
    // there are none, which disables them.
    virtual PanelFileCommands* FileCommands() const = 0;
};

}  // namespace tp
