// The main window's creation, panels, routing, timer and close.

#include "mainframe/ui/CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "app/AppCore.h"
#include "app/CommandHistory.h"
#include "app/OptionIds.h"
#include "app/PanelUpdateFlags.h"
#include "app/Printing.h"
#include "app/ui/ProgramIcon.h"
#include "archivers/ui/ArchiveCommands.h"
#include "fileops/ui/FileOperations.h"
#include "mainframe/Accelerators.h"
#include "mainframe/MainMenu.h"
#include "mainframe/MenuTexts.h"
#include "mainframe/WindowPlacement.h"
#include "mainframe/ui/CCmdBar.h"
#include "mainframe/ui/CExitDlg.h"
#include "mainframe/ui/CHelpWindow.h"
#include "mainframe/ui/CMySplitterCtrl.h"
#include "mainframe/ui/CToolBarEx.h"
#include "mainframe/ui/CommandIcons.h"
#include "mainframe/ui/KeySequences.h"
#include "mainframe/ui/PanelFileOperations.h"
#include "options/Appearance.h"
#include "panels/ui/CPanel.h"
#include "panels/ui/CPanelList.h"
#include "platform/ui/VisibleText.h"
#include "res/Version.h"
#include "res/ids.h"
#include "tools/ui/PanelComparison.h"
#include "tools/ui/PanelListFiles.h"
#include "tools/ui/PanelSearch.h"
#include "viewers/ui/ViewerWindows.h"

