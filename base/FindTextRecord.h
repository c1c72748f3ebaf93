#pragma once
// What a search hands to the viewers, so that they can find the text in a result file.

#include <string>

namespace tp {

struct FindTextRecord {
    std::string text;
    bool caseSensitive = false;
    bool wholeWords = false;
};

}  // namespace tp
