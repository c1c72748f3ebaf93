#pragma once
// The program's one top-level window: the two panels in a splitter, the menu bar (menu 99), the toolbar,
// the command line bar, the function-key bar and the status bar. Every menu, key and button command comes
// here and is routed by the command table: the frame's own commands are handled here, the Left and Right
// menus' commands go to that panel, and the rest to the active panel. The frame also keeps the favorites and
// history menus, watches the free space of the panels' volumes, carries the PanelUpdate broadcast to both
// panels, asks the exit question and saves its place, bars and active panel at close.

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/MainFrameHooks.h"
#include "fileops/ui/FileOpsFrame.h"
#include "mainframe/CommandTable.h"
#include "mainframe/VolumeWatch.h"
#include "mainframe/ui/CCommandLine.h"
#include "mainframe/ui/CHelpWindow.h"
#include "panels/ui/PanelFrame.h"

class QLineEdit;
class QMenu;
class QToolBar;

namespace tp {

class ArchiveCommands;
class CCmdBar;
class CMySplitterCtrl;
class CPanel;
class FileOperations;
class PackerTable;
class PanelFileOperations;
class QtListFileQuestions;
class CToolBarEx;
class ViewerWindows;
struct MenuEntry;

class CMainFrame : public QMainWindow,
                   public MainFrameHooks,
                   public PanelFrame,
                   public FileOpsFrame,
                   public CommandLineHost {
    Q_OBJECT
public:
    static constexpr int kWatchIntervalMs = 1000;
    static constexpr int kStateIntervalMs = 250;

    // Builds the window and its panels and opens the panels' start folders. Pack and extract use
    // `packers` (which must outlive the window); without them they are disabled.
    explicit CMainFrame(PackerTable* packers = nullptr);
    ~CMainFrame() override;

    // --- What the services ask of the window

    void SetStatusText(const std::string& text) override;
    // The language changed: menus, button texts, the idle prompt and the title are made again.
    void ReloadTexts() override;

    // --- What a panel asks of its frame

    CPanel* OtherPanel(const CPanel* panel) const override;
    bool IsActivePanel(const CPanel* panel) const override;
    void ActivatePanel(CPanel* panel) override;
    void SetCommandPrompt(const std::string& path, const std::string& title) override;
    void WatchFolder(const std::string& root, bool remote) override;
    // Shows the command line and inserts `text` at its caret; a text that one line cannot hold (a
    // control character, bytes that are not UTF-8) is refused with a word in the status bar.
    void InsertCommandText(const std::string& text) override;
    void ShowFolderHistoryMenu(QPoint globalPos, CPanel* panel) override;
    // Also what an ended file operation reports.
    void BroadcastChangedFolders(const std::vector<std::string>& folders) override;
    void RebuildFavoritesMenu() override;
    void RunCommand(unsigned id) override { Dispatch(id); }
    void ComparePanels(CPanel& panel) override;
    void SearchFiles(CPanel& panel) override;
    void MakeFileList(CPanel& panel) override;
    void SaveResult(CPanel& panel) override;
    ListFileQuestions* ListFileAsker() override;
    PanelFileCommands* FileCommands() const override;
    // The internal viewers; they close with this window.
    ViewerWindows& Viewers() { return *viewers_; }

    // --- What the file operations ask of the window

    void Beep() override;
    // The file operations of the program: the panels start theirs here.
    FileOperations& FileOps() { return *fileOps_; }

    // --- Commands

    // Runs a command of the table where the table sends it; a disabled command does nothing.
    void Dispatch(unsigned id);
    bool IsCommandEnabled(unsigned id) const;
    bool IsCommandChecked(unsigned id) const;
    // The text that says why a greyed command is greyed, when there is more to say than its prompt:
    // not in this version, or a program it needs is missing; 0 otherwise.
    unsigned WhyDisabled(unsigned id) const;

    // --- Panels

    CPanel* GetActivePanel() const { return active_; }
    CPanel* LeftPanel() const { return left_; }
    CPanel* RightPanel() const { return right_; }
    // The panels change places; each keeps its contents, and the active one stays active.
    void SwapPanels();
    // Tells both panels (left, then right) what changed: `folders` for flag 0x100, `root` for 0x800.
    void PanelUpdate(uint32_t flags, const std::vector<std::string>* folders = nullptr,
                     const std::string& root = {});

    // --- Bars, menus, timer, exit

    // Builds menu 99 anew in the current language.
    void RebuildMenus();
    // The function-key buttons' texts from text 152.
    void SetButtonBarTexts();
    // --- Command line

    // With auto-hide on, shows or hides the command line bar; hiding sends the focus back to the panel
    // it came from (unless a panel has it). Whether the bar shows now.
    bool ShowCommandLine(bool show) override;
    // Runs a typed command: "cd" in the active panel, ">command" in a terminal, anything else through
    // the shell in the active folder.
    void ExecuteCommand(const std::string& command) override;
    std::string CompleteName(const std::string& word) override;
    void CommandLineFocused() override;
    CCmdBar* CommandBar() const { return cmdBar_; }

    // The one-second timer that feeds the panels and the volume watch; it never runs while minimised.
    void EnableWatchTimer(bool on);
    bool IsWatchTimerRunning() const { return watchTimer_.isActive(); }
    // Asks "Are you sure you want to quit?" when that confirmation is on; Minimize minimises and stays.
    bool ConfirmExit();

    CToolBarEx* ButtonBar() const { return buttonBar_; }
    QToolBar* MainToolBar() const { return toolBar_; }
    CMySplitterCtrl* Splitter() const { return splitter_; }
    QMenu* PopupMenu(unsigned popupId) const;
    QAction* MenuAction(unsigned command) const;
    QAction* ToolBarAction(unsigned command) const;
    CHelpWindow* HelpWindow() const { return help_; }
    VolumeWatch& Volumes() { return volumes_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Creation and close (CMainFrame.cpp)
    void RestorePlacement();
    void CreateButtonBar();
    void CreateCommandBar();
    void CreateToolBar();
    void CreateAccelerators();
    void CreatePanels();
    void SaveFrameState();
    void ClosePanels();
    QString ProgramTitle() const;
    void OnWatchTimer();

    // Menus and command states (MainFrameMenus.cpp)
    QMenu* BuildPopup(const MenuEntry& popup, QWidget* parent, const std::string& context);
    QAction* AddCommandItem(QMenu* menu, const QString& text, unsigned id, QAction* before = nullptr);
    void UpdateMenu(QMenu* menu);
    void UpdateCommandStates();
    void FillHistoryMenu(QMenu* menu, DynamicList list);
    void FillFolderHistoryMenu(QMenu* menu);
    void ShowIdlePrompt();

    // The frame's own commands (MainFrameCommands.cpp)
    bool FrameCommandEnabled(unsigned id) const;
    void RunFrameCommand(unsigned id);
    void OpenListEntry(unsigned id);
    void OpenTerminal();
    // The options sheet at page `index`, with the pages this version has.
    // The options sheet, opened on the page with dialog number `pageId`.
    void ShowOptions(unsigned pageId);
    // The terminal of the command prompt and of ">command"; none (the user told) when none is found.
    std::optional<std::string> FindTerminal();
    // The active folder as a working folder: the home folder for a location that is not local.
    std::string WorkingFolder() const;
    void ShowHelp(const QString& anchor);
    void OpenWebSite();
    // The command line (MainFrameCommandLine.cpp)
    void RunCommandLineCommand(unsigned id);
    void ToggleCommandBar();
    void ToggleCommandLineFocus();
    bool FocusInCommandBar() const;
    void ChangeFolder(const std::string& argument);
    void RunInTerminal(const std::string& command);
    void RunThroughShell(const std::string& command);

    // The text field that takes the edit commands: a focused line edit of this window, else the active
    // panel's label editor.
    QLineEdit* EditTarget() const;

    CMySplitterCtrl* splitter_ = nullptr;
    CPanel* left_ = nullptr;
    CPanel* right_ = nullptr;
    CPanel* active_ = nullptr;
    CPanel* historyPanel_ = nullptr;     // where a folder history entry opens; null: the active panel
    CPanel* rememberedPanel_ = nullptr;  // where the focus goes back from the command line
    CCmdBar* cmdBar_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    CToolBarEx* buttonBar_ = nullptr;
    QMenu* goBackMenu_ = nullptr;
    std::map<unsigned, QMenu*> popups_;
    std::map<unsigned, QAction*> menuActions_;
    std::map<unsigned, QAction*> toolActions_;
    QTimer watchTimer_;
    QTimer stateTimer_;
    VolumeWatch volumes_;
    QPointer<CHelpWindow> help_;
    std::unique_ptr<FileOperations> fileOps_;
    PackerTable* packers_;  // the Packers page edits it; none without archivers
    std::unique_ptr<ArchiveCommands> archives_;
    std::unique_ptr<PanelFileOperations> panelFileOps_;
    std::unique_ptr<ViewerWindows> viewers_;
    std::unique_ptr<QtListFileQuestions> listFileQuestions_;
};

}  // namespace tp
