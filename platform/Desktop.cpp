/*
 * Reads the XDG folder and desktop variables once into a DesktopEnvironment, then uses it to find
 * the desktop's default application for a MIME type and to build the argv that opens one file with
 * it. DefaultApplication walks the mimeapps.list files from MimeappsFiles in order and reads their
 * [Default Applications] group with ForEachKey. It resolves each listed id with FindDesktopFile
 * and FindBelow, and keeps the first entry ParseDesktopEntry accepts. A caller then passes its
 * Exec value through SplitExec and ExpandExec, which uses FileUri for %u. ChooseTerminal and
 * TerminalCommand wrap a command for a terminal, and no function keeps state between calls.
 */
#include "platform/Desktop.h"

#include <sys/stat.h>
#include <cstdlib>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"

namespace tp {
namespace {

// Carriage returns count as blanks so files with CRLF line ends parse like LF ones. An all-blank
// input gives an empty view, and " a b\r" gives "a b".
std::string_view Trimmed(std::string_view s) {
    const char* ws = " \t\r";
    const size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// An empty path stays empty, so it never becomes "/".
std::string WithSlash(std::string p) {
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}

// An unset variable and a set but empty one both give "".
std::string FromEnvironment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// A folder variable of the XDG base directories, or its default when unset or not absolute.
std::string XdgHome(const char* name, const char* underHome) {
    const std::string v = FromEnvironment(name);
    // Only an absolute value counts. With XDG_CONFIG_HOME="cfg" the result is HomeFolder() +
    // ".config/", as if the variable were unset.
    if (!v.empty() && v.front() == '/') return WithSlash(v);
    return HomeFolder() + underHome;
}

// A ":"-separated folder list; relative entries do not count.
std::vector<std::string> XdgList(const char* name, std::vector<std::string> defaults) {
    std::vector<std::string> folders;
    const std::string v = FromEnvironment(name);
    size_t start = 0;
    // The loop runs while start <= size so the piece after the last ':' is still seen. An empty
    // value runs once with an empty piece, which is skipped.
    while (start <= v.size()) {
        size_t end = v.find(':', start);
        if (end == std::string::npos) end = v.size();
        const std::string part = v.substr(start, end - start);
        if (!part.empty() && part.front() == '/') folders.push_back(WithSlash(part));
        start = end + 1;
    }
    // "/a::b:/c" gives {"/a/", "/c/"}. The defaults come back only when no entry is absolute, so a
    // value of only relative entries acts as unset.
    return folders.empty() ? defaults : folders;
}

// Each piece is trimmed and empty ones are dropped, so "a.desktop; ;b.desktop;" gives
// {"a.desktop", "b.desktop"}.
std::vector<std::string> SplitList(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view part = Trimmed(text.substr(start, end - start));
        if (!part.empty()) parts.emplace_back(part);
        start = end + 1;
    }
    return parts;
}

// The value escapes of desktop entries; an unknown escape keeps its backslash, for the Exec rules.
std::string UnescapeValue(std::string_view value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is copied as it is.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
            case 's': out += ' '; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            // An escape such as "\$" stays "\$", so SplitExec's backslash rule inside quotes can
            // still act on it later.
            default:
                out += '\\';
                out += value[i];
                break;
        }
    }
    return out;
}

// Calls `onValue` for every key of `group` in an INI-like text (desktop entries, mimeapps.list).
template <class F>
void ForEachKey(std::string_view text, std::string_view group, F onValue) {
    bool inGroup = false;
    size_t start = 0;
    // The text is cut at '\n' and each line is trimmed. Lines starting with '#' are skipped, and a
    // "[...]" line decides whether the following keys belong to `group`. A duplicate key reaches
    // `onValue` again, and the caller decides which one wins.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            // A header without a closing ']' (such as "[Desktop Entry") leaves the group, so its
            // keys are ignored.
            inGroup = line.back() == ']' && line.substr(1, line.size() - 2) == group;
            continue;
        }
        const size_t eq = line.find('=');
        if (!inGroup || eq == std::string_view::npos) continue;
        // The split is at the first '=', so a value may itself hold '='. For example, "Exec = app
        // --x=1" gives "Exec" and "app --x=1".
        onValue(Trimmed(line.substr(0, eq)), Trimmed(line.substr(eq + 1)));
    }
}

