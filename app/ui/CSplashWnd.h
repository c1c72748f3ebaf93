#pragma once
// The splash window: a frameless picture with the version, centred on the screen, shown while the
// program starts. The first key or click anywhere in the program closes it (and goes no further).

#include <QWidget>

namespace tp {

class CSplashWnd final : public QWidget {
    Q_OBJECT
public:
    CSplashWnd();
    ~CSplashWnd() override;

    // Shows the window centred on the primary screen and paints it at once.
    void ShowCentred();
    // Closes it (the end of start-up); a closed window ignores input.
    void CloseSplash();

    static constexpr int kWidth = 420;
    static constexpr int kHeight = 260;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tp
