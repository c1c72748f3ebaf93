// Writes the files the session under Xvfb views into the folder given: a picture with an upper-case
// extension, an AVI clip, a binary file, a file without a dot, and a log holding escape sequences and a
// right-to-left override.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/viewers/ui/MediaFixtures.h"

namespace {

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const std::string dir = std::string(argv[1]) + "/";

    QImage picture(480, 320, QImage::Format_RGB32);
    QLinearGradient sky(0, 0, 0, 320);
    sky.setColorAt(0, QColor(70, 130, 200));
    sky.setColorAt(1, QColor(230, 240, 250));
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), sky);
    painter.setBrush(QColor(250, 200, 60));
    painter.drawEllipse(QPoint(360, 80), 40, 40);
    painter.setBrush(QColor(60, 120, 60));
    painter.drawPolygon(QPolygon({QPoint(0, 320), QPoint(150, 150), QPoint(300, 320)}));
    painter.end();
    if (!picture.save(QString::fromStdString(dir + "picture.JPG"), "JPG")) return 1;

    Write(dir + "movie.avi", tp::test::AviClip(160, 120, 20));
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 37) & 0xFF);
    Write(dir + "data.bin", binary);
    std::string plain;
    for (int i = 1; i <= 60; ++i) plain += "Line " + std::to_string(i) + " of a file whose name has no dot\n";
    Write(dir + "README", plain);
    Write(dir + "escapes.log",
          "2024-05-01 10:00:01 start\n"
          "\x1b[2J\x1b[1;31mred alert\x1b[0m cleared the screen?\n"
          "invoice_\xe2\x80\xaegnp.exe looks like a picture\n"
          "bell\x07 backspace\x08 tab\there C1\xc2\x9b done\n");
    return 0;
}
