#pragma once
// Where the translators' checks report, kept for a test to read.

#include <string>
#include <vector>

#include "app/Texts.h"

namespace tp::test {

struct RecordingSink : TextReportSink {
    std::vector<std::string> shown, logged;
    void ShowReport(const std::string& r) override { shown.push_back(r); }
    void LogReport(const std::string& l) override { logged.push_back(l); }
};

}  // namespace tp::test
