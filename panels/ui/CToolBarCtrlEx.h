#pragma once
// The panel's caption bar: a flat row of buttons drawn with a colour and font entry. Image buttons show
// a small icon; text buttons show a path, shortened from its middle to fit ("/usr/sha.../file.txt"), with
// control characters made visible. One button (the remainder button) takes the width the others leave.
// A hot button gets a raised frame, a pressed one a sunken frame. Clicks, double clicks and right clicks
// report the button's command.

#include <QIcon>
#include <QWidget>
#include <string>
#include <vector>

#include "options/Appearance.h"

namespace tp {

class CToolBarCtrlEx : public QWidget {
    Q_OBJECT
public:
    struct Button {
        unsigned command = 0;
        QIcon icon;        // an image button when set
        std::string text;  // a text button's text (bytes, a path as a rule)
        QString tip;
        bool enabled = true;
        bool hidden = false;
        bool indeterminate = false;  // drawn and refused like a disabled button
    };

    explicit CToolBarCtrlEx(QWidget* parent = nullptr);

    // The entry for the texts, the font and the background.
    void SetEntry(const Appearance* entry);
    const Appearance* Entry() const { return entry_; }
    void SetRemainderCommand(unsigned command);

    void AddButton(Button button);
    // Removes the buttons from `index` on.
    void RemoveButtonsFrom(int index);
    int ButtonCount() const { return int(buttons_.size()); }
    const Button* FindButton(unsigned command) const;
    void SetButtonText(unsigned command, std::string text);
    void SetButtonTip(unsigned command, const QString& tip);
    void SetButtonIcon(unsigned command, const QIcon& icon);
    void SetButtonEnabled(unsigned command, bool enabled);
    void SetButtonHidden(unsigned command, bool hidden);
    void SetButtonIndeterminate(unsigned command, bool indeterminate);

    // Where a button sits (an empty rectangle for a hidden or unknown one).
    QRect ButtonRect(unsigned command) const;
    // The command of the button at `pos`, 0 for none.
    unsigned CommandAt(QPoint pos) const;
    // The text a text button shows now, as fitted to its width.
    QString ShownText(unsigned command) const;

    // Height of the bar: 20 pixels, or more when the entry's font needs it.
    int BarHeight() const;
    QSize sizeHint() const override;

signals:
    void CommandClicked(unsigned command);
    void CommandDoubleClicked(unsigned command);
    // A right click or the menu key; `command` is the button's there, 0 for none.
    void ContextMenuRequested(unsigned command, QPoint globalPos);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Button* Find(unsigned command);
    int IndexAt(QPoint pos) const;
    bool Clickable(int index) const;
    void Relayout();
    QFont TextFont() const;
    QString FittedText(int index) const;

    std::vector<Button> buttons_;
    std::vector<QRect> rects_;
    const Appearance* entry_ = nullptr;
    unsigned remainder_ = 0;
    int hot_ = -1;
    int pressed_ = -1;
};

}  // namespace tp
