/*
 * Holds every icon the program shows in one list and hands out indexes into it. Lookups by theme
 * name, extension and file path are cached, so each is resolved once, failures included as -1. The
 * constructor makes sure an icon theme with a folder icon is in use. The specific lookups try a
 * theme name, then a generic name, and end at the provider's file or folder icon. Desktop entries,
 * ICO and CUR files get their own pictures, read with size limits, and the registry lives until Qt
 * runs its post routines.
 */
#include "platform/ui/IconRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QImage>
#include <QMimeDatabase>
#include <QPixmap>
#include <QStandardPaths>

#include "platform/FileSystem.h"

namespace tp {
namespace {

IconRegistry* g_registry = nullptr;

// Reads at most `limit` bytes of a regular file; empty when it cannot be read or is larger.
QByteArray ReadSmallFile(const std::string& path, size_t limit) {
    fs::File f;
    if (fs::File::OpenRead(path, f) != 0) return {};
    QByteArray data;
    char buffer[16384];
    for (;;) {
        size_t got = 0;
        if (f.Read(buffer, sizeof buffer, got) != 0) return {};
        if (got == 0) break;
        data.append(buffer, qsizetype(got));
        if (size_t(data.size()) > limit) return {};
    }
    return data;
}

// The Icon= value of the [Desktop Entry] group of a desktop file.
QString DesktopEntryIcon(const QByteArray& data) {
    bool inEntry = false;
    for (const QByteArray& raw : data.split('\n')) {
        QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            inEntry = line == "[Desktop Entry]";
        } else if (inEntry && line.startsWith("Icon")) {
            QByteArray rest = line.mid(4).trimmed();
            if (rest.startsWith('=')) return QString::fromUtf8(rest.mid(1).trimmed());
        }
    }
    return {};
}

QIcon IconFromImageData(const QByteArray& data, const char* format) {
    QImage image = QImage::fromData(data, format);
    if (image.isNull()) return {};
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace

IconRegistry& IconRegistry::Instance() {
    if (!g_registry) {
        g_registry = new IconRegistry;
        // Icons must go before the application object does.
        qAddPostRoutine([] {
            delete g_registry;
            g_registry = nullptr;
        });
    }
    return *g_registry;
}

IconRegistry::IconRegistry() {
    // Without a desktop session Qt may know no icon theme, or only "hicolor", which has no folder icon,
    // and may not even look in the XDG icon folders: then an installed theme serves.
    if (QIcon::hasThemeIcon(QStringLiteral("folder"))) return;
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& dir : QStandardPaths::locateAll(
             QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory))
        if (!paths.contains(dir)) paths.append(dir);
    QIcon::setThemeSearchPaths(paths);
    // Only a theme with an index.theme in some search path is taken, in this fixed order of
    // preference; if none is found, the theme name stays as it was.
    for (const char* theme : {"Adwaita", "breeze", "gnome", "oxygen", "Tango"}) {
        const QString name = QString::fromLatin1(theme);
        for (const QString& dir : paths) {
            if (QDir(dir).exists(name + QStringLiteral("/index.theme"))) {
                QIcon::setThemeName(name);
                return;
            }
        }
    }
}

int IconRegistry::Add(const QIcon& icon) {
    icons_.push_back(icon);
    return int(icons_.size()) - 1;
}

int IconRegistry::ThemeIcon(const QString& name) {
    auto it = byName_.find(name);
    if (it != byName_.end()) return it->second;
    // A missing name is cached as -1 too, so later calls skip the theme lookup.
    int index = QIcon::hasThemeIcon(name) ? Add(QIcon::fromTheme(name)) : -1;
    byName_.emplace(name, index);
    return index;
}

QIcon IconRegistry::ActionIcon(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const QString plain = QString::fromLatin1(name);
        int index = ThemeIcon(plain);
        // Each name is tried plain and then with -symbolic before the next name; e.g.
        // {"edit-copy"} tries edit-copy, then edit-copy-symbolic.
        if (index < 0) index = ThemeIcon(plain + QStringLiteral("-symbolic"));
        if (index >= 0) return Icon(index);
    }
    return {};
}

QIcon IconRegistry::Icon(int index) const {
    if (index < 0 || index >= int(icons_.size())) return {};
    return icons_[size_t(index)];
}

int IconRegistry::FallbackFileIcon() {
    // Computed only while the field holds -2; afterwards it keeps the index, or -1 when the
    // provider gave a null icon.
    if (fallbackFile_ == -2) {
        QIcon icon = QFileIconProvider().icon(QAbstractFileIconProvider::File);
        fallbackFile_ = icon.isNull() ? -1 : Add(icon);
    }
    return fallbackFile_;
}

