/*
 * Builds a viewer's status bar from a message label that takes the spare width, followed by
 * fixed-width indicator panes, one StatusPane per record, added as permanent widgets. Each pane
 * sizes itself from its icon or its text, and it paints greyed when it is off. A left double click
 * on a pane is re-emitted by the bar as PaneDoubleClicked with the pane's id. The load progress
 * bar is a child of the message label: ShowProgress creates it, HideProgress deletes it, and
 * PlaceProgress keeps it just past the message text whenever that text or the bar's size changes.
 */
#include "viewers/ui/CMyStatusBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QStyle>

#include "app/AppCore.h"
#include "res/ids.h"
#include "viewers/CTrackFile.h"
#include "viewers/ui/PaneIcons.h"

namespace tp {
namespace {

// With kPaneMargin on both sides, an icon pane's hint is 12 + 2 * 3 = 18 pixels wide, whatever its
// text.
constexpr int kIconPaneWidth = 12;
constexpr int kPaneMargin = 3;
// The bar is always 300 pixels wide and starts kProgressGap pixels past the end of the message
// text.
constexpr int kProgressWidth = 300;
constexpr int kProgressGap = 4;

}  // namespace

StatusPane::StatusPane(unsigned id, int kind, QWidget* parent) : QWidget(parent), id_(id), kind_(kind) {
    setObjectName(QStringLiteral("pane%1").arg(id));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void StatusPane::SetIcon(const QIcon& icon) {
    icon_ = icon;
    updateGeometry();
    update();
}

void StatusPane::SetText(const QString& text) {
    // The floor is taken once, from the first text with a non-zero width, unless the pane is
    // kFitsText. An empty first text leaves it at 0, so the next text sets it. Later shorter texts
    // then keep the pane's width and do not shift its neighbours.
    if (minWidth_ == 0 && !(kind_ & pane::kFitsText)) minWidth_ = fontMetrics().horizontalAdvance(text);
    text_ = text;
    if (accessibleDescription() != text) setAccessibleDescription(text);
    // updateGeometry makes the status bar lay itself out again around the new size hint.
    updateGeometry();
    update();
}

void StatusPane::SetOn(bool on) {
    // Setting the same state again returns at once, without a repaint.
    if (on_ == on) return;
    on_ = on;
    update();
}

QSize StatusPane::sizeHint() const {
    // Icon panes are at least 16 high, so the 16 by 16 box drawn in paintEvent fits.
    const int height = fontMetrics().height() + 2;
    if ((kind_ & pane::kIcon) && !icon_.isNull())
        return {kIconPaneWidth + 2 * kPaneMargin, std::max(height, 16)};
    const int text = fontMetrics().horizontalAdvance(text_);
    // For example, text 40 pixels wide with a floor of 60 gives 60 + 6 = 66.
    return {std::max(text, minWidth_) + 2 * kPaneMargin, height};
}

void StatusPane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette::ColorGroup group = on_ ? QPalette::Active : QPalette::Disabled;
    if ((kind_ & pane::kIcon) && !icon_.isNull()) {
        // The box is centred: in an 18 by 20 pane it starts at (1, 2).
        const QRect box((width() - 16) / 2, (height() - 16) / 2, 16, 16);
        icon_.paint(&painter, box, Qt::AlignCenter, on_ ? QIcon::Normal : QIcon::Disabled);
        return;
    }
    painter.setPen(palette().color(group, QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text_);
}

void StatusPane::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit DoubleClicked(id_);
}

// The message label stretches with factor 1 over whatever the panes leave. Its minimum width of 1
// keeps a long message from widening the bar, and plain text keeps its characters from being read
// as markup.
CMyStatusBar::CMyStatusBar(QWidget* parent) : QStatusBar(parent), message_(new QLabel(this)) {
    setObjectName(QStringLiteral("statusBar%1").arg(ids::kCmdStatusBar));
    message_->setObjectName("messagePane");
    message_->setTextFormat(Qt::PlainText);
    message_->setMinimumWidth(1);
    addWidget(message_, 1);
}

void CMyStatusBar::SetIndicators(const std::vector<PaneRecord>& panes) {
    // A second call replaces the previous panes rather than adding to them.
    for (StatusPane* p : panes_) delete p;
    panes_.clear();
    const Texts& texts = TheApp().Strings();
    for (const PaneRecord& record : panes) {
        auto* pane = new StatusPane(record.id, record.kind, this);
        pane->SetText(QString::fromStdString(texts.Get(record.id)));
        // PaneIcon may give a null icon; the pane then draws the text set just above.
        if (record.kind & pane::kIcon) pane->SetIcon(PaneIcon(record.id));
        connect(pane, &StatusPane::DoubleClicked, this, &CMyStatusBar::PaneDoubleClicked);
        addPermanentWidget(pane);
        panes_.push_back(pane);
    }
}

// Linear search that returns the first pane with the id. It returns nullptr when no pane has the
// id, and SetPaneText and EnablePane then do nothing.
StatusPane* CMyStatusBar::Pane(unsigned id) const {
    for (StatusPane* p : panes_)
        if (p->Id() == id) return p;
    return nullptr;
}

void CMyStatusBar::SetPaneText(unsigned id, const QString& text) {
    if (StatusPane* p = Pane(id)) p->SetText(text);
}

void CMyStatusBar::EnablePane(unsigned id, bool on) {
    if (StatusPane* p = Pane(id)) p->SetOn(on);
}

void CMyStatusBar::SetMessage(const QString& text) {
    message_->setText(text);
    PlaceProgress();
}

void CMyStatusBar::ShowProgress() {
    if (!progress_) {
        // As a child of the label, the bar lies over the label's free space instead of taking a
        // slot in the layout. Its geometry is therefore relative to the label.
        progress_ = new QProgressBar(message_);
        progress_->setObjectName("loadProgress");
        progress_->setRange(0, kLoadProgressRange);
        progress_->setTextVisible(false);
    }
    // The bar starts from 0 at each show, even when it is reused.
    progress_->setValue(0);
    PlaceProgress();
    progress_->show();
}

void CMyStatusBar::SetProgress(int position) {
    // Reports sent after HideProgress, or that repeat the value already shown, are dropped.
    if (!progress_ || progress_->value() == position) return;
    // The bar would repaint itself at once; painted with the next update instead, a load's many reports
    // cost the UI thread next to nothing.
    progress_->setUpdatesEnabled(false);
    progress_->setValue(position);
    progress_->setUpdatesEnabled(true);
}

void CMyStatusBar::HideProgress() {
    // Nulling the pointer makes a later ShowProgress build a new bar and a later SetProgress do
    // nothing.
    delete progress_;
    progress_ = nullptr;
}

void CMyStatusBar::PlaceProgress() {
    if (!progress_) return;
    // For example, a message 120 pixels wide puts the bar from x 124 to 424, as tall as the label.
    const int left = message_->fontMetrics().horizontalAdvance(message_->text()) + kProgressGap;
    progress_->setGeometry(left, 0, kProgressWidth, message_->height());
}

void CMyStatusBar::resizeEvent(QResizeEvent* event) {
    // The base class runs first, so the label already has its new height when the bar is placed.
    QStatusBar::resizeEvent(event);
    PlaceProgress();
}

}  // namespace tp
