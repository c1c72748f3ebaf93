/*
 * Converts a time to local fields and writes them with strftime; an overlong result comes back
 * empty.
 */
#include "platform/Locale.h"

namespace tp {

std::string FormatLocalTime(std::time_t t, const std::string& format) {
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return {};
    char buf[256];
    const size_t n = std::strftime(buf, sizeof buf, format.c_str(), &tm);
    return std::string(buf, n);
}

}  // namespace tp
