// The progress window and its two-level bar: posted reports, the caption's percentage, Stop and the end.

#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <thread>

#include "fileops/ui/CCopyDlg.h"
#include "fileops/ui/CMyProgressCtrl.h"
#include "res/ids.h"
#include "tests/fileops/ui/UiFixture.h"

namespace tp {
namespace {

TEST(ProgressBar, LevelWidths) {
    // 50 yields half of the 200-pixel width and 100 yields all of it.
    EXPECT_EQ(CMyProgressCtrl::FillWidth(50, 200), 100);
    EXPECT_EQ(CMyProgressCtrl::FillWidth(100, 200), 200);
    EXPECT_EQ(CMyProgressCtrl::FrameWidth(7, 7, 200), 200);
    EXPECT_EQ(CMyProgressCtrl::FrameWidth(5, 0, 200), 0) << "no total, no frame";
    const uint64_t gb = 1ull << 30;
    // 3 GB of 6 GB gives half the width, so the sizes are not cut to 32 bits.
    EXPECT_EQ(CMyProgressCtrl::FrameWidth(3 * gb, 6 * gb, 200), 100) << "beyond 4 GB";
    // UINT64_MAX is odd, so its half rounds down to just under half, and the width comes out as 99
    // rather than 100.
    EXPECT_EQ(CMyProgressCtrl::FrameWidth(UINT64_MAX / 2, UINT64_MAX, 200), 99);

    // AddDone adds to the done count, and setting a new total starts it again from zero.
    CMyProgressCtrl bar;
    bar.SetTotal(10);
    bar.AddDone(4);
    bar.AddDone(1);
    EXPECT_EQ(bar.Done(), 5u);
    bar.SetTotal(20);
    EXPECT_EQ(bar.Done(), 0u);
}

class Progress : public ::testing::Test {
protected:
    test::QtTestApp app;
};

TEST_F(Progress, PostedReportsUpdateTheWindow) {
    QPointer<CCopyDlg> dialog = new CCopyDlg(FileOpKind::Copy, nullptr);
    dialog->resize(480, dialog->sizeHint().height());
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), "Copying ... 0%");
    EXPECT_EQ(dialog->Status()->text(), "Counting selection size...");
    std::shared_ptr<ProgressSink> sink = dialog->Sink();
    // The worker only queues the reports; none reaches the window until the UI loop delivers them,
    // hence the wait below.
    std::thread worker([&] {
        app.ui.Post([sink] { sink->OnTotal(1000); });
        app.ui.Post([sink] { sink->OnItem("/from/a.bin", "/to/a.bin"); });
        app.ui.Post([sink] { sink->OnFileSize(400); });
        app.ui.Post([sink] { sink->OnAdvance(250); });
    });
    worker.join();
    ASSERT_TRUE(test::WaitUntil([&] { return dialog->Bar()->value() == 25; }));
    // The caption's 25% is 250 of the 1000-byte total, while the bar's own total is the 400-byte
    // file size.
    EXPECT_EQ(dialog->windowTitle(), "Copying ... 25%");
    EXPECT_EQ(dialog->SourceLine()->text(), "/from/a.bin");
    EXPECT_EQ(dialog->TargetLine()->text(), "/to/a.bin");
    EXPECT_EQ(dialog->Bar()->Total(), 400u);
    EXPECT_EQ(dialog->Bar()->Done(), 250u);
    EXPECT_EQ(dialog->Status()->text(), "250 bytes of 1,000 bytes");
    EXPECT_EQ(dialog->Status()->toolTip(), "250 of 1,000 bytes");

    // A question pauses the animation, its answer plays it again.
    ASSERT_NE(dialog->Animation(), nullptr);
    EXPECT_TRUE(dialog->Animation()->isValid());
    EXPECT_GT(dialog->Animation()->frameCount(), 1);
    sink->OnPaused(true);
    EXPECT_EQ(dialog->Animation()->state(), QMovie::Paused);
    sink->OnPaused(false);
    EXPECT_EQ(dialog->Animation()->state(), QMovie::Running);

    // Esc and closing only ask for the stop; the window stays until the end.
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(sink->stop.load());
    // close() too only asks for the stop.
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());

    // A long path is cut in its folder part to fit the line.
    const std::string longPath = "/" + std::string(300, 'd') + "/name.txt";
    sink->OnItem(longPath, {});
    EXPECT_TRUE(dialog->SourceLine()->text().endsWith(".../name.txt"))
        << dialog->SourceLine()->text().toStdString();

    sink->OnFinished();
    EXPECT_FALSE(dialog->isVisible());
    // OnFinished hides the window and leaves its deletion to the event loop; delivering the
    // deferred deletes destroys it and the QPointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    // The sink is held by shared_ptr and so outlives the window it reported to.
    sink->OnAdvance(1);  // reports after the window went are dropped
}

TEST_F(Progress, StopButtonAndDeleteWindow) {
    auto* dialog = new CCopyDlg(FileOpKind::DeleteForGood, nullptr);
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), "Deleting ... 0%");
    // A deletion for good shows no target line, no status line and no animation.
    EXPECT_FALSE(dialog->TargetLine()->isVisible());
    EXPECT_FALSE(dialog->Status()->isVisible());
    EXPECT_EQ(dialog->Animation(), nullptr);
    EXPECT_EQ(dialog->StopButton()->text(), "Stop");
    dialog->StopButton()->click();
    EXPECT_TRUE(dialog->StopRequested());
    auto sink = dialog->Sink();
    sink->OnTotal(0);
    sink->OnAdvance(0);
    // With a total of 0 the caption keeps 0%.
    EXPECT_EQ(dialog->windowTitle(), "Deleting ... 0%") << "a total of 0 divides nothing";
    sink->OnFinished();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Built on the stack and never shown, only to read the caption of a move.
    CCopyDlg moving(FileOpKind::Move, nullptr);
    EXPECT_EQ(moving.windowTitle(), "Moving ... 0%");
}

}  // namespace
}  // namespace tp
