#pragma once
// The help window: the help page in a browser of its own, offline. Topics are anchors of the page.

#include <QTextBrowser>
#include <QWidget>

namespace tp {

class CHelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit CHelpWindow(QWidget* parent = nullptr);

    // Shows the page at `path` at `anchor` (empty: its top) and brings the window forward. False, with
    // nothing shown, when the page cannot be read.
    bool ShowTopic(const std::string& path, const QString& anchor);
    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

}  // namespace tp
