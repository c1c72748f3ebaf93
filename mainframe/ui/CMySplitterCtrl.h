#pragma once
// The splitter that holds the two panels side by side. It keeps the share of the width given to the left
// column when the window is resized, shows that share in a small tip while its bar is dragged, and goes
// back to half and half on a double click on the bar.

#include <QPointer>
#include <QSplitter>

#include "options/ui/CColorStatic.h"

namespace tp {

class CMySplitterCtrl : public QSplitter {
    Q_OBJECT
public:
    explicit CMySplitterCtrl(QWidget* parent = nullptr);
    ~CMySplitterCtrl() override;

    // The share of the width (less the bar) that the left column gets.
    double Ratio() const { return ratio_; }
    void SetRatio(double ratio);
    // Exchanges the two columns; each keeps its widget.
    void SwapColumns();
    // The tracking tip while the bar is dragged, else null.
    CColorStatic* TrackingTip() const { return tip_; }

protected:
    QSplitterHandle* createHandle() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Handle;
    void ApplyRatio();
    void StartTracking();
    void ShowTrackingTip(QPoint globalPos);
    void EndTracking();

    double ratio_ = 0.5;
    QPointer<CColorStatic> tip_;
};

}  // namespace tp
