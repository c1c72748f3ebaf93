/*
 * Shows a file's text one screen at a time, so the file is never held whole. Rows are read from
 * the document's pages when they are needed, decoded by ShowRow, laid out with QTextLayout and
 * cached in rows_ under their start byte. The top of the screen is a Position: a row's start byte
 * plus a wrapped line within that row. The scroll bars count bytes rather than lines. The caret
 * and anchor are byte offsets, and keys, mouse, find and accessibility all reach units through
 * UnitOf and shown.bytes. Changes of text, wrap, look or size drop the cached rows, because their
 * layouts depend on all four.
 */
#include "viewers/ui/PagedTextView.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "platform/Utf8.h"
#include "viewers/ui/PagedTextAccessible.h"
#include "viewers/ui/TextMarks.h"

namespace tp {
namespace {

// PrintDocument gives nothing when the data is larger than 16 MiB (16 << 20 bytes).
constexpr uint64_t kPrintLimit = 16 << 20;
// Once the cache holds more rows than this, ForVisibleRows drops the rows far from the top of the
// screen.
constexpr size_t kRowsKept = 400;
constexpr int kPieceMargin = 64;  // characters laid out beyond a long row's visible part

// Saved by SaveState and read back by RestoreState. Every field is a byte offset, so a reloaded
// file can be clamped to it.
struct PagedState : ViewState {
    uint64_t top = 0;
    int line = 0;
    uint64_t anchor = 0;
    uint64_t caret = 0;
};

}  // namespace

// Bytes start..end are the row's text and end..next its line end. shown.bytes maps each UTF-16
// unit of shown.text to its byte offset from start, with one extra entry for the end. LayOut fills
// either layout or x for a row, not both.
struct PagedTextView::Row {
    uint64_t start = 0;
    uint64_t next = 0;
    uint64_t end = 0;  // where the text ends, before the line end
    ShownRow shown;
    std::unique_ptr<QTextLayout> layout;  // the whole row: short rows, and every row when wrapping
    std::vector<qreal> x;                 // long rows without wrapping: where each unit starts
    // The number of wrapped screen lines; it stays 1 unless wrapping is on.
    int lines = 1;
    qreal width = 0;
    // pieceFrom and pieceTo are the unit range of piece; a pieceTo of -1 means no piece has been
    // built.
    int pieceFrom = 0;
    int pieceTo = -1;
    std::unique_ptr<QTextLayout> piece;  // the laid-out part of a long row
};

PagedTextView::PagedTextView(CTextDoc& doc, QWidget* parent) : QAbstractScrollArea(parent), doc_(doc) {
    setObjectName("pagedText");
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(false);
    // The view is read-only, so it takes no input-method text.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &PagedTextView::OnVerticalBar);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &PagedTextView::OnHorizontalBar);
    // SetLook sets the line height, metrics and tab width, and every layout needs them, so it runs
    // before any row is built.
    SetLook({font(), palette().color(QPalette::Text), palette().color(QPalette::Base), Qt::red});
    InstallPagedTextAccessibility();
}

// A running find calls back into this view, so it is stopped before the view goes.
PagedTextView::~PagedTextView() { doc_.StopFind(); }

// --- Rows

void PagedTextView::ForgetRows() {
    rows_.clear();
    end_.reset();
}

// Returns the cached row, or builds one. Building reads the bytes from start to the content end,
// decodes them and lays them out. The decoder is rebuilt when the charset changes and reset before
// each row, because each row is decoded on its own from its first byte.
PagedTextView::Row& PagedTextView::RowAt(uint64_t start) {
    if (auto it = rows_.find(start); it != rows_.end()) return *it->second;
    auto row = std::make_unique<Row>();
    TextRows& rows = doc_.Rows();
    row->start = start;
    row->next = rows.NextRow(start);
    row->end = rows.ContentEnd(start, row->next);
    const std::string bytes(doc_.Pages().Read(start, static_cast<size_t>(row->end - start)));
    if (!decoder_ || charset_ != doc_.Charset()) {
        charset_ = doc_.Charset();
        decoder_ = std::make_unique<Decoder>(charset_);
    }
    decoder_->Reset();
    row->shown = ShowRow(*decoder_, bytes);
    LayOut(*row);
    return *rows_.emplace(start, std::move(row)).first->second;
}

QTextOption PagedTextView::RowOption(qreal startX) const {
    QTextOption option;
    option.setWrapMode(wrap_ ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    // Each row runs left to right, whatever its characters say.
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    // A whole row has evenly spaced tab stops from x = 0.
    if (startX <= 0) {
        option.setTabStopDistance(tabWidth_);
    } else {
        // A piece of a long row keeps the tab stops of the whole row.
        QList<QTextOption::Tab> tabs;
        // A piece starting at startX gets explicit stops at the whole row's tab positions, shifted
        // by startX. For example, with tabWidth_ 64 and startX 150 the first stop is row x 192,
        // which is 42 px into the piece, and the stops follow every 64 px across the span.
        const qreal span = viewport()->width() + 2 * kPieceMargin * tabWidth_;
        for (qreal stop = (std::floor(startX / tabWidth_) + 1) * tabWidth_; stop - startX < span;
             stop += tabWidth_)
            tabs.append(QTextOption::Tab(stop - startX, QTextOption::LeftTab));
        option.setTabs(tabs);
    }
    return option;
}

void PagedTextView::LayOut(Row& row) {
    row.layout.reset();
    row.piece.reset();
    row.pieceTo = -1;
    row.x.clear();
    row.width = 0;
    const QString& text = row.shown.text;
    // Wrapping always lays out the whole row, and so does any row no longer than kLongRow.
    if (wrap_ || text.size() <= kLongRow) {
        row.layout = std::make_unique<QTextLayout>(text, look_.font);
        row.layout->setTextOption(RowOption(0));
        row.layout->setFormats(MarkFormats(row.shown, look_.marks));
        row.layout->setCacheEnabled(true);
        // Without wrapping, a width of 1e7 keeps the row on one line. With wrapping the width is
        // the viewport minus both margins, and never below 1.
        const qreal width = wrap_ ? std::max<qreal>(1, viewport()->width() - 2 * TextLeft()) : 1e7;
        row.layout->beginLayout();
        int n = 0;
        for (;;) {
            QTextLine line = row.layout->createLine();
            if (!line.isValid()) break;
            line.setLineWidth(width);
            // Lines are stacked lineHeight_ apart, so line n is drawn at the row's y plus n *
            // lineHeight_.
            line.setPosition(QPointF(0, n * lineHeight_));
            row.width = std::max(row.width, line.naturalTextWidth());
            ++n;
        }
        row.layout->endLayout();
        // A row counts as at least one line even when no line was created.
        row.lines = std::max(1, n);
    } else {
        // Measured character by character: only the part on the screen is ever laid out.
        const int n = static_cast<int>(text.size());
        // x[i] is the left edge of unit i and x[n] is the row's width. The second unit of a
        // surrogate pair gets the same x as the first, so the pair takes up one advance.
        row.x.assign(static_cast<size_t>(n) + 1, 0);
        for (int i = 0; i < n;) {
            qreal advance;
            int units = 1;
            if (text[i] == QLatin1Char('\t')) {
                // A tab moves to the next multiple of tabWidth_. For example, at x 100 with
                // tabWidth_ 64 it advances 28, to 128.
                advance = tabWidth_ - std::fmod(row.x[i], tabWidth_);
            } else if (text[i].isHighSurrogate() && i + 1 < n) {
                advance = Advance(QStringView(text).mid(i, 2));
                units = 2;
                row.x[i + 1] = row.x[i];
            } else {
                advance = Advance(QStringView(text).mid(i, 1));
            }
            row.x[i + units] = row.x[i] + advance;
            i += units;
        }
        row.width = row.x.back();
        row.lines = 1;
    }
    // widest_ only grows until a reset, and it sets how far the horizontal bar reaches.
    widest_ = std::max(widest_, row.width);
}

// Measures a character once per look. Code points below latinAdvances_.size() are kept in that
// array, where -1 (filled by SetLook) means not yet measured. Other code points go in the
// advances_ map, and a surrogate pair is measured as a two-unit string.
qreal PagedTextView::Advance(QStringView character) {
    const bool pair = character.size() == 2;
    const char32_t code = pair ? QChar::surrogateToUcs4(character[0], character[1]) : character[0].unicode();
    auto measure = [&] {
        return pair ? metrics_->horizontalAdvance(character.toString())
                    : metrics_->horizontalAdvance(character[0]);
    };
    if (code < latinAdvances_.size()) {
        qreal& known = latinAdvances_[code];
        if (known < 0) known = measure();
        return known;
    }
    auto [it, added] = advances_.try_emplace(code, 0);
    if (added) it->second = measure();
    return it->second;
}

// Without wrapping each row is one line, so no row has to be built to answer.
int PagedTextView::LinesOf(uint64_t start) { return wrap_ ? RowAt(start).lines : 1; }

// The number of whole lines that fit in the viewport, at least 1.
int PagedTextView::VisibleLines() const { return std::max(1, viewport()->height() / lineHeight_); }

qreal PagedTextView::TextLeft() const { return 2; }

// Walks the rows from top_ down the viewport. y starts topLine_ lines above 0, so the hidden
// wrapped lines of the top row are drawn above the screen. The visitor returns false to stop the
// walk.
void PagedTextView::ForVisibleRows(const std::function<bool(Row&, int)>& visit) {
    if (!doc_.HasText()) return;
    // Distance is measured in bytes from top_, and rows more than 64 * kRowBlock bytes away are
    // dropped.
    if (rows_.size() > kRowsKept) {
        // The rows far from the screen go.
        for (auto it = rows_.begin(); it != rows_.end();) {
            const uint64_t distance = it->first > top_ ? it->first - top_ : top_ - it->first;
            it = distance > 64 * kRowBlock ? rows_.erase(it) : std::next(it);
        }
    }
    const uint64_t size = doc_.Pages().Size();
    uint64_t start = top_;
    int y = -topLine_ * lineHeight_;
    while (y < viewport()->height()) {
        Row& row = RowAt(start);
        if (!visit(row, y)) break;
        y += row.lines * lineHeight_;
        // The walk also stops if a row does not advance, so a stuck NextRow cannot loop forever.
        if (row.next >= size || row.next <= start) break;
        start = row.next;
    }
}

// Gives the first unit whose byte is at or past the offset. For example, "aé" has bytes {0,1,3}:
// offset start+2, which is inside é, gives unit 2. Offsets in the line end are capped at the text
// length.
int PagedTextView::UnitOf(const Row& row, uint64_t offset) const {
    const std::vector<uint32_t>& bytes = row.shown.bytes;
    if (offset <= row.start) return 0;
    const uint64_t relative = offset - row.start;
    auto it = std::lower_bound(bytes.begin(), bytes.end(), relative);
    return static_cast<int>(std::min<size_t>(it - bytes.begin(), row.shown.text.size()));
}

// Gives the unit's x within the row and sets line to the wrapped line that unit falls on.
qreal PagedTextView::XOf(Row& row, int unit, int& line) {
    if (row.layout) {
        const QTextLine l = row.layout->lineForTextPosition(unit);
        line = l.isValid() ? l.lineNumber() : 0;
        return l.isValid() ? l.cursorToX(unit) : 0;
    }
    line = 0;
    return row.x[static_cast<size_t>(unit)];
}

// --- Position and scrolling

PagedTextView::Position PagedTextView::EndPosition() {
    if (end_) return *end_;
    const uint64_t dataStart = doc_.DataStart();
    if (!doc_.HasText()) return {dataStart, 0};
    TextRows& rows = doc_.Rows();
    const int need = VisibleLines();
    uint64_t row = rows.LastRow();
    int count = LinesOf(row);
    while (count < need && row > dataStart) {
        row = rows.PrevRow(row);
        count += LinesOf(row);
    }
    end_ = count <= need ? Position{row, 0} : Position{row, count - need};
    return *end_;
}

// The top is clamped to EndPosition, so the view never scrolls past the last full page. With no
// selection the caret follows to the second line on the screen.
void PagedTextView::SetTop(Position position, bool caretFollows) {
    const Position end = EndPosition();
    if (end < position) position = end;
    top_ = position.row;
    topLine_ = position.line;
    UpdateScrollBars();
    viewport()->update();
    if (caretFollows && anchor_ == caret_) CaretToSecondLine();
}

// Moves by screen lines, which includes wrapped lines. It stops at EndPosition going down and at
// the data start going up.
void PagedTextView::ScrollLines(int64_t lines, bool caretFollows) {
    if (!doc_.HasText()) return;
    TextRows& rows = doc_.Rows();
    const uint64_t dataStart = doc_.DataStart();
    const Position end = EndPosition();
    Position p{top_, topLine_};
    for (; lines > 0 && p < end; --lines) {
        if (p.line + 1 < LinesOf(p.row)) {
            ++p.line;
        } else {
            p = {rows.NextRow(p.row), 0};
        }
    }
    for (; lines < 0 && (p.row > dataStart || p.line > 0); ++lines) {
        if (p.line > 0) {
            --p.line;
        } else {
            p.row = rows.PrevRow(p.row);
            p.line = LinesOf(p.row) - 1;
        }
    }
    SetTop(p, caretFollows);
}

void PagedTextView::Scroll(ScrollRequest request) {
    // The width of one average character, at least 1 px. Sideways line steps are 4 of these.
    const int character = std::max(1, QFontMetrics(look_.font).averageCharWidth());
    switch (request) {
        case ScrollRequest::LineUp: ScrollLines(-1, true); break;
        case ScrollRequest::LineDown: ScrollLines(1, true); break;
        case ScrollRequest::PageUp: ScrollLines(-VisibleLines(), true); break;
        case ScrollRequest::PageDown: ScrollLines(VisibleLines(), true); break;
        case ScrollRequest::Top: SetTop({doc_.DataStart(), 0}, true); break;
        case ScrollRequest::Bottom: SetTop(EndPosition(), true); break;
        case ScrollRequest::LineLeft: SetHorizontal(hOffset_ - 4 * character); break;
        case ScrollRequest::LineRight: SetHorizontal(hOffset_ + 4 * character); break;
        case ScrollRequest::LeftEnd: SetHorizontal(0); break;
        case ScrollRequest::RightEnd:
            // The right end, and then a page back to the left.
            SetHorizontal(horizontalScrollBar()->maximum() - horizontalScrollBar()->pageStep());
            break;
    }
}

void PagedTextView::SetHorizontal(int offset) {
    // Wrapped text never scrolls sideways.
    if (wrap_) offset = 0;
    hOffset_ = std::clamp(offset, 0, std::max(0, horizontalScrollBar()->maximum()));
    UpdateScrollBars();
    viewport()->update();
}

// The vertical bar counts bytes of row starts. QScrollBar takes int, so values are divided by
// barScale_ = span / 2^30 + 1. For example, a 5 GiB span gives scale 6 and a maximum near 895
// million. The page step assumes 64 bytes per line. settingBars_ keeps the valueChanged slots from
// moving the top while the bars are set here.
void PagedTextView::UpdateScrollBars() {
    settingBars_ = true;
    const uint64_t dataStart = doc_.DataStart();
    const Position end = EndPosition();
    const uint64_t span = end.row > dataStart ? end.row - dataStart : 0;
    barScale_ = span / (uint64_t(1) << 30) + 1;
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, static_cast<int>(span / barScale_));
    const uint64_t page = std::min<uint64_t>(span, static_cast<uint64_t>(VisibleLines()) * 64);
    v->setPageStep(std::max(1, static_cast<int>(page / barScale_)));
    v->setSingleStep(std::max(1, static_cast<int>(64 / barScale_)));
    v->setValue(static_cast<int>((top_ > dataStart ? top_ - dataStart : 0) / barScale_));
    // The widest row on the screen decides how far the text scrolls sideways.
    if (!wrap_) ForVisibleRows([](Row&, int) { return true; });
    QScrollBar* h = horizontalScrollBar();
    // The sideways room is the widest row plus both margins, minus the viewport width.
    const int room = wrap_ ? 0 : static_cast<int>(std::ceil(widest_ + 2 * TextLeft())) - viewport()->width();
    h->setRange(0, std::max(0, room));
    h->setPageStep(std::max(1, viewport()->width()));
    h->setSingleStep(std::max(1, QFontMetrics(look_.font).averageCharWidth() * 4));
    hOffset_ = std::min(hOffset_, h->maximum());
    h->setValue(hOffset_);
    settingBars_ = false;
}

// Turns the bar value back into a byte offset, and RowStart snaps it to the row that holds it.
void PagedTextView::OnVerticalBar(int value) {
    if (settingBars_ || !doc_.HasText()) return;
    const uint64_t offset = doc_.DataStart() + static_cast<uint64_t>(value) * barScale_;
    SetTop({doc_.Rows().RowStart(offset), 0}, true);
}

void PagedTextView::OnHorizontalBar(int value) {
    if (settingBars_) return;
    hOffset_ = value;
    viewport()->update();
}

// --- Showing

void PagedTextView::ShowText() {
    if (!doc_.HasText()) return;
    charset_ = doc_.Charset();
    decoder_ = std::make_unique<Decoder>(charset_);
    ForgetRows();
    widest_ = 0;
    const uint64_t dataStart = doc_.DataStart();
    const uint64_t size = doc_.Pages().Size();
    caret_ = std::clamp(caret_, dataStart, std::max(dataStart, size));
    anchor_ = std::clamp(anchor_, dataStart, std::max(dataStart, size));
    const uint64_t top = doc_.Rows().RowStart(std::clamp(top_, dataStart, std::max(dataStart, size)));
    const int line = top == top_ ? std::min(topLine_, LinesOf(top) - 1) : 0;
    SetTop({top, line}, false);
    CaretMoved();
}

// Every row layout depends on wrapping, so all rows go, and so do the top line and the sideways
// offset.
void PagedTextView::SetWrap(bool wrap) {
    wrap_ = wrap;
    ForgetRows();
    widest_ = 0;
    topLine_ = 0;
    hOffset_ = 0;
    if (doc_.HasText()) SetTop({top_, 0}, false);
    viewport()->update();
}

// The advance caches are cleared to the -1 sentinel because they belong to the old font. A tab is
// 8 spaces wide.
void PagedTextView::SetLook(const TextLook& look) {
    look_ = look;
    const QFontMetrics metrics(look.font);
    lineHeight_ = std::max(1, metrics.lineSpacing());
    metrics_ = std::make_unique<QFontMetricsF>(look.font);
    latinAdvances_.fill(-1);
    advances_.clear();
    tabWidth_ = std::max<qreal>(1, 8 * metrics_->horizontalAdvance(QLatin1Char(' ')));
    ForgetRows();
    widest_ = 0;
    if (doc_.HasText()) SetTop({top_, 0}, false);
    viewport()->update();
}

void PagedTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Wrapped layouts depend on the width, so they go. EndPosition depends on the height, so it is
    // recomputed on every resize.
    if (wrap_) ForgetRows();
    end_.reset();
    if (doc_.HasText()) SetTop({top_, std::min(topLine_, LinesOf(top_) - 1)}, false);
}

