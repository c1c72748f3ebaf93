#pragma once
// Type names of files ("File Type" column) from the shared MIME database, by extension.

#include <string>
#include <string_view>

namespace tp {

// The MIME type's description for files with this lower-case extension (for example "plain text
// document" for "txt"), cached per extension. Empty for an empty extension and for an extension the
// database does not know; the caller then shows its own fallback text. UI thread only.
std::string TypeNameForExtension(std::string_view extension);

}  // namespace tp
