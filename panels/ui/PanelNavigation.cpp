// Opening paths and items, the sources, the folder history, and what the sources and the frame tell the
// panel.

#include <QApplication>
#include <algorithm>
#include <cerrno>
#include <utility>

#include "app/AppCore.h"
#include "app/OptionIds.h"
#include "app/PanelUpdateFlags.h"
#include "app/Paths.h"
#include "base/LocationKinds.h"
#include "base/PathRules.h"
#include "items/CListFileFinder.h"
#include "items/CLocalFinder.h"
#include "options/ui/CColorStatic.h"
#include "panels/ViewSettings.h"
#include "panels/ui/CPanel.h"
#include "panels/ui/CPanelList.h"
#include "panels/ui/CToolBarCtrlEx.h"
#include "panels/ui/PanelFrame.h"
#include "platform/FileSystem.h"
#include "platform/MountTable.h"
#include "platform/Paths.h"
#include "platform/VisibleMarks.h"
#include "platform/ui/IconRegistry.h"
#include "res/ids.h"

namespace tp {
namespace {

// The kinds of location a panel can open today.
bool HasSourceFor(uint32_t kind) { return kind == kLocationDrivePath || kind == kLocationListFile; }

// A text the panel takes as a name below its folder: no absolute path, no scheme.
bool IsRelative(const std::string& path) {
    return !path.empty() && path[0] != '/' && path.find("://") == std::string::npos;
}

// The wait cursor for the length of a scope.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// How long opening a folder waits for its read: a folder read by then shows whole at once; a slower one
// (a large folder, a slow or hung mount) shows at once as being read, its rows arriving as they are read.
constexpr int kFolderReadWaitMs = 100;

}  // namespace

SourceOptions CPanel::ReadOptions() const {
    SourceOptions options = SourceOptions::From(TheApp().Options());
    // A queue that runs posts at once (the logic tests' stand-in) cannot take a worker's batches: the
    // folder is read where it is opened.
    options.readWaitMs = TheApp().Ui().RunsAtOnce() ? -1 : startingUp_ ? 0 : kFolderReadWaitMs;
    return options;
}

bool CPanel::CaseSensitiveNames() const { return !source_ || source_->NamesCaseSensitive() != 0; }

CFinder* CPanel::MakeSource(const std::string& path, std::unique_ptr<CFinder>& made) {
    const uint32_t kind = ClassifyPath(path);
    if (source_ && kind != 0 && source_->ServesKind(kind)) return source_.get();
    if (!HasSourceFor(kind)) return nullptr;
    if (kind == kLocationListFile) {
        PanelView view = DefaultPanelView(kLocationListFile);
        LoadView(TheApp().Settings(), view.key, view);
        made = std::make_unique<CListFileFinder>(this, &list_->Items(), sourceContext_,
                                                 frame_ ? frame_->ListFileAsker() : nullptr, path,
                                                 std::move(view));
        made->SetOptions(SourceOptions::From(TheApp().Options()));
        return made.get();
    }
    // The local view is the panel side's own.
    PanelView view = DefaultPanelView(kLocationDrivePath);
    LoadView(TheApp().Settings(), side_ == 0 ? "Settings\\Left" : "Settings\\Right", view);
    made = std::make_unique<CLocalFinder>(this, &list_->Items(), sourceContext_, WithTrailingSlash(path),
                                          filter_, std::move(view));
    made->SetOptions(ReadOptions());
    return made.get();
}

void CPanel::SetSource(std::unique_ptr<CFinder> source) {
    if (source && source != source_) {
        // The list lets go of the old view before the old source goes; the view is kept for next time.
        list_->SetView(&source->View());
        std::swap(source_, source);
        if (source) SaveView(TheApp().Settings(), source->View());
        source.reset();
        ResetCaptionButtons();
        list_->RebuildColumns();
        LayOut();
        updateGeometry();
    }
    selectionTotal_ = 0;
}

bool CPanel::OpenPath(const std::string& requested, unsigned flags) {
    StopReading();
    const Texts& texts = TheApp().Strings();
    const std::string reading = texts.LoadText(ids::kStrReading, "s");
    auto showReading = [&](const std::string& p) {
        const std::string text = FormatText(reading, p);
        ShowStatus(&text);
    };
    std::string path = requested;
    showReading(path);
    WaitCursor wait;

    bool plain = path.empty();
    if (plain && source_) path = source_->GetPath();
    std::unique_ptr<CFinder> made;
    CFinder* candidate = MakeSource(path, made);
    int result = kOpenFailed;
    bool historyTried = false;
    for (;;) {
        showReading(path);
        if (!candidate && IsRelative(path)) {
            path = path_ + path;
            candidate = MakeSource(path, made);
        }
        if (!candidate) {
            if (!(flags & kOpenQuiet))
                TheApp().Ask().MessageBox(
                    FormatText(texts.LoadText(ids::kStrCannotOpenFolder, "s"), VisibleMarks(path)),
                    texts.Get(ids::kStrProgramName), mb::kOk | mb::kIconWarning);
            break;
        }
        result = OpenWith(*candidate, path, flags).status;
        if (result == kOpenDone) break;
        made.reset();
        candidate = nullptr;
        plain = false;
        std::string parent, name;
        if (result != kOpenInvalid && (flags & kOpenParentOnFailure) && SplitPath(path, parent, name)) {
            path = parent;
        } else if (result == kOpenInvalid && (flags & kOpenOtherRoot) && !historyTried) {
            historyTried = true;
            FallBackAlongHistory(path);
        } else {
            break;
        }
        candidate = MakeSource(path, made);
        if (!candidate) break;
    }

    if (result == kOpenDone) {
        const bool network = candidate->ServesKind(kLocationNetwork);
        if (!plain) {
            if (made) SetSource(std::move(made));
            const std::string root = source_->GetRoot();
            if (!(flags & kOpenKeepHistory)) historyPosition_ = -1;
            if (!network) {
                path_ = source_->GetPath();
                // A volume's drive memory keeps folders, never a list file.
                if (source_->ServesKind(kLocationDrivePath)) TheApp().RememberDriveFolder(root, path_);
            }
            UpdateDriveButton(root);
            if (frame_) frame_->WatchFolder(network ? std::string() : root, source_->IsRemoteVolume());
        }
        if (!network) {
            list_->FillList();
            plainReopen_ = plain;
            OnOpened(nullptr);
            plainReopen_ = false;
        }
    }
    if (source_) UpdateInfoLines();
    // A failure found only once the read answers is told as this open would have told it.
    quietReadFolder_ =
        ReadsFolder() && (flags & (kOpenQuiet | kOpenNoPrompt)) ? source_->GetPath() : std::string();
    if (ReadsFolder())
        ShowReadingState();
    else
        ShowStatus(nullptr);
    return result == kOpenDone;
}

bool CPanel::ReadsFolder() const {
    return source_ && !source_->IsIdle() && !source_->ServesKind(kLocationSearchResults);
}

void CPanel::ShowReadingState() {
    // Still being read: the status bar and the item line say so until the last rows are in.
    const std::string text =
        FormatText(TheApp().Strings().LoadText(ids::kStrReading, "s"), VisibleMarks(source_->GetPath()));
    ShowStatus(&text);
    SetBusy(true);
    itemLine_->setText(QString::fromStdString(text));
    itemLine_->setToolTip(QString::fromStdString(text));
}

OpenResult CPanel::OpenWith(CFinder& candidate, const std::string& path, unsigned flags) {
    OpenResult r;
    for (int attempt = 0; attempt < 3; ++attempt) {
        r = candidate.Open(path);
        if (r.status == kOpenDone) return r;
        if (r.status != kOpenInvalid) {
            if (!(flags & (kOpenQuiet | kOpenNoPrompt))) ShowSourceError(r.error);
            return r;
        }
        // The volume is missing or not ready: the user may put the medium in and try again.
        if ((flags & kOpenNoPrompt) || ShowSourceError(r.error) != kIdRetry) return r;
    }
    return r;
}

void CPanel::ShowWalkError(const SourceError& error) {
    if (error.kind == SourceError::Kind::System && !quietReadFolder_.empty() &&
        error.path == quietReadFolder_)
        return;
    ShowSourceError(error);
}

int CPanel::ShowSourceError(const SourceError& error) {
    return TheApp().ShowMessage(MessageFor(TheApp().Strings(), error));
}

std::string CPanel::NextHistoryPath() {
    const CRecentFileList& history = TheApp().FolderHistory();
    ++historyPosition_;
    if (history.Get(size_t(historyPosition_)).empty()) return {};
    if (history.Get(size_t(historyPosition_)) == path_) {
        ++historyPosition_;
        if (history.Get(size_t(historyPosition_)).empty()) return {};
    }
    return history.Get(size_t(historyPosition_));
}

bool CPanel::FallBackAlongHistory(std::string& path) {
    // Volumes, not navigation roots, tell where a folder lives: every local path starts at "/".
    MountTable mounts;
    MountTable::ReadCurrent(mounts);
    const std::string failedVolume = mounts.ExpectedVolumeRoot(path);
    const CRecentFileList& history = TheApp().FolderHistory();
    while (!history.Get(size_t(historyPosition_ + 1)).empty()) {
        const std::string next = NextHistoryPath();
        if (next.empty()) break;
        if (mounts.ExpectedVolumeRoot(next) != failedVolume) {
            path = next;
            return true;
        }
    }
    path = HomeFolder();
    return false;
}

void CPanel::GoUp() {
    if (!source_) return;
    if (!source_->IsRoot()) focusName_ = source_->GoUp();
    list_->FocusItemByName(&focusName_, CaseSensitiveNames());
    list_->setFocus();
}

void CPanel::GoRoot() {
    if (source_ && !source_->IsRoot()) OpenPath(source_->GetCurrentRoot(), kOpenQuiet | kOpenParentOnFailure);
}

void CPanel::GoBack() {
    const std::string path = NextHistoryPath();
    const int position = historyPosition_;
    if (!OpenPath(path, kOpenNoPrompt | kOpenKeepHistory) && !path.empty())
        TheApp().FolderHistory().Remove(size_t(position));
}

void CPanel::StopReading() {
    if (source_) source_->StopReading();
    SetBusy(false);
}

void CPanel::OpenItem(int row) {
    StopReading();
    FileInfo* item = list_->GetItem(row);
    if (!item || !source_) return;
    if (item->IsParent()) {
        GoUp();
        return;
    }
    const std::string full = item->GetFullPath(path_);
    if (item->IsFolder()) {
        // The open folder picture says the folder is being read.
        item->iconIndex = IconRegistry::Instance().FolderOpenIcon();
        list_->Items().NotifyChanged(row, kChangedIcon);
        list_->viewport()->repaint();
        // Unlike most navigation this reports a folder that cannot be read, then shows the current folder
        // again with the focus still on the folder tried: a folder the user chose must not fail without a
        // word.
        const std::string name = item->name;
        const std::string before = path_;
        const std::string target = WithTrailingSlash(full);
        const bool opened = OpenPath(target, kOpenParentOnFailure);
        if (opened && path_ == target) {
            const std::string parent = "..";
            list_->FocusItemByName(&parent, true);
        } else if (path_ == before) {
            const int tried = list_->FocusItemByName(&name, CaseSensitiveNames());
            if (FileInfo* again = list_->GetItem(tried); again && again->name == name) {
                again->iconIndex = kIconUnresolved;
                list_->Items().NotifyChanged(tried, kChangedIcon);
            }
        }
        return;
    }
    if (item->IsBrokenLink()) {
        ReportBrokenLink(full);
        return;
    }
    if (const uint32_t kind = ClassifyPath(full); kind != 0) {
        if (!HasSourceFor(kind)) {
            const Texts& texts = TheApp().Strings();
            TheApp().Ask().MessageBox(
                FormatText(texts.LoadText(ids::kStrCannotOpenFolder, "s"), VisibleMarks(full)),
                texts.Get(ids::kStrProgramName), mb::kOk | mb::kIconWarning);
            return;
        }
        // A list file that cannot be read is said so, and the panel stays where it is.
        OpenPath(full, kind == kLocationListFile ? 0 : kOpenQuiet | kOpenParentOnFailure);
        return;
    }
    StartFile(*item);
}

bool CPanel::StartFile(const FileInfo& item) {
    WaitCursor wait;
    const std::string full = item.GetFullPath(path_);
    const bool runnable =
        item.IsExecutable() && fs::mode::IsRegular(item.mode) && (item.mode & fs::mode::kAnyExec);
    if (runnable) {
        int error = 0;
        if (TheApp().RunCommand({full}, path_, full, {ENOEXEC, EACCES}, error)) return true;
        // A text file with a stray execute bit, a noexec mount, a Windows program: the desktop decides.
        if (error != ENOEXEC && error != EACCES) return false;
    }
    return TheApp().OpenDocument(full, path_);
}

void CPanel::ReportBrokenLink(const std::string& link) {
    std::string target;
    // An unreadable target is shown empty: the box is still about the link.
    if (fs::ReadLink(link, target) != 0) target.clear();
    const Texts& texts = TheApp().Strings();
    TheApp().Ask().MessageBox(
        FormatNumbered(texts.LoadText(ids::kStrBrokenLink, "12"), {VisibleMarks(link), VisibleMarks(target)}),
        texts.Get(ids::kStrError), mb::kOk | mb::kIconError);
}

// What the source tells the panel

void CPanel::OnAddItem(std::unique_ptr<FileInfo> item) {
    const bool focusIt = item->name == focusName_;
    const int row = list_->AddItem(std::move(item));
    if (focusIt)
        list_->FocusItem(row);
    else if (list_->FocusIndex() < 0)
        list_->FocusItem(0);
    if (source_ && source_->ServesKind(kLocationSearchResults)) UpdateCaption();
}

void CPanel::OnAddItems(std::vector<std::unique_ptr<FileInfo>> items) {
    // The folder just left gets the focus back when its row arrives.
    const bool focusArrives =
        !focusName_.empty() && std::any_of(items.begin(), items.end(),
                                           [this](const auto& item) { return item->name == focusName_; });
    list_->AddItems(std::move(items));
    if (focusArrives) list_->FocusItemByName(&focusName_, true);
    if (list_->FocusIndex() < 0) list_->FocusItem(0);
    if (ReadsFolder()) ShowReadingState();
    if (source_ && source_->ServesKind(kLocationSearchResults)) UpdateCaption();
}

void CPanel::OnStatus(const std::string* text, unsigned textId) {
    if (!text) {
        ShowStatus(nullptr);
        return;
    }
    const std::string shown = FormatText(TheApp().Strings().LoadText(textId, "s"), *text);
    ShowStatus(&shown);
}

void CPanel::OnReadDone() {
    SetBusy(false);
    if (source_ && source_->ServesKind(kLocationSearchResults)) {
        const std::string text = FormatText(TheApp().Strings().LoadText(ids::kStrItemsFound, "d"),
                                            std::to_string(list_->Items().Count()));
        ShowStatus(&text);
        return;
    }
    // A folder read in the background is complete (or was stopped).
    focusName_.clear();
    ShowStatus(nullptr);
    UpdateInfoLines();
}

void CPanel::OnOpened(CFinder* source) {
    CFinder* s = source ? source : source_.get();
    if (!s) return;
    const bool root = s->IsRoot();
    caption_->SetButtonIndeterminate(ids::kCmdGoUp, root);
    caption_->SetButtonIndeterminate(ids::kCmdGoRoot, root);
    UpdateCaption();
    UpdateSelectionInfo(0, 0);
    if (!plainReopen_) {
        const bool exact = s->NamesCaseSensitive() != 0;
        TheApp().FolderHistory().Add(
            s->GetPath(), [exact](std::string_view a, std::string_view b) { return SamePath(a, b, exact); });
    }
    itemLine_->clear();
    itemLine_->setToolTip({});
}

void CPanel::ShowStatus(const std::string* text) {
    TheApp().SetStatusText(text ? *text : TheApp().Strings().Get(ids::kStrIdlePrompt));
}

void CPanel::SetBusy(bool busy) { caption_->SetButtonHidden(ids::kCmdStop, !busy); }

// What the frame tells every panel

void CPanel::HoldRows(bool hold) {
    rowsHeld_ = hold;
    if (hold) return;
    const uint32_t updates = std::exchange(heldUpdates_, 0);
    if (updates) OnPanelUpdate(updates);
    if (std::exchange(heldRefresh_, false) && source_) {
        source_->Refresh(std::exchange(heldForce_, false));
        UpdateInfoLines();
    }
}

void CPanel::OnPanelUpdate(uint32_t flags, const std::string& root) {
    if (!source_) return;
    // The options may have changed: the source reads the new ones from now on.
    source_->SetOptions(ReadOptions());
    if (rowsHeld_) {
        constexpr uint32_t kRowChanges = upd::kReread | upd::kResort | upd::kTexts;
        heldUpdates_ |= flags & kRowChanges;
        flags &= ~kRowChanges;
    }
    if (flags == upd::kWatchedFolder) {
        if (root == source_->GetRoot()) UpdateInfoLines(kViewDriveLine);
        return;
    }
    if (flags & upd::kColors) {
        ApplyColors();
        list_->ApplyAppearance();
        list_->viewport()->repaint();
        repaint();
    }
    if (flags & upd::kIcons) {
        // The packers may have changed too: which files are archives is decided again.
        for (const auto& item : list_->Items().Items()) {
            if (!item->IsParent()) item->SetName(item->name);
            item->iconIndex = kIconUnresolved;
        }
        list_->viewport()->update();
    }
    if (flags & upd::kRecountSizes) {
        selectionTotal_ =
            source_->ComputeSelectionSize(TheApp().Options().IsSet(opt::kCountFolderSizeOnSelect));
        UpdateSelectionInfo(0, 0);
    }
    if (flags & upd::kReread) source_->Refresh(true);
    if (flags & upd::kResort) list_->FillList();
    if (flags & upd::kTexts) {
        list_->RebuildColumns();
        list_->FillList();
        UpdateCaption();
        UpdateSelectionInfo(0, 0);
        UpdateInfoLines();
        ResetCaptionTips();
    }
    if (flags & upd::kFrameMoved) list_->HideCellTip();
}

void CPanel::OnChangedFolders(const std::vector<std::string>* folders) {
    bool found = false;
    if (folders)
        for (const std::string& folder : *folders)
            found = found || SamePath(WithTrailingSlash(folder), path_, CaseSensitiveNames());
    if (rowsHeld_) {
        heldRefresh_ = true;
        heldForce_ = heldForce_ || found;
        return;
    }
    if (source_) source_->Refresh(found);
    UpdateInfoLines();
}

void CPanel::OnTimer() {
    // A held panel looks again at the next tick after it is let go: the change stays signalled.
    if (rowsHeld_) return;
    if (source_ && !source_->ServesKind(kLocationNetwork)) source_->Refresh(false);
}

}  // namespace tp
