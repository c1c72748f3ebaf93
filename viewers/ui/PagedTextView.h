#pragma once
// The view of plain and UTF-16 text of any size. It holds no text of its own: it reads the rows on the
// screen from the document's pages, decodes and lays out only those, and keeps a few laid-out rows in
// a cache. Its position is a byte offset (the first row shown, and the visual line in it), so it shows
// any part of a file at once, before the line index has got there; the vertical scroll bar follows the
// bytes. Controls show as marks in their own colour, and every row runs left to right.

#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QTextLayout>
#include <array>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/Codec.h"
#include "viewers/CTextDoc.h"
#include "viewers/ui/TextSurface.h"

namespace tp {

class PagedTextView : public QAbstractScrollArea, public TextSurface {
    Q_OBJECT
public:
    // Rows longer than this are, without wrapping, measured character by character and only their
    // visible part is laid out.
    static constexpr int kLongRow = 1024;

    PagedTextView(CTextDoc& doc, QWidget* parent);
    ~PagedTextView() override;

    QWidget* Widget() override { return this; }
    void ShowText() override;
    void SetWrap(bool wrap) override;
    void SetLook(const TextLook& look) override;
    void Scroll(ScrollRequest request) override;
    bool SelectionStart(uint64_t& line, uint64_t& column) override;
    std::optional<std::string> SelectedText() override;
    QString SelectedLine() override;
    void SelectAll() override;
    void FindNext(const FindRequest& request, std::function<void(bool found)> done) override;
    bool StopFind() override;
    QRect SelectionRect() override;
    std::unique_ptr<ViewState> SaveState() override;
    void RestoreState(const ViewState& state) override;
    std::unique_ptr<QTextDocument> PrintDocument() override;

    // The first row shown and the selection, as byte offsets.
    uint64_t TopRow() const { return top_; }
    uint64_t CaretOffset() const { return caret_; }
    uint64_t AnchorOffset() const { return anchor_; }
    void Select(uint64_t anchor, uint64_t caret);
    int HorizontalOffset() const { return hOffset_; }
    // Whether the document decodes otherwise than the rows on the screen were.
    bool DecodingChanged() const { return charset_ != doc_.Charset(); }
    const TextLook& Look() const { return look_; }
    // The rows on the screen as they are shown, one line each; where an offset is in that text (-1 when it
    // is not on the screen), and the offset of a place in it.
    QString ShownText();
    int ShownIndex(uint64_t offset);
    uint64_t ShownOffset(int index);
    // Scrolls so that the offset is on the screen.
    void ShowOffset(uint64_t offset);
    // Where a byte offset shows (viewport coordinates), if it is on the screen; and the offset at a point.
    std::optional<QRect> CharRect(uint64_t offset);
    uint64_t OffsetAt(QPoint viewportPoint);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Row;
    struct Position {
        uint64_t row = 0;
        int line = 0;
        auto operator<=>(const Position&) const = default;
    };

    Row& RowAt(uint64_t start);
    void LayOut(Row& row);
    // One character's width in the font, each character measured once: a long row has thousands.
    qreal Advance(QStringView character);
    void ForgetRows();
    int LinesOf(uint64_t start);
    int VisibleLines() const;
    int LineHeight() const { return lineHeight_; }
    qreal TextLeft() const;
    Position EndPosition();
    void SetTop(Position position, bool caretFollows);
    void ScrollLines(int64_t lines, bool caretFollows);
    void UpdateScrollBars();
    void OnVerticalBar(int value);
    void OnHorizontalBar(int value);
    void SetHorizontal(int offset);
    // Calls `visit` for each row on the screen with the y of its first line, until it returns false.
    void ForVisibleRows(const std::function<bool(Row&, int)>& visit);
    int UnitOf(const Row& row, uint64_t offset) const;
    qreal XOf(Row& row, int unit, int& line);
    void MoveCaret(uint64_t offset, bool extend);
    void EnsureVisible(uint64_t offset);
    uint64_t NextChar(uint64_t offset);
    uint64_t PreviousChar(uint64_t offset);
    uint64_t LineMove(uint64_t offset, int lines);
    void CaretToSecondLine();
    void CaretMoved();
    void DrawRow(QPainter& painter, Row& row, int y, uint64_t selFrom, uint64_t selTo);
    QTextOption RowOption(qreal startX) const;

    CTextDoc& doc_;
    std::unique_ptr<Decoder> decoder_;
    std::string charset_;
    std::map<uint64_t, std::unique_ptr<Row>> rows_;
    TextLook look_;
    std::unique_ptr<QFontMetricsF> metrics_;
    std::array<qreal, 256> latinAdvances_;
    std::unordered_map<char32_t, qreal> advances_;
    int lineHeight_ = 16;
    qreal tabWidth_ = 64;
    bool wrap_ = false;
    uint64_t top_ = 0;
    int topLine_ = 0;
    std::optional<Position> end_;
    int hOffset_ = 0;
    qreal widest_ = 0;
    uint64_t caret_ = 0;
    uint64_t anchor_ = 0;
    bool dragging_ = false;
    bool settingBars_ = false;
    uint64_t barScale_ = 1;
    bool caretShown_ = false;
};

}  // namespace tp
