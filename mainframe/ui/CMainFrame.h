#pragma once
// The program's one top-level window: two file panels side by side, the status bar, the keys of the
// panel commands and the one-second tick that keeps the panels current.

#include <QMainWindow>
#include <QTimer>
#include <string>
#include <vector>

#include "app/MainFrameHooks.h"
#include "panels/ui/PanelFrame.h"

class QSplitter;

namespace tp {

class CMainFrame : public QMainWindow, public MainFrameHooks, public PanelFrame {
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

private:
    void AddCommandKeys();
    void OnTick();

    QSplitter* splitter_;
    CPanel* panels_[2] = {nullptr, nullptr};
    CPanel* active_ = nullptr;
    QTimer watchTimer_;
};

}  // namespace tp
