/*
 * Shows one HTML help page in a top-level window that holds a text browser. ShowTopic reads the
 * whole file, reports a read failure through the application, and otherwise loads the text with
 * the file's own location as the base URL. It then scrolls to the topic and brings the window
 * forward.
 */
#include "mainframe/ui/CHelpWindow.h"

#include <QUrl>
#include <QVBoxLayout>

#include "app/AppCore.h"
#include "platform/AtomicFile.h"
#include "res/ids.h"

namespace tp {

CHelpWindow::CHelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
    setObjectName("helpWindow");
    // Links inside the page move within it; the page never opens other programs.
    browser_->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(640, 600);
}

bool CHelpWindow::ShowTopic(const std::string& path, const QString& anchor) {
    std::string html;
    int error = 0;
    // On failure the window keeps its old page, title and visibility.
    if (!ReadWholeFile(path, html, error)) {
        TheApp().ShowErrorMessage(path, ErrorFromErrno(error, path));
        return false;
    }
    setWindowTitle(QString::fromStdString(TheApp().Strings().Get(ids::kStrHelpTitle)));
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
    // With no search paths, relative names resolve only against the base URL, next to the page.
    browser_->setSearchPaths({});
    browser_->document()->setBaseUrl(url);
    // The file's bytes are taken as UTF-8.
    browser_->setHtml(QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())));
    // With no anchor the view returns to the top, since an earlier topic may have left it
    // scrolled.
    if (anchor.isEmpty())
        browser_->moveCursor(QTextCursor::Start);
    else
        browser_->scrollToAnchor(anchor);
    show();
    raise();
    activateWindow();
    return true;
}

}  // namespace tp
