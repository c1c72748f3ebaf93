#pragma once
// Acting as another process would while a walk is inside a tree: replacing one of its folders, and
// telling afterwards whether a folder outside the tree was left exactly as it was.

#include <map>
#include <string>

namespace tp::test {

enum class Swap {
    Link,    // the folder renamed away and a symbolic link to the outside folder put in its place
    Folder,  // the folder renamed away and the outside folder moved into its place
    File,    // the folder renamed away and a file put in its place
};
const char* SwapName(Swap how);

// Replaces the folder `victim` as `how` says; returns where the outside folder is afterwards.
std::string SwapFolder(const std::string& victim, Swap how, const std::string& outside);

// Everything below `root`, by relative path: type, permission bits, and the content of files or the text
// of links.
std::map<std::string, std::string> Snapshot(const std::string& root);

}  // namespace tp::test
