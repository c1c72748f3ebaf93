// The histories that are written at the moment of use, and adding a favorite.

#include "app/AppCore.h"
#include "app/ComboHistory.h"

namespace tp {
namespace {
constexpr const char* kDrives = "History\\Drives";
}

bool AppCore::AddToFavorites(const std::string& folder, const AskFavoriteName& askName,
                             const PathEquals& same) {
    return AddFolderToFavorites(folder, favorites_, questions_, texts_, askName, same);
}

std::string AppCore::DriveFolder(const std::string& root) const {
    // Gives an empty string when the root has no remembered folder.
    return settings_.GetString(kDrives, root, "");
}

void AppCore::RememberDriveFolder(const std::string& root, const std::string& folder) {
    // The stored value is compared first, so revisiting the same folder schedules no write.
    if (settings_.ReadString(kDrives, root) == folder) return;
    settings_.SetString(kDrives, root, folder);
    CommitSoon();
}

void AppCore::ForgetDriveFolder(const std::string& root) {
    // Commits only when a value was actually deleted.
    if (settings_.DeleteValue(kDrives, root)) CommitSoon();
}

std::vector<std::string> AppCore::LoadCombo(const std::string& name, std::string_view def) const {
    return LoadComboHistory(settings_, name, def);
}

void AppCore::SaveCombo(const std::string& name, std::vector<std::string>& entries, const std::string& text) {
    // SaveComboHistory changes the entries and the store in memory; CommitSoon then writes them.
    SaveComboHistory(settings_, name, entries, text);
    CommitSoon();
}

}  // namespace tp
