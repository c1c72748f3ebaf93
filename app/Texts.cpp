#include "app/Texts.h"

#include "res/StringTable.h"
#include "res/ids.h"

namespace tp {

void Texts::SetLanguage(std::string name, std::map<unsigned, std::string> table) {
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

std::string Texts::Get(unsigned id) const { return Find(id).value_or(std::string()); }

std::string Texts::LoadText(unsigned id, std::string_view specifiers) const {
    std::string text = Get(id);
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
    return std::string(BuiltinText(id).value_or(""));
}

void Texts::Report(const std::string& report, bool prefixLanguage, const std::string& logPrefix) const {
    if (!sink_ || !checkMode_) return;
    if (checkMode_ & 1) sink_->ShowReport(report);
    if (checkMode_ & 2) {
        std::string line = logPrefix + (prefixLanguage ? "In " + languageName_ + ": " + report : report);
        for (char& c : line)
            if (c == '\n') c = ' ';
        sink_->LogReport(line + "\n");
    }
}

namespace {

std::string FormatWith(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string out;
    auto next = args.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            char c = format[i + 1];
            if (c == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (c == 's' || c == 'd' || c == 'u' || c == 'c') {
                if (next != args.end()) out += *next++;
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

}  // namespace

std::string FormatText(std::string_view format, std::string_view s) { return FormatWith(format, {s}); }
std::string FormatText(std::string_view format, std::string_view s1, std::string_view s2) {
    return FormatWith(format, {s1, s2});
}
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
    return FormatWith(format, args);
}

std::string FormatNumbered(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '9') {
            size_t n = static_cast<size_t>(format[i + 1] - '1');
            if (n < args.size()) out += *(args.begin() + n);
            ++i;
            continue;
        }
        out += format[i];
    }
    return out;
}

std::string TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

}  // namespace tp
