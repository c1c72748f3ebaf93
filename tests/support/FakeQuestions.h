#pragma once
// Scripted answers for the questions the program asks, with a record of what it asked.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/Questions.h"

namespace tp::test {

class FakeQuestions : public Questions {
public:
    struct Asked {
        std::string text;
        std::string caption;
        unsigned flags;
    };
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override {
        asked.push_back({text, caption, flags});
        if (onAsk) onAsk(Asked{text, caption, flags});
        if (answers.empty()) return kIdOk;
        int a = answers.front();
        answers.pop_front();
        return a;
    }
    std::vector<Asked> asked;
    std::deque<int> answers;
    // Runs while the box is open, as another process acting meanwhile would.
    std::function<void(const Asked&)> onAsk;
};

}  // namespace tp::test
