/*
 * Load and CancelLoad share one worker handle and the loading_ flag; Picture gives the last
 * picture a load delivered, and an empty one before that.
 */
#pragma once
// The image viewer's document: one picture, decoded on a worker.

#include "platform/WorkerService.h"
#include "viewers/CViewerDoc.h"
#include "viewers/ui/CPicture.h"

namespace tp {

class CImageDoc : public CViewerDoc {
public:
    CImageDoc(std::string path, WorkerService& workers, LoadListener& listener);
    ~CImageDoc() override;

    void AppendPanes(std::vector<PaneRecord>& panes) const override;
    void Load() override;
    void CancelLoad() override;
    bool Loading() const override { return loading_; }

    const CPicture& Picture() const { return picture_; }

private:
    WorkerService& workers_;
    WorkerHandle load_;
    bool loading_ = false;
    CPicture picture_;
};

}  // namespace tp
