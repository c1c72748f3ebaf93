/*
 * Loads one picture on a worker. Load cancels any earlier load, then starts a worker that opens
 * and decodes the file and posts progress back. The result returns through the context's link:
 * there the picture is copied into the document, and the listener is told ready and ended, or
 * ended with an error.
 */
#include "viewers/ui/CImageDoc.h"

#include "app/AppCore.h"
#include "res/ids.h"
#include "viewers/CTrackFile.h"

namespace tp {

CImageDoc::CImageDoc(std::string path, WorkerService& workers, LoadListener& listener)
    : CViewerDoc(std::move(path), ids::kStrImageKeys, listener), workers_(workers) {}

// The worker is stopped first, because the closures it posts capture this.
CImageDoc::~CImageDoc() { load_.Stop(); }

void CImageDoc::AppendPanes(std::vector<PaneRecord>& panes) const {
    panes.push_back({ids::kPanePictureSize, pane::kFitsText});
    panes.push_back({ids::kPaneFitToWindow, pane::kIcon});
    panes.push_back({ids::kPaneZoom, 0});
    CViewerDoc::AppendPanes(panes);
}

void CImageDoc::CancelLoad() {
    load_.Stop();
    loading_ = false;
}

void CImageDoc::Load() {
    // A reload first stops any load in progress, so two workers never both deliver a picture.
    CancelLoad();
    loading_ = true;
    RecordFile();
    // Read before the worker starts, so the worker only carries a copy of the string.
    const std::string unsupported = TheApp().Strings().Get(ids::kStrUnsupportedFormat);
    load_ = workers_.Start([this, path = Path(), unsupported](WorkerContext& context) {
        const UiLinkPtr link = context.link;
        CTrackFile file([this, link](int position) {
            link->Post([this, position] { Listener().OnLoadProgress(position); });
        });
        auto picture = std::make_shared<CPicture>();
        int err = file.Open(path);
        const bool decoded = !err && picture->Load(file, err);
        // A stopped load posts nothing, so a cancelled load never reaches the listener.
        if (context.StopRequested()) return;
        link->Post([this, picture, decoded, err, path, unsupported] {
            load_ = WorkerHandle{};
            loading_ = false;
            if (!decoded) {
                // A nonzero errno becomes a file error; a failed decode without one becomes the
                // unsupported-format message.
                Listener().OnLoadEnded(err ? ErrorFromErrno(err, path) : ErrorCode::Message(unsupported));
                return;
            }
            // Copied into the document on the posted side; this is the only place picture_ is
            // written.
            picture_ = *picture;
            Listener().OnLoadReady();
            Listener().OnLoadEnded(ErrorCode::None());
        });
    });
}

}  // namespace tp
