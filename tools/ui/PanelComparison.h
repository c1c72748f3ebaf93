#pragma once
// The Compare panels command: asks what to compare, compares the two panels' items on a worker and then
// selects the differences or the matches in both panels.
//
// The worker reads a copy of both lists, since comparing contents can read gigabytes. Meanwhile the window
// shows the wait cursor and keeps painting but takes no input except Esc, which stops the comparison and
// leaves both selections as they were; the panels take no commands and put off their refreshes, so that
// the marks still fit the rows when they arrive. The marks are then applied in one pass per panel.

#include <QObject>
#include <memory>

#include "platform/WorkerService.h"
#include "tools/ComparePanels.h"

namespace tp {

class CPanel;

class PanelComparison : public QObject {
    Q_OBJECT
public:
    // Runs the Compare dialog for `active` and `other`; on OK starts comparing them and returns at once.
    // The comparison ends, and goes, on its own.
    static void Run(CPanel& active, CPanel& other);
    ~PanelComparison() override;

    // Ends the comparison at once; both selections stay as they were.
    void Stop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Rows;
    PanelComparison(CPanel& active, CPanel& other);
    static void Start(CPanel& active, CPanel& other, const CompareChoice& choice);
    void Finish(const CompareMarks& marks);
    void End();
    void ReleaseInput();
    bool InWindow(QObject* object) const;

    // Each panel's pointer is cleared when the panel goes; the window holds this object.
    CPanel* active_;
    CPanel* other_;
    QWidget* window_;
    std::unique_ptr<Rows> rows_;
    WorkerHandle worker_;
    bool inputHeld_ = false;  // the event filter and the wait cursor are in place
    bool ended_ = false;
};

}  // namespace tp
