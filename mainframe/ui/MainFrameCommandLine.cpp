// The main window's command line: showing and hiding the bar, inserting names and folders, stepping
// through the history, and running what was typed.

#include <QApplication>
#include <QStatusBar>
#include <cstdlib>

#include "app/AppCore.h"
#include "app/CommandHistory.h"
#include "app/OptionIds.h"
#include "base/PathRules.h"
#include "mainframe/CommandLineEdit.h"
#include "mainframe/ShellText.h"
#include "mainframe/TypedCommand.h"
#include "mainframe/ui/CCmdBar.h"
#include "mainframe/ui/CMainFrame.h"
#include "panels/ui/CPanel.h"
#include "panels/ui/CPanelList.h"
#include "platform/Paths.h"
#include "platform/ProcessLauncher.h"
#include "res/ids.h"

namespace tp {
namespace {

using namespace ids;

// A plain function wrapping the launcher's lookup, passed as the program finder to DocumentNamedBy
// and ProgramMissing.
std::optional<std::string> FindProgram(const std::string& name) { return ProcessLauncher::FindProgram(name); }

std::string EnvironmentShell() {
    const char* shell = std::getenv("SHELL");
    // An unset SHELL gives an empty string, which RunInTerminal reads as "not from the
    // environment".
    return shell ? shell : "";
}

}  // namespace

void CMainFrame::CreateCommandBar() {
    cmdBar_ = new CCmdBar(this, this);
    // Its own row, between the panels and the function keys.
    addToolBarBreak(Qt::BottomToolBarArea);
    addToolBar(Qt::BottomToolBarArea, cmdBar_);
    // The bar starts with the command history read from the settings.
    cmdBar_->Line()->SetHistory(ReadCommands(TheApp().Settings()));
}

bool CMainFrame::FocusInCommandBar() const {
    QWidget* focus = QApplication::focusWidget();
    // False when nothing has focus or there is no bar yet.
    return focus && cmdBar_ && (focus == cmdBar_ || cmdBar_->isAncestorOf(focus));
}

bool CMainFrame::ShowCommandLine(bool show) {
    // Showing remembers the active panel so that focus can return to it later.
    if (show) rememberedPanel_ = active_;
    if (!show && rememberedPanel_) {
        QWidget* focus = QApplication::focusWidget();
        const bool onPanel =
            focus && ((left_ && left_->isAncestorOf(focus)) || (right_ && right_->isAncestorOf(focus)));
        // Focus goes back to the remembered panel only if it is not already on one of the two
        // panels.
        if (!onPanel) rememberedPanel_->List()->setFocus();
    }
    // The bar's visibility changes only with auto-hide on, and only when it differs from what was
    // asked. Without auto-hide, a hidden bar stays hidden and the result is false, so callers skip
    // inserting or stepping.
    if (TheApp().Options().IsSet(opt::kAutoHideCommandLine) && cmdBar_->isHidden() == show) {
        cmdBar_->setVisible(show);
        if (show) cmdBar_->Line()->setFocus();
    }
    return !cmdBar_->isHidden();
}

void CMainFrame::InsertCommandText(const std::string& text) {
    // Text that does not fit on one line is refused, and the status bar names it.
    if (!FitsOneLine(text)) {
        SetStatusText(FormatText(TheApp().LoadText(kStrCannotInsertIntoCommandLine, "s"), text));
        return;
    }
    if (ShowCommandLine(true)) cmdBar_->Line()->InsertText(text);
}

std::string CMainFrame::CompleteName(const std::string& word) {
    // With no active panel, the word comes back unchanged.
    return active_ ? active_->List()->CompleteName(word) : word;
}

void CMainFrame::CommandLineFocused() { rememberedPanel_ = active_; }

void CMainFrame::RunCommandLineCommand(unsigned id) {
    CCommandLine* line = cmdBar_->Line();
    switch (id) {
        case kCmdCommandBar: ToggleCommandBar(); break;
        case kCmdInsertLeftPath:
        case kCmdInsertRightPath: {
            const CPanel* panel = id == kCmdInsertLeftPath ? left_ : right_;
            // The panel's path is quoted for the shell; a panel with no source inserts nothing.
            if (panel && panel->Source()) InsertCommandText(QuoteForShell(panel->Source()->GetPath()));
            break;
        }
        case kCmdOlderCommand:
            if (ShowCommandLine(true)) line->StepOlder();
            break;
        case kCmdNewerCommand:
            if (ShowCommandLine(true)) line->StepNewer();
            break;
        case kCmdCommandHistory:
            rememberedPanel_ = active_;
            // The history list always shows the bar, whatever the auto-hide option says.
            cmdBar_->show();
            line->DropHistory();
            break;
        case kCmdToggleCommandLineFocus: ToggleCommandLineFocus(); break;
        default: break;
    }
}

void CMainFrame::ToggleCommandBar() {
    const bool show = cmdBar_->isHidden();
    // Focus inside the bar is moved to the active panel before the bar hides.
    if (!show && FocusInCommandBar() && active_) active_->List()->setFocus();
    cmdBar_->setVisible(show);
    if (show) {
        rememberedPanel_ = active_;
        cmdBar_->Line()->setFocus();
    }
}

void CMainFrame::ToggleCommandLineFocus() {
    // A hidden bar is shown, focus inside the bar goes back to the remembered panel, and otherwise
    // the line takes focus.
    if (cmdBar_->isHidden()) {
        ShowCommandLine(true);
    } else if (FocusInCommandBar()) {
        if (rememberedPanel_) rememberedPanel_->List()->setFocus();
    } else {
        rememberedPanel_ = active_;
        cmdBar_->Line()->setFocus();
    }
}

// Running what was typed

void CMainFrame::ExecuteCommand(const std::string& command) {
    const TypedCommand typed = ParseTypedCommand(command);
    // An empty or unrecognised command changes nothing, not even the status bar.
    if (typed.kind == TypedCommandKind::None) return;
    // The old status message is saved so it can be put back after the running notice.
    const QString before = statusBar()->currentMessage();
    SetStatusText(TheApp().Strings().Get(kStrRunningCommand));
    switch (typed.kind) {
        case TypedCommandKind::ChangeFolder: ChangeFolder(typed.text); break;
        case TypedCommandKind::Terminal: RunInTerminal(typed.text); break;
        case TypedCommandKind::Shell: RunThroughShell(typed.text); break;
        case TypedCommandKind::None: break;
    }
    statusBar()->showMessage(before);
    // Under auto-hide, the bar hides again after each command.
    ShowCommandLine(false);
}

void CMainFrame::ChangeFolder(const std::string& argument) {
    if (!active_) return;
    // The argument is resolved against the active panel's path and the home folder into going up,
    // going back, or opening a path.
    const FolderChange change = ResolveFolderChange(argument, active_->GetPath(), HomeFolder());
    switch (change.action) {
        case FolderChange::Up: active_->GoUp(); break;
        case FolderChange::Back: active_->GoBack(); break;
        case FolderChange::Open: active_->OpenPath(change.path, 0); break;
    }
}

void CMainFrame::RunInTerminal(const std::string& command) {
    const auto terminal = FindTerminal();
    // With no terminal found, FindTerminal has already shown the error box.
    if (!terminal) return;
    const std::string fromEnvironment = EnvironmentShell();
    const std::string shell = ShellProgram(fromEnvironment);
    // The terminal command is told whether the shell came from SHELL or is a default.
    TheApp().RunCommand(TerminalArgv(*terminal, shell, !fromEnvironment.empty(), command), WorkingFolder(),
                        *terminal);
}

void CMainFrame::RunThroughShell(const std::string& command) {
    const std::string folder = WorkingFolder();
    const std::string home = HomeFolder();
    const std::string first = FirstShellWord(command);
    // When the first word names a document, it is opened with xdg-open instead of being run.
    if (const auto document = DocumentNamedBy(first, folder, home, FindProgram)) {
        TheApp().RunCommand({"xdg-open", *document}, folder, *document);
        return;
    }
    // The program name is passed only when it cannot be found, so RunTypedCommand can report it;
    // otherwise an empty string is passed.
    const std::string missing = ProgramMissing(first, folder, home, FindProgram) ? first : std::string();
    TheApp().RunTypedCommand(ShellArgv(ShellProgram(EnvironmentShell()), command), folder, missing);
}

}  // namespace tp
