#include "panels/ui/PanelListDelegate.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "base/Columns.h"
#include "options/ui/AppearanceQt.h"
#include "panels/ui/CPanelList.h"
#include "panels/ui/IconResolver.h"
#include "panels/ui/PanelCellText.h"
#include "panels/ui/PanelListModel.h"
#include "platform/Utf8.h"
#include "platform/VisibleMarks.h"
#include "platform/ui/IconRegistry.h"
#include "platform/ui/VisibleText.h"

namespace tp {
namespace {

constexpr int kIconSize = 16;
constexpr int kTextInset = 2;
// A drop target's frame is white on backgrounds darker than this value (compared as a number).
constexpr uint32_t kDarkBackgroundLimit = 0x808081;

const char* const kOriginalText = "tpOriginalText";

}  // namespace

PanelListDelegate::PanelListDelegate(CPanelList* list) : QStyledItemDelegate(list), list_(list) {}

int PanelListDelegate::NameTextLeft(int left, int width) const {
    // The icon sits one pixel in; the text starts after it.
    if (list_->ShowsIcons() && width > kIconSize + 1) return left + 1 + kIconSize + kTextInset;
    return left + kTextInset;
}

void PanelListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const ItemList& items = list_->Items();
    PanelListModel* model = list_->Model();
    const int row = index.row(), col = index.column();
    FileInfo* item = items.GetItem(row);
    if (!item) return;
    const uint32_t id = model->ColumnId(col);
    const QRect r = option.rect;

    // Colours: the item's entry; the focused row of the active panel and selected rows their own.
    const Appearances& ap = TheAppearances();
    const Appearance& own =
        ap.ForItem(item->IsFolder(), item->Extension(), item->IsArchive(), item->IsExecutable());
    const uint32_t defaultBackRef = ap.Entry(appearance::kDefault).background;
    const QColor defaultBack = ColorOr(defaultBackRef, list_->palette().color(QPalette::Base));
    // A link whose target is gone is greyed, so that it never passes for the file it was.
    QColor text = item->IsBrokenLink() ? list_->palette().color(QPalette::Disabled, QPalette::Text)
                                       : ColorOr(own.text, list_->palette().color(QPalette::Text));
    QColor back = defaultBack;
    uint32_t backRef = defaultBackRef;
    const Appearance* state = nullptr;
    if (list_->IsActive() && row == items.FocusIndex())
        state = &ap.Entry(appearance::kFocused);
    else if (item->IsSelected())
        state = &ap.Entry(appearance::kSelected);
    if (state) {
        text = ColorOr(state->text, text);
        back = ColorOr(state->background, defaultBack);
        if (state->background != kNoColor) backRef = state->background;
    }
    painter->fillRect(r, back);