namespace tp {
namespace {

using namespace ids;

// The function keys' buttons, in their order; F7 takes the width left over.
constexpr unsigned kButtonBarCommands[] = {kCmdRename, kCmdView,      kCmdEdit,  kCmdCopy,
                                           kCmdMove,   kCmdNewFolder, kCmdDelete};

// The toolbar: a command and the menu item whose text names it (0: a separator).
struct ToolItem {
    // The command run when the button is clicked; 0 makes the entry a separator.
    unsigned command;
    // The command whose menu item gives the button its text; CreateToolBar stores it on the action
    // as the "textFrom" property.
    unsigned textFrom;
};
// The toolbar's order, left to right; each command appears once, and CreateToolBar hangs the
// folder history menu on the Go Back entry's button.
constexpr ToolItem kToolBar[] = {
    {kCmdGoBack, kCmdGoBack},
    {0, 0},
    {kCmdCopy, kCmdCopy},
    {kCmdMove, kCmdMove},
    {kCmdDelete, kCmdDelete},
    {0, 0},
    {kCmdView, kCmdView},
    {kCmdEdit, kCmdEdit},
    {0, 0},
    {kCmdSearch, kCmdSearch},
    {0, 0},
    {kCmdPack, kCmdPack},
    {kCmdExtract, kCmdExtract},
    {0, 0},
    {kCmdMapNetworkDrive, kCmdMapNetworkDrive},
    {kCmdDisconnectNetworkDrive, kCmdDisconnectNetworkDrive},
    {0, 0},
    {kCmdInvertSelection, kCmdLeftInvertSelection},
    {kCmdSelectAll, kCmdLeftSelectAll},
    {kCmdUnselectAll, kCmdLeftUnselectAll},
    {kCmdSelectGroup, kCmdLeftSelectGroup},
    {0, 0},
    {kCmdComparePanels, kCmdComparePanels},
    {0, 0},
    {kCmdReread, kCmdLeftReread},
    {kCmdChangeFolder, kCmdLeftChangeFolder},
    {0, 0},
    {kCmdOptions, kCmdOptions},
    {0, 0},
    {kCmdAbout, kCmdAbout},
    {0, 0},
    {kCmdExit, kCmdExit},
};

// Whether an accelerator keeps its command while the focus is in the command line. The edit commands
// act on the line's text anyway; the arrows and Shift+Delete (cut) are the text field's.
bool IsWindowKeyInTextField(const Accelerator& a) {
    // The arrows always stay with the text field so the caret can move.
    if (a.key == Key::Left || a.key == Key::Right) return false;
    if (a.key == Key::Delete && a.modifiers == keymod::kShift) return false;
    const std::optional<CommandInfo> command = FindCommand(a.command);
    // An id the table does not know is still kept as a window key.
    return !command || !command->editFieldFirst;
}

// A prefix test, so a platform name that only begins with "wayland" also counts.
bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace

// When the volume watch reports a root, both panels get a kWatchedFolder update carrying that
// root.
CMainFrame::CMainFrame(PackerTable* packers)
    : volumes_(TheApp().Workers(),
               [this](const std::string& root) { PanelUpdate(upd::kWatchedFolder, nullptr, root); }),
      packers_(packers) {
    setObjectName("mainFrame");
    setWindowTitle(ProgramTitle());
    setWindowIcon(ProgramIcon());
    // fileOps_ comes first because panelFileOps_ takes it by reference.
    fileOps_ = std::make_unique<FileOperations>(*this, this);
    // Without packers, archives_ stays null and panelFileOps_ receives a null pointer.
    if (packers) archives_ = std::make_unique<ArchiveCommands>(*packers, [this] { return FindTerminal(); });
    panelFileOps_ = std::make_unique<PanelFileOperations>(*fileOps_, archives_.get());
    // Files dropped on a viewer go through View like F3, so their associations hold.
    viewers_ = std::make_unique<ViewerWindows>(ViewerServices{
        [this] { ShowHelp({}); }, [](const std::string& path) { return TheApp().View(path); }, {}, nullptr});
    TheApp().SetInternalViewer(
        [this](const std::string& path, const FindTextRecord* find) { return viewers_->Open(path, find); });
    RestorePlacement();

    statusBar()->setObjectName("statusBar");
    CreateButtonBar();
    CreateCommandBar();
    CreateToolBar();
    // restoreState runs only after all three bars exist with their object names, because Qt
    // matches saved bar state by objectName.
    if (auto bars = ReadBarState(TheApp().Settings())) {
        restoreState(QByteArray(reinterpret_cast<const char*>(bars->layout.data()),
                                static_cast<qsizetype>(bars->layout.size())));
        statusBar()->setVisible(bars->statusBarVisible);
    }
    // The panels come before the menus, accelerators and button texts; CreateAccelerators also
    // needs cmdBar_, which CreateCommandBar has already made.
    CreatePanels();
    RebuildMenus();
    CreateAccelerators();
    SetButtonBarTexts();
    ShowIdlePrompt();

    TheApp().SetMainFrame(this);
    // A stored side of 1 activates the right panel; any other value activates the left.
    ActivatePanel(ReadActivePanel(TheApp().Settings()) == 1 ? right_ : left_);
    left_->OpenStartPath();
    right_->OpenStartPath();

    connect(&watchTimer_, &QTimer::timeout, this, &CMainFrame::OnWatchTimer);
    EnableWatchTimer(TheApp().Options().IsSet(opt::kAutoRefresh));
    connect(&stateTimer_, &QTimer::timeout, this, &CMainFrame::UpdateCommandStates);
    // The command states are refreshed on this timer and on every focus change, because the edit
    // commands depend on which field has the focus.
    stateTimer_.start(kStateIntervalMs);
    connect(qApp, &QApplication::focusChanged, this, &CMainFrame::UpdateCommandStates);
    UpdateCommandStates();
    // The command line starts hidden, subject to ShowCommandLine's auto-hide rule.
    ShowCommandLine(false);
}

CMainFrame::~CMainFrame() {
    // The window's parts go below; the application's focus changes must not reach it meanwhile.
    disconnect(qApp, nullptr, this, nullptr);
    // Both hooks are cleared so the application no longer calls into this frame or its viewers.
    TheApp().SetMainFrame(nullptr);
    TheApp().SetInternalViewer(nullptr);
    viewers_.reset();
    // help_ is a QPointer, so if the help window is already gone this deletes null, which does
    // nothing.
    delete help_.data();
    // File operations are told to stop before the panels are deleted.
    fileOps_->StopAll();
    ClosePanels();
    // panelFileOps_ goes before archives_ and fileOps_ because it holds references to both.
    panelFileOps_.reset();
    archives_.reset();
    fileOps_.reset();
}

// Called from closeEvent and again from the destructor; on the second call splitter_ is null and
// nothing more is deleted.
void CMainFrame::ClosePanels() {
    watchTimer_.stop();
    stateTimer_.stop();
    // The panels save their folders as they go, while the frame they ask is whole; the frame no longer
    // hands them anything meanwhile.
    QWidget* panels = splitter_;
    splitter_ = nullptr;
    // The pointers are nulled before the delete, so while the panels are being destroyed
    // OtherPanel returns null, PanelUpdate and WatchFolder return early, and ActivatePanel refuses
    // every panel.
    left_ = right_ = active_ = historyPanel_ = rememberedPanel_ = nullptr;
    delete panels;
}

QString CMainFrame::ProgramTitle() const {
    const Texts& t = TheApp().Strings();
    std::string title = t.Get(kStrProgramName) + " " + kProductVersionText;
    // A nonzero check mode appends its flags; for example, mode 3 gives "  [translator:pop:log]".
    if (const int mode = t.CheckMode()) {
        title += "  [translator";
        if (mode & 1) title += ":pop";
        if (mode & 2) title += ":log";
        title += "]";
    }
    return QString::fromStdString(title);
}

void CMainFrame::RestorePlacement() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, a 1024×768 area at the origin is assumed.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const SettingsStore& store = TheApp().Settings();
    // The stored placement is used only when the option is on and the store has one; otherwise a
    // first-start placement is derived from the available area.
    const bool stored = TheApp().Options().IsSet(opt::kSaveWindowPosition) && HasStoredPlacement(store);
    const WindowPlacement p = stored ? ReadPlacement(store, area.width(), area.height())
                                     : FirstStartPlacement(area.x(), area.y(), area.width(), area.height());
    // The place is the frame's, the size the inside's. Wayland lets no program place its windows: only
    // the size comes back there.
    if (!OnWayland()) move(p.x, p.y);
    resize(p.cx, p.cy);
}

void CMainFrame::CreateButtonBar() {
    buttonBar_ = new CToolBarEx(this);
    buttonBar_->setObjectName("buttonBar");
    for (unsigned command : kButtonBarCommands) buttonBar_->AddButton(command, CommandIcon(command));
    buttonBar_->SetRemainderCommand(kCmdNewFolder);
    buttonBar_->SetEntries(&TheAppearances().Entry(appearance::kButtonBar));
    // Buttons go through Dispatch, so they obey the same enabling as the keys and menus.
    connect(buttonBar_, &CToolBarEx::CommandChosen, this, &CMainFrame::Dispatch);
    addToolBar(Qt::BottomToolBarArea, buttonBar_);
}

void CMainFrame::CreateToolBar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName("toolBar");
    toolBar_->setIconSize(QSize(16, 16));
    for (const ToolItem& item : kToolBar) {
        if (!item.command) {
            toolBar_->addSeparator();
            continue;
        }
        // The text starts empty and is filled later from the textFrom menu item.
        auto* action = toolBar_->addAction(CommandIcon(item.command), QString());
        action->setData(item.command);
        action->setProperty("textFrom", item.textFrom);
        connect(action, &QAction::triggered, this, [this, id = item.command] { Dispatch(id); });
        toolActions_[item.command] = action;
    }
    // Go Back's arrow drops down the folder history.
    goBackMenu_ = new QMenu(this);
    goBackMenu_->setObjectName("goBackMenu");
    connect(goBackMenu_, &QMenu::aboutToShow, this, [this] {
        // Clearing historyPanel_ makes an entry picked from this menu open in the active panel.
        historyPanel_ = nullptr;
        FillFolderHistoryMenu(goBackMenu_);
    });
    // The frame filters this menu so a disabled item's prompt can be shown when the mouse passes
    // over it.
    goBackMenu_->installEventFilter(this);
    if (auto* back = qobject_cast<QToolButton*>(toolBar_->widgetForAction(toolActions_[kCmdGoBack]))) {
        back->setMenu(goBackMenu_);
        // A click on the button runs Go Back, while the arrow opens the history.
        back->setPopupMode(QToolButton::MenuButtonPopup);
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);
}

