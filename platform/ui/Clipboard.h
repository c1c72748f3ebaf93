#pragma once
// The desktop clipboard.

#include <string>

namespace tp {

// Puts `text` (UTF-8) on the clipboard as plain text.
void CopyTextToClipboard(const std::string& text);

}  // namespace tp
