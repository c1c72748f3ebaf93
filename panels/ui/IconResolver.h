#pragma once
// Gives an item its icon index when its row is first shown (or after a refresh reset it).

namespace tp {

class FileInfo;
class IconRegistry;

struct IconRules {
    bool ownIcons = false;         // files with a picture of their own show it (.desktop, .ico, .cur)
    bool notOnRemovable = false;   // ...except on removable media
    bool sourceRemovable = false;  // the panel's source is on removable media
};

// "..": the parent image; archives: the archive image; own pictures as the rules allow; folders: the
// folder icon; executables: the program icon; other files: the icon of their extension (of their name
// when they have none). An item without any icon gets kIconNone.
void ResolveIcon(FileInfo& item, const IconRules& rules, IconRegistry& icons);

}  // namespace tp