// The selection is turned into units of this row. A selection that runs past the row's next start
// highlights the rest of the row's text.
void PagedTextView::DrawRow(QPainter& painter, Row& row, int y, uint64_t selFrom, uint64_t selTo) {
    const qreal left = TextLeft() - hOffset_;
    QList<QTextLayout::FormatRange> selections;
    int selStart = 0, selEnd = 0;
    if (selFrom < selTo && selFrom < row.next && selTo > row.start) {
        selStart = UnitOf(row, std::max(selFrom, row.start));
        selEnd = selTo >= row.next ? static_cast<int>(row.shown.text.size()) : UnitOf(row, selTo);
        QTextLayout::FormatRange range;
        range.start = selStart;
        range.length = selEnd - selStart;
        range.format.setBackground(palette().brush(QPalette::Highlight));
        range.format.setForeground(palette().brush(QPalette::HighlightedText));
        selections.append(range);
    }
    painter.setPen(look_.text);
    if (row.layout) {
        row.layout->draw(&painter, QPointF(left, y), selections);
        return;
    }
    // A long row: the part on the screen, laid out once while it stays there.
    const int n = static_cast<int>(row.shown.text.size());
    // The visible x range, in row coordinates.
    const qreal from = hOffset_ - TextLeft();
    const qreal to = from + viewport()->width();
    // a is the last unit starting at or before from, and b is one unit past the first edge at or
    // after to, so partly visible characters are drawn.
    int a = static_cast<int>(std::upper_bound(row.x.begin(), row.x.end(), from) - row.x.begin()) - 1;
    int b = static_cast<int>(std::lower_bound(row.x.begin(), row.x.end(), to) - row.x.begin());
    a = std::max(0, a);
    b = std::min(n, b + 1);
    // The piece is kept while the visible units stay inside it. It reaches 64 units beyond each
    // side, so small sideways scrolls need no new layout.
    if (!row.piece || a < row.pieceFrom || b > row.pieceTo) {
        int pieceFrom = std::max(0, a - kPieceMargin);
        int pieceTo = std::min(n, b + kPieceMargin);
        // The edges of a piece never split a surrogate pair.
        if (pieceFrom > 0 && row.shown.text[pieceFrom].isLowSurrogate()) --pieceFrom;
        if (pieceTo < n && row.shown.text[pieceTo].isLowSurrogate()) ++pieceTo;
        row.pieceFrom = pieceFrom;
        row.pieceTo = pieceTo;
        row.piece =
            std::make_unique<QTextLayout>(row.shown.text.mid(pieceFrom, pieceTo - pieceFrom), look_.font);
        // The tab stops are shifted by the piece's start x, so tabs line up as they would in the
        // whole row.
        row.piece->setTextOption(RowOption(row.x[static_cast<size_t>(pieceFrom)]));
        QList<QTextLayout::FormatRange> formats;
        // Marks are clipped to the piece and moved into its coordinates.
        for (QTextLayout::FormatRange f : MarkFormats(row.shown, look_.marks)) {
            const int s = std::max(f.start, pieceFrom), e = std::min(f.start + f.length, pieceTo);
            if (s >= e) continue;
            f.start = s - pieceFrom;
            f.length = e - s;
            formats.append(f);
        }
        row.piece->setFormats(formats);
        row.piece->beginLayout();
        QTextLine line = row.piece->createLine();
        if (line.isValid()) {
            line.setLineWidth(1e7);
            line.setPosition(QPointF(0, 0));
        }
        row.piece->endLayout();
    }
    // The selection ranges are moved the same way; a selection outside the piece gets length 0.
    for (QTextLayout::FormatRange& s : selections) {
        const int start = std::max(s.start, row.pieceFrom), end = std::min(s.start + s.length, row.pieceTo);
        s.start = start - row.pieceFrom;
        s.length = std::max(0, end - start);
    }
    row.piece->draw(&painter, QPointF(left + row.x[static_cast<size_t>(row.pieceFrom)], y), selections);
}

