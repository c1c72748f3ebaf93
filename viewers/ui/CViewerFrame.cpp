/*
 * A viewer window that owns a document of one of three kinds together with the matching view. They
 * are built in a fixed order: document, status bar panes, view, menus, then pane names. A load
 * runs from BeginLoad through the document's callbacks OnLoadProgress, OnLoadReady and
 * OnLoadEnded, which drive the progress bar, the saved reload state and a pending find. Only after
 * a successful load does a repeating timer poll the file for changes, then either reload or ask,
 * depending on the auto-reload switch. Menu items, pane double clicks and keys all end in
 * RunCommand, which checks IsCommandEnabled and passes what the frame does not own to the view.
 * Keys pressed in the view and its children reach HandleKey through the event filter that
 * WatchKeys installs.
 */
#include "viewers/ui/CViewerFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QMoveEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>

#include "app/AccessKeyCheck.h"
#include "app/AppCore.h"
#include "app/OptionIds.h"
#include "platform/ui/QtQuestions.h"
#include "platform/ui/VisibleText.h"
#include "res/ids.h"
#include "viewers/CTextDoc.h"
#include "viewers/ViewerMenus.h"
#include "viewers/ui/CAVIView.h"
#include "viewers/ui/CImageView.h"
#include "viewers/ui/CMyStatusBar.h"
#include "viewers/ui/CTextView.h"
#include "viewers/ui/ViewerKeys.h"

