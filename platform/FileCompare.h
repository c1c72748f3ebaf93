#pragma once
// Byte-wise comparison of two files.

#include <string>

namespace tp {

struct FileCompareResult {
    enum class Outcome { Same, Different, Error } outcome = Outcome::Same;
    int error = 0;           // errno when Error
    std::string failedPath;  // the file that could not be opened or read
};

// Reads both files in turn in blocks of 4096 bytes: blocks of different lengths or contents make them
// different; a pair of equal blocks shorter than 4096 bytes ends the comparison with Same.
FileCompareResult CompareFiles(const std::string& a, const std::string& b);

}  // namespace tp
