#pragma once
// One of the two file panels of the main window: a caption bar with the drive button, the path and the
// source's own buttons; the list of the source's items; and up to three information lines below it (the
// focused item, the selection total, the free space of the volume). A panel owns one source at a time and
// replaces it when a path of another kind is opened; it handles navigation, selection and display
// commands itself and asks its frame for what lies outside it (the other panel, the command line, the
// folder history menu).

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/LocationKinds.h"
#include "items/CFinder.h"
#include "items/PanelHost.h"
#include "items/TypeNames.h"
#include "panels/ui/FreeSpaceProbe.h"
#include "panels/ui/PanelListHost.h"

class QLineEdit;

namespace tp {

class CColorStatic;
class CPanelList;
class CToolBarCtrlEx;
class PanelFrame;

class CPanel : public QWidget, public PanelHost, public PanelListHost {
    Q_OBJECT
public:
    // `side`: 0 for the left panel, 1 for the right one. The frame outlives the panel.
    CPanel(PanelFrame* frame, int side, QWidget* parent = nullptr);
    ~CPanel() override;

    // Opens the start folder: the command line's path for this side, else the one saved at the last exit,
    // else the current folder; the filter is the saved one. Called once the frame holds both panels.
    void OpenStartPath();

    // --- Navigation and the source

    // Opens `path` (empty: the current folder again; a bare name: below the current folder) with the
    // kOpenXxx flags; false when nothing could be opened (the panel then shows what it showed before).
    bool OpenPath(const std::string& path, unsigned flags) override;
    // The source for `path`: the current one when it serves the path's kind, else a new one (owned by
    // `made`); null when no source serves it.
    CFinder* MakeSource(const std::string& path, std::unique_ptr<CFinder>& made);
    // Makes `source` current (the old one goes, and its view is written to the settings) and rebuilds the
    // columns, caption buttons and layout; the selection total starts again at 0.
    void SetSource(std::unique_ptr<CFinder> source);
    void GoRoot();
    void GoBack();
    void StopReading();

    // --- Commands (routed by the frame)

    // Whether the panel handles command `id`.
    static bool IsPanelCommand(unsigned id);
    bool IsCommandEnabled(unsigned id) const;
    bool IsCommandChecked(unsigned id) const;
    // Runs a panel command (the list's keys come here too).
    void RunCommand(unsigned id) override;

    // --- What the frame tells every panel

    // A PanelUpdate broadcast; `root` is the volume of flag 0x800.
    void OnPanelUpdate(uint32_t flags, const std::string& root = {});
    // These folders changed (null: no list): the panel showing one re-reads at once.
    void OnChangedFolders(const std::vector<std::string>* folders);
    // The frame's one-second tick: the source re-reads when its folder changed.
    void OnTimer();
    // The frame made this panel active, or the other one (only then does a panel lose the active look).
    void SetActive(bool active);
    bool IsActive() const { return active_; }

    // --- State

    int Side() const override { return side_; }
    // The panel now stands on `side` (after a swap): its folder, filter and view are kept under that
    // side from now on.
    void SetSide(int side);
    // The folder last opened, with a trailing "/".
    const std::string& GetPath() const { return path_; }
    const std::string& Filter() const { return filter_; }
    CFinder* Source() const { return source_.get(); }
    // Whether the panel shows a result view (a search's results or a list file's entries).
    bool IsResultView() const {
        return source_ && source_->ServesKind(kLocationListFile | kLocationSearchResults);
    }
    // What the panel gives the sources it holds.
    const SourceContext& GetSourceContext() const { return sourceContext_; }
    CPanelList* List() const { return list_; }
    CToolBarCtrlEx* CaptionBar() const { return caption_; }
    // The window title the source's caption gives (the folder, with the filter after it).
    std::string CaptionTitle() const;
    // The in-place rename editor while a label edit runs, else null.
    QLineEdit* LabelEditor() const;
    CPanel* GetOtherPanel() const;
    int HistoryPosition() const { return historyPosition_; }

    // The items commands act on: the selected ones in list order, else the focused one; ".." only with
    // `includeParent`. With `unselect` they are unselected; else with `selectFocusedIfNone` a lone focused
    // item becomes selected. The items stay the list's.
    int CollectItems(std::vector<FileInfo*>& out, bool unselect, bool selectFocusedIfNone,
                     bool includeParent);

    // --- Selection

    bool SetItemSelected(int row, bool select);
    // Selects or unselects every file (and folder with `foldersAlso`) whose name the mask list matches
    // (does not match, with `exclude`).
    void SelectByMask(bool foldersAlso, bool caseSensitive, const std::string& masks, bool select,
                      bool exclude);
    uint64_t SelectionTotal() const { return selectionTotal_; }
    // Selects every row whose mark is not '0' and unselects the others (one mark per row), in one batch.
    void ApplySelectionMarks(std::string_view marks);

    // --- Held rows

    // While a comparison works over a copy of the rows, the panel takes no commands and puts off what
    // would change its rows (refreshes, a new sort), so that the result still fits them; letting go does
    // what was put off.
    void HoldRows(bool hold);
    bool RowsHeld() const { return rowsHeld_; }

