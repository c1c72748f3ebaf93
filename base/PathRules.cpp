/*
 * Lexical path helpers on byte strings that never touch the file system. PathRoot decides what
 * counts as a root, SplitPath relies on it, and ParentOf and NameOf are built on SplitPath.
 * FolderOfPath instead cuts at the last slash without that root handling.
 */
#include "base/PathRules.h"

#include <vector>

#include "base/Ascii.h"

namespace tp {
namespace {

constexpr std::string_view kSmb = "smb://";

bool ShellSafe(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("_@%+=:,./-").find(c) != std::string_view::npos;
}

}  // namespace

std::string PathRoot(std::string_view path) {
    if (path.empty()) return {};
    if (path[0] == '/') return "/";
    if (path.starts_with(kSmb)) {
        std::string_view rest = path.substr(kSmb.size());
        if (rest.empty()) return std::string(kSmb);
        auto hostEnd = rest.find('/');
        if (hostEnd == std::string_view::npos || hostEnd + 1 == rest.size()) return {};  // a server alone
        auto shareEnd = rest.find('/', hostEnd + 1);
        if (shareEnd == std::string_view::npos) return std::string(path) + "/";
        return std::string(path.substr(0, kSmb.size() + shareEnd + 1));
    }
    return {};
}

bool SplitPath(std::string_view path, std::string& parent, std::string& name) {
    if (PathRoot(path) == path) {
        parent = std::string(path);
        name.clear();
        return false;
    }
    std::string_view p = path;
    if (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
    auto slash = p.rfind('/');
    if (slash == std::string_view::npos) {
        parent.clear();
        name = std::string(p);
        return true;
    }
    parent = std::string(p.substr(0, slash + 1));
    name = std::string(p.substr(slash + 1));
    return true;
}

std::string ParentOf(std::string_view path) {
    std::string parent, name;
    SplitPath(path, parent, name);
    return parent;
}

std::string NameOf(std::string_view path) {
    std::string parent, name;
    SplitPath(path, parent, name);
    return name;
}

std::string ExtensionOfName(std::string_view name) {
    const size_t dot = name.rfind('.');
    // A dot at position 0 makes no extension, so ".profile" gives "" while "a.tar.gz" gives "gz".
    if (dot == std::string_view::npos || dot == 0) return {};
    return FoldedAscii(name.substr(dot + 1));
}

std::string FolderOfPath(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string PathArgument(std::string path) {
    if (!path.empty() && path.front() == '-') path.insert(0, "./");
    return path;
}

std::string WithTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool SamePath(std::string_view a, std::string_view b, bool caseSensitive) {
    return caseSensitive ? a == b : SameName(a, b);
}

std::string QuoteIfBlank(const std::string& text) {
    // Only a space counts as a blank here, and a text that already starts with a double quote is
    // returned unchanged.
    if (text.empty() || text[0] == '"' || text.find(' ') == std::string::npos) return text;
    return "\"" + text + "\"";
}

std::string QuoteForShell(const std::string& text) {
    // An empty text is never left bare; it comes out as ''. Inside the quotes each ' is closed,
    // escaped and reopened, so it's becomes 'it'\''s'.
    bool safe = !text.empty();
    for (char c : text) safe = safe && ShellSafe(c);
    if (safe) return text;
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

std::string NormalizePath(std::string_view path) {
    if (path.empty()) return {};
    bool absolute = path[0] == '/';
    bool folder =
        path.back() == '/' || path.ends_with("/.") || path.ends_with("/..") || path == "." || path == "..";
    std::vector<std::string_view> parts;
    size_t i = 0;
    // The loop runs up to i == size so that the segment after the last slash is read, even when it
    // is empty.
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string_view::npos) j = path.size();
        std::string_view part = path.substr(i, j - i);
        if (part.empty() || part == ".") {
        } else if (part == "..") {
            // A ".." pops the previous part unless that part is itself a kept "..". At the top of
            // an absolute path a ".." is dropped, so "/.." gives "/". A relative path keeps it, so
            // "a/../../b" gives "../b".
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!absolute)
                parts.push_back(part);  // a relative path may climb above its start
        } else {
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::string out = absolute ? "/" : "";
    for (size_t k = 0; k < parts.size(); ++k) {
        if (k) out += '/';
        out += parts[k];
    }
    // A path naming a folder keeps its trailing slash, so "/a/b/.." gives "/a/". When nothing is
    // left, the result is "/" or "./".
    if (folder && !parts.empty()) out += '/';
    if (out.empty()) out = absolute ? "/" : "./";
    return out;
}

}  // namespace tp
