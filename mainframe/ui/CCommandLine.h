#pragma once
// The command line: an editable drop-down list holding the typed commands, newest first. Enter runs the
// text and puts it at the top of the history; Tab completes its last word from the active panel's names;
// Esc clears it. It keeps its selection while the focus is elsewhere, so that names inserted from a
// panel land where the caret was.

#include <QComboBox>
#include <QKeySequence>
#include <QList>
#include <string>
#include <vector>

namespace tp {

// What the line asks of the main window.
class CommandLineHost {
public:
    virtual ~CommandLineHost() = default;
    // Runs a typed command in the active folder.
    virtual void ExecuteCommand(const std::string& command) = 0;
    // Shows or hides the command line (only with auto-hide on); hiding sends the focus back to the
    // panel. Whether the line shows now.
    virtual bool ShowCommandLine(bool show) = 0;
    // The active panel's completion of a typed word from its names.
    virtual std::string CompleteName(const std::string& word) = 0;
    // The line got the focus: the active panel is the one the focus goes back to.
    virtual void CommandLineFocused() = 0;
    // A command of the command table (Esc goes on as the panel's Stop).
    virtual void RunCommand(unsigned id) = 0;
};

class CCommandLine : public QComboBox {
    Q_OBJECT
public:
    explicit CCommandLine(CommandLineHost* host, QWidget* parent = nullptr);

    // The history, newest first (UTF-8).
    std::vector<std::string> History() const;
    void SetHistory(const std::vector<std::string>& commands);

    // Inserts a text (valid UTF-8 for one line) at the saved caret or over the saved selection, after a
    // blank when the caret is at the end; the line gets the focus.
    void InsertText(const std::string& text);
    // Ctrl+E and Ctrl+Down: the next older entry (the newest when none is chosen); Ctrl+Up: the next
    // newer one. The line gets the focus.
    void StepOlder();
    void StepNewer();
    // Alt+F8: the history drops down.
    void DropHistory();

    // Keys the window's own commands keep even while the line has the focus (Ctrl+E steps the history
    // rather than moving the caret); the text field keeps every other key it uses.
    void SetWindowKeys(QList<QKeySequence> keys) { windowKeys_ = std::move(keys); }

    // The selection kept while the focus is elsewhere, in the text's characters.
    int SavedSelectionStart() const { return savedStart_; }
    int SavedSelectionEnd() const { return savedEnd_; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SaveSelection();
    void RestoreSelection();
    void CompleteLastWord();
    void RunTypedText();
    void Escape();

    CommandLineHost* host_;
    QList<QKeySequence> windowKeys_;
    int savedStart_ = 0;
    int savedEnd_ = 0;
};

}  // namespace tp
