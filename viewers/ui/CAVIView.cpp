/*
 * Implements the AVI viewer's document and view. CAVIDoc::Load reads only the first 12 bytes,
 * checks the RIFF "AVI " header, and reports ready and then ended. CAVIView::OnLoadReady then
 * hands the path to QMediaPlayer, which plays into a QVideoWidget kept centred at the clip's size.
 * Play and Stop toggle one playing_ flag, which also drives the Playing pane. A player error or
 * invalid media goes through Fail, which warns once and closes the frame.
 */
#include "viewers/ui/CAVIView.h"

#include <QPainter>
#include <QUrl>
#include <QVideoSink>
#include <QVideoWidget>

#include "app/AppCore.h"
#include "options/ui/AppearanceQt.h"
#include "res/ids.h"
#include "viewers/CTrackFile.h"
#include "viewers/ViewerTemplates.h"
#include "viewers/ui/CViewerFrame.h"

namespace tp {

using namespace ids;

CAVIDoc::CAVIDoc(std::string path, LoadListener& listener)
    : CViewerDoc(std::move(path), kStrAviKeys, listener) {}

void CAVIDoc::AppendPanes(std::vector<PaneRecord>& panes) const {
    // The Playing pane goes before the base class's panes.
    panes.push_back({kPanePlaying, 0});
    CViewerDoc::AppendPanes(panes);
}

void CAVIDoc::Load() {
    RecordFile();
    CTrackFile file;
    std::string head;
    int err = file.Open(Path());
    // Twelve bytes are exactly what IsAviHeader inspects.
    if (!err) err = file.ReadAll(head, 12);
    if (err) {
        Listener().OnLoadEnded(ErrorFromErrno(err, Path()));
        return;
    }
    if (!IsAviHeader(head)) {
        Listener().OnLoadEnded(ErrorCode::Message(TheApp().Strings().Get(kStrUnsupportedFormat)));
        return;
    }
    // Ready is reported before the end, both at once, since the clip itself is opened later by the
    // view.
    Listener().OnLoadReady();
    Listener().OnLoadEnded(ErrorCode::None());
}

CAVIView::CAVIView(CViewerFrame& frame, CAVIDoc& doc)
    : frame_(frame), doc_(doc), video_(new QVideoWidget(this)) {
    setObjectName("aviView");
    setFocusPolicy(Qt::StrongFocus);
    video_->setObjectName(QStringLiteral("ctl%1").arg(kCtlAviClip));
    // Mouse events pass through the video widget to the view beneath it.
    video_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Silent, as the animation control was: no audio output, and round and round.
    player_.setVideoOutput(video_);
    player_.setLoops(QMediaPlayer::Infinite);
    // Queued: the sink announces a new size while it holds the lock that reading the size takes.
    connect(
        video_->videoSink(), &QVideoSink::videoSizeChanged, this,
        [this] {
            clipSize_ = video_->videoSink()->videoSize();
            // Centre runs again with the new size, so the widget is sized exactly to the clip.
            Centre();
        },
        Qt::QueuedConnection);
    connect(&player_, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& text) { Fail(text); });
    connect(&player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        // Invalid media is caught here as well as through errorOccurred; failed_ turns a second
        // call into a no-op.
        if (status == QMediaPlayer::InvalidMedia) Fail(player_.errorString());
    });
}

void CAVIView::OnLoadReady() {
    // The URL carries the path's bytes, whatever their encoding.
    const QByteArray path(doc_.Path().data(), static_cast<qsizetype>(doc_.Path().size()));
    player_.setSource(QUrl::fromEncoded("file://" + path.toPercentEncoding("/")));
    SetPlaying(true);
}

void CAVIView::Fail(const QString& why) {
    // Guards against both the error signal and the status signal firing, so the message box
    // appears once.
    if (failed_) return;
    failed_ = true;
    player_.stop();
    std::string text = TheApp().Strings().Get(kStrUnsupportedFormat);
    if (!why.isEmpty()) text += "\n\n" + why.toStdString();
    frame_.Ask().MessageBox(text, TheApp().Strings().Get(kStrProgramName), mb::kOk | mb::kIconWarning);
    // Queued, so the frame closes after this handler and the signal that called it have returned.
    QMetaObject::invokeMethod(&frame_, &QWidget::close, Qt::QueuedConnection);
}

void CAVIView::SetPlaying(bool playing) {
    playing_ = playing;
    if (playing)
        player_.play();
    else
        player_.stop();
    // The Playing pane is enabled exactly while the clip plays.
    frame_.EnablePane(kPanePlaying, playing);
}

bool CAVIView::HandlesCommand(unsigned id) const {
    return id == kCmdAviPlay || id == kCmdAviStop || id == kPanePlaying;
}

bool CAVIView::IsCommandEnabled(unsigned id) const {
    switch (id) {
        // Each command is enabled only in the state it changes, so RunCommand's toggle matches the
        // id: Play turns false into true, and Stop turns true into false.
        case kCmdAviPlay: return !playing_;
        case kCmdAviStop: return playing_;
        default: return HandlesCommand(id);
    }
}

void CAVIView::RunCommand(unsigned id) {
    // A disabled id, such as Play while already playing, does nothing.
    if (IsCommandEnabled(id)) SetPlaying(!playing_);
}

void CAVIView::Centre() {
    // Before the sink reports a size, the widget is 0 by 0 at the centre, so only the background
    // shows.
    const QSize size = clipSize_.isValid() && !clipSize_.isEmpty() ? clipSize_ : QSize(0, 0);
    // For a 640 by 480 view and a 320 by 240 clip, the origin is (160, 120); a clip larger than
    // the view gets a negative origin and is cropped on both sides.
    video_->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                        size.height());
}

void CAVIView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Centre();
}

void CAVIView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ColorOr(frame_.Settings().look.background, palette().color(QPalette::Base)));
}

}  // namespace tp
