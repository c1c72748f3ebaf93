#pragma once
// The status bar of a viewer window: the message pane, then the panes of the document's kind. A pane's
// id is its first text, its icon and the command a double click on it sends. Icon panes show their
// picture in 12 pixels; a pane that is off is drawn greyed but still takes its double click.

#include <QLabel>
#include <QStatusBar>
#include <vector>

#include "viewers/CViewerDoc.h"

class QProgressBar;

namespace tp {

class StatusPane : public QWidget {
    Q_OBJECT
public:
    StatusPane(unsigned id, int kind, QWidget* parent);

    unsigned Id() const { return id_; }
    int Kind() const { return kind_; }
    // An icon pane without a picture shows its text instead.
    void SetIcon(const QIcon& icon);
    void SetText(const QString& text);
    QString Text() const { return text_; }
    void SetOn(bool on);
    bool IsOn() const { return on_; }

    QSize sizeHint() const override;

signals:
    void DoubleClicked(unsigned id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    unsigned id_;
    int kind_;
    QIcon icon_;
    QString text_;
    int minWidth_ = 0;  // from the first text, for panes whose width does not follow their text
    bool on_ = true;
};

class CMyStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit CMyStatusBar(QWidget* parent);

    // The message pane, then one pane per record, with its first text and icon.
    void SetIndicators(const std::vector<PaneRecord>& panes);
    StatusPane* Pane(unsigned id) const;
    void SetPaneText(unsigned id, const QString& text);
    // Enables or greys the pane with this id; an id without a pane changes nothing.
    void EnablePane(unsigned id, bool on);

    QLabel* MessagePane() const { return message_; }
    void SetMessage(const QString& text);

    // The load progress: a bar of 0 to 200 beside the message pane's text, while a file loads.
    void ShowProgress();
    void SetProgress(int position);
    void HideProgress();
    QProgressBar* Progress() const { return progress_; }

signals:
    void PaneDoubleClicked(unsigned id);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceProgress();

    QLabel* message_;
    std::vector<StatusPane*> panes_;
    QProgressBar* progress_ = nullptr;
};

}  // namespace tp
