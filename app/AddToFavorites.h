#pragma once
// "Add to Favorites...": proposes a name for the current folder, asks the questions a duplicate calls
// for and adds the favorite.

#include <functional>
#include <optional>
#include <string>

#include "app/CRecentFileListEx.h"
#include "app/PathEquality.h"

namespace tp {

class Questions;
class Texts;

// Asks for the menu text, starting from the proposed one (the name dialog with caption 1644 and label
// 1510); none when the user cancelled.
using AskFavoriteName = std::function<std::optional<std::string>(const std::string& proposed)>;

// Adds `folder` to `favorites` after the questions; true when it was added (the caller rebuilds the
// Favorites menu).
bool AddFolderToFavorites(const std::string& folder, CRecentFileListEx& favorites, Questions& questions,
                          const Texts& texts, const AskFavoriteName& askName,
                          const PathEquals& same = SameBytes);

}  // namespace tp
