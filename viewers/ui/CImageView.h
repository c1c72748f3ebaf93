#pragma once
// The image viewer's view: the picture centred on the viewer's background, fitted to the window (the
// smaller of the two ratios, so one side fills it) or at a fixed zoom with scroll bars.

#include <QAbstractScrollArea>

#include "viewers/ui/CImageDoc.h"
#include "viewers/ui/ViewerView.h"

namespace tp {

class CViewerFrame;

class CImageView : public QAbstractScrollArea, public ViewerView {
    Q_OBJECT
public:
    CImageView(CViewerFrame& frame, CImageDoc& doc);

    QWidget* Widget() override { return this; }
    void OnLoadReady() override;
    void Scroll(ScrollRequest request) override;
    bool HandlesCommand(unsigned id) const override;
    void RunCommand(unsigned id) override;
    bool IsCommandChecked(unsigned id) const override;

    bool Fit() const { return fit_; }
    double Zoom() const { return zoom_; }
    // Where the picture is drawn, in viewport coordinates.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void SetZoom(double zoom);
    void FitToClient();

    CViewerFrame& frame_;
    CImageDoc& doc_;
    bool fit_ = true;
    double zoom_ = 1.0;
    bool shown_ = false;
};

}  // namespace tp
