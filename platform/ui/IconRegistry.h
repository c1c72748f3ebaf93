#pragma once
// The program's icons behind stable int indices, so that items keep plain icon numbers (and the negative
// sentinels of the program's own images). Icons come from the desktop's icon theme; file icons from the
// MIME type of the extension, cached per extension; QFileIconProvider is the fallback.
// UI thread only.

#include <QIcon>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

class IconRegistry {
public:
    // The program-wide registry, made on first use (after the QApplication) and removed with it.
    static IconRegistry& Instance();

    IconRegistry();

    // Index of a theme icon; the same name always gives the same index. -1 when the theme has none.
    int ThemeIcon(const QString& name);
    // The first of these theme icons the theme has, each also in its symbolic form (some themes ship only
    // that form of the action icons); a null icon when none.
    QIcon ActionIcon(std::initializer_list<const char*> names);
    // Adds an icon that has no theme name (a file's own picture).
    int Add(const QIcon& icon);
    // The icon of an index (a null icon for an unknown one).
    QIcon Icon(int index) const;

    int FolderIcon();
    int FolderOpenIcon();
    int ProgramIcon();  // executables
    enum class Drive { HardDisk, Removable, Optical, Remote, Network };
    int DriveIcon(Drive kind);

    // The icon of files with this lower-case extension (its MIME type's icon, then the generic one, then
    // the desktop's file icon), cached per extension. -1 when not even a fallback exists.
    int IconForExtension(std::string_view extension);
    // The icon of a file without extension, from its whole name (not cached: names decide, as
    // "Makefile" does). -1 as above.
    int IconForName(std::string_view name);
    // A file's own picture: the Icon= of a .desktop file, or the image of an .ico or .cur file. -1 when it
    // has none; the answer is kept per path.
    int OwnFileIcon(const std::string& path, std::string_view extension);

    // The program's own small images, by number; a negative icon index -n draws image n - 1.
    static constexpr int kImageParent = 1;        // the ".." entry
    static constexpr int kImageNoIcon = 2;        // a file whose icon could not be found
    static constexpr int kImageSelectedMark = 3;  // drawn over the icon of a selected row
    static constexpr int kImageArchive = 8;
    QIcon OwnImage(int image);

private:
    int FallbackFileIcon();
    int IconForMime(const QString& iconName, const QString& genericIconName);

    std::vector<QIcon> icons_;
    std::map<QString, int> byName_;
    std::map<std::string, int, std::less<>> byExtension_;
    std::map<std::string, int, std::less<>> byPath_;
    std::map<int, QIcon> ownImages_;
    int fallbackFile_ = -2;  // -2: not looked up yet
};

}  // namespace tp
