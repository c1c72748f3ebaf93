/*
 * Builds media files in memory for the viewer tests. PutLe appends little-endian integers, and
 * Chunk and List wrap data in RIFF chunks with their sizes and padding. AviClip nests a header
 * list, a movi list of raw frames and an idx1 index inside one RIFF chunk. JpegWithOrientation
 * encodes an image with Qt and inserts an APP1 segment carrying one EXIF orientation entry.
 */
#pragma once
// Small media files made on the spot: an uncompressed AVI clip, and a JPEG whose EXIF data says how to
// turn it.

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <cstdint>
#include <string>

namespace tp::test {

inline void PutLe(std::string& out, uint32_t value, int bytes = 4) {
    // Writes the lowest `bytes` bytes, least significant first: 0x0112 with 2 bytes gives 0x12,
    // 0x01.
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline std::string Chunk(const std::string& id, const std::string& data) {
    std::string out = id;
    PutLe(out, static_cast<uint32_t>(data.size()));
    out += data;
    // Odd-sized data gets a pad byte to keep chunks at even offsets. The size field still counts
    // only the data.
    if (data.size() % 2) out += '\0';
    return out;
}

inline std::string List(const std::string& type, const std::string& data) {
    return Chunk("LIST", type + data);
}

// A silent clip of `frames` frames of 24-bit pictures, ten frames a second.
inline std::string AviClip(int width, int height, int frames) {
    // Rows are padded to a multiple of 4 bytes. Width 32 gives 96 bytes; width 5 gives 15, rounded
    // up to 16. A 32 by 24 frame is then 2304 bytes.
    const uint32_t stride = static_cast<uint32_t>((width * 3 + 3) / 4 * 4);
    const uint32_t frameSize = stride * static_cast<uint32_t>(height);
    std::string avih;
    // The first value, 100000 microseconds a frame, gives the ten frames a second. The frame
    // count, the single stream, the buffer size and the picture size follow.
    for (uint32_t v : {100000u, frameSize * 10, 0u, 0x10u, uint32_t(frames), 0u, 1u, frameSize,
                       uint32_t(width), uint32_t(height), 0u, 0u, 0u, 0u})
        PutLe(avih, v);
    std::string strh = "vidsDIB ";
    // After the "vids" type and "DIB " handler, a scale of 1 and a rate of 10 again give ten
    // frames a second, and the length is the frame count. The four 16-bit values after these give
    // the frame's rectangle, 0, 0, width, height.
    for (uint32_t v : {0u, 0u, 0u, 1u, 10u, 0u, uint32_t(frames), frameSize, 0xFFFFFFFFu, 0u}) PutLe(strh, v);
    PutLe(strh, 0, 2);
    PutLe(strh, 0, 2);
    PutLe(strh, static_cast<uint32_t>(width), 2);
    PutLe(strh, static_cast<uint32_t>(height), 2);
    std::string strf;
    // A 40-byte bitmap header: size, width, height, 1 plane, 24 bits, no compression, then the
    // image size.
    for (uint32_t v : {40u, uint32_t(width), uint32_t(height)}) PutLe(strf, v);
    PutLe(strf, 1, 2);
    PutLe(strf, 24, 2);
    for (uint32_t v : {0u, frameSize, 0u, 0u, 0u, 0u}) PutLe(strf, v);
    const std::string hdrl =
        List("hdrl", Chunk("avih", avih) + List("strl", Chunk("strh", strh) + Chunk("strf", strf)));
    std::string movi, index;
    for (int f = 0; f < frames; ++f) {
        std::string pixels;
        // The hue steps 120 degrees a frame, so the frames cycle through three colours. Each pixel
        // is stored blue, green, red, and each row ends with its padding.
        const QColor color = QColor::fromHsv((f * 120) % 360, 200, 230);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                pixels += static_cast<char>(color.blue());
                pixels += static_cast<char>(color.green());
                pixels += static_cast<char>(color.red());
            }
            pixels.append(stride - static_cast<uint32_t>(width) * 3, '\0');
        }
        index += "00db";
        PutLe(index, 0x10);
        // Each index entry's offset counts from the list's "movi" type field, so the first frame
        // is at 4. With 2304-byte frames, the second is at 4 + 8 + 2304 = 2316.
        PutLe(index, static_cast<uint32_t>(4 + movi.size()));
        PutLe(index, frameSize);
        movi += Chunk("00db", pixels);
    }
    // Chunk and List work out every size, so none has to be written by hand.
    return Chunk("RIFF", "AVI " + hdrl + List("movi", movi) + Chunk("idx1", index));
}

// A JPEG of `size` whose EXIF orientation is `orientation` (6: turn a quarter clockwise to show).
inline std::string JpegWithOrientation(QSize size, uint16_t orientation) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // Qt's JPEG starts with the two-byte start-of-image marker. The APP1 segment is inserted right
    // after it.
    image.save(&buffer, "JPG");
    // An APP1 segment: "Exif", a little-endian TIFF header and one IFD entry, Orientation (0x0112).
    std::string tiff = "II";
    // A TIFF header ("II", 42, first IFD at offset 8), then an IFD of one entry: type 3 (16-bit),
    // count 1, the value padded to four bytes, and a zero next-IFD offset.
    PutLe(tiff, 42, 2);
    PutLe(tiff, 8);
    PutLe(tiff, 1, 2);
    PutLe(tiff, 0x0112, 2);
    PutLe(tiff, 3, 2);
    PutLe(tiff, 1);
    PutLe(tiff, orientation, 2);
    PutLe(tiff, 0, 2);
    PutLe(tiff, 0);
    const std::string exif = std::string("Exif\0\0", 6) + tiff;
    // The JPEG segment length counts its own two bytes but not the marker, and is written
    // big-endian. Here 6 + 26 + 2 gives 34.
    const uint16_t length = static_cast<uint16_t>(exif.size() + 2);
    std::string app1 = "\xff\xe1";
    app1 += static_cast<char>(length >> 8);
    app1 += static_cast<char>(length & 0xFF);
    app1 += exif;
    std::string out(jpeg.constData(), static_cast<size_t>(jpeg.size()));
    out.insert(2, app1);
    return out;
}

}  // namespace tp::test
