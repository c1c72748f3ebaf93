/*
 * Tests how the automatic editor is resolved: first the desktop's text/plain default, then $VISUAL
 * or $EDITOR run in a terminal, and finally xdg-open. The fixture points the XDG config and data
 * homes at a temporary folder, and fakes the program lookup with a set of "installed" names. Each
 * case renders the editor's command for a path with a space in it, the program it names and its
 * description.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <set>

#include "app/DefaultEditor.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

using Words = std::vector<std::string>;

// Fixture XDG folders with one text/plain default, programs that "exist" by name, and the editors of the
// environment.
class DefaultEditor : public ::testing::Test {
protected:
    void SetUp() override {
        ::mkdir((home / "applications").c_str(), 0700);
        context.env.configHome = home.path();
        context.env.dataHome = home.path();
        // Only names in installed resolve, so kate and nano count as missing.
        context.find = [this](const std::string& name) -> std::optional<std::string> {
            if (installed.count(name)) return "/usr/bin/" + name;
            return std::nullopt;
        };
    }
    // mimeapps.list names ed.desktop as the default, and the entry's lines follow a fixed header.
    void SetDefault(const std::string& entryLines) {
        test::WriteFile(home / "mimeapps.list", "[Default Applications]\ntext/plain=ed.desktop\n");
        test::WriteFile(home / "applications/ed.desktop",
                        "[Desktop Entry]\nType=Application\nName=Editor\n" + entryLines);
    }
    std::string Resolved() {
        const AutoEditor editor = ResolveAutoEditor(context);
        std::string text;
        // The file name has a space so that the command shows how it is passed: escaped in a URI
        // for %U, or given whole as one word.
        for (const std::string& word : AutoEditorCommand(editor, "/d/a b")) text += "[" + word + "]";
        return text + " naming " + AutoEditorProgram(editor) + ", shown as " + editor.description;
    }

    test::TempDir home;
    EditorContext context;
    std::set<std::string> installed{"gedit", "vi", "emacs", "xterm"};
};

// Terminal=true wraps the command in xterm -e, and without a terminal the case falls straight to
// xdg-open. A missing Exec or TryExec program skips the default, and the environment editor then
// runs through sh -c, with the file as "$1".
TEST_F(DefaultEditor, TheDesktopDefaultThenTheEnvironmentEditorThenXdgOpen) {
    struct Case {
        const char* what;
        std::string entry;  // empty: no default
        bool terminal;
        std::string visual, editor;
        std::string expected;
    } cases[] = {
        {"a desktop default", "Exec=gedit --new-window %U\n", true, "vi", "",
         "[gedit][--new-window][file:///d/a%20b] naming gedit, shown as Editor (ed.desktop)"},
        {"a default with Terminal=true", "Exec=vi\nTerminal=true\n", true, "", "",
         "[xterm][-e][vi][/d/a b] naming xterm, shown as Editor (ed.desktop)"},
        {"a terminal default without a terminal", "Exec=vi\nTerminal=true\n", false, "vi", "",
         "[xdg-open][/d/a b] naming xdg-open, shown as xdg-open"},
        {"a default whose program is missing", "Exec=kate %f\n", true, "emacs -nw", "vi",
         "[xterm][-e][sh][-c][exec $VISUAL \"$1\"][sh][/d/a b] naming xterm, shown as $VISUAL: emacs -nw "
         "(xterm)"},
        {"a default whose TryExec is missing", "Exec=gedit\nTryExec=kate\n", true, "", "vi",
         "[xterm][-e][sh][-c][exec $EDITOR \"$1\"][sh][/d/a b] naming xterm, shown as $EDITOR: vi (xterm)"},
        {"$VISUAL naming no program", "", true, "nano", "",
         "[xdg-open][/d/a b] naming xdg-open, shown as xdg-open"},
        {"nothing", "", true, "", "", "[xdg-open][/d/a b] naming xdg-open, shown as xdg-open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing mimeapps.list leaves no default, even though ed.desktop is still there.
        if (c.entry.empty())
            ::unlink((home / "mimeapps.list").c_str());
        else
            SetDefault(c.entry);
        context.terminal = c.terminal ? std::optional<std::string>("xterm") : std::nullopt;
        context.env.visual = c.visual;
        context.env.editor = c.editor;
        EXPECT_EQ(Resolved(), c.expected);
    }
}

}  // namespace
}  // namespace tp
