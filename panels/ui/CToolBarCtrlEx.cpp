/*
 * Draws a one-line caption bar of image and text buttons and turns mouse and help events into
 * command signals. Buttons live in `buttons_`, and `Relayout` gives each one a rectangle in
 * `rects_` at the same index. Every change to text, visibility, font, width or the remainder
 * command runs it again, while icon, enabled and indeterminate changes only repaint. Painting, hit
 * testing, tooltips and the hot/pressed state all read those rectangles, so `rects_` must stay as
 * long as `buttons_`. `hot_` follows the mouse and `pressed_` holds the button a left press began
 * on; each is -1 when there is none.
 */
#include "panels/ui/CToolBarCtrlEx.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "app/SizeText.h"
#include "options/ui/AppearanceQt.h"
#include "platform/ui/VisibleText.h"

namespace tp {
namespace {

constexpr int kMinHeight = 20;
constexpr int kButtonIconSize = 14;
constexpr int kTextPadding = 4;  // each side of a text button's text

}  // namespace

// Mouse tracking is on so that `mouseMoveEvent` can move `hot_` even with no button held down.
CToolBarCtrlEx::CToolBarCtrlEx(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // `paintEvent` fills the whole widget before drawing anything, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The entry sets the font, and button widths and the bar height come from that font, so the layout
// is redone.
void CToolBarCtrlEx::SetEntry(const Appearance* entry) {
    entry_ = entry;
    setFont(TextFont());
    Relayout();
    update();
}

void CToolBarCtrlEx::SetRemainderCommand(unsigned command) {
    remainder_ = command;
    Relayout();
}

void CToolBarCtrlEx::AddButton(Button button) {
    buttons_.push_back(std::move(button));
    Relayout();
}

void CToolBarCtrlEx::RemoveButtonsFrom(int index) {
    // An index out of range, including an empty bar, changes nothing.
    if (index < 0 || index >= ButtonCount()) return;
    buttons_.erase(buttons_.begin() + index, buttons_.end());
    // The stored hot and pressed indices may point past the new end, so both are cleared.
    hot_ = pressed_ = -1;
    Relayout();
}

CToolBarCtrlEx::Button* CToolBarCtrlEx::Find(unsigned command) {
    for (Button& b : buttons_)
        if (b.command == command) return &b;
    return nullptr;
}

const CToolBarCtrlEx::Button* CToolBarCtrlEx::FindButton(unsigned command) const {
    for (const Button& b : buttons_)
        if (b.command == command) return &b;
    return nullptr;
}

void CToolBarCtrlEx::SetButtonText(unsigned command, std::string text) {
    // Setting the same text again does nothing, so no relayout happens.
    if (Button* b = Find(command); b && b->text != text) {
        b->text = std::move(text);
        Relayout();
    }
}

void CToolBarCtrlEx::SetButtonTip(unsigned command, const QString& tip) {
    // No repaint is needed, because the tip is read only when a tooltip event arrives.
    if (Button* b = Find(command)) b->tip = tip;
}

void CToolBarCtrlEx::SetButtonIcon(unsigned command, const QIcon& icon) {
    if (Button* b = Find(command)) {
        b->icon = icon;
        update();
    }
}

void CToolBarCtrlEx::SetButtonEnabled(unsigned command, bool enabled) {
    if (Button* b = Find(command); b && b->enabled != enabled) {
        b->enabled = enabled;
        update();
    }
}

void CToolBarCtrlEx::SetButtonHidden(unsigned command, bool hidden) {
    // Hiding or showing a button moves the ones after it and changes the remainder's width, so the
    // layout is redone.
    if (Button* b = Find(command); b && b->hidden != hidden) {
        b->hidden = hidden;
        Relayout();
    }
}

void CToolBarCtrlEx::SetButtonIndeterminate(unsigned command, bool indeterminate) {
    if (Button* b = Find(command); b && b->indeterminate != indeterminate) {
        b->indeterminate = indeterminate;
        update();
    }
}

QFont CToolBarCtrlEx::TextFont() const { return entry_ ? AppearanceFont(*entry_) : QWidget::font(); }

// The height is the font's line height plus 4, but never below 20. A 15-pixel font gives 20 and a
// 19-pixel font gives 23.
int CToolBarCtrlEx::BarHeight() const { return std::max(kMinHeight, QFontMetrics(TextFont()).height() + 4); }

QSize CToolBarCtrlEx::sizeHint() const { return QSize(200, BarHeight()); }

// Lays out the visible buttons from left to right at the bar's height. Hidden buttons keep an
// empty rectangle.
void CToolBarCtrlEx::Relayout() {
    rects_.assign(buttons_.size(), QRect());
    const int height = BarHeight();
    const int width = this->width();
    std::vector<int> widths(buttons_.size(), 0);
    const QFontMetrics fm(TextFont());
    int used = 0, remainderIndex = -1;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const Button& b = buttons_[i];
        if (b.hidden) continue;
        // Only the first visible button with the remainder command is set aside. Any later button
        // with the same command gets the normal width.
        if (b.command == remainder_ && remainderIndex < 0) {
            remainderIndex = int(i);
            continue;
        }
        // A text button without an icon is as wide as its whole text plus the padding. An image
        // button, or one with no text, is a square as wide as the bar is high.
        if (b.icon.isNull() && !b.text.empty())
            widths[i] = fm.horizontalAdvance(VisibleText(b.text)) + 2 * kTextPadding;
        else
            widths[i] = height;
        used += widths[i];
    }
    // The remainder gets whatever width is left, and never a negative width. At width 300, two
    // 20-pixel squares and a text button 26 wide use 66 pixels, so the remainder gets 234. When
    // the others overflow, it gets 0.
    if (remainderIndex >= 0) widths[size_t(remainderIndex)] = std::max(0, width - used);
    int x = 0;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i].hidden) continue;
        rects_[i] = QRect(x, 0, widths[i], height);
        x += widths[i];
    }
    update();
}

