#pragma once
// A static text drawn with a colour and font entry: the entry's background (or the button face, or the
// parent's when transparent), its text colour, font and shadow. Plain text only; the label's alignment
// places the text, and an elide mode shortens it with an ellipsis. Wheel turns can be passed on to
// another widget (an information line passes them to its panel's list).

#include <QLabel>
#include <QPointer>

#include "options/Appearance.h"

namespace tp {

class CColorStatic : public QLabel {
    Q_OBJECT
public:
    explicit CColorStatic(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // The entry to draw with (it must outlive the control); null draws with the palette. Call again
    // after the entry changed so that the font follows.
    void SetAppearance(const Appearance* entry);
    const Appearance* GetAppearance() const { return entry_; }
    void SetWheelTarget(QWidget* target) { wheelTarget_ = target; }
    // Leaves the background to the parent.
    void SetTransparent(bool transparent);
    void SetElideMode(Qt::TextElideMode mode);
    // A one-pixel border around the control (pop-up tips).
    void SetBorder(bool border);
    // Sizes the control to its text, not wider than `maxWidth` when that is positive.
    void SizeToText(int maxWidth = -1);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QSize TextSize() const;
    int Inset() const { return border_ ? 2 : 0; }

    const Appearance* entry_ = nullptr;
    QPointer<QWidget> wheelTarget_;
    bool transparent_ = false;
    bool border_ = false;
    Qt::TextElideMode elide_ = Qt::ElideNone;
};

}  // namespace tp