void PagedTextView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), look_.background);
    // widest_ is remembered before painting, because rows laid out during the paint may raise it.
    const qreal widest = widest_;
    const uint64_t selFrom = std::min(anchor_, caret_), selTo = std::max(anchor_, caret_);
    ForVisibleRows([&](Row& row, int y) {
        DrawRow(painter, row, y, selFrom, selTo);
        return true;
    });
    // The caret is a 1 px bar, drawn only while the view has focus and nothing is selected.
    if (caretShown_ && anchor_ == caret_) {
        if (auto rect = CharRect(caret_))
            painter.fillRect(QRect(rect->left(), rect->top(), 1, rect->height()), look_.text);
    }
    // Wider rows came to the screen: the horizontal bar learns of them after this paint.
    if (widest_ != widest) QTimer::singleShot(0, this, &PagedTextView::UpdateScrollBars);
}

// --- Caret and selection

std::optional<QRect> PagedTextView::CharRect(uint64_t offset) {
    std::optional<QRect> found;
    const uint64_t size = doc_.HasText() ? doc_.Pages().Size() : 0;
    ForVisibleRows([&](Row& row, int y) {
        const bool inside =
            offset >= row.start && (offset < row.next || (row.next >= size && offset <= size));
        if (!inside) return true;
        int line = 0;
        const qreal x = XOf(row, UnitOf(row, offset), line);
        found = QRect(static_cast<int>(TextLeft() - hOffset_ + x), y + line * lineHeight_, 2, lineHeight_);
        return false;
    });
    return found;
}

