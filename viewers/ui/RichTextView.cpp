/*
 * Fills a read-only QTextEdit from the document's RTF runs and answers the text surface's calls on
 * it. ShowText decodes each run as UTF-8 and starts a new block at each newline. Characters that
 * show as marks become ControlMark text in the mark colour, and the original code point is stored
 * in the mark's format under kMarkedChar. SelectedText reads that property back, so a copy gives
 * the file's characters rather than the marks. Marks take look_.marks as it is when ShowText runs,
 * so a later SetLook leaves shown marks in their old colour.
 */
#include "viewers/ui/RichTextView.h"

#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "platform/Codec.h"
#include "platform/ui/VisibleText.h"
#include "viewers/ui/ScrollBars.h"
#include "viewers/ui/TextMarks.h"

namespace tp {
namespace {

// The character a mark stands for, kept in the mark's format.
constexpr int kMarkedChar = QTextFormat::UserProperty + 1;

// The selection's anchor and position as document positions, plus both scroll bar values, as
// SaveState reads them; RestoreState accepts only this type and ignores any other ViewState.
struct RichState : ViewState {
    int anchor = 0;
    int position = 0;
    int vertical = 0;
    int horizontal = 0;
};

}  // namespace

// Read-only but selectable by mouse and keyboard, so the caret still moves, and each move reaches
// onCaretMoved when it is set.
RichTextView::RichTextView(CTextDoc& doc, QWidget* parent) : QTextEdit(parent), doc_(doc) {
    setObjectName("richText");
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setAcceptDrops(false);
    setUndoRedoEnabled(false);
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
        if (onCaretMoved) onCaretMoved();
    });
}

void RichTextView::ShowText() {
    QTextDocument* document = this->document();
    // Clearing first drops the earlier text and formats; every block then takes a left-to-right
    // direction from the default option rather than from its own text.
    document->clear();
    QTextOption option = document->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    document->setDefaultTextOption(option);
    QTextCursor cursor(document);
    // One edit block around all the inserts makes the whole load a single change to the document.
    cursor.beginEditBlock();
    Decoder utf8("UTF-8");
    for (const RtfRun& run : doc_.RichText()) {
        QTextCharFormat format;
        format.setFontWeight(run.style & rtf::kBold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(run.style & rtf::kItalic);
        format.setFontUnderline(run.style & rtf::kUnderline);
        std::u32string chars;
        utf8.Decode(run.text, true, chars);
        QString plain;
        // Plain characters gather in `plain` and go out in one insert whenever a newline or a mark
        // interrupts them, and once more at the run's end; e.g. "ab\ncd" inserts "ab", opens a
        // block, then inserts "cd" after the loop.
        for (char32_t c : chars) {
            if (c == '\n') {
                cursor.insertText(plain, format);
                plain.clear();
                cursor.insertBlock();
            } else if (ShowsAsMark(c)) {
                cursor.insertText(plain, format);
                plain.clear();
                QTextCharFormat mark = format;
                mark.setForeground(look_.marks);
                mark.setProperty(kMarkedChar, static_cast<uint>(c));
                cursor.insertText(ControlMark(c), mark);
            } else {
                plain += QString::fromUcs4(&c, 1);
            }
        }
        cursor.insertText(plain, format);
    }
    cursor.endEditBlock();
    moveCursor(QTextCursor::Start);
}

void RichTextView::SetWrap(bool wrap) {
    // The cursor is kept across the mode change so the selection survives; the horizontal offset
    // goes back to 0 because the line widths change with the mode.
    const QTextCursor kept = textCursor();
    setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    horizontalScrollBar()->setValue(0);
    setTextCursor(kept);
}

void RichTextView::SetLook(const TextLook& look) {
    look_ = look;
    QPalette p = palette();
    p.setColor(QPalette::Base, look.background);
    p.setColor(QPalette::Text, look.text);
    setPalette(p);
    document()->setDefaultFont(look.font);
}

void RichTextView::Scroll(ScrollRequest request) {
    // Only vertical requests (ScrollBars returns true for them) move the caret, which then follows
    // the page.
    if (ScrollBars(*this, request, true)) CaretToSecondLine();
}

// A selection is never dropped. The probe point sits one and a half line spacings down the
// viewport, in the second visible line; e.g. with a spacing of 16 it is y = 24. Setting the cursor
// may scroll to show it, so the vertical value is put back afterwards.
void RichTextView::CaretToSecondLine() {
    if (textCursor().hasSelection()) return;
    const int line = QFontMetrics(document()->defaultFont()).lineSpacing();
    QTextCursor cursor = cursorForPosition(QPoint(1, line + line / 2));
    cursor.movePosition(QTextCursor::StartOfLine);
    const int vertical = verticalScrollBar()->value();
    setTextCursor(cursor);
    verticalScrollBar()->setValue(vertical);
}

// The line is the block number from 1 and the column the offset in the block from 1, counted in
// UTF-16 units with a mark's shown units included. Always true, since ShowText inserts the whole
// text at once.
bool RichTextView::SelectionStart(uint64_t& line, uint64_t& column) {
    const int start = textCursor().selectionStart();
    const QTextBlock block = document()->findBlock(start);
    line = static_cast<uint64_t>(block.blockNumber()) + 1;
    column = static_cast<uint64_t>(start - block.position()) + 1;
    return true;
}

// Walks the blocks and fragments that meet the selection and clips each fragment to [from, to). A
// fragment carrying kMarkedChar gives its code point once per mark the clipped part touches: the
// clipped length divided by the mark length, rounded up. E.g. two adjacent 3-unit marks sharing
// one fragment and fully selected give (6 + 2) / 3 = 2; a part of one mark still gives its
// character.
std::optional<std::string> RichTextView::SelectedText() {
    const QTextCursor cursor = textCursor();
    const int from = cursor.selectionStart(), to = cursor.selectionEnd();
    QString text;
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        // A block that starts after the selection's start means a line break was crossed.
        if (block.position() > from) text += QLatin1Char('\n');
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int a = std::max(from, fragment.position());
            const int b = std::min(to, fragment.position() + fragment.length());
            if (a >= b) continue;
            const QVariant marked = fragment.charFormat().property(kMarkedChar);
            if (!marked.isValid()) {
                text += fragment.text().mid(a - fragment.position(), b - a);
                continue;
            }
            // Each mark stands for one character of the file.
            const char32_t c = marked.toUInt();
            const qsizetype markLength = ControlMark(c).size();
            for (qsizetype k = 0; k < (b - a + markLength - 1) / markLength; ++k)
                text += QString::fromUcs4(&c, 1);
        }
    }
    // Always a value here; toStdString gives the text as UTF-8.
    return text.toStdString();
}

