/*
 * Turns panel items into list-file lines and writes them. CollectListEntries expands the items (a
 * folder into the files below it when recursive) and makes paths relative to the request's folder.
 * ListLineCanHold sets aside the entries no line can carry, and ListFileLine formats each
 * remaining one. WriteListFile joins the lines, each ending in LF, and hands them to one replace
 * or append call. Skipped entries come back in order, and a failed write resets the line count to
 * zero.
 */
#include "tools/ListFileWriter.h"

#include "base/PathRules.h"
#include "platform/AtomicFile.h"
#include "platform/FileAppend.h"
#include "platform/Utf8.h"

namespace tp {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whether the reader, which trims blanks and tabs at both ends, removes one pair of enclosing double quotes
// and skips a byte order mark, would take the text as something else.
bool NeedsQuotes(std::string_view text) {
    // Callers must pass non-empty text, since front and back on an empty view are undefined;
    // ListFileLine returns before this for an empty path. A space anywhere forces quotes, but a
    // tab only at either end, because the reader trims only the ends: "a b" becomes "\"a b\"",
    // while "a\tb" stays as it is.
    return text.find(' ') != std::string_view::npos || text.front() == '\t' || text.back() == '\t' ||
           text.front() == '"' || text.substr(0, kByteOrderMark.size()) == kByteOrderMark;
}

}  // namespace

std::vector<ListEntry> CollectListEntries(const ListFileRequest& request,
                                          const std::vector<const FileInfo*>& items,
                                          const SubItemCollector& collect) {
    // With the trailing slash, relativeTo "/home/a" gives the base "/home/a/". That turns
    // "/home/a/x" into "x" but leaves "/home/ab" whole.
    const std::string base =
        request.relativeTo.empty() ? std::string() : WithTrailingSlash(request.relativeTo);
    auto entryOf = [&base](const std::string& name, std::string full) {
        // Only what lies inside the folder becomes relative; a result view holds items from anywhere.
        if (!base.empty() && full.size() > base.size() && full.compare(0, base.size(), base) == 0)
            full.erase(0, base.size());
        return ListEntry{name, std::move(full)};
    };
    std::vector<ListEntry> entries;
    for (const FileInfo* item : items) {
        const std::string full = item->GetFullPath(request.defaultFolder);
        // A link to a folder is listed as itself rather than entered. An entered folder gets no
        // entry of its own, only the files the collector appends.
        if (request.recursive && item->IsFolder() && !item->IsLink()) {
            std::vector<std::unique_ptr<FileInfo>> files;
            collect(full, files);
            for (const auto& file : files)
                entries.push_back(entryOf(file->name, file->GetFullPath(request.defaultFolder)));
        } else {
            entries.push_back(entryOf(item->name, full));
        }
    }
    return entries;
}

bool ListLineCanHold(const ListEntry& entry, bool utf8Only) {
    // CR or LF would split the entry over two lines; with utf8Only, a path that is not valid UTF-8
    // is refused as well.
    if (entry.path.find_first_of("\r\n") != std::string::npos) return false;
    return !utf8Only || IsValidUtf8(entry.path);
}

std::string ListFileLine(const ListEntry& entry, const std::string& prefix, const std::string& suffix) {
    if (entry.path.empty()) return {};
    const bool relative = entry.path.front() != '/';
    if (prefix.empty() && suffix.empty()) {
        // "~/x" becomes "./~/x" so that the reader does not take it as a path under the home
        // folder.
        std::string text = relative && entry.path.compare(0, 2, "~/") == 0 ? "./" + entry.path : entry.path;
        return NeedsQuotes(text) ? "\"" + text + "\"" : text;
    }
    // With prefix "cp" and suffix "/tmp" the template is "cp %f /tmp", and %f is then replaced by
    // the shell-quoted path.
    std::string templ = "%f";
    if (!prefix.empty()) templ = prefix + " " + templ;
    if (!suffix.empty()) templ += " " + suffix;
    // A relative path starting with "-" would be read as an option by the command.
    const std::string path = relative && entry.path.front() == '-' ? "./" + entry.path : entry.path;
    return ExpandNameAndPath(templ, QuoteForShell(entry.name), QuoteForShell(path));
}

ListFileResult WriteListFile(const ListFileRequest& request, const std::vector<const FileInfo*>& items,
                             const SubItemCollector& collect) {
    ListFileResult result;
    std::string text;
    for (ListEntry& entry : CollectListEntries(request, items, collect)) {
        if (!ListLineCanHold(entry, request.utf8Only)) {
            result.skipped.push_back(std::move(entry));
            continue;
        }
        text += ListFileLine(entry, request.prefix, request.suffix);
        text += '\n';
        ++result.lines;
    }
    // With nothing to write, replace mode still calls ReplaceFileContents, with empty text.
    const WriteResult written = request.append ? AppendOrRollBack(request.path, text, !text.empty())
                                               : ReplaceFileContents(request.path, text);
    // The skipped list is kept on failure, but lines drops to zero because none reached the file.
    if (!written.ok) {
        result.error = written.error;
        result.lines = 0;
    }
    return result;
}

}  // namespace tp