// Maps a point to a byte offset in the first row whose bottom is below the point. A point above
// the first row maps into that row, and a point below all rows gives the last row's end.
uint64_t PagedTextView::OffsetAt(QPoint point) {
    if (!doc_.HasText()) return 0;
    uint64_t offset = top_;
    bool first = true;
    ForVisibleRows([&](Row& row, int y) {
        const int bottom = y + row.lines * lineHeight_;
        if (point.y() < bottom || (first && point.y() < y)) {
            const int line = std::clamp((point.y() - y) / lineHeight_, 0, row.lines - 1);
            const qreal x = point.x() + hOffset_ - TextLeft();
            int unit;
            if (row.layout) {
                unit = row.layout->lineAt(line).xToCursor(x);
            } else {
                auto it = std::lower_bound(row.x.begin(), row.x.end(), x);
                unit = static_cast<int>(it - row.x.begin());
                // The nearer edge wins. For example, with x 10 and edges {0,8,16}, lower_bound
                // finds 16 at unit 2, and 10-8 = 2 is less than 16-10 = 6, so the unit is 1.
                if (unit > 0 && (it == row.x.end() || x - *(it - 1) < *it - x)) --unit;
                unit = std::min(unit, static_cast<int>(row.shown.text.size()));
            }
            offset = row.start + row.shown.bytes[static_cast<size_t>(std::max(0, unit))];
            return false;
        }
        first = false;
        offset = row.end;  // below the last row: its end
        return true;
    });
    return offset;
}

