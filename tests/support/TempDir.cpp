/*
 * Gives each test a fresh folder made by mkdtemp under TMPDIR, or under /tmp when TMPDIR is unset
 * or empty, and deletes the whole tree in the destructor through RemoveTree. path() ends in "/",
 * so the / operator simply appends a name. WriteFile, ReadFile and Exists are byte-exact helpers
 * for setting up fixtures.
 */
#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tp::test {

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tptest-XXXXXX";
    // mkdtemp fills in the XXXXXX inside the buffer itself, which is why the string's own data is
    // passed.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern + "/";
}

TempDir::~TempDir() { RemoveTree(path_); }

void WriteFile(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
    // Checked after writing, so an open that failed throws as well.
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

void RemoveTree(const std::string& path) {
    // Make folders writable again first: tests leave read-only ones behind on purpose.
    ::nftw(
        path.c_str(),
        [](const char* p, const struct stat* st, int type, FTW*) {
            // This first pass walks folders before their contents and adds owner rwx to each one,
            // including folders it cannot read, so that the second pass can list and empty them.
            if (type == FTW_D || type == FTW_DNR) ::chmod(p, (st->st_mode & 07777) | 0700);
            return 0;
        },
        32, FTW_PHYS);
    ::nftw(
        path.c_str(),
        [](const char* p, const struct stat*, int type, FTW*) {
            // FTW_DEPTH visits the contents before their folder, and FTW_PHYS removes links
            // instead of following them. Errors are ignored and returning 0 keeps the walk going.
            if (type == FTW_DP || type == FTW_D)
                ::rmdir(p);
            else
                ::unlink(p);
            return 0;
        },
        32, FTW_PHYS | FTW_DEPTH);
}

}  // namespace tp::test
