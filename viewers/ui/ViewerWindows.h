#pragma once
// The program's one way to its internal viewers. The main window owns it. Open picks the viewer kind
// for a file (a picture, an AVI clip, else text), or brings forward the viewer that shows the file
// already (the same device and inode), and hands it the find request; CloseAll ends them all.

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/FindTextRecord.h"
#include "options/Appearance.h"
#include "viewers/CTextDoc.h"

class QPrinter;
class QWidget;

namespace tp {

class CViewerFrame;
class Questions;

// What the viewers need from the rest of the program.
struct ViewerServices {
    // F1: the help contents.
    std::function<void()> showHelp;
    // Views a file dropped on a viewer (the program's View; Open by default).
    std::function<bool(const std::string& path)> viewFile;
    // The yes/no question, owned by `parent` (the program's dialog by default).
    std::function<int(const std::string& text, QWidget* parent)> askYesNo;
    // Message boxes (by default each viewer's own, owned by its window).
    Questions* questions = nullptr;
};

// What a viewer starts from, taken when it opens.
struct ViewerSettings {
    uint32_t flags = 0;  // Viewer\Options
    TextCodePages codePages;
    Appearance look;  // the viewer's colour and font entry
};

class ViewerWindows : public QObject {
    Q_OBJECT
public:
    explicit ViewerWindows(ViewerServices services = {});
    ~ViewerWindows() override;

    // Opens `path` in the viewer of its kind, or activates the viewer showing it; `find`, when given, is
    // searched for in a text. False, after telling the user, when the file cannot be viewed.
    bool Open(const std::string& path, const FindTextRecord* find = nullptr);
    void CloseAll();

    // The viewers open now (or loading), oldest first.
    std::vector<CViewerFrame*> Frames() const;
    // Files dropped on a viewer, which then closed.
    void ViewDropped(const std::vector<std::string>& paths);
    ViewerSettings Settings() const;
    const ViewerServices& Services() const { return services_; }
    int AskYesNo(const std::string& text, QWidget* parent) const;

    // The printer every viewer prints on; Print Setup chooses it for all of them.
    QPrinter& Printer();
    void PrintSetup(QWidget* parent);

private:
    ViewerServices services_;
    std::vector<QPointer<CViewerFrame>> frames_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace tp
