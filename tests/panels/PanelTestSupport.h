/*
 * FakeFrame keeps each request that needs no second panel as a path in a vector or a bumped
 * counter, and sends panel-to-panel calls back to the real CPanel objects in its two slots.
 * PanelFixture builds, in member order, the test application, a temporary folder, the frame and an
 * empty panel slot. Its constructor sets default appearances and fills the folder with two
 * subfolders and four files of known sizes. MakePanel must run before List, Row, Focused or Names,
 * because each of them dereferences panel. OnNextDialog lets a test act on a modal dialog that
 * blocks inside exec.
 */
#pragma once
// A real panel on real folders, in a stand-in main window that records what the panel asks of it.

#include <sys/stat.h>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppCore.h"
#include "items/FileInfo.h"
#include "options/Appearance.h"
#include "panels/ui/CPanel.h"
#include "panels/ui/CPanelList.h"
#include "panels/ui/PanelFrame.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestApp.h"

namespace tp::test {

// Paths are kept in call order, so a test can check both how many requests came and which one came
// last; FileCommands always answers null.
struct FakeFrame : PanelFrame {
    CPanel* panels[2] = {nullptr, nullptr};
    CPanel* active = nullptr;
    std::vector<std::string> inserted;
    std::vector<std::string> watched;
    std::vector<std::string> prompts;
    int historyMenus = 0;
    int favoritesRebuilt = 0;
    int comparisons = 0;
    int searches = 0;
    int fileLists = 0;
    int savedResults = 0;

    // A panel found in neither slot gets null; a lone left panel gets slot 1, which stays null
    // until a test fills it.
    CPanel* OtherPanel(const CPanel* panel) const override {
        return panel == panels[0] ? panels[1] : panel == panels[1] ? panels[0] : nullptr;
    }
    bool IsActivePanel(const CPanel* panel) const override { return panel == active; }
    // Returns early for the panel that is already active, so SetActive is not called twice;
    // otherwise the old panel is turned off before the new one is turned on. A null panel is not
    // checked.
    void ActivatePanel(CPanel* panel) override {
        if (panel == active) return;
        CPanel* previous = active;
        active = panel;
        if (previous) previous->SetActive(false);
        panel->SetActive(true);
    }
    void SetCommandPrompt(const std::string& path, const std::string&) override { prompts.push_back(path); }
    void WatchFolder(const std::string& root, bool) override { watched.push_back(root); }
    void InsertCommandText(const std::string& text) override { inserted.push_back(text); }
    void ShowFolderHistoryMenu(QPoint, CPanel*) override { ++historyMenus; }
    void BroadcastChangedFolders(const std::vector<std::string>& folders) override {
        // The list also reaches the panel that sent it, and an empty slot is skipped.
        for (CPanel* p : panels)
            if (p) p->OnChangedFolders(&folders);
    }
    void RebuildFavoritesMenu() override { ++favoritesRebuilt; }
    void RunCommand(unsigned id) override {
        // With no active panel, the command is dropped.
        if (active) active->RunCommand(id);
    }
    void ComparePanels(CPanel&) override { ++comparisons; }
    void SearchFiles(CPanel&) override { ++searches; }
    void MakeFileList(CPanel&) override { ++fileLists; }
    void SaveResult(CPanel&) override { ++savedResults; }
    PanelFileCommands* FileCommands() const override { return nullptr; }
};

// Runs `act` on the next modal dialog of type D once it shows (from inside its exec).
template <class D>
void OnNextDialog(std::function<void(D&)> act) {
    // The timer has no parent and deletes itself with deleteLater once a dialog is found; if no
    // modal widget of type D ever shows, it keeps polling every 10 ms.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!dialog) return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
    });
    poll->start();
}

// Makes `panel` the left (active) panel of `frame`, laid out at a usual size and showing `path`; whether
// it opened.
inline bool ShowLeftPanel(FakeFrame& frame, std::unique_ptr<CPanel>& panel, const std::string& path) {
    // The slot and the active pointer are set directly, not through ActivatePanel, which is why
    // SetActive(true) is called by hand after the path opens.
    panel = std::make_unique<CPanel>(&frame, 0);
    frame.panels[0] = panel.get();
    frame.active = panel.get();
    panel->resize(500, 400);
    panel->show();
    const bool opened = panel->OpenPath(path, kOpenQuiet | kOpenParentOnFailure);
    panel->SetActive(true);
    return opened;
}

class PanelFixture {
public:
    PanelFixture() {
        SystemColors sys;
        TheAppearances().SetDefaults(sys);
        // Sizes 100, 250 and 40 bytes differ, so tests can tell a.txt, b.txt and c.doc apart when
        // sorting by size.
        mkdir((dir / "alpha").c_str(), 0755);
        mkdir((dir / "beta").c_str(), 0755);
        WriteFile(dir / "a.txt", std::string(100, 'a'));
        WriteFile(dir / "b.txt", std::string(250, 'b'));
        WriteFile(dir / "c.doc", std::string(40, 'c'));
        WriteFile(dir / "Makefile", "all:\n");
    }
    // Resetting here makes sure the panel is gone while frame, dir and app still exist.
    ~PanelFixture() { panel.reset(); }

    // A left panel (active) showing `path`, laid out at a usual size.
    CPanel& MakePanel(const std::string& path) {
        ShowLeftPanel(frame, panel, path);
        return *panel;
    }

    CPanelList& List() { return *panel->List(); }
    int Row(const std::string& name) { return List().Items().FindItemByName(name, true); }
    std::string Focused() {
        const FileInfo* f = List().GetFocusedItem();
        return f ? f->name.str() : std::string("<none>");
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& item : List().Items().Items()) names.push_back(item->name);
        return names;
    }

    // Declaration order sets construction order: the application exists before any widget, and dir
    // exists before the constructor body writes into it.
    TestApp app;
    TempDir dir;
    FakeFrame frame;
    std::unique_ptr<CPanel> panel;
};

}  // namespace tp::test
