/*
 * Splits a list file's text into lines and turns each line into a full path. The functions are
 * meant to be used in turn: trim the line, take the entry out of its quotes, reject a bad entry,
 * then resolve it against the list's folder or the home folder.
 */
#include "items/ListFileFormat.h"

#include "base/PathRules.h"

namespace tp {

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

// An empty text, or one holding only the byte order mark, yields no line at all rather than one
// empty line.
ListLines::ListLines(std::string_view data) : rest_(data) {
    if (rest_.starts_with(kByteOrderMark)) rest_.remove_prefix(kByteOrderMark.size());
    done_ = rest_.empty();
}

// A final LF gives no extra empty line: "a\nb\n" yields "a" and "b", while "a\n\nb" yields "a", ""
// and "b".
bool ListLines::Next(std::string_view& line) {
    if (done_) return false;
    const size_t end = rest_.find('\n');
    if (end == std::string_view::npos) {
        line = rest_;
        done_ = true;
    } else {
        line = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        done_ = rest_.empty();
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
}

std::string_view TrimListLine(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

// A line of exactly two quotes stays as it is instead of becoming an empty entry.
std::string_view ListEntryOf(std::string_view trimmed) {
    if (trimmed.size() > 2 && trimmed.front() == '"' && trimmed.back() == '"')
        return trimmed.substr(1, trimmed.size() - 2);
    return trimmed;
}

bool IsBadListEntry(std::string_view entry) {
    // The length 2 is needed, since a plain literal would stop at its NUL and leave only CR to
    // look for.
    return entry.find_first_of(std::string_view("\0\r", 2)) != std::string_view::npos;
}

std::string ResolveListEntry(std::string_view entry, std::string_view listFolder, std::string_view home) {
    std::string path;
    // Only "~/" means home: "~" alone or "~x" is taken relative to the list folder. With home
    // "/home/u/", "~/a" becomes "/home/u/a".
    if (entry.starts_with('/')) {
        path = entry;
    } else if (entry.starts_with("~/")) {
        path = home;
        path += entry.substr(2);
    } else {
        path = listFolder;
        path += entry;
    }
    return NormalizePath(path);
}

}  // namespace tp
