#pragma once
// The application's shared state and services, reachable from every part of the program through
// TheApp(). The Qt application object installs one at start; tests install their own over stand-ins.

#include <atomic>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/AddToFavorites.h"
#include "app/Associations.h"
#include "app/CMyCmdLineInfo.h"
#include "app/COptions.h"
#include "app/CRecentFileList.h"
#include "app/CRecentFileListEx.h"
#include "app/LanguageFile.h"
#include "app/MigrateSettings.h"
#include "app/PathEquality.h"
#include "app/ProcessList.h"
#include "app/Texts.h"
#include "app/UserMessage.h"
#include "app/ViewEdit.h"
#include "platform/ErrorCode.h"
#include "platform/Questions.h"
#include "platform/SettingsStore.h"
#include "platform/UiQueue.h"
#include "platform/WorkerService.h"

namespace tp {

class GuiServices;
class MainFrameHooks;

class AppCore : public TextReportSink {
public:
    AppCore(SettingsStore& settings, UiQueue& ui, Questions& questions);
    ~AppCore() override;

    SettingsStore& Settings() { return settings_; }
    Texts& Strings() { return texts_; }
    const Texts& Strings() const { return texts_; }
    UiQueue& Ui() { return ui_; }
    // Where every worker thread starts.
    WorkerService& Workers() { return workers_; }
    Questions& Ask() { return questions_; }
    COptions& Options() { return options_; }
    const COptions& Options() const { return options_; }
    // The parsed command line: the panels' start paths, the show state, the switches.
    CMyCmdLineInfo& CommandLine() { return cmdLine_; }
    const CMyCmdLineInfo& CommandLine() const { return cmdLine_; }

    // The main window while it exists (nullptr when it is gone), and the GUI's services.
    void SetMainFrame(MainFrameHooks* frame) { frame_ = frame; }
    void SetGuiServices(GuiServices* gui) { gui_ = gui; }

    // --- Settings

    // Reads the settings file; a damaged one is reported to the user (it was moved aside).
    void LoadSettings();
    // Writes the settings file; a failure is logged and shown once per session. False on failure.
    bool CommitSettings();
    // For values written at the moment of use: the GUI commits within two seconds, tests at once.
    void CommitSoon();
    // Upgrades the settings of an older build to ours; runs before the option words are read.
    void MigrateSettings();
    // The colour scheme's part of the upgrade (nothing is converted until it is set).
    void SetColourSchemeUpgrade(ColourSchemeUpgrade upgrade) { colourUpgrade_ = std::move(upgrade); }
    // Reads the histories, favorites and associations and sets the ready flag.
    void InitResources();
    // Writes the options, histories, favorites and associations, then the parts the writers add, into the
    // store and commits it once.
    bool SaveAllSettings();
    // A part of the settings that is kept outside the application object (the packer table) and written
    // with all settings.
    void AddSettingsWriter(std::function<void(SettingsStore&)> writer) {
        writers_.push_back(std::move(writer));
    }
    // At the end: records the temporary files still in use, and saves everything when the ready flag
    // is set.
    void ExitInstance();
    // Deletes the temporary files an earlier run left to programs that were still running, and the
    // hidden copies of file operations that a killed run left in flight.
    void DeletePendingTempFiles();

    // --- Texts and language

    std::string LoadText(unsigned id, std::string_view specifiers = {}) const {
        return texts_.LoadText(id, specifiers);
    }
    // Loads <name>.lng (empty: the built-in texts) and stores the name; on failure the message says why
    // and the texts in use stay.
    bool LoadLanguage(const std::string& name);
    // Reads and checks a language file, looked for in `folders` in turn (default: the user's data folder,
    // then the program's); unless silent, a failure shows 1504 or 1622.
    std::optional<LanguageTables> OpenLanguageLibrary(const std::string& name, bool silent);
    std::optional<LanguageTables> OpenLanguageLibrary(const std::string& name, bool silent,
                                                      const std::vector<std::string>& folders);

    // --- Services

    // The error box: prefix + the code's text naming `path`, caption "Error". Nothing for no error
    // (0 is returned); else the box's answer.
    int ShowErrorMessage(const std::string& path, const ErrorCode& error, const std::string& prefix = {});
    // A message box; nothing for an empty text (0 is returned), else the box's answer.
    int ShowMessage(const UserMessage& message);
    // The error box's text (see ErrorMessage). Empty for no error.
    std::string ErrorText(const std::string& path, const ErrorCode& error,
                          const std::string& prefix = {}) const;
    // Appends text to the program's log (callers supply their line ends).
    void WriteLog(const std::string& text);
    std::string GetProgramFolder() const;
    // A new private file for a list handed to another program; empty when none could be made (`error`
    // then says why).
    std::string MakeTempFileName(ErrorCode* error = nullptr);
    // Starts argv (no shell) in `folder` in the background, its output kept in the state folder; the
    // optional temporary file is deleted when the program ends. A failure to start shows the error box
    // naming `errorPath`, deletes the temporary file and gives false.
    bool RunCommand(const std::vector<std::string>& argv, const std::string& folder,
                    const std::string& errorPath, const std::string& tempFile = {});
    // The same without a temporary file, but a failure to start with one of `handledErrors` is not shown:
    // its errno goes to `startError` for the caller to act on (a file marked executable that is no
    // program, for one).
    bool RunCommand(const std::vector<std::string>& argv, const std::string& folder,
                    const std::string& errorPath, std::initializer_list<int> handledErrors, int& startError);
    // Starts the runs one after another in the background (see CommandRuns), their output kept in the
    // state folder; a run that cannot start shows the error box naming `errorPath` and ends the rest,
    // and the temporary file goes. False when the first run could not start.
    bool RunCommands(CommandRuns runs);
    // Starts a command the user typed (argv runs the shell on it) like RunCommand. When its first word
    // names no program that can be found (`missingProgram`, else empty) and the shell ends with exit
    // status 127, the message says that name cannot be found, in place of the output.
    bool RunTypedCommand(const std::vector<std::string>& argv, const std::string& folder,
                         const std::string& missingProgram);
    // Hands `document` to the desktop's opener (xdg-open) in `folder`. Should no program open it, the user
    // is told so in one sentence naming the file, and the opener's output goes to the log.
    bool OpenDocument(const std::string& document, const std::string& folder);
    // Looks at the started programs: the temporary files of those that ended are deleted, and a non-zero
    // exit shows the end of the program's output. Returns the number still running.
    int CheckRunningProcesses();
    void SetStatusText(const std::string& text);
    void SetStatusText(unsigned textId);
    void CopyTextToClipboard(const std::string& text);
    // Whether two files hold the same bytes (CompareFiles). A file that cannot be opened or read counts as
    // different and is reported with the error box, unless `reported` already holds its path: each file is
    // reported once per command. A worker passes its context: the box then shows on the UI thread through
    // its link, and a stop request ends the reading (false).
    bool CompareFileContents(const std::string& a, const std::string& b,
                             const WorkerContext* worker = nullptr,
                             std::set<std::string>* reported = nullptr);
    // False, after telling the user, when the name holds one of the forbidden characters (the set of the
    // target's volume) or NUL, or is "." or "..".
    bool CheckNameChars(const std::string& name, std::string_view forbidden);

