/*
 * Lays out a fixed-height bottom bar of custom-painted command buttons. AddButton creates a
 * BarButton that emits CommandChosen with its command when clicked, then reruns LayOut. LayOut
 * asks ShareButtonBarWidth to split the width into buttons with separators between them, and gives
 * the remainder slot to the button whose command matches remainderCommand_. Each button paints
 * itself from the bar's current enabled or disabled Appearance entry, which EntryFor chooses.
 */
#include "mainframe/ui/CToolBarEx.h"

#include <qdrawutil.h>
#include <QPainter>

#include "mainframe/ButtonBarLayout.h"
#include "options/ui/AppearanceQt.h"

namespace tp {
namespace {

constexpr int kIconSize = 16;
constexpr int kButtonHeight = 20;
constexpr int kIconGap = 4;

}  // namespace

class CToolBarEx::BarButton : public QAbstractButton {
public:
    BarButton(CToolBarEx* bar, unsigned command) : QAbstractButton(bar), bar_(bar), command_(command) {
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::NoFocus);
    }
    unsigned Command() const { return command_; }

protected:
    // The hot frame depends on underMouse(), so entering and leaving have to trigger a repaint.
    void enterEvent(QEnterEvent* event) override {
        QAbstractButton::enterEvent(event);
        update();
    }
    void leaveEvent(QEvent* event) override {
        QAbstractButton::leaveEvent(event);
        update();
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QPalette& pal = palette();
        const bool enabled = isEnabled();
        const bool down = isDown();
        const bool hot = enabled && underMouse();
        // The panel is drawn sunken while pressed and raised while only hovered.
        if (hot || down) qDrawShadePanel(&p, rect(), pal, down, 1);

        const Appearance* entry = bar_->EntryFor(enabled);
        // With no entry set, the button's own font and the palette's ButtonText colour are used.
        const QFont font = entry ? AppearanceFont(*entry) : this->font();
        p.setFont(font);
        const QFontMetrics fm(font);
        const bool hasIcon = !icon().isNull();
        const int iconPart = hasIcon ? kIconSize + kIconGap : 0;
        // The text gets the width minus 6 pixels of margin and the icon part, and is elided to
        // fit.
        const int room = std::max(0, width() - 6 - iconPart);
        const QString shown = fm.elidedText(text(), Qt::ElideRight, room);
        const int contentWidth = iconPart + fm.horizontalAdvance(shown);
        // The icon and text are centred as one block. For a width of 100 with an icon (20 pixels
        // with its gap) and 40 pixels of text, x is 20 and the text starts at 40.
        int x = (width() - contentWidth) / 2;
        // A pressed button moves its content one pixel right and down.
        int offset = down ? 1 : 0;
        if (hasIcon) {
            const QRect target(x + offset, (height() - kIconSize) / 2 + offset, kIconSize, kIconSize);
            icon().paint(&p, target, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
        }
        QRect textRect(x + iconPart + offset, offset, width() - x - iconPart, height());
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        if (enabled) {
            p.setPen(entry ? ColorOr(entry->text, pal.color(QPalette::ButtonText))
                           : pal.color(QPalette::ButtonText));
            p.drawText(textRect, flags, shown);
            return;
        }
        // Embossed: a light copy one pixel right and down, the grey text over it.
        p.setPen(pal.color(QPalette::Light));
        p.drawText(textRect.translated(1, 1), flags, shown);
        p.setPen(pal.color(QPalette::Disabled, QPalette::Text));
        p.drawText(textRect, flags, shown);
    }

private:
    CToolBarEx* bar_;
    unsigned command_;
};

CToolBarEx::CToolBarEx(QWidget* parent) : QToolBar(parent) {
    setMovable(false);
    setFloatable(false);
    setAllowedAreas(Qt::BottomToolBarArea);
    setFixedHeight(kHeight);
}

void CToolBarEx::AddButton(unsigned command, const QIcon& icon) {
    auto* button = new BarButton(this, command);
    button->setIcon(icon);
    // The command is captured by value, so each button reports its own command.
    connect(button, &QAbstractButton::clicked, this, [this, command] { emit CommandChosen(command); });
    buttons_.push_back(button);
    button->show();
    LayOut();
}

void CToolBarEx::SetButtonText(int index, const QString& text, const QString& tip) {
    if (index < 0 || index >= ButtonCount()) return;
    // A negative or too-large index is ignored.
    buttons_[static_cast<size_t>(index)]->setText(text);
    buttons_[static_cast<size_t>(index)]->setToolTip(tip);
}

void CToolBarEx::SetRemainderCommand(unsigned command) {
    remainderCommand_ = command;
    LayOut();
}

void CToolBarEx::SetEntries(const Appearance* enabled, const Appearance* disabled) {
    entry_ = enabled;
    disabledEntry_ = disabled;
    for (BarButton* b : buttons_) b->update();
}

const Appearance* CToolBarEx::EntryFor(bool enabled) const {
    // A disabled button falls back to the enabled entry when no disabled entry was given; both may
    // be null.
    return !enabled && disabledEntry_ ? disabledEntry_ : entry_;
}

QAbstractButton* CToolBarEx::Button(int index) const {
    if (index < 0 || index >= ButtonCount()) return nullptr;
    return buttons_[static_cast<size_t>(index)];
}

QAbstractButton* CToolBarEx::ButtonForCommand(unsigned command) const {
    for (auto* b : buttons_)
        if (b->Command() == command) return b;
    return nullptr;
}

unsigned CToolBarEx::Command(int index) const {
    // An index out of range gives 0.
    if (index < 0 || index >= ButtonCount()) return 0;
    return buttons_[static_cast<size_t>(index)]->Command();
}

QSize CToolBarEx::sizeHint() const { return {ButtonCount() * 2 * kIconSize, kHeight}; }

// A minimum width of 0 lets the bar shrink freely, because LayOut and elision handle narrow
// widths.
QSize CToolBarEx::minimumSizeHint() const { return {0, kHeight}; }

void CToolBarEx::resizeEvent(QResizeEvent* event) {
    QToolBar::resizeEvent(event);
    LayOut();
}

void CToolBarEx::LayOut() {
    // Buttons sit at the even item positions, separators between them.
    const int items = ButtonCount() * 2 - 1;
    int remainder = -1;
    for (int i = 0; i < ButtonCount(); ++i)
        if (buttons_[static_cast<size_t>(i)]->Command() == remainderCommand_) remainder = 2 * i;
    const auto geometry = ShareButtonBarWidth(width(), items, remainder, kSeparatorWidth);
    // Nothing is moved when no geometry comes back.
    if (geometry.empty()) return;
    // With the fixed height of 24 and buttons 20 high, every button starts 2 pixels down.
    const int y = (height() - kButtonHeight) / 2;
    for (int i = 0; i < ButtonCount(); ++i) {
        const BarItemGeometry& g = geometry[static_cast<size_t>(2 * i)];
        buttons_[static_cast<size_t>(i)]->setGeometry(g.x, y, g.width, kButtonHeight);
    }
}

}  // namespace tp
