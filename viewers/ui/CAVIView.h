#pragma once
// The AVI player: a silent clip played in a loop, centred at its own size on the viewer's background;
// P plays it from the first frame, S stops it. A file without the RIFF "AVI " header, or one the
// player cannot play, gives "Unsupported file format!" and no viewer.

#include <QMediaPlayer>
#include <QWidget>

#include "viewers/CViewerDoc.h"
#include "viewers/ui/ViewerView.h"

class QVideoWidget;

namespace tp {

class CViewerFrame;

class CAVIDoc : public CViewerDoc {
public:
    CAVIDoc(std::string path, LoadListener& listener);

    void AppendPanes(std::vector<PaneRecord>& panes) const override;
    // Checks the header; the view opens the clip when the document is ready.
    void Load() override;
    void CancelLoad() override {}
    bool Loading() const override { return false; }
};

class CAVIView : public QWidget, public ViewerView {
    Q_OBJECT
public:
    CAVIView(CViewerFrame& frame, CAVIDoc& doc);

    QWidget* Widget() override { return this; }
    void OnLoadReady() override;
    void Scroll(ScrollRequest) override {}
    bool HandlesCommand(unsigned id) const override;
    void RunCommand(unsigned id) override;
    bool IsCommandEnabled(unsigned id) const override;

    bool Playing() const { return playing_; }
    QMediaPlayer& Player() { return player_; }
    QVideoWidget* Video() const { return video_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetPlaying(bool playing);
    void Centre();
    void Fail(const QString& why);

    CViewerFrame& frame_;
    CAVIDoc& doc_;
    QMediaPlayer player_;
    QVideoWidget* video_;
    QSize clipSize_;
    bool playing_ = true;
    bool failed_ = false;
};

}  // namespace tp
