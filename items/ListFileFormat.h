#pragma once
// The list file format as it is read. A list file is UTF-8 text, but the names in it are bytes and need not
// be UTF-8. One entry per line; a line ends with LF or CR LF, and a byte order mark at the start of the
// file is skipped. Blanks and tabs at both ends of a line are ignored, an empty line is skipped, and one
// pair of double quotes around the rest (a line of more than two characters) is removed. An entry is
// absolute when it starts with "/" or with "~/" (the home folder), else relative to the folder that holds
// the list file; "." and ".." in it are resolved lexically. "\" is an ordinary character. A line that holds
// NUL or a CR before its end names nothing (bad).

#include <string>
#include <string_view>

namespace tp {

// Takes the lines of a list file's text one by one, without their ends.
class ListLines {
public:
    explicit ListLines(std::string_view data);
    // The next line; false at the end of the text.
    bool Next(std::string_view& line);

private:
    std::string_view rest_;
    bool done_ = false;
};

// A line without the blanks and tabs at both ends.
std::string_view TrimListLine(std::string_view line);
// The entry of a trimmed line: without one pair of enclosing double quotes.
std::string_view ListEntryOf(std::string_view trimmed);
// Whether an entry holds a character that no name can hold in a list line (NUL or CR).
bool IsBadListEntry(std::string_view entry);
// The full path an entry names: "/..." as it is, "~/..." below `home`, anything else below `listFolder`
// (both end with "/"); then "." and ".." resolved lexically and repeated "/" dropped. Never looks at the
// file system, and never at the process's current folder.
std::string ResolveListEntry(std::string_view entry, std::string_view listFolder, std::string_view home);

}  // namespace tp
