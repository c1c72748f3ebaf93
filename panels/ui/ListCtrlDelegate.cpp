/*
 * Paints each cell of a CListCtrlEx from the model's row and the list's colours, and sets up the
 * line editor used for in-place renaming. The first column puts the icon and the label, and the
 * editor's geometry, at the left edge that `TextLeft` gives. The delegate never writes to the
 * model; the list reads the edited text itself.
 */
#include "panels/ui/ListCtrlDelegate.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "panels/ui/CListCtrlEx.h"

namespace tp {
namespace {

constexpr int kFirstColumnInset = 2;
constexpr int kColumnInset = 3;
constexpr int kIconLeft = 2;

// The in-place editor. The keys that end an edit end there: a dialog behind the list must not take
// Enter for its default button.
class LabelEditor : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // The base class handles the key first. Accepting Enter, Return and Esc afterwards keeps them
    // from reaching a parent dialog.
    void keyPressEvent(QKeyEvent* event) override {
        QLineEdit::keyPressEvent(event);
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape: event->accept(); break;
            default: break;
        }
    }
};

// The icon mixed half and half with `color` where it is not transparent.
QPixmap Blended(const QPixmap& icon, const QColor& color) {
    // Source-atop paints only where the icon has pixels, so its transparent parts stay
    // transparent.
    QPixmap out = icon;
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.setOpacity(0.5);
    p.fillRect(out.rect(), color);
    return out;
}

}  // namespace

ListCtrlDelegate::ListCtrlDelegate(CListCtrlEx* list) : QStyledItemDelegate(list), list_(list) {}

// With a 16-pixel icon column the text starts at left + 2 + 16 + 2 = left + 20. With no icons it
// starts at left + 2.
int ListCtrlDelegate::TextLeft(int left) const {
    return left + (list_->IconWidth() > 0 ? kIconLeft + list_->IconWidth() : 0) + kFirstColumnInset;
}

void ListCtrlDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const ListCtrlModel::Row& row = list_->Model()->At(index.row());
    const QPalette& palette = list_->palette();
    // A selected row looks unselected while the list lacks the focus, unless the list always shows
    // its selection.
    const bool selected =
        (option.state & QStyle::State_Selected) && (list_->hasFocus() || list_->AlwaysShowSelection());
    const bool looksSelected = selected || index.row() == list_->DropTarget();
    const QRect r = option.rect;
    painter->save();
    painter->fillRect(r, looksSelected ? palette.color(QPalette::Highlight) : list_->TextBkColor());

    QRect textRect;
    Qt::Alignment alignment;
    if (index.column() == 0) {
        if (list_->IconWidth() > 0 && row.image >= 0) {
            const QRect iconRect(r.left() + kIconLeft, r.top() + (r.height() - kIconSize) / 2, kIconSize,
                                 kIconSize);
            const QPixmap pixmap = list_->Model()->Icon(row.image).pixmap(QSize(kIconSize, kIconSize));
            if (looksSelected) {
                painter->drawPixmap(iconRect, Blended(pixmap, palette.color(QPalette::Highlight)));
            } else {
                // The opacity goes back to 1 at once, so the text of a cut row is drawn at full
                // strength.
                if (row.cut) painter->setOpacity(0.5);
                painter->drawPixmap(iconRect, pixmap);
                painter->setOpacity(1.0);
            }
        }
        // The label's right edge moves left by the icon's width, as the list's own label rectangle does.
        const int left = TextLeft(r.left());
        // The width also subtracts the icon width. In a 200-pixel cell at x = 0 with a 16-pixel
        // icon, the left edge is 20 and the width is 199 - 16 - 2 - 20 + 1 = 162.
        textRect =
            QRect(left, r.top(), r.right() - list_->IconWidth() - kFirstColumnInset - left + 1, r.height());
        alignment = Qt::AlignLeft;
    } else {
        textRect = r.adjusted(kColumnInset, 0, -kColumnInset, 0);
        // Only the horizontal part of the column's alignment is kept; vertical centring is added
        // when drawing.
        alignment = list_->Model()->ColumnAlignment(index.column()) & Qt::AlignHorizontal_Mask;
    }
    // The editor covers the text being edited.
    if (!(index.row() == list_->EditRow() && index.column() == 0)) {
        painter->setPen(looksSelected ? palette.color(QPalette::HighlightedText) : list_->TextColor());
        painter->setFont(list_->font());
        // With `TextDontClip` the text can draw past its rectangle instead of being cut at the
        // edge.
        painter->drawText(textRect, int(alignment | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip),
                          index.data(Qt::DisplayRole).toString());
    }
    painter->restore();
}

QWidget* ListCtrlDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex&) const {
    // The editor is created with `parent` as its Qt parent.
    auto* edit = new LabelEditor(parent);
    edit->setObjectName("labelEditor");
    edit->setFont(list_->font());
    return edit;
}

void ListCtrlDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* edit = static_cast<QLineEdit*>(editor);
    edit->setText(index.data(Qt::EditRole).toString());
    // All the text starts selected, so typing replaces the old name.
    edit->selectAll();
}

void ListCtrlDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const {
    QRect r = option.rect;
    // The editor starts `kFirstColumnInset` pixels left of the label's text, past the icon, and
    // reaches the cell's right edge.
    r.setLeft(TextLeft(r.left()) - kFirstColumnInset);
    editor->setGeometry(r);
}

}  // namespace tp
