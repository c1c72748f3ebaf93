/*
 * Collects language names from the folders in the order given: each folder's names are sorted, and
 * a name already taken from an earlier folder is skipped, so the first folder wins.
 */
#include "options/LanguageList.h"

#include <algorithm>

#include "platform/FileSystem.h"

namespace tp {

std::vector<std::string> LanguageFileNames(const std::vector<std::string>& folders) {
    constexpr std::string_view kExtension = ".lng";
    std::vector<std::string> names;
    for (const std::string& folder : folders) {
        std::vector<std::string> found;
        const int error = fs::ListFolder(folder, [&](const fs::DirEntry& e) {
            const std::string_view name = e.name;
            // The name must be longer than ".lng", so a file named just ".lng" is skipped; the
            // extension match is case-sensitive and folders are left out.
            if (name.size() > kExtension.size() && name.ends_with(kExtension) && !e.stat.isDir)
                found.emplace_back(name.substr(0, name.size() - kExtension.size()));
            return true;
        });
        if (error != 0) continue;  // a missing or unreadable folder offers no language
        std::sort(found.begin(), found.end());
        for (std::string& n : found)
            if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(std::move(n));
    }
    return names;
}

}  // namespace tp
