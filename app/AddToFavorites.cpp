/*
 * Adds a folder to the favorites after asking the user. The proposed menu text is '&' plus the
 * folder's last path component, and a path already among the favorites asks whether to add it
 * again. A taken name gets a numbered variant before the user edits it, and a chosen name that is
 * still taken asks once more.
 */
#include "app/AddToFavorites.h"

#include "app/Texts.h"
#include "base/PathRules.h"
#include "platform/Questions.h"
#include "res/ids.h"

namespace tp {

bool AddFolderToFavorites(const std::string& folder, CRecentFileListEx& favorites, Questions& questions,
                          const Texts& texts, const AskFavoriteName& askName, const PathEquals& same) {
    std::string parent, folderName;
    SplitPath(folder, parent, folderName);
    std::string proposed = "&" + folderName;
    const std::string caption = texts.Get(ids::kStrProgramName);

    int found = favorites.Find(proposed, folder, same);
    if (found & CRecentFileListEx::kPathFound) {
        std::string holder = favorites.GetName(favorites.IndexOfPath(folder, same));
        std::string text =
            FormatNumbered(texts.LoadText(ids::kStrFavoritePathExists, "12"), {folder, holder});
        if (questions.MessageBox(text, caption, mb::kYesNo | mb::kIconQuestion) != kIdYes) return false;
    }
    // Tries '&name(1)' up to '&name(19)' until one is free; if all are taken the last one is
    // proposed anyway. For example, with '&src' and '&src(1)' taken, '&src(2)' is offered.
    for (int i = 1; (found & CRecentFileListEx::kNameFound) && i <= 19; ++i) {
        proposed = "&" + folderName + "(" + std::to_string(i) + ")";
        found = favorites.Find(proposed, folder, same);
    }

    std::optional<std::string> name = askName(proposed);
    if (!name) return false;
    // The user's own choice is checked again, since it may differ from the proposed name.
    if (favorites.Find(*name, folder, same) & CRecentFileListEx::kNameFound) {
        std::string text = FormatText(texts.LoadText(ids::kStrFavoriteNameExists, "s"), *name);
        if (questions.MessageBox(text, caption, mb::kYesNo | mb::kIconQuestion) != kIdYes) return false;
    }
    return favorites.AddFavorite(*name, folder);
}

}  // namespace tp
