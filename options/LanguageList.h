#pragma once
// The language files a user can choose from: <Name>.lng in the user's language folder, then in the
// program's; a name found in both counts once (the user's file is the one loaded).

#include <string>
#include <vector>

namespace tp {

// The names without ".lng", the first folder's first, each folder's in name order. A folder that cannot
// be read adds nothing.
std::vector<std::string> LanguageFileNames(const std::vector<std::string>& folders);

}  // namespace tp