namespace tp {
namespace {

using namespace ids;

// The commands whose menu items show a mark when they are on.
constexpr unsigned kCheckable[] = {kCmdWrap,        kCmdOemCharSet,   kCmdAnsiCharSet, kCmdAutoScroll,
                                   kCmdFitToWindow, kCmdCheckChanges, kCmdAutoReload};

QString MenuText(const std::string& text) { return QString::fromStdString(text); }

// The kind's title: its text up to the first line break.
std::string KindTitle(unsigned resourceId) {
    const std::string text = TheApp().Strings().Get(resourceId);
    // A text with no line break is returned whole.
    return text.substr(0, text.find('\n'));
}

}  // namespace

CViewerFrame::CViewerFrame(ViewerWindows& owner, const CMyMultiDocTemplate& kind, const std::string& path)
    : owner_(owner), kind_(kind), settings_(owner.Settings()) {
    // Closing deletes the window; closeEvent runs first and cancels the load.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("viewer%1").arg(kind.ResourceId()));
    switch (kind.Kind()) {
        case ViewerKind::Text:
            // Only the text document receives the configured code pages.
            doc_ = std::make_unique<CTextDoc>(path, TheApp().Workers(), *this, settings_.codePages);
            break;
        case ViewerKind::Image: doc_ = std::make_unique<CImageDoc>(path, TheApp().Workers(), *this); break;
        case ViewerKind::Avi: doc_ = std::make_unique<CAVIDoc>(path, *this); break;
    }
    // The panes exist before the view, which fills them.
    BuildStatusBar();
    switch (kind.Kind()) {
        // Each cast matches the document type that the first switch created for the same kind.
        case ViewerKind::Text: view_ = new CTextView(*this, static_cast<CTextDoc&>(*doc_)); break;
        case ViewerKind::Image: view_ = new CImageView(*this, static_cast<CImageDoc&>(*doc_)); break;
        case ViewerKind::Avi: view_ = new CAVIView(*this, static_cast<CAVIDoc&>(*doc_)); break;
    }
    // The window takes ownership of the view's widget; the destructor takes it back to delete it
    // first.
    setCentralWidget(view_->Widget());
    BuildMenus();
    NamePanes();
    setAcceptDrops(true);
    // The text view also calls WatchKeys for each surface it creates, because this call covers
    // only the widgets that exist now.
    WatchKeys(view_->Widget());
    view_->Widget()->setFocus();

    // The switches start from the viewer options every time.
    SetAutoScroll(settings_.flags & opt::kViewerScrollToEnd);
    SetCheckChanges(settings_.flags & opt::kViewerTrackChanges);
    SetAutoReload(settings_.flags & opt::kViewerAutoReload);
    // The timer repeats; StartTracking and StopTracking control it.
    tracking_.setSingleShot(false);
    connect(&tracking_, &QTimer::timeout, this, &CViewerFrame::TrackingStep);

    setWindowTitle(VisibleText(path) + QStringLiteral(" - ") +
                   QString::fromStdString(KindTitle(kind.ResourceId())));
    ShowIdleText();
}

CViewerFrame::~CViewerFrame() {
    tracking_.stop();
    // The view goes before the document it shows.
    delete takeCentralWidget();
    // With view_ null, the event filter, menu closing and Reload all see no view during the rest
    // of teardown.
    view_ = nullptr;
}

void CViewerFrame::BuildStatusBar() {
    bar_ = new CMyStatusBar(this);
    std::vector<PaneRecord> panes;
    doc_->AppendPanes(panes);
    bar_->SetIndicators(panes);
    setStatusBar(bar_);
    // A pane's double click runs the pane's id as a command, so pane ids need cases in RunCommand
    // or in the view.
    connect(bar_, &CMyStatusBar::PaneDoubleClicked, this, &CViewerFrame::RunCommand);
}

void CViewerFrame::BuildMenus() {
    const Texts& texts = TheApp().Strings();
    const unsigned menuId = kind_.ResourceId();
    const auto bar = ViewerMenuBar(menuId);
    const std::string context = "\nin menu " + std::to_string(menuId);
    AccessKeyCheck barKeys(texts, context);
    auto addItem = [&](QMenu* menu, unsigned menuOf, const ViewerMenuItem& item, AccessKeyCheck& keys) {
        // An item id of 0 stands for a separator.
        if (item.id == 0) {
            menu->addSeparator();
            return;
        }
        const std::string text = ViewerMenuText(texts, menuOf, item.id, item.text);
        // Each pop-up's items share one checker, while the bar's titles share another.
        keys.Check(text, item.id);
        QAction* action = menu->addAction(MenuText(text));
        // The id stored in the action lets UpdateMenu find the action's command.
        action->setData(item.id);
        action->setCheckable(std::find(std::begin(kCheckable), std::end(kCheckable), item.id) !=
                             std::end(kCheckable));
        const std::string prompt = texts.Get(item.id);
        // The status tip is the first line of the command's prompt text.
        action->setStatusTip(MenuText(prompt.substr(0, prompt.find('\n'))));
        connect(action, &QAction::triggered, this, [this, id = item.id] { RunCommand(id); });
        // actions_ maps each id to its action; if an id repeats, the later action replaces the
        // earlier one.
        actions_[item.id] = action;
    };
    for (size_t i = 0; i < bar.size(); ++i) {
        const ViewerPopup& popup = bar[i];
        const std::string title = ViewerMenuText(texts, menuId, popup.id, popup.text);
        barKeys.Check(title, popup.id);
        // A pop-up without items becomes a plain action on the menu bar that runs its own id.
        if (popup.items.empty()) {
            QAction* action = menuBar()->addAction(MenuText(title));
            connect(action, &QAction::triggered, this, [this, id = popup.id] { RunCommand(id); });
            actions_[popup.id] = action;
            continue;
        }
        QMenu* menu = menuBar()->addMenu(MenuText(title));
        menu->setObjectName(QStringLiteral("menu%1").arg(popup.id));
        AccessKeyCheck keys(texts, context + " > " + title);
        for (const ViewerMenuItem& item : popup.items) addItem(menu, menuId, item, keys);
        // Every viewer's tracking items go at the end of the second-to-last pop-up.
        if (i + 2 == bar.size()) {
            menu->addSeparator();
            // The tracking items look up their text under kMenuViewerTracking, not the kind's
            // menu.
            for (const ViewerMenuItem& item : TrackingMenuItems())
                addItem(menu, kMenuViewerTracking, item, keys);
        }
        // The enabled and checked marks are refreshed each time the menu opens, not kept current
        // between openings.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
        // On hiding, the idle text comes back in place of the status tips, and the view is
        // repainted.
        connect(menu, &QMenu::aboutToHide, this, [this] {
            ShowIdleText();
            if (view_) view_->Widget()->update();
        });
    }
}

void CViewerFrame::NamePanes() {
    // An icon pane is named by its menu item, for tool tips and screen readers.
    const std::pair<unsigned, unsigned> named[] = {{kPaneWrap, kCmdWrap},
                                                   {kPaneFitToWindow, kCmdFitToWindow},
                                                   {kPaneAutoScroll, kCmdAutoScroll},
                                                   {kPaneAutoReload, kCmdAutoReload},
                                                   {kPaneCheckChanges, kCmdCheckChanges}};
    for (const auto& [paneId, command] : named) {
        StatusPane* pane = bar_->Pane(paneId);
        QAction* action = MenuAction(command);
        // Panes that this kind of document lacks, or commands without a menu item, are skipped.
        if (!pane || !action) continue;
        // The text before any tab, with its ampersands removed, names the pane; for example
        // "&Wrap\tW" gives "Wrap".
        QString name = action->text().section(QLatin1Char('\t'), 0, 0);
        name.remove(QLatin1Char('&'));
        pane->setToolTip(name);
        pane->setAccessibleName(name);
    }
}

void CViewerFrame::UpdateMenu(QMenu* menu) {
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        // Separators carry no command, so they are skipped.
        const unsigned id = action->data().toUInt();
        action->setEnabled(IsCommandEnabled(id));
        if (action->isCheckable()) action->setChecked(IsCommandChecked(id));
    }
}

