#pragma once
// Test data for the benchmarks that work on files.

#include <fcntl.h>
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

// Writes `size` bytes of pseudo-random data (the same for the same seed) to a new or emptied file; every
// 1 MiB block differs from the one before, so no file system can share or compress them.
inline void WriteFile(const std::string& path, size_t size, unsigned seed) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) std::abort();
    std::vector<char> block(size_t{1} << 20);
    uint64_t x = seed * 0x9E3779B97F4A7C15ull + 1;
    for (char& c : block) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        c = static_cast<char>(x);
    }
    for (size_t left = size; left > 0;) {
        const size_t n = left < block.size() ? left : block.size();
        if (::write(fd, block.data(), n) != static_cast<ssize_t>(n)) std::abort();
        left -= n;
        block[0] ^= 1;
    }
    ::close(fd);
}

}  // namespace bench