// Sets both ends without scrolling.
void PagedTextView::Select(uint64_t anchor, uint64_t caret) {
    anchor_ = anchor;
    caret_ = caret;
    viewport()->update();
    CaretMoved();
}

// extend keeps the anchor, which grows the selection; otherwise the selection collapses onto the
// caret.
void PagedTextView::MoveCaret(uint64_t offset, bool extend) {
    caret_ = offset;
    if (!extend) anchor_ = offset;
    EnsureVisible(caret_);
    viewport()->update();
    CaretMoved();
}

// Scrolls as little as it can. A target above the screen becomes the top line. A target below the
// last whole line becomes the bottom line, by walking VisibleLines()-1 lines up from it. Sideways,
// x is put a third of the way in when it is left of the screen and two thirds of the way in when
// it is right of it.
void PagedTextView::EnsureVisible(uint64_t offset) {
    if (!doc_.HasText()) return;
    TextRows& rows = doc_.Rows();
    const uint64_t rowStart = rows.RowStart(offset);
    Row& row = RowAt(rowStart);
    int line = 0;
    const qreal x = XOf(row, UnitOf(row, offset), line);
    const Position target{rowStart, line};
    if (target < Position{top_, topLine_}) {
        SetTop(target, false);
    } else {
        // The last line wholly on the screen.
        Position bottom{top_, topLine_};
        for (int n = VisibleLines() - 1; n > 0 && bottom < target; --n) {
            if (bottom.line + 1 < LinesOf(bottom.row))
                ++bottom.line;
            else if (RowAt(bottom.row).next < doc_.Pages().Size())
                bottom = {RowAt(bottom.row).next, 0};
        }
        if (bottom < target) {
            Position top = target;
            for (int n = VisibleLines() - 1; n > 0 && (top.row > doc_.DataStart() || top.line > 0); --n) {
                if (top.line > 0) {
                    --top.line;
                } else {
                    top.row = rows.PrevRow(top.row);
                    top.line = LinesOf(top.row) - 1;
                }
            }
            SetTop(top, false);
        }
    }
    if (!wrap_) {
        const int width = viewport()->width();
        if (x < hOffset_) {
            SetHorizontal(static_cast<int>(x) - width / 3);
        } else if (x > hOffset_ + width - 3 * TextLeft()) {
            // The bars are updated first so the maximum includes this row's width; otherwise
            // SetHorizontal would clamp to the old, narrower range.
            UpdateScrollBars();
            SetHorizontal(static_cast<int>(x) - width * 2 / 3);
        }
    }
}