int IconRegistry::FolderIcon() {
    int i = ThemeIcon(QStringLiteral("folder"));
    if (i >= 0) return i;
    // When the theme has no folder icon, the provider's folder icon is added once and cached under
    // a pseudo-name, so this method never returns -1.
    auto it = byName_.find(QStringLiteral(":provider-folder"));
    if (it != byName_.end()) return it->second;
    i = Add(QFileIconProvider().icon(QAbstractFileIconProvider::Folder));
    byName_.emplace(QStringLiteral(":provider-folder"), i);
    return i;
}

int IconRegistry::FolderOpenIcon() {
    int i = ThemeIcon(QStringLiteral("folder-open"));
    return i >= 0 ? i : FolderIcon();
}

int IconRegistry::ProgramIcon() {
    int i = ThemeIcon(QStringLiteral("application-x-executable"));
    return i >= 0 ? i : FallbackFileIcon();
}

int IconRegistry::DriveIcon(Drive kind) {
    // Starts as drive-harddisk so an unlisted kind still gets a name; a missing specific icon
    // falls back to drive-harddisk, then to the folder icon.
    const char* name = "drive-harddisk";
    switch (kind) {
        case Drive::HardDisk: name = "drive-harddisk"; break;
        case Drive::Removable: name = "drive-removable-media"; break;
        case Drive::Optical: name = "media-optical"; break;
        case Drive::Remote: name = "folder-remote"; break;
        case Drive::Network: name = "network-workgroup"; break;
    }
    int i = ThemeIcon(QString::fromLatin1(name));
    if (i >= 0) return i;
    i = ThemeIcon(QStringLiteral("drive-harddisk"));
    return i >= 0 ? i : FolderIcon();
}

int IconRegistry::IconForMime(const QString& iconName, const QString& genericIconName) {
    int i = ThemeIcon(iconName);
    if (i < 0 && !genericIconName.isEmpty()) i = ThemeIcon(genericIconName);
    return i >= 0 ? i : FallbackFileIcon();
}

int IconRegistry::IconForExtension(std::string_view extension) {
    auto it = byExtension_.find(extension);
    if (it != byExtension_.end()) return it->second;
    static const QMimeDatabase db;
    // The extension is put on a dummy name so the database matches by extension alone; e.g. "pdf"
    // is looked up as "x.pdf".
    QMimeType type = db.mimeTypeForFile(
        QStringLiteral("x.") + QString::fromUtf8(extension.data(), qsizetype(extension.size())),
        QMimeDatabase::MatchExtension);
    int index = IconForMime(type.iconName(), type.genericIconName());
    byExtension_.emplace(std::string(extension), index);
    return index;
}

int IconRegistry::IconForName(std::string_view name) {
    static const QMimeDatabase db;
    QMimeType type = db.mimeTypeForFile(QString::fromUtf8(name.data(), qsizetype(name.size())),
                                        QMimeDatabase::MatchExtension);
    // Unlike IconForExtension this is not cached, so each call repeats the MIME lookup.
    return IconForMime(type.iconName(), type.genericIconName());
}

int IconRegistry::OwnFileIcon(const std::string& path, std::string_view extension) {
    auto it = byPath_.find(path);
    if (it != byPath_.end()) return it->second;
    int index = -1;
    if (extension == "desktop") {
        QString icon = DesktopEntryIcon(ReadSmallFile(path, 64 * 1024));
        // An absolute Icon= value is read as an image file of up to 1 MiB, with its format
        // guessed; any other non-empty value is taken as a theme name.
        if (icon.startsWith(QLatin1Char('/'))) {
            QByteArray data = ReadSmallFile(icon.toStdString(), 1024 * 1024);
            QIcon picture = IconFromImageData(data, nullptr);
            if (!picture.isNull()) index = Add(picture);
        } else if (!icon.isEmpty()) {
            index = ThemeIcon(icon);
        }
    } else if (extension == "ico" || extension == "cur") {
        QIcon picture =
            IconFromImageData(ReadSmallFile(path, 1024 * 1024), extension == "ico" ? "ICO" : "CUR");
        if (!picture.isNull()) index = Add(picture);
    }
    // The result, -1 included, is cached per path, so a file that changes keeps its first icon for
    // the registry's life.
    byPath_.emplace(path, index);
    return index;
}

QIcon IconRegistry::OwnImage(int image) {
    auto it = ownImages_.find(image);
    if (it != ownImages_.end()) return it->second;
    QIcon icon;
    switch (image) {
        case kImageParent: icon = QIcon::fromTheme(QStringLiteral("go-up")); break;
        case kImageNoIcon: icon = QFileIconProvider().icon(QAbstractFileIconProvider::File); break;
        case kImageSelectedMark: icon = QIcon::fromTheme(QStringLiteral("object-select-symbolic")); break;
        case kImageArchive: icon = QIcon::fromTheme(QStringLiteral("package-x-generic")); break;
        default: break;
    }
    // A null icon is cached as well, and an unknown image number gives a null icon.
    ownImages_.emplace(image, icon);
    return icon;
}

}  // namespace tp