QAction* CViewerFrame::MenuAction(unsigned id) const {
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void CViewerFrame::WatchKeys(QWidget* widget) {
    // With the filter on each child, keys reach HandleKey wherever focus is. Drops are refused on
    // the children, so they reach the frame's own drop handling.
    widget->installEventFilter(this);
    widget->setAcceptDrops(false);
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        child->installEventFilter(this);
        child->setAcceptDrops(false);
    }
}

bool CViewerFrame::Start() {
    BeginLoad();
    // A file that cannot even be opened has closed the window already.
    if (!loaded_ && !loading_) return false;
    // Image windows are not shown here; ShowSized shows a window at a given client size.
    if (Kind() != ViewerKind::Image) {
        show();
        activateWindow();
    }
    return true;
}

void CViewerFrame::BeginLoad() {
    // Polling stops while a load runs; OnLoadEnded restarts it on success.
    StopTracking();
    loading_ = true;
    bar_->SetMessage(QString::fromStdString(TheApp().Strings().Get(kStrLoadingFile)));
    bar_->ShowProgress();
    doc_->Load();
}

void CViewerFrame::OnLoadProgress(int position) {
    // Setting the loading text again on each report also places the bar after it.
    bar_->SetMessage(QString::fromStdString(TheApp().Strings().Get(kStrLoadingFile)));
    bar_->SetProgress(position);
}

void CViewerFrame::OnLoadReady() {
    // The view shows the new content first. On a reload, auto-scroll takes precedence over the
    // saved position, and the saved state is dropped either way.
    view_->OnLoadReady();
    if (reloading_) {
        if (autoScroll_)
            view_->Scroll(ScrollRequest::Bottom);
        else if (reloadState_)
            view_->RestoreState(*reloadState_);
        reloadState_.reset();
        reloading_ = false;
    }
    if (pendingFind_) {
        // The pending request is copied and cleared before it runs, so it runs only once.
        const FindRequest find = *pendingFind_;
        pendingFind_.reset();
        view_->Find(find);
    }
}

void CViewerFrame::OnLoadEnded(const ErrorCode& error) {
    // The load state is cleared whether the load succeeded or failed.
    loading_ = false;
    bar_->HideProgress();
    ShowIdleText();
    reloadState_.reset();
    reloading_ = false;
    if (error.ok()) {
        loaded_ = true;
        // Only a successful load starts polling; StartTracking still does nothing while checking
        // is off.
        StartTracking(kTrackingPeriodMs);
        return;
    }
    if (!loaded_) {
        // Nothing to show: the user hears why, and no viewer remains.
        if (!error.message.empty())
            Ask().MessageBox(error.message, TheApp().Strings().Get(kStrProgramName),
                             mb::kOk | mb::kIconWarning);
        else
            TheApp().ShowErrorMessage(doc_->Path(), error);
        // With WA_DeleteOnClose set, closing also deletes the window.
        close();
        return;
    }
    // A reload that fails keeps the window and stops looking at the file.
    SetCheckChanges(false);
    // The failure text is shown in place of the idle text, with the errno text used when the error
    // has no message.
    SetMessage(
        QString::fromStdString(error.message.empty() ? SystemErrorText(error.sysErrno) : error.message));
}

