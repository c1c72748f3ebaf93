#pragma once
// Texts by number: the loaded language's texts over the built-in table, with the checks translators
// ask for (untranslated texts, missing format specifiers).

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/LanguageFile.h"
#include "base/TextFormat.h"

namespace tp {

// Where the text checks report; bit 0 of the check mode shows a box, bit 1 writes the log.
class TextReportSink {
public:
    virtual ~TextReportSink() = default;
    virtual void ShowReport(const std::string& report) = 0;
    virtual void LogReport(const std::string& line) = 0;  // one line, ending in "\n"
};

class Texts {
public:
    // Replaces the language's texts; an empty name means the built-in texts alone.
    void SetLanguage(std::string name, std::map<unsigned, std::string> table);
    // The same with the language's menu texts.
    void SetLanguage(std::string name, LanguageTables tables);
    const std::string& LanguageName() const { return languageName_; }

    // The language's text, else the built-in one.
    std::optional<std::string> Find(unsigned id) const;
    // Find, or "" when the number has no text.
    std::string Get(unsigned id) const;
    // A text that must contain the given printf specifiers (letters, e.g. "sd"): a translation lacking
    // one is replaced by the built-in text.
    std::string LoadText(unsigned id, std::string_view specifiers = {}) const;
    // The language's text for an item of menu 99 or 200 ... 210; none means the built-in menu's text.
    std::optional<std::string> MenuText(unsigned menu, unsigned item) const;

    void SetCheckMode(int mode) { checkMode_ = mode; }
    int CheckMode() const { return checkMode_; }
    void SetReportSink(TextReportSink* sink) { sink_ = sink; }
    // Sends a check report out as the check mode says ("In <language>: " before it in the log with
    // `prefixLanguage`, and `logPrefix` before everything there).
    void Report(const std::string& report, bool prefixLanguage, const std::string& logPrefix = {}) const;

private:
    std::string languageName_;
    std::map<unsigned, std::string> language_;
    std::map<unsigned, std::map<unsigned, std::string>> menus_;
    int checkMode_ = 0;
    TextReportSink* sink_ = nullptr;
};

}  // namespace tp
