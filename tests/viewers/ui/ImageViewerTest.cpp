/*
 * Opens images in the image viewer through ViewerFixture. The tests check that the viewer is
 * chosen by a file's content, that a file already shown is brought forward instead of opened
 * twice, the fit-to-window zoom, EXIF orientation, and the files that are refused with a message
 * and no frame. Picture encodes a plain image into memory in a given format, so a file's name can
 * disagree with its content.
 */
#include <sys/stat.h>
#include <QImageWriter>
#include <QResizeEvent>

#include "tests/viewers/ui/MediaFixtures.h"
#include "tests/viewers/ui/ViewerFixture.h"
#include "viewers/ui/CImageView.h"

namespace tp {
namespace {

using namespace ids;
using test::ViewerFixture;

// Fills an RGB32 image with dark green and saves it through a QBuffer into a byte array, in the
// format Qt's image writers know by that name.
std::string Picture(QSize size, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

CImageView& ImageView(CViewerFrame* frame) { return static_cast<CImageView&>(frame->View()); }

TEST_F(ViewerFixture, TheExtensionChoosesTheViewerAndASecondOpenActivatesIt) {
    const std::string picture = Write("picture.JPG", Picture({64, 48}, "PNG"));  // told by its content
    // The length 10 keeps the control bytes. Even with them, this file opens in the text viewer.
    const std::string text = Write("data.bin", std::string("\x01\x02 binary\n", 10));
    const std::string plain = Write("README", "no dot\n");
    ASSERT_TRUE(Open(picture));
    EXPECT_EQ(Newest()->Kind(), ViewerKind::Image);
    EXPECT_EQ(Newest()->windowTitle().toStdString(), picture + " - Image Viewer");
    ASSERT_TRUE(Open(text));
    EXPECT_EQ(Newest()->Kind(), ViewerKind::Text);
    ASSERT_TRUE(Open(plain));
    EXPECT_EQ(Newest()->Kind(), ViewerKind::Text);
    // A second open of the same path succeeds without a new frame.
    EXPECT_TRUE(viewers->Open(picture));
    EXPECT_EQ(viewers->Frames().size(), 3u) << "the picture's viewer came forward, no new one";
    // Another name of the same file is the same file.
    ASSERT_EQ(::link(picture.c_str(), (dir / "same.bmp").c_str()), 0);
    EXPECT_TRUE(viewers->Open(dir / "same.bmp"));
    EXPECT_EQ(viewers->Frames().size(), 3u);
    viewers->CloseAll();
    // Gives the event loop a turn, so the closed frames are gone before the list is checked.
    QTest::qWait(1);
    EXPECT_TRUE(viewers->Frames().empty());
}

TEST_F(ViewerFixture, ASmallPictureOpensInTheNarrowestWindowAndFitsWhenItGrows) {
    CViewerFrame* frame = Open(Write("small.bmp", Picture({100, 50}, "BMP")));
    ASSERT_TRUE(frame);
    CImageView& view = ImageView(frame);
    // The window is wider than the 100-pixel picture needs, so the picture shows at 100% inside
    // it.
    EXPECT_EQ(view.viewport()->width(), 340) << "at least 340 pixels inside";
    EXPECT_EQ(PaneText(frame, kPanePictureSize), "100 x 50");
    EXPECT_EQ(PaneText(frame, kPaneZoom), "100%");
    EXPECT_TRUE(view.Fit());
    EXPECT_TRUE(PaneOn(frame, kPaneFitToWindow));
    frame->resize(frame->width() + 400, frame->height() + 200);
    // Growing the window by 400 by 200 raises the fitted zoom above 1.5. The resize arrives
    // through events, so the test waits. The picture's width is then 100 times the zoom, cut to an
    // integer.
    ASSERT_TRUE(test::WaitUntil([&] { return view.Zoom() > 1.5; }));
    EXPECT_EQ(view.PictureRect().width(), static_cast<int>(100 * view.Zoom()));
    // F turns fitting off: back to 100% and centred. F again fits the picture to the larger
    // window.
    Key(frame, Qt::Key_F);
    EXPECT_FALSE(view.Fit());
    EXPECT_EQ(PaneText(frame, kPaneZoom), "100%");
    EXPECT_FALSE(PaneOn(frame, kPaneFitToWindow));
    EXPECT_NEAR(view.PictureRect().center().x(), view.viewport()->width() / 2, 1) << "centred";
    Key(frame, Qt::Key_F);
    EXPECT_GT(view.Zoom(), 1.5) << "fitted again";
}

TEST_F(ViewerFixture, ExifOrientationIsApplied) {
    CViewerFrame* frame = Open(Write("turned.jpg", test::JpegWithOrientation({40, 20}, 6)));
    ASSERT_TRUE(frame);
    // Orientation 6 turns the 40 by 20 picture, so its size is reported with the sides swapped.
    EXPECT_EQ(PaneText(frame, kPanePictureSize), "20 x 40");
}

TEST_F(ViewerFixture, WhatNoReaderTakesGivesUnsupportedFileFormatAndNoViewer) {
    // A Windows metafile, junk with a picture's name, and a picture larger than decoding may take.
    std::string huge = "BM";
    // A BMP file header: a file size field of 70, a reserved 0, and the pixels at offset 54. Then
    // a 40-byte info header claiming 200000 by 200000 pixels, 1 plane, 24 bits and six zero
    // fields, followed by only 16 bytes of pixels.
    test::PutLe(huge, 54 + 16);
    test::PutLe(huge, 0);
    test::PutLe(huge, 54);
    for (uint32_t v : {40u, 200000u, 200000u}) test::PutLe(huge, v);
    test::PutLe(huge, 1, 2);
    test::PutLe(huge, 24, 2);
    for (int i = 0; i < 6; ++i) test::PutLe(huge, 0);
    huge += std::string(16, '\0');
    for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
             {"old.wmf", "\xd7\xcd\xc6\x9a" + std::string(40, '\0')},
             {"junk.png", "not a picture"},
             {"huge.bmp", huge}}) {
        SCOPED_TRACE(name);
        app.questions.asked.clear();
        // Each file gives no frame and exactly one message, and leaves no frame behind.
        EXPECT_EQ(Open(Write(name, bytes)), nullptr);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], "Unsupported file format!");
        EXPECT_TRUE(viewers->Frames().empty());
    }
}

TEST_F(ViewerFixture, PipesAndUnreadableFilesAreRefusedAtOnce) {
    const std::string fifo = dir / "pipe.txt";
    // Opening a FIFO for reading would wait for a writer, so it has to be refused before anything
    // reads it. The message starts with the quoted path.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(viewers->Open(fifo));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].find("'" + fifo + "' is not a regular file"), 0u);
    // A missing file adds one more message, and neither attempt leaves a frame.
    EXPECT_FALSE(viewers->Open(dir / "missing.txt"));
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_TRUE(viewers->Frames().empty());
}

}  // namespace
}  // namespace tp