void CViewerFrame::Reload() {
    // A view is required, since its state is saved before the load replaces the content.
    if (!view_) return;
    reloadState_ = view_->SaveState();
    reloading_ = true;
    BeginLoad();
}

void CViewerFrame::Find(const FindRequest& request) {
    // A find runs at once when the file is loaded, or while a text document is loading and already
    // has text. Otherwise it waits for OnLoadReady, and a later early request replaces an earlier
    // one.
    if (loaded_ || (loading_ && Kind() == ViewerKind::Text && static_cast<CTextDoc&>(*doc_).HasText()))
        view_->Find(request);
    else
        pendingFind_ = request;
}

// --- Change tracking

void CViewerFrame::StartTracking(int periodMs) {
    StopTracking();
    // A period of 0, or checking switched off, leaves the timer stopped.
    if (periodMs == 0 || !checkChanges_) return;
    tracking_.start(periodMs);
    // The first check runs at once instead of after one period.
    TrackingStep();
}

void CViewerFrame::StopTracking() { tracking_.stop(); }

void CViewerFrame::TrackingStep() {
    // A tick during a load stops polling; OnLoadEnded starts it again.
    if (loading_) {
        StopTracking();
        return;
    }
    // asking_ keeps a second question from opening while one is already shown.
    if (asking_ || !doc_->HasChanged()) return;
    StopTracking();
    if (autoReload_) {
        Reload();
        return;
    }
    const std::string text = FormatText(TheApp().LoadText(kStrFileChanged, "s"), doc_->Path());
    // The window may be closed and deleted during the modal question; the guard then returns
    // without touching any member.
    QPointer<CViewerFrame> self(this);
    asking_ = true;
    const int answer = owner_.AskYesNo(text, this);
    if (!self) return;
    asking_ = false;
    // Yes reloads; any other answer resumes polling.
    if (answer == kIdYes)
        Reload();
    else
        StartTracking(kTrackingPeriodMs);
}

void CViewerFrame::SetCheckChanges(bool on) {
    checkChanges_ = on;
    bar_->EnablePane(kPaneCheckChanges, on);
    if (on) {
        // Turning checking on starts polling only for a loaded file that is not loading.
        if (!loading_ && loaded_) StartTracking(kTrackingPeriodMs);
    } else {
        StopTracking();
        // Together with SetAutoReload, this keeps auto-reload on only while change checking is on:
        // turning checking off turns auto-reload off, and turning auto-reload on turns checking
        // on.
        if (autoReload_) SetAutoReload(false);
    }
}

void CViewerFrame::SetAutoReload(bool on) {
    autoReload_ = on;
    bar_->EnablePane(kPaneAutoReload, on);
    if (on && !checkChanges_) SetCheckChanges(true);
}

void CViewerFrame::SetAutoScroll(bool on) {
    autoScroll_ = on;
    bar_->EnablePane(kPaneAutoScroll, on);
}

// --- Commands

bool CViewerFrame::IsCommandEnabled(unsigned id) const {
    switch (id) {
        // Editing from a viewer goes through the program's editors, which come later.
        case kCmdViewerEdit: return false;
        case kCmdReload:
        case kCmdCloseViewer:
        case kCmdPrintSetup:
        case kCmdHelpContents:
        case kCmdCheckChanges:
        case kCmdAutoReload:
        case kCmdAutoScroll:
        case kPaneCheckChanges:
        case kPaneAutoReload:
        case kPaneAutoScroll: return true;
        // Other ids are enabled only when a view exists and both handles and enables them.
        default: return view_ && view_->HandlesCommand(id) && view_->IsCommandEnabled(id);
    }
}

