/*
 * Gives MIME type descriptions by extension and caches every answer, including empty ones.
 */
#include "platform/ui/TypeNames.h"

#include <QMimeDatabase>
#include <map>

namespace tp {

std::string TypeNameForExtension(std::string_view extension) {
    if (extension.empty()) return {};
    static std::map<std::string, std::string, std::less<>> cache;
    auto it = cache.find(extension);
    if (it != cache.end()) return it->second;
    static const QMimeDatabase db;
    // The dummy name "x.<ext>" with MatchExtension matches on the name alone, so no file is read;
    // the default type counts as unknown.
    QMimeType type = db.mimeTypeForFile(
        QStringLiteral("x.") + QString::fromUtf8(extension.data(), qsizetype(extension.size())),
        QMimeDatabase::MatchExtension);
    std::string name = type.isValid() && !type.isDefault() ? type.comment().toStdString() : std::string();
    cache.emplace(std::string(extension), name);
    return name;
}

}  // namespace tp
