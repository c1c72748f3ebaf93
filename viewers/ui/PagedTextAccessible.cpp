/*
 * Connects the paged text view to Qt's accessibility framework. A factory registered once gives
 * screen readers a PagedTextAccessible for each PagedTextView. That object answers the text
 * interface from the rows now on the screen. Every index it gives or takes is a position in the
 * view's ShownText, which is the visible rows joined by newlines. ShownIndex and ShownOffset
 * convert those positions to and from file byte offsets, and changes to the caret or selection go
 * back through the view's Select.
 */
#include "viewers/ui/PagedTextAccessible.h"

#include "viewers/ui/PagedTextView.h"

namespace tp {
namespace {

// Any other class gets null, so Qt asks its other factories.
QAccessibleInterface* Factory(const QString& key, QObject* object) {
    if (key != QLatin1String(PagedTextView::staticMetaObject.className())) return nullptr;
    auto* view = qobject_cast<PagedTextView*>(object);
    return view ? new PagedTextAccessible(view) : nullptr;
}

}  // namespace

void InstallPagedTextAccessibility() {
    // Being a static local, the factory is installed on the first call only, however many views
    // are built.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

PagedTextAccessible::PagedTextAccessible(PagedTextView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

PagedTextView* PagedTextAccessible::View() const { return static_cast<PagedTextView*>(widget()); }

void* PagedTextAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State PagedTextAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString PagedTextAccessible::text(QAccessible::Text kind) const {
    return kind == QAccessible::Value ? View()->ShownText() : QAccessibleWidget::text(kind);
}

void PagedTextAccessible::selection(int index, int* start, int* end) const {
    *start = *end = 0;
    // There is at most one selection, index 0, and it exists only while the anchor and the caret
    // differ.
    if (index != 0 || selectionCount() == 0) return;
    const uint64_t from = std::min(View()->AnchorOffset(), View()->CaretOffset());
    const uint64_t to = std::max(View()->AnchorOffset(), View()->CaretOffset());
    // ShownIndex gives -1 for an offset not on the screen. A start off the screen becomes 0 and an
    // end off the screen becomes characterCount, so a selection that reaches past the screen is
    // cut to the shown text.
    const int a = View()->ShownIndex(from), b = View()->ShownIndex(to);
    *start = a >= 0 ? a : 0;
    *end = b >= 0 ? b : characterCount();
}

int PagedTextAccessible::selectionCount() const {
    return View()->AnchorOffset() != View()->CaretOffset() ? 1 : 0;
}

void PagedTextAccessible::addSelection(int start, int end) { setSelection(0, start, end); }

void PagedTextAccessible::removeSelection(int) {
    View()->Select(View()->CaretOffset(), View()->CaretOffset());
}

void PagedTextAccessible::setSelection(int, int start, int end) {
    View()->Select(View()->ShownOffset(start), View()->ShownOffset(end));
}

int PagedTextAccessible::cursorPosition() const {
    // A caret off the screen reports position 0.
    return std::max(0, View()->ShownIndex(View()->CaretOffset()));
}

void PagedTextAccessible::setCursorPosition(int position) {
    const uint64_t offset = View()->ShownOffset(position);
    View()->Select(offset, offset);
}

QString PagedTextAccessible::text(int start, int end) const {
    return View()->ShownText().mid(start, end - start);
}

int PagedTextAccessible::characterCount() const { return static_cast<int>(View()->ShownText().size()); }

QRect PagedTextAccessible::characterRect(int offset) const {
    const auto rect = View()->CharRect(View()->ShownOffset(offset));
    if (!rect) return {};
    // CharRect works in viewport coordinates, and the interface wants screen coordinates. A
    // character off the screen gives an empty rect.
    return QRect(View()->viewport()->mapToGlobal(rect->topLeft()), rect->size());
}

int PagedTextAccessible::offsetAtPoint(const QPoint& point) const {
    return View()->ShownIndex(View()->OffsetAt(View()->viewport()->mapFromGlobal(point)));
}

void PagedTextAccessible::scrollToSubstring(int start, int) {
    View()->ShowOffset(View()->ShownOffset(start));
}

// No text attributes are reported; the range is just the offset itself.
QString PagedTextAccessible::attributes(int offset, int* start, int* end) const {
    *start = *end = offset;
    return {};
}

}  // namespace tp