bool CViewerFrame::IsCommandChecked(unsigned id) const {
    switch (id) {
        case kCmdCheckChanges: return checkChanges_;
        case kCmdAutoReload: return autoReload_;
        case kCmdAutoScroll: return autoScroll_;
        default: return view_ && view_->HandlesCommand(id) && view_->IsCommandChecked(id);
    }
}

void CViewerFrame::RunCommand(unsigned id) {
    // Disabled commands do nothing; for example, F4 runs kCmdViewerEdit, which is always disabled.
    if (!IsCommandEnabled(id)) return;
    switch (id) {
        case kCmdReload: Reload(); break;
        case kCmdCloseViewer: close(); break;
        case kCmdPrintSetup: owner_.PrintSetup(this); break;
        case kCmdHelpContents:
            if (owner_.Services().showHelp) owner_.Services().showHelp();
            break;
        case kCmdCheckChanges:
        case kPaneCheckChanges: SetCheckChanges(!checkChanges_); break;
        case kCmdAutoReload:
        case kPaneAutoReload: SetAutoReload(!autoReload_); break;
        case kCmdAutoScroll:
        case kPaneAutoScroll: SetAutoScroll(!autoScroll_); break;
        // The enabled check above ensures that a view exists and handles this id.
        default: view_->RunCommand(id); break;
    }
}

// --- Keys

bool CViewerFrame::HandleKey(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & Qt::AltModifier) return false;  // the menu bar's access keys
    switch (event->key()) {
        case Qt::Key_Escape:
            // The view first cancels a search or closes its dialog; only when it did neither does
            // Escape close the window.
            if (!view_->Escape()) close();
            return true;
        // These letter keys act with or without Ctrl or Shift, because only Alt is excluded above.
        case Qt::Key_R: RunCommand(kCmdReload); return true;
        case Qt::Key_U: RunCommand(kCmdAutoReload); return true;
        case Qt::Key_B: RunCommand(kCmdCheckChanges); return true;
        case Qt::Key_F4: RunCommand(kCmdViewerEdit); return true;
        default: break;
    }
    // Keys with Shift are not taken as scrolling; they go on to ViewerKeyCommand and then back to
    // the widget.
    if (!(mods & Qt::ShiftModifier)) {
        // Ctrl, or holding the key down, turns Home and End into a jump to the top or bottom
        // instead of to the line's ends.
        const bool far = (mods & Qt::ControlModifier) || event->isAutoRepeat();
        std::optional<ScrollRequest> scroll;
        switch (event->key()) {
            case Qt::Key_PageUp: scroll = ScrollRequest::PageUp; break;
            case Qt::Key_PageDown: scroll = ScrollRequest::PageDown; break;
            case Qt::Key_Up: scroll = ScrollRequest::LineUp; break;
            case Qt::Key_Down: scroll = ScrollRequest::LineDown; break;
            case Qt::Key_Left: scroll = ScrollRequest::LineLeft; break;
            case Qt::Key_Right: scroll = ScrollRequest::LineRight; break;
            case Qt::Key_Home: scroll = far ? ScrollRequest::Top : ScrollRequest::LeftEnd; break;
            case Qt::Key_End: scroll = far ? ScrollRequest::Bottom : ScrollRequest::RightEnd; break;
            default: break;
        }
        if (scroll) {
            view_->Scroll(*scroll);
            return true;
        }
    }
    // Remaining keys are looked up in the kind's key table; 0 means there is no command for them.
    if (const unsigned command = ViewerKeyCommand(kind_.ResourceId(), *event)) {
        RunCommand(command);
        return true;
    }
    return false;
}

