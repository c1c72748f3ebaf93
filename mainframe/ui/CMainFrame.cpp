#include "mainframe/ui/CMainFrame.h"

#include <QAction>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>

#include "app/AppCore.h"
#include "app/OptionIds.h"
#include "app/PanelUpdateFlags.h"
#include "items/PanelHost.h"
#include "panels/ui/CPanel.h"
#include "platform/ui/VisibleText.h"
#include "res/Version.h"
#include "res/ids.h"

namespace tp {
namespace {

constexpr int kTickMs = 1000;

struct CommandKeys {
    unsigned id;
    QList<QKeySequence> keys;
};

QKeySequence Keypad(Qt::KeyboardModifiers modifiers, Qt::Key key) {
    return QKeySequence(QKeyCombination(modifiers | Qt::KeypadModifier, key));
}

// The keys of the panel commands; the list itself takes Enter, Insert, Backspace and the plain keypad keys.
std::vector<CommandKeys> PanelCommandKeys() {
    return {
        {ids::kCmdGoUp, {Qt::CTRL | Qt::Key_PageUp}},
        {ids::kCmdGoRoot, {Qt::CTRL | Qt::Key_Home, Qt::CTRL | Qt::Key_Backslash}},
        {ids::kCmdGoBack, {Qt::ALT | Qt::Key_Left}},
        {ids::kCmdOpenInRight, {Qt::CTRL | Qt::Key_Right}},
        {ids::kCmdOpenInLeft, {Qt::CTRL | Qt::Key_Left}},
        {ids::kCmdOpenContainingFolder, {Qt::SHIFT | Qt::Key_Return}},
        {ids::kCmdCloseResultView, {Qt::CTRL | Qt::Key_F4}},
        {ids::kCmdReread, {Qt::CTRL | Qt::Key_R}},
        {ids::kCmdChangeFolder, {Qt::CTRL | Qt::Key_T}},
        {ids::kCmdDrive, {Qt::CTRL | Qt::Key_D}},
        {ids::kCmdSelectAll, {Qt::CTRL | Qt::Key_A, Keypad(Qt::ControlModifier, Qt::Key_Plus)}},
        {ids::kCmdUnselectAll,
         {Qt::CTRL | Qt::SHIFT | Qt::Key_A, Keypad(Qt::ControlModifier, Qt::Key_Minus)}},
        {ids::kCmdInvertSelection, {Qt::CTRL | Qt::Key_I}},
        {ids::kCmdSelectSameType, {Qt::CTRL | Qt::Key_W, Keypad(Qt::AltModifier, Qt::Key_Plus)}},
        {ids::kCmdUnselectSameType,
         {Qt::CTRL | Qt::SHIFT | Qt::Key_W, Keypad(Qt::AltModifier, Qt::Key_Minus)}},
        {ids::kCmdSelectGroup, {Qt::CTRL | Qt::Key_Q}},
        {ids::kCmdUnselectGroup, {Qt::CTRL | Qt::SHIFT | Qt::Key_Q}},
        {ids::kCmdFolderSize, {Qt::CTRL | Qt::Key_G}},
        {ids::kCmdInsertName, {Qt::CTRL | Qt::Key_Return}},
        {ids::kCmdInsertPath, {Qt::CTRL | Qt::SHIFT | Qt::Key_Return}},
        {ids::kCmdPanelSetup, {Qt::CTRL | Qt::Key_S}},
        {ids::kCmdStop, {Qt::Key_Escape}},
        {ids::kCmdNamesToClipboard, {Qt::CTRL | Qt::SHIFT | Qt::Key_C}},
        {ids::kCmdView, {Qt::Key_F3}},
        {ids::kCmdEdit, {Qt::Key_F4}},
        {ids::kCmdRename, {Qt::Key_F2, Qt::SHIFT | Qt::Key_F6}},
        {ids::kCmdFolderHistory, {Qt::ALT | Qt::Key_Backspace}},
        {ids::kCmdCopy, {Qt::Key_F5}},
        {ids::kCmdMove, {Qt::Key_F6}},
        {ids::kCmdCopyHere, {Qt::SHIFT | Qt::Key_F5}},
        {ids::kCmdDelete, {Qt::Key_F8}},
        {ids::kCmdDeletePermanently, {Qt::SHIFT | Qt::Key_Delete, Qt::SHIFT | Qt::Key_F8}},
        {ids::kCmdNewFolder, {Qt::Key_F7}},
        {ids::kCmdEditNewFile, {Qt::SHIFT | Qt::Key_F4}},
        {ids::kCmdAttributes, {Qt::ALT | Qt::Key_Return}},
        {ids::kCmdNextPane, {Qt::Key_Tab}},
    };
}

}  // namespace

CMainFrame::CMainFrame() : splitter_(new QSplitter(Qt::Horizontal, this)) {
    setObjectName("mainFrame");
    resize(640, 400);
    ReloadTexts();
    TheApp().SetMainFrame(this);

    for (int side = 0; side < 2; ++side) {
        panels_[side] = new CPanel(this, side, splitter_);
        splitter_->addWidget(panels_[side]);
    }
    splitter_->setChildrenCollapsible(false);
    setCentralWidget(splitter_);
    active_ = panels_[0];
    for (CPanel* panel : panels_) panel->OpenStartPath();
    panels_[1]->SetActive(false);
    panels_[0]->SetActive(true);
    AddCommandKeys();

    connect(&watchTimer_, &QTimer::timeout, this, &CMainFrame::OnTick);
    if (TheApp().Options().IsSet(opt::kAutoRefresh)) watchTimer_.start(kTickMs);
}

CMainFrame::~CMainFrame() {
    ClosePanels();
    TheApp().SetMainFrame(nullptr);
}

void CMainFrame::ClosePanels() {
    watchTimer_.stop();
    active_ = nullptr;
    for (CPanel*& panel : panels_) {
        delete panel;
        panel = nullptr;
    }
}

void CMainFrame::AddCommandKeys() {
    for (const CommandKeys& command : PanelCommandKeys()) {
        auto* action = new QAction(this);
        action->setShortcuts(command.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, id = command.id] { RunCommand(id); });
        addAction(action);
    }
}

