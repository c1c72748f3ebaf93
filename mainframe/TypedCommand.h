#pragma once
// What a command typed into the command line does. "cd" changes the active panel's folder; ">command"
// runs in a terminal whose shell stays open; anything else goes whole to the user's shell, without a
// terminal, in the active folder. The first word of a shell command decides two things: a document it
// names is opened by the desktop, and a program it names that does not exist is reported by name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mainframe/ExternalPrograms.h"

namespace tp {

enum class TypedCommandKind { None, ChangeFolder, Terminal, Shell };

struct TypedCommand {
    TypedCommandKind kind = TypedCommandKind::None;
    // ChangeFolder: the argument as typed (trimmed); Terminal: the command after ">"; Shell: the command.
    std::string text;
};

// Sorts a typed command (trimmed first). "cd" (any case) alone or followed by a blank and more is a
// change of folder; an empty command is none.
TypedCommand ParseTypedCommand(std::string_view command);

struct FolderChange {
    enum Action { Up, Back, Open } action = Open;
    std::string path;  // for Open
};

// Where "cd <argument>" goes from the panel's `folder`, as a shell would take it: no argument is the
// home folder, "-" goes back, ".." goes up; otherwise the argument loses its quotes and escapes, a
// leading "~" or "~/" stands for `home`, and a relative path is taken from a local `folder` and
// normalised (a folder of another kind gets it as typed).
FolderChange ResolveFolderChange(std::string_view argument, std::string_view folder, std::string_view home);

// The shell that runs typed commands: $SHELL (given as `environmentShell`, empty when unset), else
// /bin/sh.
std::string ShellProgram(std::string_view environmentShell);

// {shell, "-c", command}
std::vector<std::string> ShellArgv(const std::string& shell, const std::string& command);

// The terminal running the shell on the command, the shell staying open afterwards:
// {terminal, "-e", shell, "-c", command + a line break + exec "$SHELL"}. With no $SHELL set
// (`shellFromEnvironment` false) the shell that stays is `shell` itself. The line break, not a ";",
// ends the command, so that one ending in "&" or a comment still leaves the shell open.
std::vector<std::string> TerminalArgv(const std::string& terminal, const std::string& shell,
                                      bool shellFromEnvironment, const std::string& command);

// The document a shell command's first word names, if it does: an existing regular file that is no
// program (no execute bit, or on a volume whose permissions mean nothing). A word with a "/" is taken
// from `folder` (a leading "~/" from `home`); a bare word only names a file of `folder` when no program
// of that name is found in PATH, so that typing "make" still runs make.
std::optional<std::string> DocumentNamedBy(std::string_view firstWord, std::string_view folder,
                                           std::string_view home, const ProgramFinder& find);

// Whether the first word names no program that can be found: a word with a "/" that names nothing, a
// bare word that PATH does not hold (a shell built-in counts as missing too: only a shell ending with
// exit status 127, "command not found", makes this matter).
bool ProgramMissing(std::string_view firstWord, std::string_view folder, std::string_view home,
                    const ProgramFinder& find);

}  // namespace tp