void CMainFrame::CreateAccelerators() {
    // Sequences are grouped by command, so each command gets one QAction that carries all of its
    // keys.
    std::map<unsigned, QList<QKeySequence>> keys;
    QList<QKeySequence> windowKeys;
    for (const Accelerator& a : MainAccelerators()) {
        keys[a.command].append(KeySequences(a));
        if (IsWindowKeyInTextField(a)) windowKeys.append(KeySequences(a));
    }
    // The command line is told which keys stay the window's while it has the focus.
    cmdBar_->Line()->SetWindowKeys(windowKeys);
    for (auto& [command, sequences] : keys) {
        auto* action = new QAction(this);
        action->setShortcuts(sequences);
        // The shortcuts fire whenever this window is active, whichever child has the focus and
        // whether or not the menus exist.
        action->setShortcutContext(Qt::WindowShortcut);
        action->setData(command);
        connect(action, &QAction::triggered, this, [this, id = command] { Dispatch(id); });
        addAction(action);
    }
}

void CMainFrame::CreatePanels() {
    splitter_ = new CMySplitterCtrl(this);
    splitter_->setObjectName("splitter");
    // The sides are numbered 0 for left and 1 for right; Side() is what SaveFrameState stores as
    // the active panel.
    left_ = new CPanel(this, 0, splitter_);
    right_ = new CPanel(this, 1, splitter_);
    splitter_->addWidget(left_);
    splitter_->addWidget(right_);
    setCentralWidget(splitter_);
    // Left and Right keys belong to a label being edited, wherever the focus is.
    for (CPanel* panel : {left_, right_}) panel->List()->installEventFilter(this);
}

