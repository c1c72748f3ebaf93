#pragma once
// The application's shared state and services, reachable from every part of the program through
// TheApp(). The Qt application object installs one at start; tests install their own over stand-ins.

#include <string>

#include "app/COptions.h"
#include "app/Texts.h"
#include "platform/ErrorCode.h"
#include "platform/Questions.h"
#include "platform/SettingsStore.h"
#include "platform/UiQueue.h"

namespace tp {

class AppCore : public TextReportSink {
public:
    AppCore(SettingsStore& settings, UiQueue& ui, Questions& questions);
    ~AppCore() override;

    SettingsStore& Settings() { return settings_; }
    Texts& Strings() { return texts_; }
    const Texts& Strings() const { return texts_; }
    UiQueue& Ui() { return ui_; }
    Questions& Ask() { return questions_; }
    COptions& Options() { return options_; }
    const COptions& Options() const { return options_; }

    // Reads the settings file; a damaged one is reported to the user (it was moved aside).
    void LoadSettings();
    // Writes the settings file; a failure is logged and shown once per session. False on failure.
    bool CommitSettings();

    // Appends text to the program's log (callers supply their line ends).
    void WriteLog(const std::string& text);

    void ShowReport(const std::string& report) override;
    void LogReport(const std::string& line) override;

private:
    SettingsStore& settings_;
    UiQueue& ui_;
    Questions& questions_;
    Texts texts_;
    COptions options_;
    bool commitFailureShown_ = false;
};

AppCore& TheApp();
// Makes `app` the one TheApp() returns (nullptr to remove it).
void InstallApp(AppCore* app);

}  // namespace tp
