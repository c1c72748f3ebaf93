/*
 * Implements the application object's settings life cycle and a few forwarding services.
 * InitResources sets the options' ready flag, and ExitInstance saves everything only when that
 * flag is set, so an exit before start-up finished leaves the file alone. Values are changed in
 * the store in memory and reach disk only at CommitSettings, which CommitSoon either schedules
 * through the GUI services or runs at once. TheApp returns the single object set by InstallApp,
 * and the global is cleared when that object is destroyed.
 */
#include "app/AppCore.h"

#include <cassert>

#include "app/GuiServices.h"
#include "app/MainFrameHooks.h"
#include "platform/FileAppend.h"
#include "platform/Paths.h"
#include "res/Version.h"
#include "res/ids.h"

namespace tp {
namespace {
AppCore* g_app = nullptr;
}

AppCore& TheApp() {
    assert(g_app && "no application installed");
    return *g_app;
}

void InstallApp(AppCore* app) { g_app = app; }

AppCore::AppCore(SettingsStore& settings, UiQueue& ui, Questions& questions)
    : settings_(settings), ui_(ui), questions_(questions) {
    texts_.SetReportSink(this);
}

AppCore::~AppCore() {
    // The global is cleared only if it still points here, so destroying an object that a later
    // InstallApp replaced leaves the newer one installed.
    if (g_app == this) g_app = nullptr;
}

void AppCore::LoadSettings() {
    SettingsLoadResult r = settings_.Load();
    using S = SettingsLoadResult::Status;
    // Only a corrupt or unreadable file is reported; a missing or good file needs no message.
    if (r.status != S::Corrupt && r.status != S::Unreadable) return;
    // A corrupt file was moved aside, so the message names where it went; an unreadable one is
    // named at its own path.
    std::string kept = r.status == S::Corrupt ? r.movedTo : settings_.FilePath();
    WriteLog("Settings file " + settings_.FilePath() + ": " + r.reason + "; moved to " + kept + "\n");
    questions_.MessageBox(FormatText(texts_.Get(ids::kStrSettingsDamaged), kept, r.backupPath),
                          texts_.Get(ids::kStrProgramName), mb::kOk | mb::kIconWarning);
}

bool AppCore::CommitSettings() {
    WriteResult r = settings_.Commit();
    if (r.ok) return true;
    WriteLog("Cannot save settings to " + settings_.FilePath() + ": " + r.step + ": " +
             SystemErrorText(r.error) + "\n");
    // The box appears only for the first failure of the session; later failures are only logged,
    // so repeated commits do not show the same box again.
    if (!commitFailureShown_) {
        commitFailureShown_ = true;
        questions_.MessageBox(
            FormatText(texts_.Get(ids::kStrSettingsNotSaved), settings_.FilePath(), SystemErrorText(r.error)),
            texts_.Get(ids::kStrError), mb::kOk | mb::kIconError);
    }
    return false;
}

void AppCore::CommitSoon() {
    // Without GUI services, as in tests, the commit happens at once.
    if (gui_)
        gui_->ScheduleCommit();
    else
        CommitSettings();
}

void AppCore::MigrateSettings() {
    tp::MigrateSettings(settings_, kProductVersionMS, kProductVersionLS, colourUpgrade_);
}

void AppCore::InitResources() {
    favorites_.ReadList(settings_);
    folderHistory_.ReadList(settings_);
    viewedFiles_.ReadList(settings_);
    editedFiles_.ReadList(settings_);
    editors_ = LoadAssociations(settings_, kEditorsKey);
    viewers_ = LoadAssociations(settings_, kViewersKey);
    options_.SetReady(true);
}

bool AppCore::SaveAllSettings() {
    options_.Save(settings_);
    folderHistory_.WriteList(settings_);
    viewedFiles_.WriteList(settings_);
    editedFiles_.WriteList(settings_);
    // The key is emptied and rewritten in memory; the file changes once, at the commit.
    settings_.DeleteTree(CRecentFileListEx::kKey);
    favorites_.WriteList(settings_);
    SaveAssociations(settings_, kEditorsKey, editors_);
    SaveAssociations(settings_, kViewersKey, viewers_);
    // Writers added through AddSettingsWriter run last, just before the single commit.
    for (const auto& write : writers_) write(settings_);
    return CommitSettings();
}

void AppCore::ExitInstance() {
    // Programs that ended since the last look need no message any more, only the clean-up.
    for (const EndedProcess& e : processes_.CollectEnded()) CleanUpAfter(e);
    // Programs still running keep their list files; the next start deletes them.
    std::string pending;
    // A path containing a newline is left out, because the list holds one path per line and
    // DeletePendingTempFiles splits it at newlines.
    for (const std::string& f : processes_.TempFilesInUse())
        if (f.find('\n') == std::string::npos) pending += f + "\n";
    if (!pending.empty()) {
        MakeFolders(StateFolder());
        if (int err = AppendToFile(StateFolder() + "pending-temp", pending))
            WriteLog("Cannot record the temporary files still in use: " + SystemErrorText(err) + "\n");
    }
    if (options_.IsReady()) SaveAllSettings();
}

void AppCore::WriteLog(const std::string& text) {
    std::string folder = StateFolder();
    MakeFolders(folder);
    std::string path = folder + "twinpane.log";
    int err = AppendToFile(path, text);
    // Said once: every later report would fail the same way.
    if (err && !logFailureShown_.exchange(true)) ShowErrorMessage(path, ErrorFromErrno(err, path));
}

std::string AppCore::GetProgramFolder() const { return ProgramFolder(); }

void AppCore::SetStatusText(const std::string& text) {
    if (frame_) frame_->SetStatusText(text);
}

void AppCore::SetStatusText(unsigned textId) { SetStatusText(texts_.Get(textId)); }

void AppCore::CopyTextToClipboard(const std::string& text) {
    if (gui_) gui_->CopyTextToClipboard(text);
}

void AppCore::ShowReport(const std::string& report) {
    questions_.MessageBox(report, texts_.Get(ids::kStrProgramName), mb::kOk | mb::kIconInformation);
}

void AppCore::LogReport(const std::string& line) { WriteLog(line); }

}  // namespace tp