// Panels

CPanel* CMainFrame::OtherPanel(const CPanel* panel) const {
    if (panel == left_) return right_;
    if (panel == right_) return left_;
    // Null is returned for any panel that is neither side, including every panel after
    // ClosePanels.
    return nullptr;
}

bool CMainFrame::IsActivePanel(const CPanel* panel) const { return panel && panel == active_; }

void CMainFrame::ActivatePanel(CPanel* panel) {
    // Activating the already active panel calls SetActive(true) again without any deactivation;
    // ReloadTexts relies on this to refresh it.
    if (!panel || (panel != left_ && panel != right_)) return;
    CPanel* previous = active_;
    active_ = panel;
    // The old panel is deactivated before the new one is activated.
    if (previous && previous != panel) previous->SetActive(false);
    panel->SetActive(true);
}

void CMainFrame::SwapPanels() {
    if (!left_ || !right_) return;
    splitter_->SwapColumns();
    // The pointers follow the swapped columns so that left_ is again the one shown on the left;
    // active_ is not changed.
    std::swap(left_, right_);
    left_->SetSide(0);
    right_->SetSide(1);
    // The Left and Right menu commands now point at the other panel, so their states are
    // refreshed.
    UpdateCommandStates();
}

void CMainFrame::SetCommandPrompt(const std::string& path, const std::string& title) {
    cmdBar_->SetPrompt(path);
    // With the option off, the window title is left as it is.
    if (TheApp().Options().IsSet(opt::kPathInCaption))
        setWindowTitle(VisibleText(title) + QStringLiteral(" - ") + ProgramTitle());
}

void CMainFrame::PanelUpdate(uint32_t flags, const std::vector<std::string>* folders,
                             const std::string& root) {
    // Before the panels exist or after ClosePanels, updates are dropped.
    if (!left_ || !right_) return;
    // For kChangedFolders, each panel first gets the folder list, then the general update with all
    // the flags.
    if (flags & upd::kChangedFolders) {
        left_->OnChangedFolders(folders);
        right_->OnChangedFolders(folders);
    }
    left_->OnPanelUpdate(flags, root);
    right_->OnPanelUpdate(flags, root);
}

void CMainFrame::BroadcastChangedFolders(const std::vector<std::string>& folders) {
    PanelUpdate(upd::kChangedFolders, &folders);
}

void CMainFrame::Beep() { QApplication::beep(); }

PanelFileCommands* CMainFrame::FileCommands() const { return panelFileOps_.get(); }

void CMainFrame::ComparePanels(CPanel& panel) {
    if (CPanel* other = OtherPanel(&panel)) PanelComparison::Run(panel, *other);
}

void CMainFrame::SearchFiles(CPanel& panel) { PanelSearch::Run(panel); }

void CMainFrame::MakeFileList(CPanel& panel) { PanelListFiles::MakeFileList(panel, *this); }

void CMainFrame::SaveResult(CPanel& panel) { PanelListFiles::SaveResult(panel, *this); }

ListFileQuestions* CMainFrame::ListFileAsker() {
    // The question asker is created on first use and kept for the frame's lifetime.
    if (!listFileQuestions_) listFileQuestions_ = std::make_unique<QtListFileQuestions>(this);
    return listFileQuestions_.get();
}

// Volume watch and timer

void CMainFrame::WatchFolder(const std::string& root, bool remote) {
    // A root is added only once; an empty root adds nothing, but pruning still happens.
    if (!root.empty() && !volumes_.Contains(root)) volumes_.Add(root, remote);
    if (!left_ || !right_) return;
    std::vector<std::string> shown;
    // Only panels with a source contribute, so zero to two roots reach Prune.
    for (CPanel* panel : {left_, right_})
        if (panel->Source()) shown.push_back(panel->Source()->GetRoot());
    volumes_.Prune(shown);
}

