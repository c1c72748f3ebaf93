#pragma once
// The command line bar under the panels: the prompt, which shows the active panel's folder in the
// command line's colours (at most half the bar's width, shortened in the middle of the path when it does
// not fit), and the command line, which takes the rest. The bar is 22 pixels high at 96 dots per inch
// and docks only at the bottom; its place and visibility are part of the window's saved bar state.

#include <QToolBar>
#include <string>

namespace tp {

class CColorStatic;
class CCommandLine;
class CommandLineHost;

class CCmdBar : public QToolBar {
    Q_OBJECT
public:
    static constexpr int kHeight = 22;

    CCmdBar(CommandLineHost* host, QWidget* parent = nullptr);

    // The prompt shows `path` (the active folder).
    void SetPrompt(const std::string& path);
    const std::string& PromptText() const { return promptText_; }

    CColorStatic* Prompt() const { return prompt_; }
    CCommandLine* Line() const { return line_; }

private:
    class Contents;
    void LayOut();

    std::string promptText_;
    Contents* contents_;
    CColorStatic* prompt_;
    CCommandLine* line_;
};

}  // namespace tp
