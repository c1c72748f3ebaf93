/*
 * Plays a generated uncompressed AVI clip in the AVI viewer, and opens files that cannot play.
 * ViewerFixture opens files into viewer frames and records the messages shown. Playback depends on
 * the platform's media player, so the test waits until the clip plays or the frame starts closing,
 * and skips when the frame closes.
 */
#include <QVideoWidget>

#include "tests/viewers/ui/MediaFixtures.h"
#include "tests/viewers/ui/ViewerFixture.h"
#include "viewers/ui/CAVIView.h"

// The player's libraries (GStreamer, PulseAudio, and Qt's video window) keep allocations to the end of
// the process; this program holds the player's tests alone, so that no other leak can hide here.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer reads this hook when the program starts. Each line is one "leak:" pattern,
    // matched against the module or function names in a leak's stack.
    return "leak:libpulse.so\nleak:libglib-2.0.so\nleak:libgstreamer-1.0.so\nleak:libgstreamermediaplugin."
           "so\n"
           "leak:libQt6Multimedia.so\nleak:QPlatformBackingStore::QPlatformBackingStore\n"
           "leak:QBackingStore::QBackingStore\nleak:QRasterPaintEngine\nleak:QImageData::create\n"
           "leak:QSurfaceFormat::QSurfaceFormat\nleak:QImage::paintEngine\nleak:libqoffscreen.so\n"
           "leak:libQt6Gui.so\n";
}

namespace tp {
namespace {

using namespace ids;
using test::ViewerFixture;

TEST_F(ViewerFixture, AnAviClipPlaysStopsAndPlaysAgain) {
    // A 32 by 24 clip of six frames, from MediaFixtures.
    CViewerFrame* frame = Open(Write("movie.avi", test::AviClip(32, 24, 6)));
    ASSERT_TRUE(frame);
    auto& view = static_cast<CAVIView&>(frame->View());
    EXPECT_EQ(frame->windowTitle().toStdString(), dir / "movie.avi" + " - AVI Viewer");
    ASSERT_TRUE(test::WaitUntil(
        [&] { return view.Player().playbackState() == QMediaPlayer::PlayingState || frame->Closing(); }));
    // A closing frame means the player gave up; its last message is reported as the reason for
    // skipping, not as a failure.
    if (frame->Closing()) GTEST_SKIP() << "no player for AVI here: " << Messages().back();
    EXPECT_TRUE(view.Playing());
    EXPECT_TRUE(PaneOn(frame, kPanePlaying));
    // While the clip plays, the play command is disabled, so pressing P below leaves it playing.
    EXPECT_FALSE(frame->IsCommandEnabled(kCmdAviPlay)) << "P does nothing while playing";
    Key(frame, Qt::Key_P);
    EXPECT_TRUE(view.Playing());
    Key(frame, Qt::Key_S);
    EXPECT_FALSE(view.Playing());
    EXPECT_FALSE(PaneOn(frame, kPanePlaying));
    EXPECT_EQ(view.Player().playbackState(), QMediaPlayer::StoppedState);
    Key(frame, Qt::Key_P);
    EXPECT_TRUE(view.Playing());
    // The video widget takes the clip's 32-pixel width only once the player knows the frame size,
    // so the test waits for it.
    ASSERT_TRUE(test::WaitUntil([&] { return view.Video()->width() == 32; }));
    EXPECT_NEAR(view.Video()->geometry().center().x(), view.rect().center().x(), 1)
        << "centred at its own size";
    EXPECT_NEAR(view.Video()->geometry().center().y(), view.rect().center().y(), 1);
}

TEST_F(ViewerFixture, AFileThatIsNoAviClipGivesUnsupportedFileFormat) {
    // A RIFF header of another form type is refused while opening: no frame, and exactly one
    // message.
    EXPECT_EQ(Open(Write("fake.avi", "RIFF\x04\0\0\0WAVE")), nullptr);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Unsupported file format!");
    // The header is right but nothing after it plays: the player says so, and the viewer closes.
    CViewerFrame* frame =
        Open(Write("broken.avi", std::string("RIFF\x40\0\0\0AVI LIST", 16) + std::string(60, '\x7f')));
    if (frame) {
        QPointer<CViewerFrame> guard(frame);
        ASSERT_TRUE(test::WaitUntil([&] { return !guard || guard->Closing(); }));
    }
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[1].find("Unsupported file format!"), 0u);
}

}  // namespace
}  // namespace tp
