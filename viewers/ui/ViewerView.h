#pragma once
// What a viewer window asks of its view. The window's messages to the view are calls here: find,
// Esc, saving and restoring the position around a reload, the window moving, and scrolling.

#include <QPoint>
#include <memory>

class QWidget;

namespace tp {

struct FindRequest;

enum class ScrollRequest {
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    Top,
    Bottom,
    LineLeft,
    LineRight,
    LeftEnd,
    RightEnd
};

// A view's position, kept by the window while the file is read again.
struct ViewState {
    virtual ~ViewState() = default;
};

class ViewerView {
public:
    virtual ~ViewerView() = default;
    virtual QWidget* Widget() = 0;

    // The document was (re)loaded far enough to be shown.
    virtual void OnLoadReady() = 0;

    // A find request (from a search, or another F3 on the file); views without text ignore it.
    virtual void Find(const FindRequest& /*request*/) {}
    // Esc: true when the view used the key (closing its find dialog, stopping a find); else the window
    // closes.
    virtual bool Escape() { return false; }
    virtual std::unique_ptr<ViewState> SaveState() { return nullptr; }
    virtual void RestoreState(const ViewState& /*state*/) {}
    // The window is about to move by `offset`.
    virtual void FrameMoved(QPoint /*offset*/) {}
    virtual void Scroll(ScrollRequest request) = 0;

    // The view's own commands (its menu items, keys and panes).
    virtual bool HandlesCommand(unsigned id) const = 0;
    virtual void RunCommand(unsigned id) = 0;
    virtual bool IsCommandEnabled(unsigned /*id*/) const { return true; }
    virtual bool IsCommandChecked(unsigned /*id*/) const { return false; }
};

}  // namespace tp