// Gives the start of the next unit. From inside the line end it gives the next row's start, and
// from the last unit it gives the row's end.
uint64_t PagedTextView::NextChar(uint64_t offset) {
    const uint64_t size = doc_.Pages().Size();
    if (offset >= size) return size;
    Row& row = RowAt(doc_.Rows().RowStart(offset));
    if (offset >= row.end) return row.next;
    const std::vector<uint32_t>& bytes = row.shown.bytes;
    const uint32_t here = static_cast<uint32_t>(offset - row.start);
    auto it = std::upper_bound(bytes.begin(), bytes.end(), here);
    return it == bytes.end() ? row.end : row.start + *it;
}

// At a row's start it goes to the previous row's content end, so the line-end bytes are skipped.
uint64_t PagedTextView::PreviousChar(uint64_t offset) {
    const uint64_t dataStart = doc_.DataStart();
    if (offset <= dataStart) return dataStart;
    TextRows& rows = doc_.Rows();
    Row& row = RowAt(rows.RowStart(offset));
    if (offset <= row.start) return RowAt(rows.PrevRow(row.start)).end;
    const int unit = UnitOf(row, offset);
    return row.start + row.shown.bytes[static_cast<size_t>(std::max(0, unit - 1))];
}

// Keeps the caret's x while moving by screen lines. Moving past the last row gives the file size,
// and moving above the data start gives the data start.
uint64_t PagedTextView::LineMove(uint64_t offset, int lines) {
    TextRows& rows = doc_.Rows();
    Position p{rows.RowStart(offset), 0};
    Row& here = RowAt(p.row);
    const qreal x = XOf(here, UnitOf(here, offset), p.line);
    const uint64_t size = doc_.Pages().Size();
    for (; lines > 0; --lines) {
        if (p.line + 1 < LinesOf(p.row)) {
            ++p.line;
        } else {
            const uint64_t next = RowAt(p.row).next;
            if (next >= size) return size;
            p = {next, 0};
        }
    }
    for (; lines < 0; ++lines) {
        if (p.line > 0) {
            --p.line;
        } else {
            if (p.row <= doc_.DataStart()) return doc_.DataStart();
            p.row = rows.PrevRow(p.row);
            p.line = LinesOf(p.row) - 1;
        }
    }
    Row& row = RowAt(p.row);
    int unit;
    if (row.layout) {
        unit = row.layout->lineAt(p.line).xToCursor(x);
    } else {
        // A long row takes the first unit edge at or after x, not the nearest one.
        unit = static_cast<int>(std::lower_bound(row.x.begin(), row.x.end(), x) - row.x.begin());
        unit = std::min(unit, static_cast<int>(row.shown.text.size()));
    }
    return row.start + row.shown.bytes[static_cast<size_t>(unit)];
}

// After a scroll with no selection, the caret goes to the start of the second screen line so it
// stays on the screen. When the top row is the last one, the caret stays where it is.
void PagedTextView::CaretToSecondLine() {
    if (!doc_.HasText()) return;
    Row& top = RowAt(top_);
    uint64_t offset;
    if (top.layout && topLine_ + 1 < top.lines) {
        offset =
            top.start + top.shown.bytes[static_cast<size_t>(top.layout->lineAt(topLine_ + 1).textStart())];
    } else if (top.next < doc_.Pages().Size()) {
        offset = top.next;
    } else {
        return;
    }
    caret_ = anchor_ = offset;
    CaretMoved();
}