QRect CToolBarCtrlEx::ButtonRect(unsigned command) const {
    // This also returns a hidden button's rectangle, which `Relayout` left empty.
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].command == command) return rects_[i];
    return {};
}

int CToolBarCtrlEx::IndexAt(QPoint pos) const {
    for (size_t i = 0; i < rects_.size(); ++i)
        if (!buttons_[i].hidden && rects_[i].contains(pos)) return int(i);
    return -1;
}

unsigned CToolBarCtrlEx::CommandAt(QPoint pos) const {
    const int i = IndexAt(pos);
    return i < 0 ? 0 : buttons_[size_t(i)].command;
}

bool CToolBarCtrlEx::Clickable(int index) const {
    if (index < 0 || index >= ButtonCount()) return false;
    const Button& b = buttons_[size_t(index)];
    // A button is refused when the whole widget is disabled, and also when the button is disabled,
    // indeterminate or hidden.
    return isEnabled() && b.enabled && !b.indeterminate && !b.hidden;
}

QString CToolBarCtrlEx::FittedText(int index) const {
    const Button& b = buttons_[size_t(index)];
    const QFontMetrics fm(TextFont());
    // The text gets the width of its rectangle minus the padding on both sides. Shortening is
    // asked for at least 1 pixel, even when the rectangle is narrower than that.
    const int room = rects_[size_t(index)].width() - 2 * kTextPadding;
    auto measure = [&fm](std::string_view s) { return fm.horizontalAdvance(VisibleText(s)); };
    return VisibleText(FitPathToWidth(b.text, std::max(room, 1), measure));
}

QString CToolBarCtrlEx::ShownText(unsigned command) const {
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].command == command) return FittedText(int(i));
    return {};
}

