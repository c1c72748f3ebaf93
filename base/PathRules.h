#pragma once
// The path rules of the program, on byte strings: "/" separates, folder paths end with "/", network
// locations are smb:// URIs. Lexical only: nothing here looks at the file system.

#include <string>
#include <string_view>

namespace tp {

// The top of navigation: "/" for local paths, "smb://" for the whole network, "smb://host/share/" for
// a share; "" for a server alone and anything else.
std::string PathRoot(std::string_view path);

// Splits a path into its parent folder (with trailing "/") and last name. A root gives itself as parent,
// an empty name and false.
bool SplitPath(std::string_view path, std::string& parent, std::string& name);
// The parts of SplitPath: the parent folder (with trailing "/"), and the last name.
std::string ParentOf(std::string_view path);
std::string NameOf(std::string_view path);

// The extension of a file name as items keep it: the text after its last "." (a name's leading "."
// alone does not make one), with ASCII upper case folded to lower; "" when there is none.
std::string ExtensionOfName(std::string_view name);
// The folder part of a path: up to and including its last "/"; "" when it has none.
std::string FolderOfPath(std::string_view path);
// A path handed to another program as one argument: a relative one starting with "-" gets "./" before
// it, so that the program cannot take it for an option.
std::string PathArgument(std::string path);

// Appends "/" unless the text is empty or already ends with one.
std::string WithTrailingSlash(std::string path);
// Drops trailing "/" but keeps the root "/".
std::string WithoutTrailingSlash(std::string path);

// Compares two paths byte for byte, or folding ASCII letters only when `caseSensitive` is false (the
// rule of the volume they are on). Trailing slashes count.
bool SamePath(std::string_view a, std::string_view b, bool caseSensitive);

// The quoting rule for texts shown to the user: a non-empty text that does not start with a double quote
// and holds a blank is put in double quotes.
std::string QuoteIfBlank(const std::string& text);

// A text put into a command for sh: as it is when it holds only A-Za-z0-9_@%+=:,./- (and is not empty),
// else in single quotes (a quote inside becomes '\'').
std::string QuoteForShell(const std::string& text);

// Lexical normalisation of ".", ".." and repeated "/" (never resolves links; the target may not exist).
std::string NormalizePath(std::string_view path);

}  // namespace tp