void CMainFrame::EnableWatchTimer(bool on) {
    // The timer is started only when it is idle, since restarting it would reset its interval;
    // while minimised nothing starts, and changeEvent starts it on restore.
    if (on && !watchTimer_.isActive() && !isMinimized())
        watchTimer_.start(kWatchIntervalMs);
    else if (!on)
        watchTimer_.stop();
}

void CMainFrame::OnWatchTimer() {
    // The volume watch ticks before the left and then the right panel.
    volumes_.Tick();
    if (left_) left_->OnTimer();
    if (right_) right_->OnTimer();
}

// Events

void CMainFrame::SetStatusText(const std::string& text) { statusBar()->showMessage(VisibleText(text)); }

void CMainFrame::ShowIdlePrompt() {
    statusBar()->showMessage(QString::fromStdString(TheApp().Strings().Get(kStrIdlePrompt)));
}

void CMainFrame::ReloadTexts() {
    setWindowTitle(ProgramTitle());
    if (active_) active_->SetActive(true);  // a panel puts its folder before the name again
    RebuildMenus();
    SetButtonBarTexts();
    ShowIdlePrompt();
}

bool CMainFrame::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        // An empty tip, sent when the pointer leaves an item, brings back the idle prompt instead
        // of a blank bar; the event is consumed either way.
        if (tip.isEmpty())
            ShowIdlePrompt();
        else
            statusBar()->showMessage(tip);
        return true;
    }
    return QMainWindow::event(event);
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    // A minimised window watches nothing; restored, it watches again if the option says so.
    if (isMinimized())
        watchTimer_.stop();
    else
        EnableWatchTimer(TheApp().Options().IsSet(opt::kAutoRefresh));
}

