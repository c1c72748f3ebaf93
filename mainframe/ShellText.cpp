/*
 * Reads command-line text by sh's quoting rules. One walker tracks plain, single-quoted and
 * double-quoted state and reports each character; the three public functions differ only in what
 * their callbacks keep and where they stop.
 */
#include "mainframe/ShellText.h"

namespace tp {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsOperator(char c) { return std::string_view(";&|<>()").find(c) != std::string_view::npos; }

// Walks the text as sh does, telling `step` each character with whether it is quoted or escaped;
// quote characters and escaping backslashes are reported as syntax (`literal` false).
template <class Step>
void WalkShellText(std::string_view text, Step step) {
    // step gets the byte offset, the character, whether the character is part of the word's value
    // and whether it is quoted; returning false stops the walk at once.
    enum { Plain, Single, Double } state = Plain;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (state) {
            case Plain:
                if (c == '\'') {
                    state = Single;
                    if (!step(i, c, false, true)) return;
                } else if (c == '"') {
                    state = Double;
                    if (!step(i, c, false, true)) return;
                } else if (c == '\\' && i + 1 < text.size()) {
                    if (!step(i, c, false, true) || !step(i + 1, text[i + 1], true, true)) return;
                    ++i;
                } else if (!step(i, c, true, false)) {
                    return;
                }
                break;
            case Single:
                if (c == '\'') {
                    state = Plain;
                    if (!step(i, c, false, true)) return;
                } else if (!step(i, c, true, true)) {
                    return;
                }
                break;
            case Double:
                if (c == '"') {
                    state = Plain;
                    if (!step(i, c, false, true)) return;
                } else if (c == '\\' && i + 1 < text.size() &&
                           std::string_view("$`\"\\").find(text[i + 1]) != std::string_view::npos) {
                    if (!step(i, c, false, true) || !step(i + 1, text[i + 1], true, true)) return;
                    ++i;
                } else if (!step(i, c, true, true)) {
                    return;
                }
                // An unclosed quote leaves the rest of the text quoted.
                break;
        }
    }
}

}  // namespace

std::string ShellUnquote(std::string_view text) {
    std::string out;
    WalkShellText(text, [&](size_t, char c, bool literal, bool) {
        if (literal) out += c;
        return true;
    });
    return out;
}

std::string FirstShellWord(std::string_view command) {
    size_t start = 0;
    while (start < command.size() && IsBlank(command[start])) ++start;
    std::string word;
    WalkShellText(command.substr(start), [&](size_t, char c, bool literal, bool quoted) {
        // Unquoted blanks and operators end the word, so "ls;pwd" gives ls and "'a;b' c" gives
        // a;b.
        if (!quoted && (IsBlank(c) || IsOperator(c))) return false;
        if (literal) word += c;
        return true;
    });
    return word;
}

size_t LastShellWordStart(std::string_view text) {
    size_t start = 0;
    WalkShellText(text, [&](size_t i, char c, bool, bool quoted) {
        // Only unquoted spaces and tabs move the start, so in cp 'my file' the word starts at
        // offset 3; a trailing blank leaves the start at the end.
        if (!quoted && (c == ' ' || c == '\t')) start = i + 1;
        return true;
    });
    return start;
}

}  // namespace tp