// Tells the owner and screen readers; the caret index given to readers is its position in
// ShownText.
void PagedTextView::CaretMoved() {
    if (onCaretMoved) onCaretMoved();
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent event(this, std::max(0, ShownIndex(caret_)));
        QAccessible::updateAccessibility(&event);
    }
}

void PagedTextView::keyPressEvent(QKeyEvent* event) {
    // The window turned the keys without Shift into scrolling; with Shift they move the selection's end.
    if (!doc_.HasText() || !(event->modifiers() & Qt::ShiftModifier)) {
        event->ignore();
        return;
    }
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const uint64_t size = doc_.Pages().Size();
    switch (event->key()) {
        case Qt::Key_Left: MoveCaret(PreviousChar(caret_), true); break;
        case Qt::Key_Right: MoveCaret(NextChar(caret_), true); break;
        case Qt::Key_Up: MoveCaret(LineMove(caret_, -1), true); break;
        case Qt::Key_Down: MoveCaret(LineMove(caret_, 1), true); break;
        case Qt::Key_PageUp: MoveCaret(LineMove(caret_, -VisibleLines()), true); break;
        case Qt::Key_PageDown: MoveCaret(LineMove(caret_, VisibleLines()), true); break;
        case Qt::Key_Home:
        case Qt::Key_End: {
            const bool home = event->key() == Qt::Key_Home;
            if (ctrl) {
                MoveCaret(home ? doc_.DataStart() : size, true);
                break;
            }
            // Home and End work on the caret's wrapped line when the row wraps, and on the whole
            // row otherwise.
            Row& row = RowAt(doc_.Rows().RowStart(caret_));
            int line = 0;
            XOf(row, UnitOf(row, caret_), line);
            uint64_t target = home ? row.start : row.end;
            if (row.layout && row.lines > 1) {
                const QTextLine l = row.layout->lineAt(line);
                const int unit = home ? l.textStart() : l.textStart() + l.textLength();
                // End on the last wrapped line keeps row.end, so the caret lands before the line
                // end.
                if (!(!home && line + 1 == row.lines))
                    target =
                        row.start +
                        row.shown
                            .bytes[static_cast<size_t>(std::min<qsizetype>(unit, row.shown.text.size()))];
            }
            MoveCaret(target, true);
            break;
        }
        default: event->ignore(); return;
    }
}

// Shift-click extends from the anchor; a plain click moves both ends.
void PagedTextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !doc_.HasText()) return;
    setFocus();
    dragging_ = true;
    const uint64_t offset = OffsetAt(event->position().toPoint());
    caret_ = offset;
    if (!(event->modifiers() & Qt::ShiftModifier)) anchor_ = offset;
    viewport()->update();
    CaretMoved();
}

void PagedTextView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    const QPoint point = event->position().toPoint();
    // Dragging past the top or bottom scrolls one line per move event.
    if (point.y() < 0) ScrollLines(-1, false);
    if (point.y() > viewport()->height()) ScrollLines(1, false);
    caret_ = OffsetAt(point);
    viewport()->update();
    CaretMoved();
}

void PagedTextView::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

// Selects the word around the click within one row; a word is letters, digits and underscores.
void PagedTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !doc_.HasText()) return;
    const uint64_t offset = OffsetAt(event->position().toPoint());
    Row& row = RowAt(doc_.Rows().RowStart(offset));
    const QString& text = row.shown.text;
    auto word = [&](int u) {
        return u >= 0 && u < text.size() && (text[u].isLetterOrNumber() || text[u] == '_');
    };
    int a = UnitOf(row, offset), b = a;
    while (word(a - 1)) --a;
    while (word(b)) ++b;
    Select(row.start + row.shown.bytes[static_cast<size_t>(a)],
           row.start + row.shown.bytes[static_cast<size_t>(b)]);
}

void PagedTextView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // A notch is 120 units. For example, a delta of -120 with 3 wheel lines scrolls 3 lines down.
    if (delta.y() != 0) ScrollLines(-delta.y() * QApplication::wheelScrollLines() / 120, true);
    if (delta.x() != 0) SetHorizontal(hOffset_ - delta.x());
    event->accept();
}

void PagedTextView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    caretShown_ = true;
    viewport()->update();
}

void PagedTextView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    caretShown_ = false;
    viewport()->update();
}

// --- What the text view asks

bool PagedTextView::SelectionStart(uint64_t& line, uint64_t& column) {
    // Locate's line and column are made 1-based here.
    if (!doc_.Locate(std::min(anchor_, caret_), line, column)) return false;
    ++line;
    ++column;
    return true;
}

std::optional<std::string> PagedTextView::SelectedText() {
    return doc_.Text(std::min(anchor_, caret_), std::max(anchor_, caret_));
}

QString PagedTextView::SelectedLine() {
    const uint64_t from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
    // Only selections of 1 to 1024 bytes with no CR or LF give text; anything else gives an empty
    // string.
    if (from == to || to - from > 1024) return {};
    const std::optional<std::string> text = doc_.Text(from, to);
    if (!text || text->find_first_of("\r\n") != std::string::npos) return {};
    return QString::fromStdString(*text);
}

void PagedTextView::SelectAll() {
    if (!doc_.HasText()) return;
    Select(doc_.DataStart(), doc_.Pages().Size());
}