void CMainFrame::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    PanelUpdate(upd::kFrameMoved);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // The list test needs both panels, so nothing is redirected once they are gone.
    const bool inList = left_ && right_ && (watched == left_->List() || watched == right_->List());
    if (event->type() == QEvent::KeyPress && inList) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Left and Right with no Ctrl or Alt are redirected, while Shift passes through, so a
        // selection inside the label can still be extended.
        if ((key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            if (QLineEdit* edit = EditTarget()) {
                // The key goes to the edit target, which may be the command line or another
                // focused line edit as well as the label editor, and is consumed so the list does
                // not move.
                QApplication::sendEvent(edit, event);
                return true;
            }
    }
    // This applies to any menu the frame filters, goBackMenu_ among them.
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
        // A disabled item cannot become the menu's current one, so its prompt is shown here.
        if (event->type() == QEvent::MouseMove) {
            QAction* action = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (action && !action->isEnabled() && !action->isSeparator())
                statusBar()->showMessage(action->statusTip());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The window's close button asks like File > Exit; a close the program makes itself does not.
    if (event->spontaneous() && !ConfirmExit()) {
        event->ignore();
        return;
    }
    // The state is saved while active_ and cmdBar_ still exist; ClosePanels nulls active_.
    SaveFrameState();
    viewers_->CloseAll();
    if (help_) help_->close();
    // Running copies and deletes are asked to stop: they keep what they finished, ask nothing more and
    // report to no window; the end of the program waits for them a bounded time.
    fileOps_->StopAll();
    // The panels save their state now, before the application writes the settings.
    ClosePanels();
    event->accept();
}

void CMainFrame::SaveFrameState() {
    SettingsStore& store = TheApp().Settings();
    const QByteArray layout = saveState();
    WriteBarState(store, {std::vector<uint8_t>(layout.begin(), layout.end()), !statusBar()->isHidden()});
    if (TheApp().Options().IsSet(opt::kSaveWindowPosition)) {
        // The frame's place in the normal state: the inside's place less the frame's border and title.
        const QRect normal = normalGeometry();
        const QPoint border = geometry().topLeft() - frameGeometry().topLeft();
        const QPoint place = normal.topLeft() - border;
        // The stored show code is 2 when minimised, 3 when maximised, and 1 otherwise.
        const int show = isMinimized() ? 2 : isMaximized() ? 3 : 1;
        WritePlacement(store, {place.x(), place.y(), normal.width(), normal.height(), show});
    }
    // With no active panel, side 0 is stored.
    WriteActivePanel(store, active_ ? active_->Side() : 0);
    WriteCommands(store, cmdBar_->Line()->History());
}

bool CMainFrame::ConfirmExit() {
    // With the confirmation option off, the program exits at once without a dialog.
    if (!TheApp().Options().IsSet(opt::kConfirmExit)) return true;
    CExitDlg dialog(this);
    const int answer = dialog.exec();
    if (answer == static_cast<int>(kCtlYes)) return true;
    // Any result other than Yes, including closing the dialog, returns false; Minimize also
    // minimises the window, so the close is ignored.
    if (answer == static_cast<int>(kCtlMinimize)) showMinimized();
    return false;
}

// Routing

void CMainFrame::Dispatch(unsigned id) {
    const std::optional<CommandInfo> command = FindCommand(id);
    // An id the table does not know is ignored.
    if (!command) return;
    // While a text field can take them, the flagged commands act on its text and never on files;
    // for example, Copy while renaming a label copies the label's text. A flagged command not in
    // this switch then does nothing at all.
    if (command->editFieldFirst)
        if (QLineEdit* edit = EditTarget()) {
            switch (id) {
                case kCmdClipboardCopy: edit->copy(); break;
                case kCmdClipboardCut: edit->cut(); break;
                case kCmdClipboardPaste: edit->paste(); break;
                case kCmdUndo: edit->undo(); break;
                case kCmdSelectAll: edit->selectAll(); break;
                default: break;
            }
            return;
        }
    // The enabling is checked here again, so a key press, a button click and a menu item all
    // behave the same.
    if (!IsCommandEnabled(id)) return;
    switch (command->target) {
        case CommandTarget::Frame: RunFrameCommand(id); break;
        case CommandTarget::Left:
            // Left and Right pass the table's panelCommand, while Active passes the id itself.
            if (left_) left_->RunCommand(command->panelCommand);
            break;
        case CommandTarget::Right:
            if (right_) right_->RunCommand(command->panelCommand);
            break;
        case CommandTarget::Active:
            if (active_) active_->RunCommand(id);
            break;
        case CommandTarget::App: break;  // the application's commands are not in this version
    }
}

bool CMainFrame::IsCommandEnabled(unsigned id) const {
    const std::optional<CommandInfo> command = FindCommand(id);
    if (!command) return false;
    // When a text field can take it, a flagged command is enabled whatever the panels say.
    if (command->editFieldFirst && EditTarget()) return true;
    switch (command->target) {
        case CommandTarget::Frame: return !command->notAvailable && FrameCommandEnabled(id);
        case CommandTarget::Left: return left_ && left_->IsCommandEnabled(command->panelCommand);
        case CommandTarget::Right: return right_ && right_->IsCommandEnabled(command->panelCommand);
        case CommandTarget::Active: return active_ && active_->IsCommandEnabled(id);
        case CommandTarget::App: return false;
    }
    return false;
}

bool CMainFrame::IsCommandChecked(unsigned id) const {
    switch (id) {
        // isHidden is used rather than isVisible, so a shown bar stays checked even while the
        // window itself is not visible.
        case kCmdToolBar: return !toolBar_->isHidden();
        case kCmdButtonBar: return !buttonBar_->isHidden();
        case kCmdStatusBar: return !statusBar()->isHidden();
        case kCmdCommandBar: return !cmdBar_->isHidden();
        default: break;
    }
    const std::optional<CommandInfo> command = FindCommand(id);
    if (!command) return false;
    switch (command->target) {
        case CommandTarget::Left: return left_ && left_->IsCommandChecked(command->panelCommand);
        case CommandTarget::Right: return right_ && right_->IsCommandChecked(command->panelCommand);
        case CommandTarget::Active: return active_ && active_->IsCommandChecked(id);
        // Frame and App commands are never checked.
        default: return false;
    }
}

unsigned CMainFrame::WhyDisabled(unsigned id) const {
    const std::optional<CommandInfo> command = FindCommand(id);
    if (!command) return 0;
    if (command->notAvailable) return kStrNotAvailable;
    // The print test uses panelCommand, so it applies to whichever menu's Print item carries that
    // panel command.
    if (command->panelCommand == kCmdPrint && !PrinterAvailable()) return kStrPrintNeedsLp;
    return 0;
}

QLineEdit* CMainFrame::EditTarget() const {
    if (FocusInCommandBar()) return cmdBar_->Line()->lineEdit();
    // Only a focused line edit inside this window counts, so fields in dialogs and viewer windows
    // are never targeted; the label editor used as a last resort may be null.
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()); edit && isAncestorOf(edit))
        return edit;
    return active_ ? active_->LabelEditor() : nullptr;
}

}  // namespace tp
