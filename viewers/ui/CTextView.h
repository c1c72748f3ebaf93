#pragma once
// The text viewer's view: the text (paged, or RTF formatted), wrap, the OEM and ANSI character sets,
// the caret's line and column, find with its modeless dialog, copy, select all and print.

#include <QPointer>
#include <QWidget>
#include <memory>

#include "viewers/CTextDoc.h"
#include "viewers/ui/TextSurface.h"
#include "viewers/ui/ViewerView.h"

class QPrinter;

namespace tp {

class CFindDlg;
class CViewerFrame;

class CTextView : public QWidget, public ViewerView {
    Q_OBJECT
public:
    CTextView(CViewerFrame& frame, CTextDoc& doc);
    ~CTextView() override;

    QWidget* Widget() override { return this; }
    void OnLoadReady() override;
    // Takes the request's text and options, and finds the next match.
    void Find(const FindRequest& request) override;
    bool Escape() override;
    std::unique_ptr<ViewState> SaveState() override;
    void RestoreState(const ViewState& state) override;
    void FrameMoved(QPoint offset) override;
    void Scroll(ScrollRequest request) override;
    bool HandlesCommand(unsigned id) const override;
    void RunCommand(unsigned id) override;
    bool IsCommandEnabled(unsigned id) const override;
    bool IsCommandChecked(unsigned id) const override;

    TextSurface* Surface() const { return surface_; }
    CFindDlg* FindDialog() const;
    const FindRequest& LastFind() const { return find_; }
    bool Wrap() const { return wrap_; }
    bool Oem() const { return doc_.Oem(); }

    // Prints the whole text on `printer` with one-inch margins; the number of pages it took.
    int PrintTo(QPrinter& printer);
    // How many pages the text takes on `printer`; 0 when it is too large to print.
    int CountPages(QPrinter& printer);

private:
    void UseSurface();
    void ApplyLook();
    void SetWrap(bool wrap);
    void SetCharSet(bool oem);
    void UpdatePosition();
    void UpdateKindPanes();
    void OpenFindDialog();
    void FindNext();
    void OnFound(bool found);
    void Copy();
    void Print();

    CViewerFrame& frame_;
    CTextDoc& doc_;
    TextSurface* surface_ = nullptr;
    bool surfaceIsRich_ = false;
    QPointer<CFindDlg> findDialog_;
    FindRequest find_;
    bool wrap_ = false;
};

}  // namespace tp
