/*
 * Serves texts by id, preferring the loaded language's table and falling back to the built-in
 * text. It also serves menu texts from the language only. LoadText also checks that a text carries
 * each format specifier the caller will fill, and returns the built-in text when it does not. In
 * check mode, problems go through the sink to a dialog, a log, or both.
 */
#include "app/Texts.h"

#include "res/StringTable.h"
#include "res/ids.h"

namespace tp {

void Texts::SetLanguage(std::string name, std::map<unsigned, std::string> table) {
    // A plain string table brings no menu texts, so menus use no language texts after this call.
    SetLanguage(std::move(name), LanguageTables{std::move(table), {}});
}

void Texts::SetLanguage(std::string name, LanguageTables tables) {
    languageName_ = std::move(name);
    language_ = std::move(tables.strings);
    menus_ = std::move(tables.menus);
}

std::optional<std::string> Texts::MenuText(unsigned menu, unsigned item) const {
    auto m = menus_.find(menu);
    if (m == menus_.end()) return std::nullopt;
    auto it = m->second.find(item);
    if (it == m->second.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> Texts::Find(unsigned id) const {
    if (auto it = language_.find(id); it != language_.end()) return it->second;
    if (auto builtin = BuiltinText(id)) return std::string(*builtin);
    return std::nullopt;
}

// An id known to neither table gives an empty string.
std::string Texts::Get(unsigned id) const { return Find(id).value_or(std::string()); }

std::string Texts::LoadText(unsigned id, std::string_view specifiers) const {
    std::string text = Get(id);
    // A text containing "->" is taken as untranslated and reported with the language's name.
    if (checkMode_ && text.find("->") != std::string::npos)
        Report(FormatText(BuiltinText(ids::kTextNotTranslated).value_or(""), text), true);

    std::string work = text;
    std::string missing;
    for (char c : specifiers) {
        std::string pair = {'%', c};
        auto pos = work.find(pair);
        if (pos == std::string::npos) {
            missing = std::string(specifiers);
            break;
        }
        // Blanking a found specifier makes "%s%s" need two occurrences: with specifiers "ss", a
        // text holding one "%s" fails the second search.
        work.replace(pos, 2, "  ");  // a repeated specifier needs a repeated occurrence
    }
    if (missing.empty()) return text;

    if (checkMode_) {
        std::string list;
        for (char c : specifiers) {
            if (!list.empty()) list += ", ";
            list += '%';
            list += c;
        }
        std::string report(BuiltinText(ids::kTextMissingSpecifiers).value_or(""));
        // The report text holds %s, %u and %s in that order.
        std::string idText = std::to_string(id);
        std::string out;
        int n = 0;
        for (size_t i = 0; i < report.size(); ++i) {
            // Placeholders are filled in order: the text, then the id, then the specifier list for
            // the third and any later one.
            if (report[i] == '%' && i + 1 < report.size() && (report[i + 1] == 's' || report[i + 1] == 'u')) {
                out += n == 0 ? text : n == 1 ? idText : list;
                ++n;
                ++i;
            } else {
                out += report[i];
            }
        }
        Report(out, false);
    }
    // On a mismatch the caller gets the built-in text, or an empty one when none exists, never the
    // faulty translation.
    return std::string(BuiltinText(id).value_or(""));
}

void Texts::Report(const std::string& report, bool prefixLanguage, const std::string& logPrefix) const {
    // Bit 1 of the check mode shows the report, and bit 2 writes it to the log; either bit alone
    // works.
    if (!sink_ || !checkMode_) return;
    if (checkMode_ & 1) sink_->ShowReport(report);
    if (checkMode_ & 2) {
        std::string line = logPrefix + (prefixLanguage ? "In " + languageName_ + ": " + report : report);
        // Newlines become blanks so that each report fills exactly one log line.
        for (char& c : line)
            if (c == '\n') c = ' ';
        sink_->LogReport(line + "\n");
    }
}

}  // namespace tp