    // --- Caption and information lines

    void UpdateCaption();
    void SetCaptionActive(bool active);
    // Redraws the drive line (0x08) and the current item line (0x04, showing `item` or the focused one).
    void UpdateInfoLines(unsigned which, const FileInfo* item = nullptr);
    // The information line of view bit kViewDriveLine, kViewSelectionLine or kViewCurrentItemLine.
    CColorStatic* InfoLine(uint32_t bit) const;
    // Places the caption bar, the list and the shown lines in `width` x `height` (-1: the panel's size).
    void LayOut(int width = -1, int height = -1);

    // --- PanelHost

    void ShowStatus(const std::string* text) override;
    void UpdateSelectionInfo(uint64_t added, uint64_t removed) override;
    void UpdateInfoLines() override { UpdateInfoLines(0xFF); }
    void SetBusy(bool busy) override;
    // Quiet for the failure of a folder read in the background whose open was quiet.
    void ShowWalkError(const SourceError& error) override;
    void OnAddItem(std::unique_ptr<FileInfo> item) override;
    void OnAddItems(std::vector<std::unique_ptr<FileInfo>> items) override;
    void CaptionChanged() override { UpdateCaption(); }
    void OnStatus(const std::string* text, unsigned textId) override;
    void OnReadDone() override;
    void OnOpened(CFinder* source) override;

    // --- PanelListHost

    void OpenItem(int row) override;
    void GoUp() override;
    void SelectionChanged(int row, uint64_t added, uint64_t removed) override;
    bool RenameItem(int row, const std::string& newName) override;
    void FillTypeName(FileInfo& item) override;
    void StartDrag() override;
    void ShowContextMenu(int row, QPoint globalPos) override;
    void TypeText(const std::string& text) override;

    // Room for the caption, the column header, a few rows with names still readable and the lines shown.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Navigation
    // Opens `path` with `candidate`; a volume that is not ready or gone is asked about (Retry/Cancel, up
    // to three tries) unless `flags` say otherwise, and other failures are shown unless quiet.
    OpenResult OpenWith(CFinder& candidate, const std::string& path, unsigned flags);
    // Tells the user what went wrong in the source; the box's answer.
    int ShowSourceError(const SourceError& error);
    std::string NextHistoryPath();
    bool FallBackAlongHistory(std::string& path);
    void OpenInPanel(int targetSide);
    void OpenContainingFolder();
    void CloseResultView();
    bool StartFile(const FileInfo& item);
    // Enter on a link whose target is gone: says so, naming both.
    void ReportBrokenLink(const std::string& link);
    bool CaseSensitiveNames() const;
    // The options the panel's sources read, with the wait for a folder read (none at the start).
    SourceOptions ReadOptions() const;
    // Whether the folder shown is still being read (a search's results are not a folder).
    bool ReadsFolder() const;
    // The status bar and the current item line say the folder is being read.
    void ShowReadingState();

    // Commands
    void RunSelectGroup(bool select);
    void RunSelectSameType(bool select);
    // F3: the focused file in the viewers, or the size of the focused and selected folders.
    void CountFolderSizes();
    // F3 and F4 on the focused file.
    void ViewOrEditFocusedFile(bool edit);
    void InsertFocusedName(bool fullPath);
    void CopyPathsToClipboard();
    void AddToFavorites();
    void ChangeFolder();
    void RunPanelSetup();
    void ToggleLine(uint32_t bit);
    void ShowPanelMenu(unsigned menu, QPoint globalPos);

    // Caption and lines
    void ResetCaptionButtons();
    void ResetCaptionTips();
    void UpdateCaptionButtons();
    void UpdateDriveButton(const std::string& root);
    void ShowSelectionLine();
    void ApplyColors();
    uint32_t ShownLines() const;

    PanelFrame* frame_;
    int side_;
    uint64_t selectionTotal_ = 0;
    bool active_ = false;
    CPanelList* list_;
    CColorStatic* itemLine_;
    CColorStatic* driveLine_;
    CColorStatic* selectionLine_;
    int historyPosition_ = -1;
    std::unique_ptr<CFinder> source_;
    std::string path_;
    std::string focusName_;
    CToolBarCtrlEx* caption_;
    std::string filter_;

    bool plainReopen_ = false;     // OpenPath re-opens the current folder: the history stays as it is
    bool startingUp_ = false;      // the start folder opens: the window shows without waiting for its read
    std::string quietReadFolder_;  // the folder being read whose open was quiet: its failure is not told
    int selectionBatch_ = 0;       // many marks change at once: the selection line is drawn at the end
    bool rowsHeld_ = false;
    uint32_t heldUpdates_ = 0;  // PanelUpdate flags put off while the rows are held
    bool heldRefresh_ = false;  // a refresh put off; `heldForce_`: one of the changed folders was ours
    bool heldForce_ = false;
    std::string driveRoot_;  // the volume the drive button and line show
    TypeNames typeNames_;
    SourceContext sourceContext_;
    FreeSpaceProbe freeSpace_;
    QTimer stateTimer_;  // keeps the caption buttons' states current
};

}  // namespace tp
