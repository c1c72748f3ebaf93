/*
 * Derives an archive's proposed name from the selected items or the current folder, and puts an
 * archive extension on a target name.
 */
#include "archivers/ArchiveName.h"

#include "base/PathRules.h"

namespace tp {
namespace {

// Where the extension of a path's last name starts (its period), or npos.
size_t ExtensionStart(const std::string& path) {
    // For "/a/b.c/readme" the name starts after the last slash, so the period in "b.c" is ignored
    // and npos results.
    const size_t nameStart = path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1;
    const size_t dot = path.rfind('.');
    // `dot > nameStart` also rejects a leading period: ".bashrc" keeps its whole name.
    return dot != std::string::npos && dot > nameStart ? dot : std::string::npos;
}

}  // namespace

std::string ProposeArchiveName(const std::vector<const FileInfo*>& items, const std::string& folder) {
    if (items.size() == 1) {
        const FileInfo& item = *items.front();
        return item.IsFolder() ? item.name.str() : item.name.substr(0, ExtensionStart(item.name));
    }
    std::string parent, name;
    // The trailing slash is removed first, so the last name is the folder's own.
    SplitPath(WithoutTrailingSlash(folder), parent, name);
    return name;
}

std::string WithArchiveExtension(const std::string& target, const std::string& extension) {
    // With "zip": "docs.tar" gives "docs.zip", and "docs" gives "docs.zip" too.
    return target.substr(0, ExtensionStart(target)) + "." + extension;
}

}  // namespace tp