void CToolBarCtrlEx::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), entry_ ? ColorOr(entry_->background, pal.color(QPalette::Button))
                              : pal.color(QPalette::Button));
    const QColor text =
        entry_ ? ColorOr(entry_->text, pal.color(QPalette::ButtonText)) : pal.color(QPalette::ButtonText);
    const QColor shadow = entry_ ? ToQColor(entry_->shadow) : QColor();
    p.setFont(TextFont());
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const Button& b = buttons_[i];
        const QRect r = rects_[i];
        // A zero-width remainder button is not drawn at all.
        if (b.hidden || r.isEmpty()) continue;
        const bool usable = Clickable(int(i));
        // The sunken look needs the mouse to still be over the pressed button. Dragging off it
        // makes the button look raised again until the mouse returns.
        const bool down = usable && pressed_ == int(i) && hot_ == int(i);
        const QRect inner = down ? r.translated(1, 1) : r;
        if (!b.icon.isNull()) {
            // A 14-pixel square centred in the button and moved 1 pixel right and down.
            const QRect icon(inner.center().x() - kButtonIconSize / 2 + 1,
                             inner.center().y() - kButtonIconSize / 2 + 1, kButtonIconSize, kButtonIconSize);
            b.icon.paint(&p, icon, Qt::AlignCenter, usable ? QIcon::Normal : QIcon::Disabled);
        } else {
            const QString shown = FittedText(int(i));
            const QRect area = inner.adjusted(kTextPadding, 0, -kTextPadding, 0);
            const int flags = Qt::AlignCenter | Qt::TextSingleLine;
            // The shadow is drawn first, 1 pixel down and right, so that the real text covers it.
            if (shadow.isValid()) {
                p.setPen(shadow);
                p.drawText(area.translated(1, 1), flags, shown);
            }
            // The remainder button keeps the normal text colour even when it cannot be clicked.
            p.setPen(usable || b.command == remainder_ ? text
                                                       : pal.color(QPalette::Disabled, QPalette::Text));
            p.drawText(area, flags, shown);
        }
        if (usable && hot_ == int(i)) {
            // A raised frame, or a sunken one while pressed.
            const QColor light = pal.color(QPalette::Light), dark = pal.color(QPalette::Dark);
            // The frame is drawn 1 pixel in from the right and bottom so that it stays inside the
            // button's rectangle.
            const QRect f = r.adjusted(0, 0, -1, -1);
            p.setPen(down ? dark : light);
            p.drawLine(f.topLeft(), f.topRight());
            p.drawLine(f.topLeft(), f.bottomLeft());
            p.setPen(down ? light : dark);
            p.drawLine(f.bottomLeft(), f.bottomRight());
            p.drawLine(f.topRight(), f.bottomRight());
        }
    }
}

void CToolBarCtrlEx::resizeEvent(QResizeEvent*) { Relayout(); }

bool CToolBarCtrlEx::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The tip stays valid only inside the button's rectangle. Away from any button, or over a
        // button with no tip, an open tooltip is hidden.
        const int i = IndexAt(help->pos());
        if (i >= 0 && !buttons_[size_t(i)].tip.isEmpty())
            QToolTip::showText(help->globalPos(), buttons_[size_t(i)].tip, this, rects_[size_t(i)]);
        else
            QToolTip::hideText();
        // The tooltip event is handled here in full and is not passed on to QWidget.
        return true;
    }
    // A font change alters the text widths, so the layout is redone before the base class handles
    // the event.
    if (event->type() == QEvent::FontChange) Relayout();
    return QWidget::event(event);
}

void CToolBarCtrlEx::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int i = IndexAt(event->position().toPoint());
    // A press on a button that cannot be clicked records nothing, so releasing on it cannot emit a
    // click.
    pressed_ = Clickable(i) ? i : -1;
    update();
}

void CToolBarCtrlEx::mouseMoveEvent(QMouseEvent* event) {
    const int i = IndexAt(event->position().toPoint());
    if (i != hot_) {
        hot_ = i;
        update();
    }
}

void CToolBarCtrlEx::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int i = IndexAt(event->position().toPoint());
    // `pressed_` is cleared before the signal is emitted, so a slot that changes the bar finds no
    // press pending.
    const int was = pressed_;
    pressed_ = -1;
    update();
    // A click counts only when the press and the release happen on the same button and that button
    // is still clickable.
    if (was >= 0 && was == i && Clickable(i)) emit CommandClicked(buttons_[size_t(i)].command);
}

void CToolBarCtrlEx::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int i = IndexAt(event->position().toPoint());
    // Double clicks are reported for any visible button, even one that cannot be clicked.
    if (i >= 0) emit CommandDoubleClicked(buttons_[size_t(i)].command);
}

void CToolBarCtrlEx::leaveEvent(QEvent*) {
    // With the mouse gone, no button keeps the hot frame.
    hot_ = -1;
    update();
}

void CToolBarCtrlEx::contextMenuEvent(QContextMenuEvent* event) {
    // The command is 0 when the menu is asked for outside every visible button.
    emit ContextMenuRequested(CommandAt(event->pos()), event->globalPos());
    event->accept();
}

}  // namespace tp
