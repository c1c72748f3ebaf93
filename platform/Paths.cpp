/*
 * Works out the folders the program uses, each returned with a trailing "/". An environment
 * variable counts only when it holds an absolute path; otherwise each function falls back to a
 * fixed place. Several build on one another: the XDG folders sit under HomeFolder, RuntimeFolder
 * falls back to TempFolder and then ConfigFolder, and the data and helper folders hang off the
 * install prefix derived from ProgramFolder.
 */
#include "platform/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace tp {
namespace {

// Adds "/" only when it is missing, so "/home/a" and "/home/a/" both give "/home/a/", and an empty
// string gives "/".
std::string WithSlash(std::string p) {
    if (p.empty() || p.back() != '/') p += '/';
    return p;
}

// An XDG variable counts only when it holds an absolute path.
std::string XdgOr(const char* var, const char* fallbackUnderHome) {
    const char* v = std::getenv(var);
    if (v && v[0] == '/') return WithSlash(v);
    // With HOME=/home/a and the variable unset or relative, "XDG_CONFIG_HOME" with ".config/"
    // gives "/home/a/.config/".
    return HomeFolder() + fallbackUnderHome;
}

}  // namespace

std::string HomeFolder() {
    const char* h = std::getenv("HOME");
    if (h && h[0] == '/') return WithSlash(h);
    // Used when HOME is unset or relative; the password database entry of the real user id.
    if (passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return WithSlash(pw->pw_dir);
    return "/";
}

std::string CurrentFolder() {
    std::string buffer(PATH_MAX, '\0');
    if (!::getcwd(buffer.data(), buffer.size())) return "/";
    // getcwd leaves a NUL-terminated path in the PATH_MAX buffer, so the string is cut at the
    // first NUL.
    buffer.resize(std::char_traits<char>::length(buffer.c_str()));
    return WithSlash(buffer);
}

std::string ConfigFolder() { return XdgOr("XDG_CONFIG_HOME", ".config/") + "twinpane/"; }
std::string DataHomeFolder() { return XdgOr("XDG_DATA_HOME", ".local/share/") + "twinpane/"; }
std::string StateFolder() { return XdgOr("XDG_STATE_HOME", ".local/state/") + "twinpane/"; }

std::string TempFolder() {
    const char* t = std::getenv("TMPDIR");
    if (t && t[0] == '/') return WithSlash(t);
    return WithSlash(P_tmpdir);
}

std::string RuntimeFolder() {
    const char* r = std::getenv("XDG_RUNTIME_DIR");
    if (r && r[0] == '/') return WithSlash(r);
    // A private folder of our own; refuse one that somebody else made or opened up.
    std::string dir = TempFolder() + "twinpane-" + std::to_string(::getuid());
    // An existing entry is accepted here and checked below; any other mkdir failure falls back to
    // the temp folder itself.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return TempFolder();
    struct stat st;
    // lstat, so a symlink at this name fails S_ISDIR; the folder must be ours and closed to group
    // and others, or the config folder is used instead.
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 077) != 0)
        return ConfigFolder();
    return WithSlash(dir);
}

std::string ProgramFolder() {
    char buf[PATH_MAX];
    // readlink adds no NUL, so exactly n bytes are taken; any failure gives "./".
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "./";
    std::string exe(buf, static_cast<size_t>(n));
    // Keeps everything up to and including the last "/", so "/opt/tp/bin/tp" gives "/opt/tp/bin/".
    return exe.substr(0, exe.rfind('/') + 1);
}

namespace {

// The installation prefix: the program's folder less its last component, with a trailing "/".
std::string PrefixFolder() {
    std::string bin = ProgramFolder();
    // "/opt/tp/bin/" loses its slash to "/opt/tp/bin", and cutting after the last "/" gives
    // "/opt/tp/"; "./" gives "." and then "".
    std::string prefix = bin.substr(0, bin.size() - 1);
    return prefix.substr(0, prefix.rfind('/') + 1);
}

}  // namespace

std::string DataFolder() { return PrefixFolder() + "share/twinpane/"; }

std::string HelperFolder() { return PrefixFolder() + "libexec/twinpane/"; }

// Walks the components left to right: for "/a/b/c" it tries "/a", "/a/b", then "/a/b/c". EEXIST is
// tolerated at each step.
bool MakeFolders(const std::string& path, unsigned mode) {
    std::string p;
    size_t i = 0;
    while (i < path.size()) {
        size_t next = path.find('/', i + 1);
        p = path.substr(0, next);
        if (!p.empty() && p != "/") {
            if (::mkdir(p.c_str(), mode) != 0 && errno != EEXIST) return false;
        }
        if (next == std::string::npos) break;
        i = next;
    }
    struct stat st;
    // EEXIST is also reported for a file of that name, so the result is decided by checking that
    // the full path really is a folder.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace tp
