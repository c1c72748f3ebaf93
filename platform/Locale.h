#pragma once
// Dates and times as the user's locale writes them.

#include <ctime>
#include <string>

namespace tp {

// `t` in local time, written with the strftime `format` ("%x %X"): the user's LC_TIME names months
// and orders the fields. "" when the time cannot be converted.
std::string FormatLocalTime(std::time_t t, const std::string& format);

}  // namespace tp
