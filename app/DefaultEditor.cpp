/*
 * Picks the editor for "auto" by trying the desktop's text/plain application, then the environment
 * variables, then falling back to xdg-open. Each step returns nothing when it cannot run here,
 * which passes the choice to the next. AutoEditorCommand turns the result into argv and wraps it
 * in the terminal when one was chosen, and AutoEditorProgram names the program a failed start
 * reports.
 */
#include "app/DefaultEditor.h"

namespace tp {
namespace {

constexpr const char* kXdgOpen = "xdg-open";

bool CanRun(const EditorContext& context, const std::string& program) {
    // An empty finder counts as being unable to run anything, so both steps fail and xdg-open is
    // chosen.
    return !program.empty() && context.find && context.find(program).has_value();
}

std::string FirstWord(const std::string& text) {
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    // When no blank follows the word, the length is huge and substr stops at the end: "  ed -s"
    // gives "ed", "ed" gives "ed".
    return text.substr(start, text.find_first_of(" \t", start) - start);
}

std::optional<AutoEditor> FromDesktopEntry(const EditorContext& context) {
    const std::optional<DesktopEntry> entry = DefaultApplication("text/plain", context.env);
    if (!entry) return std::nullopt;
    std::optional<std::vector<std::string>> words = SplitExec(entry->exec);
    if (!words || !CanRun(context, words->front())) return std::nullopt;
    // A TryExec, when the entry has one, must be runnable too, besides the Exec's first word.
    if (!entry->tryExec.empty() && !CanRun(context, entry->tryExec)) return std::nullopt;
    AutoEditor editor;
    editor.kind = AutoEditor::Kind::DesktopEntry;
    editor.execWords = std::move(*words);
    if (entry->terminal) {
        // An entry that asks for a terminal is rejected when none is known, instead of running
        // without one.
        if (!context.terminal) return std::nullopt;
        editor.terminal = *context.terminal;
    }
    // Example: name "Editor" and id "editor.desktop" give "Editor (editor.desktop)"; a nameless
    // entry shows only its id.
    editor.description = entry->name.empty() ? entry->id : entry->name + " (" + entry->id + ")";
    return editor;
}

std::optional<AutoEditor> FromEnvironment(const EditorContext& context) {
    // VISUAL wins only when it holds a non-blank word; a VISUAL of blanks only falls back to
    // EDITOR.
    const bool visual = !FirstWord(context.env.visual).empty();
    const std::string& value = visual ? context.env.visual : context.env.editor;
    // An editor from the environment is only taken when a terminal exists to run it in.
    if (!CanRun(context, FirstWord(value)) || !context.terminal) return std::nullopt;
    AutoEditor editor;
    editor.kind = AutoEditor::Kind::EnvironmentEditor;
    editor.variable = visual ? "VISUAL" : "EDITOR";
    editor.terminal = *context.terminal;
    editor.description = "$" + editor.variable + ": " + value + " (" + editor.terminal + ")";
    return editor;
}

}  // namespace

AutoEditor ResolveAutoEditor(const EditorContext& context) {
    if (auto editor = FromDesktopEntry(context)) return *editor;
    if (auto editor = FromEnvironment(context)) return *editor;
    AutoEditor editor;
    // The kind keeps its default, XdgOpen, so only the description needs setting.
    editor.description = kXdgOpen;
    return editor;
}

std::vector<std::string> AutoEditorCommand(const AutoEditor& editor, const std::string& path) {
    std::vector<std::string> argv;
    switch (editor.kind) {
        case AutoEditor::Kind::DesktopEntry: argv = ExpandExec(editor.execWords, path); break;
        case AutoEditor::Kind::EnvironmentEditor:
            // The variable is read by the shell from the environment the editor inherits.
            argv = {"sh", "-c", "exec $" + editor.variable + " \"$1\"", "sh", path};
            break;
        case AutoEditor::Kind::XdgOpen: return {kXdgOpen, path};
    }
    // The xdg-open case has already returned, so only the other two kinds can be wrapped in a
    // terminal.
    return editor.terminal.empty() ? argv : TerminalCommand(editor.terminal, std::move(argv));
}

std::string AutoEditorProgram(const AutoEditor& editor) {
    if (!editor.terminal.empty()) return editor.terminal;
    // With no terminal, the kind can only be DesktopEntry or XdgOpen, since an environment editor
    // always carries one.
    if (editor.kind == AutoEditor::Kind::DesktopEntry) return editor.execWords.front();
    return kXdgOpen;
}

}  // namespace tp
