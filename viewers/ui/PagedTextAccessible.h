#pragma once
// What screen readers see of the paged text view: the rows on the screen as its text, with the caret
// and the selection where they fall among them. The file may be far larger than anything a reader
// could be handed; the screen is what the user reads too.

#include <QAccessibleWidget>

namespace tp {

class PagedTextView;

// Makes the paged text view answer with the interface below; called by the view.
void InstallPagedTextAccessibility();

class PagedTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PagedTextAccessible(PagedTextView* view);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;

    void selection(int index, int* start, int* end) const override;
    int selectionCount() const override;
    void addSelection(int start, int end) override;
    void removeSelection(int index) override;
    void setSelection(int index, int start, int end) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int start, int end) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int start, int end) override;
    QString attributes(int offset, int* start, int* end) const override;

private:
    PagedTextView* View() const;
};

}  // namespace tp