void CMainFrame::SetStatusText(const std::string& text) { statusBar()->showMessage(VisibleText(text)); }

void CMainFrame::ReloadTexts() {
    const Texts& t = TheApp().Strings();
    // The caption is the program's name and its version.
    setWindowTitle(QString::fromStdString(t.Get(ids::kStrProgramName) + " " + kProductVersionText));
    statusBar()->showMessage(QString::fromStdString(t.Get(ids::kStrIdlePrompt)));
}

void CMainFrame::RunCommand(unsigned id) {
    if (id == ids::kCmdNextPane) {
        if (active_) ActivatePanel(OtherPanel(active_));
        return;
    }
    if (active_ && CPanel::IsPanelCommand(id)) active_->RunCommand(id);
}

void CMainFrame::OnTick() {
    for (CPanel* panel : panels_)
        if (panel) panel->OnTimer();
}

void CMainFrame::PanelUpdate(uint32_t flags, const std::string& root) {
    if (!panels_[0] || !panels_[1]) return;
    for (CPanel* panel : panels_) panel->OnPanelUpdate(flags, root);
}

CPanel* CMainFrame::OtherPanel(const CPanel* panel) const {
    if (panel == panels_[0]) return panels_[1];
    if (panel == panels_[1]) return panels_[0];
    return nullptr;
}

bool CMainFrame::IsActivePanel(const CPanel* panel) const { return panel && panel == active_; }

void CMainFrame::ActivatePanel(CPanel* panel) {
    if (!panel || panel == active_) return;
    CPanel* previous = active_;
    active_ = panel;
    if (previous) previous->SetActive(false);
    panel->SetActive(true);
}

// The command line, the window title with the folder, the volume watch and the Favorites menu come with
// the full main window; this one has none of them yet.
void CMainFrame::SetCommandPrompt(const std::string&, const std::string&) {}
void CMainFrame::WatchFolder(const std::string&) {}
void CMainFrame::InsertCommandText(const std::string&) {}
void CMainFrame::RebuildFavoritesMenu() {}

void CMainFrame::ShowFolderHistoryMenu(QPoint globalPos, CPanel* panel) {
    CRecentFileList& history = TheApp().FolderHistory();
    QMenu menu(this);
    for (size_t i = 0; i < history.MaxSize() && !history.Get(i).empty(); ++i) {
        QString text = VisibleText(history.Get(i));
        QAction* action = menu.addAction(text.replace(QLatin1Char('&'), QLatin1String("&&")));
        action->setData(qulonglong(i));
    }
    if (menu.isEmpty()) return;
    QAction* chosen = menu.exec(globalPos);
    CPanel* target = panel ? panel : active_;
    if (!chosen || !target) return;
    const size_t index = chosen->data().toULongLong();
    if (!target->OpenPath(history.Get(index), kOpenNoPrompt)) history.Remove(index);
}

void CMainFrame::BroadcastChangedFolders(const std::vector<std::string>& folders) {
    if (!panels_[0] || !panels_[1]) return;
    for (CPanel* panel : panels_) panel->OnChangedFolders(&folders);
    PanelUpdate(upd::kChangedFolders);
}

}  // namespace tp