// The search starts at the selection's end, so repeating it moves forward. The cursor stays busy
// until the callback. The match's end is shown first and then its start, so the start wins when
// both cannot fit.
void PagedTextView::FindNext(const FindRequest& request, std::function<void(bool found)> done) {
    const uint64_t from = std::max(anchor_, caret_);
    viewport()->setCursor(Qt::BusyCursor);
    doc_.StartFind(request, from, [this, done = std::move(done)](std::optional<TextMatch> match) {
        viewport()->setCursor(Qt::IBeamCursor);
        if (match) {
            EnsureVisible(match->offset + match->length);
            EnsureVisible(match->offset);
            Select(match->offset, match->offset + match->length);
        }
        done(match.has_value());
    });
}

bool PagedTextView::StopFind() {
    // Returns false when no find was running.
    if (!doc_.Finding()) return false;
    doc_.StopFind();
    viewport()->setCursor(Qt::IBeamCursor);
    return true;
}

QRect PagedTextView::SelectionRect() {
    const auto a = CharRect(std::min(anchor_, caret_));
    const auto b = CharRect(std::max(anchor_, caret_));
    // Covers both ends of the selection, or the one end that is on the screen. The result is in
    // screen coordinates.
    QRect rect = a && b ? a->united(*b) : a ? *a : b ? *b : QRect();
    if (rect.isNull()) return {};
    return QRect(viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

std::unique_ptr<ViewState> PagedTextView::SaveState() {
    auto state = std::make_unique<PagedState>();
    state->top = top_;
    state->line = topLine_;
    state->anchor = anchor_;
    state->caret = caret_;
    return state;
}

void PagedTextView::RestoreState(const ViewState& state) {
    const auto* saved = dynamic_cast<const PagedState*>(&state);
    // A state from another kind of view is ignored.
    if (!saved || !doc_.HasText()) return;
    const uint64_t dataStart = doc_.DataStart(), size = doc_.Pages().Size();
    anchor_ = std::clamp(saved->anchor, dataStart, std::max(dataStart, size));
    caret_ = std::clamp(saved->caret, dataStart, std::max(dataStart, size));
    const uint64_t top = doc_.Rows().RowStart(std::clamp(saved->top, dataStart, std::max(dataStart, size)));
    SetTop({top, top == saved->top ? std::min(saved->line, LinesOf(top) - 1) : 0}, false);
    CaretMoved();
}

// Each visible row gives its whole text, including the part scrolled off sideways, and rows are
// joined with '\n'.
QString PagedTextView::ShownText() {
    QStringList lines;
    ForVisibleRows([&](Row& row, int) {
        lines.append(row.shown.text);
        return true;
    });
    return lines.join(QLatin1Char('\n'));
}

int PagedTextView::ShownIndex(uint64_t offset) {
    int found = -1, base = 0;
    const uint64_t size = doc_.HasText() ? doc_.Pages().Size() : 0;
    ForVisibleRows([&](Row& row, int) {
        // Each earlier row adds its length plus one for the joining newline. For example, with
        // rows "ab" and "cde", unit 1 of the second row gives index 4. An offset off the screen
        // gives -1.
        if (offset >= row.start && (offset < row.next || (row.next >= size && offset <= size))) {
            found = base + UnitOf(row, offset);
            return false;
        }
        base += static_cast<int>(row.shown.text.size()) + 1;
        return true;
    });
    return found;
}

// The inverse of ShownIndex. An index on a newline gives that row's end, and an index past every
// row gives the last row's end.
uint64_t PagedTextView::ShownOffset(int index) {
    uint64_t offset = top_;
    int base = 0;
    ForVisibleRows([&](Row& row, int) {
        const int length = static_cast<int>(row.shown.text.size());
        offset = row.start + row.shown.bytes[static_cast<size_t>(std::clamp(index - base, 0, length))];
        if (index <= base + length) return false;
        base += length + 1;
        return true;
    });
    return offset;
}

void PagedTextView::ShowOffset(uint64_t offset) {
    EnsureVisible(offset);
    viewport()->update();
}

// Builds the whole text for printing, with marks in their colour. It gives null when there is no
// text or the text is over kPrintLimit.
std::unique_ptr<QTextDocument> PagedTextView::PrintDocument() {
    if (!doc_.HasText()) return nullptr;
    const uint64_t dataStart = doc_.DataStart(), size = doc_.Pages().Size();
    if (size - dataStart > kPrintLimit) return nullptr;
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(look_.font);
    QTextOption option = document->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    QTextCursor cursor(document.get());
    QTextCharFormat plain, mark;
    mark.setForeground(look_.marks);
    Decoder decoder(charset_);
    TextRows& rows = doc_.Rows();
    for (uint64_t start = dataStart; start < size;) {
        const uint64_t next = rows.NextRow(start);
        const uint64_t end = rows.ContentEnd(start, next);
        const std::string bytes(doc_.Pages().Read(start, static_cast<size_t>(end - start)));
        decoder.Reset();
        const ShownRow shown = ShowRow(decoder, bytes);
        int at = 0;
        for (const auto& [from, length] : shown.marks) {
            cursor.insertText(shown.text.mid(at, from - at), plain);
            cursor.insertText(shown.text.mid(from, length), mark);
            at = from + length;
        }
        cursor.insertText(shown.text.mid(at), plain);
        // A continuation row stays in the same block; only a real line end starts a new paragraph.
        if (next < size && !rows.IsContinuation(next)) cursor.insertBlock();
        if (next <= start) break;
        start = next;
    }
    return document;
}

}  // namespace tp
