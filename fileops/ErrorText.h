#pragma once
// The text of the error box for an error captured at its failure site.

#include <string>

#include "platform/ErrorCode.h"

namespace tp {

// `prefix` + the text for `error`: the fixed texts name `path` (2 file not found, 3 path not found, 32
// in use, -2 locked or write protected, 86 invalid password); a system error gives the system's text,
// after the path when there is no prefix to name it. Empty for no error.
std::string FormatErrorText(const std::string& path, const ErrorCode& error, const std::string& prefix);

}  // namespace tp
