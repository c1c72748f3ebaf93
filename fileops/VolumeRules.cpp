/*
 * Reads the mount table again on each call and asks the mount holding the folder for its rules.
 * When no mount is found, only "/" is forbidden and names count as case-sensitive.
 */
#include "fileops/VolumeRules.h"

#include "platform/MountTable.h"

namespace tp {

std::string ForbiddenNameCharsAt(const std::string& folder) {
    MountTable table;
    MountTable::ReadCurrent(table);
    const MountEntry* mount = table.MountOf(folder);
    std::string chars = mount ? ForbiddenNameChars(*mount) : std::string("/");
    // The NUL becomes a real character of the returned set.
    chars += '\0';
    return chars;
}

bool NamesCaseSensitiveAt(const std::string& folder) {
    MountTable table;
    MountTable::ReadCurrent(table);
    const MountEntry* mount = table.MountOf(folder);
    return !mount || IsCaseSensitive(*mount);
}

}  // namespace tp
