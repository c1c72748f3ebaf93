/*
 * Sorts a typed command line and works out what its parts name. ParseTypedCommand trims the text
 * and splits off the cd and ">" forms, and ResolveFolderChange turns a cd argument into Up, Back
 * or an Open path. ShellArgv and TerminalArgv build the argument vectors that run a command.
 * DocumentNamedBy and ProgramMissing resolve a first word through WordPath and the caller's
 * ProgramFinder, and ask the file system only when the word is not a bare name found by the
 * finder. No function keeps state between calls.
 */
#include "mainframe/TypedCommand.h"

#include "base/PathRules.h"
#include "mainframe/ShellText.h"
#include "platform/FileSystem.h"
#include "platform/MountTable.h"

namespace tp {
namespace {

// Strips blanks and tabs only, not line breaks; an all-blank text gives an empty view. Example: "
// cd x " gives "cd x".
std::string_view Trim(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

bool IsCd(std::string_view command) {
    if (command.size() < 2) return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(command[0]) != 'c' || lower(command[1]) != 'd') return false;
    // "cd" alone, or "cd" with a blank and at least one more character; a trimmed command cannot
    // end in a blank, so "cd " never reaches here, and "cdx" or "cd" followed by a tab are not cd.
    return command.size() == 2 || (command.size() > 3 && command[2] == ' ');
}

// Any folder not starting with '/' counts as non-local, and relative words are never resolved
// against it.
bool IsLocal(std::string_view folder) { return !folder.empty() && folder[0] == '/'; }

// The path a word names when a shell in `folder` reads it; none when it cannot be told.
std::optional<std::string> WordPath(std::string_view word, std::string_view folder, std::string_view home) {
    if (word.empty()) return std::nullopt;
    if (word == "~") return std::string(home);
    // Example: home "/h" and word "~/x" give "/h/x"; the rest of the word is appended unchanged
    // and not normalised.
    if (word.starts_with("~/")) return WithTrailingSlash(std::string(home)) + std::string(word.substr(2));
    if (word[0] == '/') return std::string(word);
    // A relative word against a non-local folder cannot be placed, so DocumentNamedBy finds no
    // document and ProgramMissing reports nothing missing.
    if (!IsLocal(folder)) return std::nullopt;
    return WithTrailingSlash(std::string(folder)) + std::string(word);
}

bool IsBareWord(std::string_view word) { return word.find('/') == std::string_view::npos; }

// An execute bit counts only on a volume that keeps real permissions.
bool IsRunnable(const std::string& path, const fs::FileStat& st) {
    if (!(st.mode & fs::mode::kAnyExec)) return false;
    MountTable mounts;
    // If the mount table cannot be read, the execute bit is believed.
    if (MountTable::ReadCurrent(mounts) != 0) return true;
    const MountEntry* entry = mounts.MountOf(path);
    // A path outside every listed mount also keeps its execute bit.
    return !entry || HasPosixModes(*entry);
}

}  // namespace

TypedCommand ParseTypedCommand(std::string_view command) {
    command = Trim(command);
    if (command.empty()) return {};
    // The argument is what follows the two letters, so "CD  /tmp" gives ChangeFolder with "/tmp".
    if (IsCd(command)) return {TypedCommandKind::ChangeFolder, std::string(Trim(command.substr(2)))};
    // A lone ">" gives Terminal with an empty text.
    if (command[0] == '>') return {TypedCommandKind::Terminal, std::string(Trim(command.substr(1)))};
    return {TypedCommandKind::Shell, std::string(command)};
}

FolderChange ResolveFolderChange(std::string_view argument, std::string_view folder, std::string_view home) {
    argument = Trim(argument);
    // "-" is compared before unquoting, so a quoted '-' goes on as a path named "-".
    if (argument == "-") return {FolderChange::Back, {}};
    std::string path;
    // The comparison is on the raw argument, so a quoted "~" is not the home folder.
    if (argument.empty() || argument == "~")
        path = home;
    else if (argument.starts_with("~/"))
        path = WithTrailingSlash(std::string(home)) + ShellUnquote(argument.substr(2));
    else
        path = ShellUnquote(argument);
    // Up is decided after unquoting, so "..", "../" and "'..'" all go up, while "../x" goes on as
    // a path.
    if (WithoutTrailingSlash(path) == "..") return {FolderChange::Up, {}};
    // An empty home and any path holding "://" are opened as they are, without normalisation.
    if (path.empty() || path.find("://") != std::string::npos) return {FolderChange::Open, path};
    if (path[0] != '/') {
        if (!IsLocal(folder)) return {FolderChange::Open, path};
        path = WithTrailingSlash(std::string(folder)) + path;
    }
    // Example: folder "/a/b" and argument "../c" give "/a/b/../c" before NormalizePath.
    return {FolderChange::Open, NormalizePath(path)};
}

std::string ShellProgram(std::string_view environmentShell) {
    return environmentShell.empty() ? std::string("/bin/sh") : std::string(environmentShell);
}

std::vector<std::string> ShellArgv(const std::string& shell, const std::string& command) {
    return {shell, "-c", command};
}

std::vector<std::string> TerminalArgv(const std::string& terminal, const std::string& shell,
                                      bool shellFromEnvironment, const std::string& command) {
    // With $SHELL set, the shell that stays is the literal "$SHELL" in double quotes, expanded by
    // the running shell; otherwise it is `shell` passed through QuoteForShell.
    const std::string stay = shellFromEnvironment ? std::string("\"$SHELL\"") : QuoteForShell(shell);
    return {terminal, "-e", shell, "-c", command + "\nexec " + stay};
}

std::optional<std::string> DocumentNamedBy(std::string_view firstWord, std::string_view folder,
                                           std::string_view home, const ProgramFinder& find) {
    // A bare word the finder knows is a program, and the file system is not asked.
    if (IsBareWord(firstWord) && find(std::string(firstWord))) return std::nullopt;
    const std::optional<std::string> path = WordPath(firstWord, folder, home);
    fs::FileStat st;
    // No path, a failed stat, something other than a regular file, or a runnable file all mean no
    // document.
    if (!path || fs::Stat(*path, st) != 0 || !st.isRegular || IsRunnable(*path, st)) return std::nullopt;
    return path;
}

bool ProgramMissing(std::string_view firstWord, std::string_view folder, std::string_view home,
                    const ProgramFinder& find) {
    if (firstWord.empty()) return false;
    if (IsBareWord(firstWord)) return !find(std::string(firstWord));
    const std::optional<std::string> path = WordPath(firstWord, folder, home);
    fs::FileStat st;
    // A word with a slash counts as missing only when stat fails; an existing file that cannot run
    // is not missing.
    return path && fs::Stat(*path, st) != 0;
}

}  // namespace tp
