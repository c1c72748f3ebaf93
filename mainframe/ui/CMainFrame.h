#pragma once
// The program's one top-level window: two file panels side by side, the status bar, the keys of the
// panel commands and the one-second tick that keeps the panels current.

#include <QMainWindow>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "app/MainFrameHooks.h"
#include "fileops/ui/FileOpsFrame.h"
#include "panels/ui/PanelFrame.h"

class QSplitter;

namespace tp {

class FileOperations;
class PanelFileOperations;

class CMainFrame : public QMainWindow, public MainFrameHooks, public PanelFrame, public FileOpsFrame {
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;

    void SetStatusText(const std::string& text) override;
    void ReloadTexts() override;

    CPanel* LeftPanel() const { return panels_[0]; }
    CPanel* RightPanel() const { return panels_[1]; }
    CPanel* ActivePanel() const { return active_; }
    // Ends both panels now (each saves its folder, filter and view), before the settings are written.
    void ClosePanels();
    // Tells both panels, left first (PanelUpdate).
    void PanelUpdate(uint32_t flags, const std::string& root = {});

    // PanelFrame
    CPanel* OtherPanel(const CPanel* panel) const override;
    bool IsActivePanel(const CPanel* panel) const override;
    void ActivatePanel(CPanel* panel) override;
    void SetCommandPrompt(const std::string& path, const std::string& title) override;
    void WatchFolder(const std::string& root) override;
    void InsertCommandText(const std::string& text) override;
    void ShowFolderHistoryMenu(QPoint globalPos, CPanel* panel) override;
    void BroadcastChangedFolders(const std::vector<std::string>& folders) override;
    void RebuildFavoritesMenu() override;
    void RunCommand(unsigned id) override;
    PanelFileCommands* FileCommands() const override;

    // FileOpsFrame
    void Beep() override;

    // Stops the running file operations and waits for them (questions still answered meanwhile).
    void StopFileOperations();

private:
    void AddCommandKeys();
    void OnTick();

    QSplitter* splitter_;
    CPanel* panels_[2] = {nullptr, nullptr};
    CPanel* active_ = nullptr;
    QTimer watchTimer_;
    std::unique_ptr<FileOperations> fileOperations_;
    std::unique_ptr<PanelFileOperations> panelFileOperations_;
};

}  // namespace tp
