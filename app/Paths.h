#pragma once
// The path rules of the program, on byte strings: "/" separates, folder paths end with "/", network
// locations are smb:// URIs.

#include <string>
#include <string_view>

namespace tp {

// The top of navigation: "/" for local paths, "smb://" for the whole network, "smb://host/share/" for
// a share; "" for a server alone and anything else.
std::string PathRoot(std::string_view path);

// Splits a path into its parent folder (with trailing "/") and last name. A root gives itself as parent,
// an empty name and false.
bool SplitPath(std::string_view path, std::string& parent, std::string& name);

// Appends "/" unless the text is empty or already ends with one.
std::string WithTrailingSlash(std::string path);
// Drops trailing "/" but keeps the root "/".
std::string WithoutTrailingSlash(std::string path);

// The quoting rule for texts handed to other programs or shown: a non-empty text that does not start
// with a double quote and holds a blank is put in double quotes.
std::string QuoteIfBlank(const std::string& text);

// Lexical normalisation of ".", ".." and repeated "/" (never resolves links; the target may not exist).
std::string NormalizePath(std::string_view path);

}  // namespace tp
