/*
 * Turns the target a user typed for a copy or move into the path the engine gets:
 * RewriteCopyTarget anchors and normalises the text, then CompleteCopyTarget fits it to the number
 * of items.
 */
#include "fileops/CopyTarget.h"

#include "base/PathRules.h"

namespace tp {

std::string RewriteCopyTarget(std::string_view typed, std::string_view sourceFolder, std::string_view home) {
    while (typed.starts_with("./")) typed.remove_prefix(2);
    if (typed.starts_with("smb://")) return std::string(typed);
    std::string path;
    if (typed.starts_with("/")) {
        path = std::string(typed);
    } else if (typed.starts_with("~/")) {
        path = WithTrailingSlash(std::string(home)) + std::string(typed.substr(2));
    } else {
        path = WithTrailingSlash(std::string(sourceFolder)) + std::string(typed);
    }
    // A trailing ".." gets a "/" so the text is taken as a folder, as in "docs/..".
    if (path.ends_with("/..") || path == "..") path += '/';
    return NormalizePath(path);
}

std::string CompleteCopyTarget(std::string target, size_t itemCount, std::string_view itemName) {
    if (itemCount > 1) return WithTrailingSlash(std::move(target));
    // One item "x" into "/a/b/" becomes "/a/b/x".
    if (target.ends_with('/')) target += itemName;
    return target;
}

}  // namespace tp
