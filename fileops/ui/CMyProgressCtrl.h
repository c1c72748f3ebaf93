#pragma once
// The progress bar of the progress window, showing two levels at once: the position (0 to 100) as a
// filled bar, and an amount done of a 64-bit total as a raised frame drawn over it from the left.

#include <QProgressBar>
#include <cstdint>

namespace tp {

class CMyProgressCtrl : public QProgressBar {
    Q_OBJECT
public:
    explicit CMyProgressCtrl(QWidget* parent = nullptr);

    // The amount that counts as complete for the second level; nothing of it is done yet.
    void SetTotal(uint64_t total);
    // Adds to the amount done (wrapping as 64-bit arithmetic does).
    void AddDone(uint64_t amount);
    uint64_t Total() const { return total_; }
    uint64_t Done() const { return done_; }

    // The filled width for `position` percent of `width` pixels, and the frame's width for `done` of
    // `total` (0 when the total is 0); both exact for any 64-bit amounts.
    static int FillWidth(int position, int width);
    static int FrameWidth(uint64_t done, uint64_t total, int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    uint64_t total_ = 0;
    uint64_t done_ = 0;
};

}  // namespace tp