    if (row == list_->DropTargetRow()) {
        painter->save();
        painter->setPen((backRef & 0xFFFFFF) < kDarkBackgroundLimit ? Qt::white : Qt::black);
        painter->drawLine(r.topLeft(), r.topRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        if (col == 0) painter->drawLine(r.topLeft(), r.bottomLeft());
        if (col == model->columnCount() - 1) painter->drawLine(r.topRight(), r.bottomRight());
        painter->restore();
    }

    QRect textRect;
    Qt::Alignment align;
    if (col == 0) {
        if (list_->ShowsIcons() && r.width() > kIconSize + 1) {
            IconRegistry& icons = IconRegistry::Instance();
            if (item->iconIndex == kIconUnresolved) ResolveIcon(*item, list_->GetIconRules(), icons);
            QRect iconRect(r.left() + 1, r.top() + (r.height() - kIconSize) / 2, kIconSize, kIconSize);
            QIcon icon =
                item->iconIndex < 0 ? icons.OwnImage(-item->iconIndex - 1) : icons.Icon(item->iconIndex);
            painter->save();
            if (item->IsSelected() || (item->attributes & attr::kHidden)) painter->setOpacity(0.5);
            icon.paint(painter, iconRect);
            if (item->shellAttributes & kShellLink) {
                // A link whose target is gone carries a mark of its own.
                int link = icons.ThemeIcon(item->IsBrokenLink() ? QStringLiteral("emblem-unreadable")
                                                                : QStringLiteral("emblem-symbolic-link"));
                if (link >= 0)
                    icons.Icon(link).paint(painter, QRect(iconRect.left(), iconRect.bottom() - 8, 9, 9));
            }
            painter->restore();
            if (item->IsSelected()) icons.OwnImage(IconRegistry::kImageSelectedMark).paint(painter, iconRect);
        }
        const int left = NameTextLeft(r.left(), r.width());
        textRect = QRect(left, r.top(), r.right() - kTextInset - left + 1, r.height());
        align = Qt::AlignLeft;
    } else {
        textRect = r.adjusted(kTextInset, 0, -kTextInset, 0);
        align = ColumnAlignment(id);
    }

    // While the name is edited, the editor covers the Name cell and the Ext cell stays blank.
    if (row == list_->EditRow() && (col == 0 || id == kColumnExt)) return;

    const std::string cell = model->CellText(row, col);
    painter->setFont(AppearanceFont(own));
    painter->setPen(text);
    bool cut = false;
    if (NeedsMarks(cell)) {
        cut = DrawMarkedText(painter, textRect, align, VisiblePieces(cell));
    } else {
        QString shown = CutText(VisibleText(cell), painter->fontMetrics(), textRect.width(), cut);
        if (cut) align = Qt::AlignLeft;
        painter->drawText(textRect, int(align | Qt::AlignVCenter | Qt::TextSingleLine), shown);
    }
    model->SetTruncationBit(row, col, cut || (id == kColumnSize && HasSizeUnit(cell)));
}

QWidget* PanelListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex&) const {
    auto* edit = new QLineEdit(parent);
    edit->setFont(list_->font());
    return edit;
}

void PanelListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* edit = static_cast<QLineEdit*>(editor);
    FileInfo* item = list_->GetItem(index.row());
    // Bytes that are not UTF-8 travel through the field as characters of their own and come back unchanged.
    QString name = item ? QString::fromUtf8(EscapeBytes(item->name)) : QString();
    edit->setProperty(kOriginalText, name);
    edit->setText(name);
}

void PanelListDelegate::SelectName(QWidget* editor, const QModelIndex& index) const {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit) return;
    // A file's name is selected without its extension, so typing replaces the name and keeps the type.
    const FileInfo* item = list_->GetItem(index.row());
    const qsizetype dot = edit->text().lastIndexOf('.');
    if (item && !item->IsFolder() && dot > 0)
        edit->setSelection(0, static_cast<int>(dot));
    else
        edit->selectAll();
}

void PanelListDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    // The list never takes the text itself: the rename runs once the editor has closed.
    auto* edit = static_cast<QLineEdit*>(editor);
    commit_ = Commit{QPersistentModelIndex(index), edit->text(), edit->property(kOriginalText).toString()};
    hasCommit_ = true;
}

bool PanelListDelegate::TakeCommit(Commit& out) {
    if (!hasCommit_) return false;
    hasCommit_ = false;
    out = std::move(commit_);
    return true;
}

void PanelListDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const {
    QRect r = option.rect;
    r.setLeft(NameTextLeft(r.left(), r.width()) - kTextInset);
    editor->setGeometry(r);
}

bool PanelListDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = static_cast<QWidget*>(object);
    // Enter and Esc belong to the editor: they end the edit here and now, and neither the list (which
    // would open the item) nor a window shortcut (Shift+Enter, Alt+Enter, Esc) ever sees them.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter || key->key() == Qt::Key_Escape) {
            event->accept();
            if (event->type() == QEvent::KeyPress) {
                if (enter) emit commitData(editor);
                emit closeEditor(editor, enter ? SubmitModelCache : RevertModelCache);
            }
            return true;
        }
    }
    // A click into the list ends the edit without renaming; other focus losses keep the new name.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
        QWidget* now = QApplication::focusWidget();
        if (now == list_ || now == list_->viewport()) {
            emit closeEditor(editor, NoHint);
            return false;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace tp
