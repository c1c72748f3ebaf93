#pragma once
// What the services need from the main window. The main window implements it and registers itself with
// AppCore::SetMainFrame while it exists.

#include <string>

namespace tp {

class MainFrameHooks {
public:
    virtual ~MainFrameHooks() = default;
    // Shows a text in the status bar's message pane.
    virtual void SetStatusText(const std::string& text) = 0;
    // The language changed: the window builds its menus and bars again and retitles itself.
    virtual void ReloadTexts() = 0;
};

}  // namespace tp
