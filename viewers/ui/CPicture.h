#pragma once
// A picture decoded by Qt's image readers. It loads from a CTrackFile, so no more than the length found
// at the first read is read, and never more than the image readers' allocation limit; the EXIF
// orientation is applied, and the format is told by the content (a ".dib" is a BMP).

#include <QImage>
#include <QPainter>
#include <string>

namespace tp {

class CTrackFile;

class CPicture {
public:
    // Decodes on the calling thread. False when the file is no picture Qt can read (or too large);
    // `error` then holds the errno of a failed read, or 0.
    bool Load(CTrackFile& file, int& error);

    bool IsNull() const { return image_.isNull(); }
    QSize Size() const { return image_.size(); }
    const QImage& Image() const { return image_; }
    // Draws the whole picture into `target`.
    void Draw(QPainter& painter, const QRectF& target) const;

private:
    QImage image_;
};

}  // namespace tp
