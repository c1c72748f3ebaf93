#include "viewers/ui/CPicture.h"

#include <QBuffer>
#include <QImageReader>

#include "viewers/CTrackFile.h"

namespace tp {

bool CPicture::Load(CTrackFile& file, int& error) {
    error = 0;
    // A compressed picture larger than what it may decode to is no picture this viewer shows.
    const size_t limit = static_cast<size_t>(QImageReader::allocationLimit()) << 20;
    std::string data;
    if ((error = file.ReadAll(data, limit + 1)) != 0) return false;
    if (data.size() > limit) return false;
    QByteArray bytes(data.data(), static_cast<qsizetype>(data.size()));
    data = std::string();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) return false;
    image_ = std::move(image);
    return true;
}

void CPicture::Draw(QPainter& painter, const QRectF& target) const {
    painter.drawImage(target, image_, QRectF(image_.rect()));
}

}  // namespace tp