// selectedText reports block breaks as U+2029, so either separator means the selection spans more
// than one line.
QString RichTextView::SelectedLine() {
    const QString text = textCursor().selectedText();
    if (text.isEmpty() || text.contains(QChar::ParagraphSeparator) || text.contains(QLatin1Char('\n')))
        return {};
    return text;
}

void RichTextView::SelectAll() { selectAll(); }

// Searches the shown document from the current cursor, so a match found and selected makes the
// next call go on past it. The search runs synchronously under the wait cursor, and done is called
// before this returns, found or not.
void RichTextView::FindNext(const FindRequest& request, std::function<void(bool found)> done) {
    QTextDocument::FindFlags flags;
    if (request.matchCase) flags |= QTextDocument::FindCaseSensitively;
    if (request.wholeWord) flags |= QTextDocument::FindWholeWords;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QTextCursor found = document()->find(QString::fromStdString(request.text), textCursor(), flags);
    QApplication::restoreOverrideCursor();
    if (!found.isNull()) setTextCursor(found);
    done(!found.isNull());
}

// Unites the caret rectangles at both ends of the selection, which are in viewport coordinates,
// and maps the result to global; a selection over several lines spans from its first line to its
// last.
QRect RichTextView::SelectionRect() {
    QTextCursor start = textCursor();
    start.setPosition(textCursor().selectionStart());
    QTextCursor end = textCursor();
    end.setPosition(textCursor().selectionEnd());
    const QRect rect = cursorRect(start).united(cursorRect(end));
    return QRect(viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

std::unique_ptr<ViewState> RichTextView::SaveState() {
    auto state = std::make_unique<RichState>();
    state->anchor = textCursor().anchor();
    state->position = textCursor().position();
    state->vertical = verticalScrollBar()->value();
    state->horizontal = horizontalScrollBar()->value();
    return state;
}

void RichTextView::RestoreState(const ViewState& state) {
    const auto* saved = dynamic_cast<const RichState*>(&state);
    if (!saved) return;
    // characterCount includes the final paragraph separator, so `last` is the highest valid
    // position. Clamping lets a state saved on a longer text restore onto a shorter reload; the
    // anchor is set first and the position with KeepAnchor, which keeps the selection's direction.
    const int last = document()->characterCount() - 1;
    QTextCursor cursor(document());
    cursor.setPosition(std::clamp(saved->anchor, 0, last));
    cursor.setPosition(std::clamp(saved->position, 0, last), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    // Scroll values are set after setTextCursor, which may have scrolled to show the cursor.
    verticalScrollBar()->setValue(saved->vertical);
    horizontalScrollBar()->setValue(saved->horizontal);
}

// A clone, so laying it out for printing leaves the shown document alone.
std::unique_ptr<QTextDocument> RichTextView::PrintDocument() {
    return std::unique_ptr<QTextDocument>(document()->clone());
}

}  // namespace tp
