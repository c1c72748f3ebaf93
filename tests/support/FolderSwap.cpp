/*
 * Snapshot walks a tree with lstat and records, by path relative to the root, each entry's kind,
 * permission bits, and either a file's bytes or a link's text, so two snapshots taken before and
 * after a walk compare equal only when nothing below that root changed. SwapFolder first renames
 * the victim to the same name plus ".renamed-away" and then puts a link, the outside folder or a
 * file in its place. Its result is the path to snapshot afterwards. Failures of the system calls
 * are only printed, not thrown.
 */
#include "tests/support/FolderSwap.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>

#include "tests/support/SystemHelpers.h"
#include "tests/support/TempDir.h"

namespace tp::test {
namespace {

void Describe(const std::string& root, const std::string& rel, std::map<std::string, std::string>& out) {
    const std::string path = rel.empty() ? root : root + "/" + rel;
    struct stat st;
    // lstat, so a link is described as a link and never followed out of the tree; an entry that
    // has vanished is left out of the map.
    if (::lstat(path.c_str(), &st) != 0) return;
    char mode[8];
    // Only the low twelve bits, as four octal digits: a folder made with 0755 reads "0755".
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    if (S_ISLNK(st.st_mode)) {
        char target[4096];
        ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        // readlink does not terminate the text, so its returned length is used; a failed read
        // gives an empty target.
        out[rel] = "link " + std::string(target, n > 0 ? static_cast<size_t>(n) : 0);
    } else if (S_ISDIR(st.st_mode)) {
        out[rel] = std::string("folder ") + mode;
        // Entries sorts the names, and the root itself is keyed by the empty path.
        for (const std::string& name : Entries(path))
            Describe(root, rel.empty() ? name : rel + "/" + name, out);
    } else {
        out[rel] = std::string("file ") + mode + " " + ReadFile(path);
    }
}

}  // namespace

const char* SwapName(Swap how) {
    switch (how) {
        case Swap::Link: return "a link to the outside folder";
        case Swap::Folder: return "the outside folder itself";
        case Swap::File: return "a file";
    }
    return "";
}

std::string SwapFolder(const std::string& victim, Swap how, const std::string& outside) {
    if (::rename(victim.c_str(), (victim + ".renamed-away").c_str()) != 0) std::perror("rename away");
    switch (how) {
        case Swap::Link:
            if (::symlink(outside.c_str(), victim.c_str()) != 0) std::perror("symlink");
            // A link leaves the outside folder where it was, so that path is still the one to
            // snapshot.
            return outside;
        case Swap::Folder:
            if (::rename(outside.c_str(), victim.c_str()) != 0) std::perror("rename outside");
            // The outside folder now lives at the victim's path.
            return victim;
        case Swap::File: WriteFile(victim, "planted"); return outside;
    }
    return outside;
}

std::map<std::string, std::string> Snapshot(const std::string& root) {
    std::map<std::string, std::string> out;
    Describe(root, "", out);
    return out;
}

}  // namespace tp::test
