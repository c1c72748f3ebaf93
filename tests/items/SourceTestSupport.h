#pragma once
// Stand-ins for the tests of the sources: a panel that records what its source tells it, and what a panel
// gives its sources.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Texts.h"
#include "items/PanelHost.h"
#include "items/SourceContext.h"
#include "items/TypeNames.h"
#include "platform/WorkerService.h"
#include "tests/support/DrainQueue.h"

namespace tp::test {

class RecordingHost : public PanelHost {
public:
    int Side() const override { return side; }
    void ShowStatus(const std::string* text) override {
        statuses.push_back(text ? *text : std::string("<idle>"));
    }
    bool OpenPath(const std::string& path, unsigned flags) override {
        opened.emplace_back(path, flags);
        return openResult;
    }
    void UpdateSelectionInfo(uint64_t added, uint64_t removed) override {
        selectionUpdates.emplace_back(added, removed);
    }
    void UpdateInfoLines() override { ++infoLineUpdates; }
    void SetBusy(bool b) override { busy.push_back(b); }
    void ShowWalkError(const SourceError& error) override { walkErrors.push_back(error); }
    void OnAddItem(std::unique_ptr<FileInfo> item) override { items.push_back(std::move(item)); }
    void OnStatus(const std::string* text, unsigned textId) override {
        workerStatuses.emplace_back(text ? *text : std::string(), textId);
    }
    void OnReadDone() override { ++done; }
    void OnOpened(CFinder*) override {}

    int side = 0;
    bool openResult = true;
    std::vector<std::string> statuses;
    std::vector<std::pair<std::string, unsigned>> opened;
    std::vector<std::pair<uint64_t, uint64_t>> selectionUpdates;
    int infoLineUpdates = 0;
    std::vector<bool> busy;
    std::vector<SourceError> walkErrors;
    std::vector<std::unique_ptr<FileInfo>> items;
    std::vector<std::pair<std::string, unsigned>> workerStatuses;
    int done = 0;
};

// What a panel gives its sources: the built-in texts, workers posting to a `Queue`, type names without a
// database.
template <class Queue = SyncUiQueue>
struct SourceEnvWith {
    Texts texts;
    Queue ui;
    WorkerService workers{ui};
    TypeNames typeNames{texts};
    SourceContext context{texts, workers, typeNames};

    // Nothing may post to the queue once it is gone: the workers end first.
    ~SourceEnvWith() { workers.WaitIdle(std::chrono::seconds(60)); }
    std::string Text(unsigned id, const std::string& s) const {
        return FormatText(texts.LoadText(id, "s"), s);
    }
};
using SourceEnv = SourceEnvWith<>;
// For sources with a worker: the test drains the UI queue.
using DrainingEnv = SourceEnvWith<DrainQueue>;

}  // namespace tp::test
