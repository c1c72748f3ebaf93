#pragma once
// Scripted stand-ins for the operation host and the progress window, recording what the engine asked
// and reported.

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/Texts.h"
#include "app/UserMessage.h"
#include "fileops/OperationHost.h"

namespace tp::test {

class FakeOperationHost : public OperationHost {
public:
    // Error boxes are recorded with the text the user would read in `texts`.
    explicit FakeOperationHost(const Texts& texts) : texts_(texts) {}

    struct Asked {
        std::string kind;  // "confirm", "overwrite", "yesno", "message", "error"
        std::string path;  // the highlighted line, the target, or the error's path
        std::string text;
        bool applyForAll = false;  // for an error: whether Retry was offered
        ErrorCode error;
    };

    int ShowConfirmDialog(const ConfirmQuestion& q) override {
        Record({"confirm", q.path, q.text, q.applyForAllEnabled, {}});
        return Next(confirmAnswers, confirm::kYes);
    }
    int ShowOverwriteDialog(const OverwriteQuestion& q, std::string& newName) override {
        Record({"overwrite", q.target.GetFullPath(""), q.source.GetFullPath(""), q.applyForAllEnabled, {}});
        if (overwriteAnswers.empty()) return confirm::kYes;
        auto [answer, name] = overwriteAnswers.front();
        overwriteAnswers.pop_front();
        newName = name;
        return answer;
    }
    int AskYesNo(const std::string& text, int) override {
        Record({"yesno", {}, text, false, {}});
        return Next(yesNoAnswers, kIdYes);
    }
    int MessageBox(const std::string& text, unsigned) override {
        Record({"message", {}, text, false, {}});
        return kIdOk;
    }
    void ShowErrorMessage(const std::string& path, const ErrorCode& error,
                          const std::string& prefix) override {
        Record({"error", path, ErrorMessage(texts_, path, error, prefix).text, false, error});
    }
    // Recorded as an "error" with the error box's text; answered from `errorAnswers`, else Skip.
    int AskAboutError(const std::string& path, const ErrorCode& error, const std::string& prefix,
                      bool canRetry) override {
        ShowErrorMessage(path, error, prefix);
        asked.back().applyForAll = canRetry;
        return Next(errorAnswers, onerror::kSkip);
    }
    void ShowFailures(std::vector<FailedItem> list) override { failures.push_back(std::move(list)); }
    void PanelUpdate(std::vector<std::string> folders) override { updates.push_back(std::move(folders)); }
    void Beep() override { ++beeps; }

    size_t Count(const std::string& kind) const {
        size_t n = 0;
        for (const Asked& a : asked) n += a.kind == kind;
        return n;
    }
    const Asked* First(const std::string& kind) const {
        for (const Asked& a : asked)
            if (a.kind == kind) return &a;
        return nullptr;
    }

    // Runs while a question is open, as another process acting meanwhile would.
    std::function<void(const Asked&)> onAsk;
    std::deque<int> confirmAnswers;
    std::deque<std::pair<int, std::string>> overwriteAnswers;
    std::deque<int> yesNoAnswers;
    std::deque<int> errorAnswers;
    std::vector<std::vector<FailedItem>> failures;  // the lists shown at the ends of operations
    std::vector<Asked> asked;
    std::vector<std::vector<std::string>> updates;
    int beeps = 0;

private:
    void Record(Asked a) {
        asked.push_back(a);
        if (onAsk) onAsk(a);
    }

    const Texts& texts_;
    static int Next(std::deque<int>& answers, int otherwise) {
        if (answers.empty()) return otherwise;
        int a = answers.front();
        answers.pop_front();
        return a;
    }
};

class FakeProgress : public ProgressSink {
public:
    void OnTotal(uint64_t bytes) override { total = bytes; }
    void OnItem(const std::string& source, const std::string&) override {
        items.push_back(source);
        if (onItem) onItem(source, *this);
    }
    void OnFileSize(uint64_t) override {}
    void OnAdvance(uint64_t bytes) override { done += bytes; }
    void OnPaused(bool p) override { pauses += p; }
    void OnFinished() override { ++finished; }

    uint64_t total = 0;
    uint64_t done = 0;
    int pauses = 0;
    int finished = 0;
    std::vector<std::string> items;
    std::function<void(const std::string&, FakeProgress&)> onItem;
};

}  // namespace tp::test
