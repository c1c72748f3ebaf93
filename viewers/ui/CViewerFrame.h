#pragma once
// A viewer window: one document and its view, with the kind's menu bar, keys and status panes. The
// window tracks changes of its file (every 1500 ms while "check changes" is on), reloads it keeping the
// position or scrolling to its end, asks once per change when it does not reload by itself, shows the
// load's progress in its status bar, and closes with Esc. Files dropped on it replace it.

#include <QMainWindow>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "viewers/CViewerDoc.h"
#include "viewers/TextSearch.h"
#include "viewers/ViewerTemplates.h"
#include "viewers/ui/ViewerView.h"
#include "viewers/ui/ViewerWindows.h"

class QMenu;
class QMimeData;

namespace tp {

class CMyStatusBar;
class QtQuestions;

class CViewerFrame : public QMainWindow, public LoadListener {
    Q_OBJECT
public:
    static constexpr int kTrackingPeriodMs = 1500;

    CViewerFrame(ViewerWindows& owner, const CMyMultiDocTemplate& kind, const std::string& path);
    ~CViewerFrame() override;

    // Starts loading. False when the file cannot be opened at all: the user was told, and the window
    // closes.
    bool Start();

    ViewerKind Kind() const { return kind_.Kind(); }
    CViewerDoc& Doc() const { return *doc_; }
    ViewerView& View() const { return *view_; }
    CMyStatusBar* Bar() const { return bar_; }
    const ViewerSettings& Settings() const { return settings_; }
    QAction* MenuAction(unsigned id) const;

    // A find request for the view: at once when the text is there, else when it is.
    void Find(const FindRequest& request);

    // Commands of menus, keys and panes.
    void RunCommand(unsigned id);
    bool IsCommandEnabled(unsigned id) const;
    bool IsCommandChecked(unsigned id) const;

    bool CheckChanges() const { return checkChanges_; }
    bool AutoReload() const { return autoReload_; }
    bool AutoScroll() const { return autoScroll_; }
    bool IsTracking() const { return tracking_.isActive(); }
    bool IsLoading() const { return loading_; }
    // The window was closed and goes as soon as the event loop lets it.
    bool Closing() const { return closing_; }

    // What the views ask of their window.
    void SetPaneText(unsigned id, const QString& text);
    void EnablePane(unsigned id, bool on);
    void ShowIdleText();
    void SetMessage(const QString& text);
    // Message boxes owned by this window.
    Questions& Ask();
    // Files dropped on the window or its view: it closes, and each file is viewed.
    void DropFiles(const std::vector<std::string>& paths);
    // The local files of dropped data, as byte paths.
    static std::vector<std::string> DroppedPaths(const QMimeData* data);
    // The window shows with a client area of `client` pixels (made to fit the screen), centred.
    void ShowSized(QSize client);
    // Lets the window's keys come before those of `widget` and its children, and its drops reach the
    // window.
    void WatchKeys(QWidget* widget);
    ViewerWindows& Owner() const { return owner_; }

    void OnLoadProgress(int position) override;
    void OnLoadReady() override;
    void OnLoadEnded(const ErrorCode& error) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenus();
    void UpdateMenu(QMenu* menu);
    void BuildStatusBar();
    void NamePanes();
    bool HandleKey(QKeyEvent* event);
    void BeginLoad();
    void Reload();
    void SetCheckChanges(bool on);
    void SetAutoReload(bool on);
    void SetAutoScroll(bool on);
    void StartTracking(int periodMs);
    void StopTracking();
    void TrackingStep();

    ViewerWindows& owner_;
    const CMyMultiDocTemplate& kind_;
    ViewerSettings settings_;
    std::unique_ptr<CViewerDoc> doc_;
    ViewerView* view_ = nullptr;
    CMyStatusBar* bar_ = nullptr;
    std::map<unsigned, QAction*> actions_;
    std::unique_ptr<QtQuestions> questions_;
    QTimer tracking_;
    bool checkChanges_ = false;
    bool autoReload_ = false;
    bool autoScroll_ = false;
    bool loading_ = false;
    bool loaded_ = false;     // a load succeeded once: later failures keep the window
    bool reloading_ = false;  // the load under way replaces what is shown
    bool asking_ = false;
    bool closing_ = false;
    std::unique_ptr<ViewState> reloadState_;
    std::optional<FindRequest> pendingFind_;
};

}  // namespace tp
