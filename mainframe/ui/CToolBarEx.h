#pragma once
// The function-key button bar at the bottom of the main window: one row of buttons that share the bar's
// width (the remainder button takes what is left, so the row fills the bar exactly), each drawing its
// icon and its text in a colour and font entry, embossed grey while disabled.

#include <QAbstractButton>
#include <QToolBar>
#include <vector>

#include "options/Appearance.h"

namespace tp {

class CToolBarEx : public QToolBar {
    Q_OBJECT
public:
    static constexpr int kHeight = 24;
    static constexpr int kSeparatorWidth = 4;

    explicit CToolBarEx(QWidget* parent = nullptr);

    // Adds a button for `command`; every button but the first has a separator before it.
    void AddButton(unsigned command, const QIcon& icon);
    // The n-th button's text (and its tool tip).
    void SetButtonText(int index, const QString& text, const QString& tip = {});
    // The button of this command takes the width left over.
    void SetRemainderCommand(unsigned command);
    // Entries for enabled and disabled buttons (they must outlive the bar); with no disabled entry the
    // enabled one serves for both.
    void SetEntries(const Appearance* enabled, const Appearance* disabled = nullptr);

    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    QAbstractButton* Button(int index) const;
    QAbstractButton* ButtonForCommand(unsigned command) const;
    unsigned Command(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void CommandChosen(unsigned command);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class BarButton;
    void LayOut();
    const Appearance* EntryFor(bool enabled) const;

    std::vector<BarButton*> buttons_;
    unsigned remainderCommand_ = 0;
    const Appearance* entry_ = nullptr;
    const Appearance* disabledEntry_ = nullptr;
};

}  // namespace tp