// stat follows links, so a link to a regular file counts as a file.
bool IsFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The id's file below one "applications" folder; each "-" may also be a subfolder's end.
std::optional<std::string> FindBelow(const std::string& folder, const std::string& id) {
    // For "kde-x.desktop", folder + "kde-x.desktop" is tried first. If folder + "kde/" exists, the
    // search recurses with "x.desktop". With "a-b-c.desktop" both "a/" (with "b-c.desktop") and
    // "a-b/" (with "c.desktop") are tried, and the first file found wins.
    if (IsFile(folder + id)) return folder + id;
    for (size_t dash = id.find('-'); dash != std::string::npos; dash = id.find('-', dash + 1)) {
        const std::string sub = folder + id.substr(0, dash) + "/";
        if (!IsFolder(sub)) continue;
        if (auto found = FindBelow(sub, id.substr(dash + 1))) return found;
    }
    return std::nullopt;
}

// The order is the config home, the config folders, then the data home's and each data folder's
// "applications". Within one folder, each desktop's file precedes the plain one, so with desktops
// {"gnome"} ".../gnome-mimeapps.list" comes before ".../mimeapps.list".
std::vector<std::string> MimeappsFiles(const DesktopEnvironment& env) {
    std::vector<std::string> folders{env.configHome};
    folders.insert(folders.end(), env.configDirs.begin(), env.configDirs.end());
    folders.push_back(env.dataHome + "applications/");
    for (const std::string& d : env.dataDirs) folders.push_back(d + "applications/");
    std::vector<std::string> files;
    for (const std::string& folder : folders) {
        for (const std::string& desktop : env.desktops) files.push_back(folder + desktop + "-mimeapps.list");
        files.push_back(folder + "mimeapps.list");
    }
    return files;
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

// The configured name is returned without calling `find`. For the candidates, the name that `find`
// accepted is returned, not the path it found.
std::optional<std::string> ChooseTerminal(const SettingsStore& store, std::string_view environmentTerminal,
                                          const ProgramFinder& find) {
    std::string configured = store.GetString("Settings", "Terminal", "");
    if (!configured.empty()) return configured;
    for (std::string_view candidate :
         {environmentTerminal, std::string_view("x-terminal-emulator"), std::string_view("xterm")}) {
        if (candidate.empty()) continue;
        std::string name(candidate);
        if (find(name)) return name;
    }
    return std::nullopt;
}

// For example, ("xterm", {"vim", "a.txt"}) gives {"xterm", "-e", "vim", "a.txt"}.
std::vector<std::string> TerminalCommand(const std::string& terminal, std::vector<std::string> command) {
    std::vector<std::string> argv{terminal, "-e"};
    argv.insert(argv.end(), std::make_move_iterator(command.begin()), std::make_move_iterator(command.end()));
    return argv;
}

// The desktop names are lowered byte by byte for ASCII letters, so "GNOME:Unity" gives {"gnome",
// "unity"}. These names form the "<desktop>-mimeapps.list" file names.
DesktopEnvironment DesktopEnvironment::FromProcess() {
    DesktopEnvironment env;
    env.configHome = XdgHome("XDG_CONFIG_HOME", ".config/");
    env.configDirs = XdgList("XDG_CONFIG_DIRS", {"/etc/xdg/"});
    env.dataHome = XdgHome("XDG_DATA_HOME", ".local/share/");
    env.dataDirs = XdgList("XDG_DATA_DIRS", {"/usr/local/share/", "/usr/share/"});
    for (std::string desktop : SplitList(FromEnvironment("XDG_CURRENT_DESKTOP"), ':')) {
        for (char& c : desktop)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        env.desktops.push_back(desktop);
    }
    env.visual = FromEnvironment("VISUAL");
    env.editor = FromEnvironment("EDITOR");
    env.terminal = FromEnvironment("TERMINAL");
    return env;
}

// For a duplicate key the last value wins. Terminal and Hidden are true only for the exact value
// "true", and a missing Type is accepted.
std::optional<DesktopEntry> ParseDesktopEntry(std::string_view text) {
    DesktopEntry entry;
    bool hidden = false;
    bool seen = false;
    std::string type;
    ForEachKey(text, "Desktop Entry", [&](std::string_view key, std::string_view value) {
        seen = true;
        // Localised keys ("Name[de]") are not used: the plain key is the fallback every entry has.
        if (key == "Type")
            type = UnescapeValue(value);
        else if (key == "Name")
            entry.name = UnescapeValue(value);
        else if (key == "Exec")
            entry.exec = UnescapeValue(value);
        else if (key == "TryExec")
            entry.tryExec = UnescapeValue(value);
        else if (key == "Terminal")
            entry.terminal = value == "true";
        else if (key == "Hidden")
            hidden = value == "true";
    });
    // `seen` is set only by a key inside the group, so a [Desktop Entry] header with no keys below
    // it counts as no group.
    if (!seen || hidden || entry.exec.empty() || (!type.empty() && type != "Application"))
        return std::nullopt;
    return entry;
}

std::optional<std::string> FindDesktopFile(const std::string& id, const DesktopEnvironment& env) {
    // An id holding '/' is refused, so an id names only a file below an "applications" folder. The
    // data home is searched before the data folders, so a file there wins over the system ones.
    if (id.empty() || id.find('/') != std::string::npos) return std::nullopt;
    if (auto found = FindBelow(env.dataHome + "applications/", id)) return found;
    for (const std::string& d : env.dataDirs)
        if (auto found = FindBelow(d + "applications/", id)) return found;
    return std::nullopt;
}

// Unreadable mimeapps files are skipped. In each file only the first line for the MIME type is
// used (`ids.empty()`). An id that is not installed, cannot be read or is rejected by
// ParseDesktopEntry falls through to the next id, and then to the next file.
std::optional<DesktopEntry> DefaultApplication(std::string_view mimeType, const DesktopEnvironment& env) {
    for (const std::string& file : MimeappsFiles(env)) {
        std::string text;
        int error = 0;
        if (!ReadWholeFile(file, text, error)) continue;
        std::vector<std::string> ids;
        ForEachKey(text, "Default Applications", [&](std::string_view key, std::string_view value) {
            if (key == mimeType && ids.empty()) ids = SplitList(value, ';');
        });
        for (const std::string& id : ids) {
            const std::optional<std::string> path = FindDesktopFile(id, env);
            std::string entryText;
            if (!path || !ReadWholeFile(*path, entryText, error)) continue;
            if (std::optional<DesktopEntry> entry = ParseDesktopEntry(entryText)) {
                entry->id = id;
                return entry;
            }
        }
    }
    return std::nullopt;
}

// Outside quotes a backslash is an ordinary character. `"my prog" -x  a"b c"` gives {"my prog",
// "-x", "ab c"}.
std::optional<std::vector<std::string>> SplitExec(std::string_view exec) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < exec.size()) {
                word += exec[++i];
            } else {
                word += c;
            }
        } else if (c == ' ' || c == '\t' || c == '\n') {
            // `inWord` is set by an opening quote, so `""` yields one empty argument rather than
            // nothing.
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else if (c == '"') {
            quoted = true;
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) return std::nullopt;
    if (inWord) words.push_back(std::move(word));
    // An empty first word, as from `"" -x`, leaves no program to run and is refused like an empty
    // command.
    if (words.empty() || words.front().empty()) return std::nullopt;
    return words;
}

std::vector<std::string> ExpandExec(const std::vector<std::string>& words, const std::string& path) {
    std::vector<std::string> argv;
    bool namedFile = false;
    for (const std::string& word : words) {
        std::string out;
        bool dropped = false;
        for (size_t i = 0; i < word.size(); ++i) {
            if (word[i] != '%' || i + 1 == word.size()) {
                out += word[i];
                continue;
            }
            switch (word[++i]) {
                case '%': out += '%'; break;
                case 'f':
                case 'F':
                    out += path;
                    namedFile = true;
                    break;
                case 'u':
                case 'U':
                    out += FileUri(path);
                    namedFile = true;
                    break;
                default:
                    // %i, %c, %k and the deprecated codes give nothing; a word that was only one goes.
                    dropped = true;
                    break;
            }
        }
        // Only a word that expands to nothing is removed: "%i" goes, while "-%i" keeps "-".
        if (dropped && out.empty()) continue;
        argv.push_back(std::move(out));
    }
    if (!namedFile) argv.push_back(path);
    return argv;
}

std::string FileUri(std::string_view path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : path) {
        if (IsUnreserved(c) || c == '/') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

}  // namespace tp
