/*
 * Keeps the open viewer frames as QPointers, so a frame deleted elsewhere shows as null and is
 * skipped or pruned. Open checks the path and reuses a frame whose document already shows the same
 * file. Otherwise it probes that the file can be read, builds a frame of the chosen kind, places
 * it and starts it. Settings gathers the viewer flags, code pages and appearance afresh on each
 * call; the printer is made on first use and shared.
 */
#include "viewers/ui/ViewerWindows.h"

#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScreen>

#include "app/AppCore.h"
#include "fileops/ui/CYesNoDlg.h"
#include "options/Appearance.h"
#include "res/ids.h"
#include "viewers/ui/CViewerFrame.h"

namespace tp {

ViewerWindows::ViewerWindows(ViewerServices services) : services_(std::move(services)) {
    // The clips play through GStreamer unless the user chose another backend; it must be set before
    // the first player.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

// close() only asks each frame to close; the frames still alive are then deleted here, and
// deleting a null pointer does nothing.
ViewerWindows::~ViewerWindows() {
    CloseAll();
    // Windows asked to close are deleted later; none may outlive their owner.
    for (const QPointer<CViewerFrame>& frame : frames_) delete frame.data();
}

ViewerSettings ViewerWindows::Settings() const {
    ViewerSettings settings;
    settings.flags = TheApp().Options().GetViewerFlags();
    const SettingsStore& store = TheApp().Settings();
    // Each stored code page replaces the TextCodePages default only when the settings hold a value
    // for it.
    settings.codePages.ansi = store.GetDword("Settings", "AnsiCodePage", settings.codePages.ansi);
    settings.codePages.oem = store.GetDword("Settings", "OemCodePage", settings.codePages.oem);
    settings.look = TheAppearances().Entry(appearance::kViewer);
    return settings;
}

std::vector<CViewerFrame*> ViewerWindows::Frames() const {
    std::vector<CViewerFrame*> frames;
    for (const QPointer<CViewerFrame>& frame : frames_)
        if (frame && !frame->Closing()) frames.push_back(frame.data());
    return frames;
}

bool ViewerWindows::Open(const std::string& path, const FindTextRecord* find) {
    // Dead entries are pruned only here, so the count used to place a new frame is taken after
    // pruning.
    std::erase_if(frames_, [](const QPointer<CViewerFrame>& f) { return f.isNull(); });
    fs::FileStat st;
    // A broken link is reported as ENOENT, since Stat itself succeeded.
    if (int err = fs::Stat(path, st); err || st.linkBroken) {
        TheApp().ShowErrorMessage(path, ErrorFromErrno(err ? err : ENOENT, path));
        return false;
    }
    if (!st.isRegular && !st.isDir) {
        // A pipe, socket or device is never read: it could wait forever or never end.
        TheApp().Ask().MessageBox(FormatText(TheApp().LoadText(ids::kStrNotAFile, "s"), path),
                                  TheApp().Strings().Get(ids::kStrError), mb::kOk | mb::kIconError);
        return false;
    }
    std::optional<FindRequest> request;
    // An empty find text means no request at all.
    if (find && !find->text.empty()) request = FindRequest{find->text, find->caseSensitive, find->wholeWords};

    for (const QPointer<CViewerFrame>& frame : frames_) {
        // Shows compares against the stat result, so a second path to the same file reaches the
        // open frame; that frame is restored, raised and given the find, and no new frame opens.
        if (!frame || frame->Closing() || !frame->Doc().Shows(st)) continue;
        if (frame->isMinimized()) frame->showNormal();
        frame->raise();
        frame->activateWindow();
        if (request) frame->Find(*request);
        return true;
    }
    fs::File probe;
    if (int err = fs::File::OpenRead(path, probe)) {
        TheApp().ShowErrorMessage(path, ErrorFromErrno(err, path));
        return false;
    }
    (void)probe.Close();  // only a probe that the file can be read

    const CMyMultiDocTemplate& kind = ChooseTemplate(path);
    auto* frame = new CViewerFrame(*this, kind, path);
    // Image viewers are left at their own size and place.
    if (const QScreen* screen = QGuiApplication::primaryScreen();
        kind.Kind() != ViewerKind::Image && screen) {
        // A new viewer takes two thirds of the screen, each a little below and right of the last.
        const QRect area = screen->availableGeometry();
        // E.g. with two frames listed the new one shifts 48 pixels; after eight the cascade starts
        // again at 0.
        const int shift = 24 * static_cast<int>(frames_.size() % 8);
        frame->resize(area.width() * 2 / 3, area.height() * 2 / 3);
        frame->move(area.topLeft() + QPoint(area.width() / 8 + shift, area.height() / 8 + shift));
    }
    frames_.emplace_back(frame);
    // The request reaches the frame before Start, and Open returns Start's result.
    if (request) frame->Find(*request);
    return frame->Start();
}

void ViewerWindows::CloseAll() {
    for (const QPointer<CViewerFrame>& frame : frames_)
        if (frame) frame->close();
}

// Each dropped path goes through the program's View when that service is given, else through Open
// here.
void ViewerWindows::ViewDropped(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (services_.viewFile)
            services_.viewFile(path);
        else
            Open(path);
    }
}

int ViewerWindows::AskYesNo(const std::string& text, QWidget* parent) const {
    // Without the service, the program's own yes/no dialog asks.
    return services_.askYesNo ? services_.askYesNo(text, parent) : tp::AskYesNo(text, 0, parent);
}

QPrinter& ViewerWindows::Printer() {
    // Made on first use at high resolution and then kept, so the page setup chosen in PrintSetup
    // applies to every later print.
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void ViewerWindows::PrintSetup(QWidget* parent) {
    QPageSetupDialog dialog(&Printer(), parent);
    dialog.exec();
}

}  // namespace tp
