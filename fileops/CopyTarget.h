#pragma once
// The target of a copy or move as the user typed it, made into the full path the engine is given.

#include <cstddef>
#include <string>
#include <string_view>

namespace tp {

// "./x" is "x"; "/..." is absolute; "~/..." is in `home`; "smb://..." is a network path, kept as typed;
// anything else (also an empty text) is relative to `sourceFolder` (the source panel's folder, ending
// with "/"). A text ending in ".." names a folder. Local results are normalised lexically (".", ".."
// and repeated "/"), never through links, since the target may not exist yet.
std::string RewriteCopyTarget(std::string_view typed, std::string_view sourceFolder, std::string_view home);

// The target handed to the engine: with several items the folder, ending with "/"; with one item a
// target ending with "/" gets the item's name.
std::string CompleteCopyTarget(std::string target, size_t itemCount, std::string_view itemName);

}  // namespace tp
