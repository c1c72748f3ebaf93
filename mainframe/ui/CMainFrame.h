#pragma once
// The program's one top-level window.

#include <QMainWindow>

namespace tp {

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame();
    // Shows a text in the status bar's message pane.
    void SetStatusText(const QString& text);
};

}  // namespace tp
