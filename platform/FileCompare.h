#pragma once
// Byte-wise comparison of two files.

#include <cstdint>
#include <stop_token>
#include <string>

namespace tp {

struct FileCompareResult {
    enum class Outcome { Same, Different, Error, Stopped } outcome = Outcome::Same;
    int error = 0;           // errno of the failing call when Error
    std::string failedPath;  // the file that could not be opened or read
};

// Whether two files hold the same bytes (links followed). Two names of one file are the same without a
// read. Only regular files are read: a FIFO, socket, device or folder on either side is different and
// never read, since reading it could block or never end. Files of different sizes are different unread;
// otherwise both are read in turn in large blocks up to the first difference or the end of one, and a file
// whose size changes meanwhile is different. A stop request ends the reading between blocks (Stopped).
FileCompareResult CompareFiles(const std::string& a, const std::string& b, std::stop_token stop = {});

// How many read calls CompareFiles has made in this process (tests check that nothing was read).
uint64_t CompareFilesReadCalls();

}  // namespace tp
