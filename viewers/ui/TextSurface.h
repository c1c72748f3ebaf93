#pragma once
// What the text view needs from the widget that shows the text: the paged view of plain and UTF-16
// text, or the formatted document of RTF.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "viewers/TextSearch.h"
#include "viewers/ui/ViewerView.h"

class QTextDocument;
class QWidget;

namespace tp {

// The colours and font the text is shown in.
struct TextLook {
    QFont font;
    QColor text;
    QColor background;
    QColor marks;  // controls shown as marks
};

class TextSurface {
public:
    virtual ~TextSurface() = default;
    virtual QWidget* Widget() = 0;

    // The document was (re)loaded or its decoding changed: show it again.
    virtual void ShowText() = 0;
    virtual void SetWrap(bool wrap) = 0;
    virtual void SetLook(const TextLook& look) = 0;
    virtual void Scroll(ScrollRequest request) = 0;

    // The line and column of the selection's start (the caret when nothing is selected), both from 1;
    // false while the line is not known yet.
    virtual bool SelectionStart(uint64_t& line, uint64_t& column) = 0;
    // The selected text in the file's own characters; none when it is too large to take.
    virtual std::optional<std::string> SelectedText() = 0;
    // The selection when it is a part of one line, else empty.
    virtual QString SelectedLine() = 0;
    virtual void SelectAll() = 0;
    // Finds forward from the selection; `done` hears whether it found (and selected) the text.
    virtual void FindNext(const FindRequest& request, std::function<void(bool found)> done) = 0;
    // Stops a find under way; true when there was one.
    virtual bool StopFind() = 0;
    // Where the selection is on the screen (global coordinates); empty when not shown.
    virtual QRect SelectionRect() = 0;
    virtual std::unique_ptr<ViewState> SaveState() = 0;
    virtual void RestoreState(const ViewState& state) = 0;
    // The text laid out for printing; none when it is too large to print.
    virtual std::unique_ptr<QTextDocument> PrintDocument() = 0;

    // Told whenever the caret moves.
    std::function<void()> onCaretMoved;
};

}  // namespace tp
