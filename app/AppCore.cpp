#include "app/AppCore.h"

#include <cassert>
#include <fcntl.h>
#include <unistd.h>

#include "platform/Paths.h"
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
    if (g_app == this) g_app = nullptr;
}

void AppCore::LoadSettings() {
    SettingsLoadResult r = settings_.Load();
    using S = SettingsLoadResult::Status;
    if (r.status != S::Corrupt && r.status != S::Unreadable) return;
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
    if (!commitFailureShown_) {
        commitFailureShown_ = true;
        questions_.MessageBox(FormatText(texts_.Get(ids::kStrSettingsNotSaved), settings_.FilePath(),
                                         SystemErrorText(r.error)),
                              texts_.Get(ids::kStrError), mb::kOk | mb::kIconError);
    }
    return false;
}

void AppCore::WriteLog(const std::string& text) {
    std::string folder = StateFolder();
    MakeFolders(folder);
    int fd = ::open((folder + "twinpane.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) break;
        p += n;
        left -= static_cast<size_t>(n);
    }
    ::close(fd);
}

void AppCore::ShowReport(const std::string& report) {
    questions_.MessageBox(report, texts_.Get(ids::kStrProgramName), mb::kOk | mb::kIconInformation);
}

void AppCore::LogReport(const std::string& line) { WriteLog(line); }

}  // namespace tp