    // --- Viewing and editing

    AssociationList& Viewers() { return viewers_; }
    AssociationList& Editors() { return editors_; }
    // The program's own viewers, which View uses for files without a viewer association.
    void SetInternalViewer(InternalViewer viewer) { internalViewer_ = std::move(viewer); }
    // F3 and F4 on a file, the new file of Shift+F4, the history menus and the viewers' F4 and drops come
    // here. `folder` and `extension` empty: taken from the path. False (after telling the user why a
    // program could not start) when nothing was opened.
    bool View(const std::string& path, const std::string& folder = {}, const std::string& extension = {},
              const FindTextRecord* find = nullptr);
    bool Edit(const std::string& path, const std::string& folder = {}, const std::string& extension = {});
    // What an empty default editor stands for here and now.
    AutoEditor ResolveDefaultEditor() const;

    // --- Histories and favorites

    CRecentFileList& FolderHistory() { return folderHistory_; }
    CRecentFileList& ViewedFiles() { return viewedFiles_; }
    CRecentFileList& EditedFiles() { return editedFiles_; }
    CRecentFileListEx& Favorites() { return favorites_; }
    // "Add to Favorites..." for a panel's folder; true when added (the Favorites menu needs rebuilding).
    bool AddToFavorites(const std::string& folder, const AskFavoriteName& askName,
                        const PathEquals& same = SameBytes);
    // The last folder opened on the volume with root `root` (History\Drives), empty when none.
    std::string DriveFolder(const std::string& root) const;
    void RememberDriveFolder(const std::string& root, const std::string& folder);
    void ForgetDriveFolder(const std::string& root);
    // A combo box history, Settings\<name> (Filters, TextFilters, SearchPathes).
    std::vector<std::string> LoadCombo(const std::string& name, std::string_view def = {}) const;
    // Moves `text` to the top of `entries` and stores the history.
    void SaveCombo(const std::string& name, std::vector<std::string>& entries, const std::string& text);

    void ShowReport(const std::string& report) override;
    void LogReport(const std::string& line) override;

private:
    // Deletes what an ended program leaves: its temporary file, and its output log after a clean end.
    // Starts the first of `runs` and tracks it with the rest.
    bool StartProcess(CommandRuns runs, std::initializer_list<int> handledErrors, int& startError,
                      const std::string& missingProgram = {}, const std::string& document = {});
    // Starts the first of `runs` and tracks it with the rest; 0, or the errno when it could not start (not
    // shown).
    int StartTracked(CommandRuns runs, const std::string& missingProgram = {},
                     const std::string& document = {});
    ViewEditContext MakeViewEditContext();
    // Deletes what an ended program leaves: its temporary file (unless `keepTempFile`: a run after it
    // needs it), and its output log after a clean end.
    void CleanUpAfter(const EndedProcess& ended, bool keepTempFile = false);
    void ShowProcessFailure(const EndedProcess& ended);
    void ShowOpenFailure(const EndedProcess& ended);

    SettingsStore& settings_;
    UiQueue& ui_;
    Questions& questions_;
    WorkerService workers_{ui_};
    Texts texts_;
    COptions options_;
    CMyCmdLineInfo cmdLine_;
    MainFrameHooks* frame_ = nullptr;
    GuiServices* gui_ = nullptr;
    ColourSchemeUpgrade colourUpgrade_;
    ProcessList processes_;
    bool checkingProcesses_ = false;
    CRecentFileList folderHistory_{"History\\Folders", "folder", 25, 30};
    CRecentFileList viewedFiles_{"History\\Viewed", "view", 25, 30};
    CRecentFileList editedFiles_{"History\\Edited", "edit", 25, 30};
    CRecentFileListEx favorites_;
    AssociationList viewers_;
    AssociationList editors_;
    InternalViewer internalViewer_;
    std::vector<std::function<void(SettingsStore&)>> writers_;
    bool commitFailureShown_ = false;
    std::atomic<bool> logFailureShown_{false};
};

AppCore& TheApp();
// Makes `app` the one TheApp() returns (nullptr to remove it).
void InstallApp(AppCore* app);

}  // namespace tp