bool CViewerFrame::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are handled, and only while a view exists. A handled key is consumed, so
    // the focused child never sees it.
    if (event->type() == QEvent::KeyPress && view_) {
        if (HandleKey(static_cast<QKeyEvent*>(event))) return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CViewerFrame::keyPressEvent(QKeyEvent* event) {
    // Keys that reach the frame itself go through the same handling; unhandled ones go to
    // QMainWindow.
    if (!view_ || !HandleKey(event)) QMainWindow::keyPressEvent(event);
}

// --- Window

void CViewerFrame::ShowIdleText() {
    const Texts& texts = TheApp().Strings();
    // The idle message joins the general viewer key help and the kind's own key help with three
    // spaces between them.
    SetMessage(QString::fromStdString(texts.Get(kStrViewerKeys) + "   " + texts.Get(doc_->KeyHelpId())));
}

void CViewerFrame::SetMessage(const QString& text) { bar_->SetMessage(text); }

void CViewerFrame::SetPaneText(unsigned id, const QString& text) { bar_->SetPaneText(id, text); }

void CViewerFrame::EnablePane(unsigned id, bool on) { bar_->EnablePane(id, on); }

Questions& CViewerFrame::Ask() {
    // The owner's shared questions service is used when it exists. Otherwise the window creates
    // its own QtQuestions on first use, owned by this window and set as its owner.
    if (owner_.Services().questions) return *owner_.Services().questions;
    if (!questions_) {
        questions_ = std::make_unique<QtQuestions>(TheApp().Ui());
        questions_->SetOwner(this);
    }
    return *questions_;
}

void CViewerFrame::ShowSized(QSize client) {
    // Without a screen, the primary screen is used; without that, a 1024 by 768 area is assumed.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The window's own parts around the client: menu bar and status bar (and the frame the window
    // manager adds, which the work area must leave room for).
    const int border = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 32;
    // chrome is the part of the window outside the client: its menu bar and status bar.
    const QSize chrome = size() - centralWidget()->size();
    const QSize most(area.width() - border, area.height() - chrome.height() - border);
    // The client is held between 340 by 30 and what the work area allows, and the max keeps each
    // upper bound at or above its lower bound. For example, with 1920 by 1040 available, a border
    // of 34 and a chrome height of 60, a 200 by 2000 request becomes 340 by 946.
    const QSize fitted(std::clamp(client.width(), 340, std::max(340, most.width())),
                       std::clamp(client.height(), 30, std::max(30, most.height())));
    resize(fitted + chrome);
    layout()->activate();
    // The bars settle at their own heights once laid out: the client gets exactly what it needs.
    resize(size() + (fitted - centralWidget()->size()));
    layout()->activate();
    // The window is centred on the screen's work area.
    move(area.center() - QPoint(width() / 2, height() / 2));
    show();
    activateWindow();
}

std::vector<std::string> CViewerFrame::DroppedPaths(const QMimeData* data) {
    std::vector<std::string> paths;
    // Data without URLs gives no paths.
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls()) {
        // Only local files count; other URLs are skipped.
        if (!url.isLocalFile()) continue;
        // The URL's escapes carry the name's bytes, whatever their encoding.
        const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        // The decoded bytes are copied into the string unchanged; an empty path is skipped.
        if (!path.isEmpty()) paths.emplace_back(path.constData(), static_cast<size_t>(path.size()));
    }
    return paths;
}

void CViewerFrame::DropFiles(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    // This window closes before the owner opens viewers for the dropped paths.
    close();
    owner_.ViewDropped(paths);
}

void CViewerFrame::dragEnterEvent(QDragEnterEvent* event) {
    // A drag is accepted only when it carries at least one local path.
    if (!DroppedPaths(event->mimeData()).empty()) event->acceptProposedAction();
}

void CViewerFrame::dropEvent(QDropEvent* event) {
    const std::vector<std::string> paths = DroppedPaths(event->mimeData());
    if (paths.empty()) return;
    event->acceptProposedAction();
    // After the drop has ended: the window that took it closes.
    QMetaObject::invokeMethod(
        this, [this, paths] { DropFiles(paths); }, Qt::QueuedConnection);
}

void CViewerFrame::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    const QPoint offset = event->pos() - event->oldPos();
    // A previous position of (0, 0) is treated as the first placement and not passed on. Otherwise
    // the view gets the offset, and the text view moves its find dialog by it.
    if (view_ && !offset.isNull() && event->oldPos() != QPoint(0, 0)) view_->FrameMoved(offset);
}

void CViewerFrame::closeEvent(QCloseEvent* event) {
    // Closing stops polling and cancels any load before the window is deleted.
    StopTracking();
    doc_->CancelLoad();
    loading_ = false;
    closing_ = true;
    QMainWindow::closeEvent(event);
}

}  // namespace tp
