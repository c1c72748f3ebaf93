#pragma once
// A flat push button with an icon or a text, for the small New, Edit, Del, Up, Down and "..." buttons of
// dialogs and option pages: its face is plain, a raised frame shows only while the pointer is over it,
// and while it is held down the frame is sunken and its content moves one pixel right and down.

#include <QAbstractButton>
#include <QColor>
#include <QIcon>

namespace tp {

class CMyButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CMyButton(QWidget* parent = nullptr);

    // The icon shown (QAbstractButton::icon) and the one shown while the button is held down (none: the
    // same). A button with an icon shows no text; its text is its tool tip.
    void SetIcons(const QIcon& normal, const QIcon& pressed = {});
    // The face colour; an invalid colour means the palette's button colour.
    void SetBackgroundColor(const QColor& color);
    QColor BackgroundColor() const { return background_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QIcon pressed_;
    QColor background_;
};

}  // namespace tp
