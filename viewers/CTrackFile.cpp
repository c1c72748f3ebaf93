/*
 * Reads a file for a loading worker, fixing its length at the first read so the count read never
 * passes it, and reports a 0 to 200 position only when it changes. Open and Close reset length,
 * count and last report, so a reopened file reports again at its first read.
 */
#include "viewers/CTrackFile.h"

#include <algorithm>

namespace tp {

int CTrackFile::Open(const std::string& path) {
    Close();
    return fs::File::OpenRead(path, file_);
}

int CTrackFile::Read(void* buffer, size_t size, size_t& got) {
    got = 0;
    if (length_ < 0) {
        fs::FileStat st;
        if (int err = file_.GetStat(st)) return err;
        length_ = static_cast<int64_t>(st.size);
    }
    // The min keeps the bytes left at 0, never wrapping, once the count has reached the length.
    const uint64_t left = static_cast<uint64_t>(length_) - std::min(count_, static_cast<uint64_t>(length_));
    size = static_cast<size_t>(std::min<uint64_t>(size, left));
    if (size == 0) return 0;
    if (int err = file_.Read(buffer, size, got)) return err;
    count_ += got;
    const int position = Position(count_, static_cast<uint64_t>(length_));
    if (position != reported_ && progress_) progress_(position);
    reported_ = position;
    return 0;
}

int CTrackFile::ReadAll(std::string& out, size_t limit) {
    out.clear();
    char block[32768];
    for (;;) {
        size_t got = 0;
        // Each read asks for no more than the room left under `limit`, so a full string or the
        // length's end gives 0 bytes and ends the loop.
        if (int err = Read(block, std::min(sizeof block, limit - out.size()), got)) return err;
        if (got == 0) return 0;
        out.append(block, got);
    }
}

void CTrackFile::Close() {
    // A file only read: a failed close loses nothing.
    if (file_.IsOpen()) (void)file_.Close();
    length_ = -1;
    count_ = 0;
    reported_ = -1;
}

int CTrackFile::Position(uint64_t count, uint64_t length) {
    if (length == 0 || count >= length) return kLoadProgressRange;
    // The 128-bit product cannot overflow: 250 of 1000 bytes gives 250 * 200 / 1000 = 50.
    return static_cast<int>(static_cast<unsigned __int128>(count) * kLoadProgressRange / length);
}

}  // namespace tp
