// The commands the main window handles itself.

#include <QStatusBar>
#include <QToolBar>
#include <cstdlib>

#include "app/AppCore.h"
#include "app/OptionIds.h"
#include "archivers/ui/CArchivePage.h"
#include "items/PanelHost.h"
#include "mainframe/ExternalPrograms.h"
#include "mainframe/HelpFile.h"
#include "mainframe/ui/CHelpWindow.h"
#include "mainframe/ui/CMainFrame.h"
#include "mainframe/ui/CToolBarEx.h"
#include "options/ui/CAssocPage.h"
#include "options/ui/CColorPage.h"
#include "options/ui/CGeneralPage.h"
#include "options/ui/CInterfacePage.h"
#include "options/ui/CMenuPage.h"
#include "options/ui/COptionSheet.h"
#include "options/ui/CSystemPage.h"
#include "panels/ui/CPanel.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/ProcessLauncher.h"
#include "res/ids.h"

namespace tp {
namespace {

using namespace ids;

bool FileExists(const std::string& path) {
    fs::FileStat st;
    // fs::Stat returns 0 when the path exists.
    return fs::Stat(path, st) == 0;
}

}  // namespace

bool CMainFrame::FrameCommandEnabled(unsigned id) const {
    if (auto range = FindDynamicRange(id)) {
        // The index is the offset into the list: an id three past the range's first id is entry 3.
        const size_t index = id - range->first;
        switch (range->list) {
            // Favorites are enabled only for an index below the list's size; the histories need a
            // non-empty entry at that index.
            case DynamicList::Favorites: return index < TheApp().Favorites().Size();
            case DynamicList::FolderHistory: return !TheApp().FolderHistory().Get(index).empty();
            case DynamicList::ViewHistory: return !TheApp().ViewedFiles().Get(index).empty();
            case DynamicList::EditHistory: return !TheApp().EditedFiles().Get(index).empty();
        }
    }
    switch (id) {
        case kCmdSwapPanels:
        // These commands are enabled only when both panels exist.
        case kCmdNextPane: return left_ && right_;
        case kCmdCommandPrompt:
        case kCmdLeftPathToClipboard:
        case kCmdRightPathToClipboard: return left_ && right_;
        // Undo is enabled only while there is an edit target.
        case kCmdUndo: return EditTarget() != nullptr;
        case kCmdWebSite:
            // The web site command is enabled only when an address is configured for the current
            // language.
            return WebSiteAddress(TheApp().Settings(), TheApp().Strings().LanguageName()).has_value();
        default: return true;
    }
}

void CMainFrame::RunFrameCommand(unsigned id) {
    // Ids in a dynamic range are handled before the switch, so they never reach the fixed cases.
    if (FindDynamicRange(id)) {
        OpenListEntry(id);
        return;
    }
    switch (id) {
        case kCmdCommandBar:
        case kCmdInsertLeftPath:
        case kCmdInsertRightPath:
        case kCmdOlderCommand:
        case kCmdNewerCommand:
        case kCmdCommandHistory:
        case kCmdToggleCommandLineFocus: RunCommandLineCommand(id); break;
        case kCmdSwapPanels: SwapPanels(); break;
        case kCmdNextPane: ActivatePanel(OtherPanel(active_)); break;
        case kCmdCommandPrompt: OpenTerminal(); break;
        case kCmdLeftPathToClipboard:
        case kCmdRightPathToClipboard: {
            CPanel* panel = id == kCmdLeftPathToClipboard ? left_ : right_;
            // A panel with no source copies an empty string.
            TheApp().CopyTextToClipboard(panel->Source() ? panel->Source()->GetPath() : std::string());
            break;
        }
        case kCmdHelpContents: ShowHelp({}); break;
        // The keyboard help topic's anchor is the command id written as a number.
        case kCmdHelpKeyboard: ShowHelp(QString::number(kCmdHelpKeyboard)); break;
        case kCmdWebSite: OpenWebSite(); break;
        case kCmdOptions: ShowOptions(kDlgInterfacePage); break;
        case kCmdEditFavorites: ShowOptions(kDlgFavoritesPage); break;
        // These three commands flip the visibility of their bar.
        case kCmdToolBar: toolBar_->setVisible(toolBar_->isHidden()); break;
        case kCmdButtonBar: buttonBar_->setVisible(buttonBar_->isHidden()); break;
        case kCmdStatusBar: statusBar()->setVisible(statusBar()->isHidden()); break;
        case kCmdMinimize: showMinimized(); break;
        case kCmdExit:
            if (ConfirmExit()) close();
            break;
        default: break;  // Ctrl+B, and Undo outside a text field, do nothing
    }
}

void CMainFrame::OpenListEntry(unsigned id) {
    // Only reached from RunFrameCommand after FindDynamicRange found this id's range.
    const auto range = FindDynamicRange(id);
    const size_t index = id - range->first;
    if (range->list == DynamicList::Favorites) {
        if (active_ && index < TheApp().Favorites().Size())
            active_->OpenPath(TheApp().Favorites().GetPath(index), 0);
        return;
    }
    if (range->list == DynamicList::ViewHistory || range->list == DynamicList::EditHistory) {
        const bool view = range->list == DynamicList::ViewHistory;
        const std::string file = (view ? TheApp().ViewedFiles() : TheApp().EditedFiles()).Get(index);
        if (file.empty()) return;
        if (view)
            TheApp().View(file);
        else
            TheApp().Edit(file);
        return;
    }
    CRecentFileList& history = TheApp().FolderHistory();
    const std::string folder = history.Get(index);
    // The one-shot historyPanel_ overrides the active panel for one folder-history entry, and is
    // cleared whether or not the open succeeds.
    CPanel* panel = historyPanel_ ? historyPanel_ : active_;
    historyPanel_ = nullptr;
    if (folder.empty() || !panel) return;
    // A folder that cannot be opened any more leaves the history.
    if (!panel->OpenPath(folder, kOpenNoPrompt)) {
        // Only the first entry equal to the folder is removed.
        for (size_t i = 0; i < history.Size(); ++i)
            if (history.Get(i) == folder) {
                history.Remove(i);
                break;
            }
    }
}

std::string CMainFrame::WorkingFolder() const {
    std::string folder = active_ ? active_->GetPath() : std::string();
    // Only a local folder can be a program's working folder.
    if (folder.empty() || folder.front() != '/') folder = HomeFolder();
    return folder;
}

std::optional<std::string> CMainFrame::FindTerminal() {
    const char* fromEnvironment = std::getenv("TERMINAL");
    auto terminal =
        ChooseTerminal(TheApp().Settings(), fromEnvironment ? fromEnvironment : "",
                       [](const std::string& name) { return ProcessLauncher::FindProgram(name); });
    if (!terminal) {
        const Texts& t = TheApp().Strings();
        TheApp().Ask().MessageBox(t.Get(kStrNoCommandInterpreter), t.Get(kStrProgramName),
                                  mb::kOk | mb::kIconError);
    }
    // An empty result means the error box has already been shown.
    return terminal;
}

void CMainFrame::OpenTerminal() {
    if (const auto terminal = FindTerminal()) TheApp().RunCommand({*terminal}, WorkingFolder(), *terminal);
}

void CMainFrame::ShowOptions(unsigned pageId) {
    AppCore& app = TheApp();
    COptionSheet::Actions actions;
    // Applying the dialog updates the options and may load a language, restarts or stops the watch
    // timer, and refreshes the panels only when Apply returns non-zero flags.
    actions.apply = [this](uint32_t interfaceWord, uint32_t systemWord, const std::string& language,
                           uint32_t update) {
        const uint32_t flags =
            TheApp().Options().Apply(interfaceWord, systemWord, language, update,
                                     [](const std::string& name) { return TheApp().LoadLanguage(name); });
        EnableWatchTimer(TheApp().Options().IsSet(opt::kAutoRefresh));
        if (flags) PanelUpdate(flags);
    };
    actions.saveAll = [] { TheApp().SaveAllSettings(); };
    actions.help = [this](unsigned page) { ShowHelp(QString::number(page)); };
    COptionSheet sheet(app.Options(), std::move(actions), this);
    const std::string site =
        WebSiteAddress(app.Settings(), app.Strings().LanguageName()).value_or(std::string());
    sheet.AddPage(new CInterfacePage(sheet, app.Options(), &sheet));
    sheet.AddPage(new CGeneralPage(sheet, {DataHomeFolder() + "language/", DataFolder() + "language/"},
                                   site.empty() ? site : site + "products/twinpane/", &sheet));
    sheet.AddPage(new CSystemPage(sheet, &sheet));
    sheet.AddPage(new CAssocPage(app.Viewers(), app.Editors(), app.Options(),
                                 app.ResolveDefaultEditor().description, &sheet));
    sheet.AddPage(new CColorPage(sheet, TheAppearances(), app.Settings(), &sheet));
    // The archive page is added only when packers_ is set.
    if (packers_) sheet.AddPage(new CArchivePage(sheet, *packers_, app.Options(), &sheet));
    sheet.AddPage(new CMenuPage(
        app.Favorites(), [this] { RebuildFavoritesMenu(); }, &sheet));
    // The loop does not stop, so if page ids repeat, the last matching page becomes the active
    // one.
    for (int i = 0; i < sheet.PageCount(); ++i)
        if (sheet.Page(i)->PageId() == pageId) sheet.SetActivePage(i);
    sheet.exec();
}

void CMainFrame::ShowHelp(const QString& anchor) {
    const std::string path =
        HelpFilePath(TheApp().Strings().LanguageName(), DataHomeFolder(), DataFolder(), FileExists);
    // The help window is created only when help_ is null, and deletes itself when closed.
    if (!help_) {
        help_ = new CHelpWindow(this);
        help_->setAttribute(Qt::WA_DeleteOnClose);
    }
    help_->ShowTopic(path, anchor);
}

void CMainFrame::OpenWebSite() {
    const auto url = WebSiteAddress(TheApp().Settings(), TheApp().Strings().LanguageName());
    // With no address configured, nothing is opened.
    if (url) TheApp().RunCommand({"xdg-open", *url}, HomeFolder(), "xdg-open");
}

}  // namespace tp
