#pragma once
// A colour swatch button: a push-button frame (sunken while pressed, a focus frame when focused) whose face
// is filled with the colour, with a small down-pointing triangle on its right. Without a colour, or while
// disabled, the face shows a crossed circle instead; a button given no colour is disabled.

#include <QAbstractButton>
#include <cstdint>

namespace tp {

class CColorButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CColorButton(QWidget* parent = nullptr);

    // A colour 0x00BBGGRR, or kNoColor (which disables the button).
    void SetColor(uint32_t color);
    uint32_t Color() const { return color_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    uint32_t color_;
};

}  // namespace tp
