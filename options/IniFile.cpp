/*
 * Parses initialization-file text line by line into an ordered list of sections, each an ordered
 * list of key/value pairs, and writes it back out. A side index maps each ASCII-folded section
 * name to the position of the first section of that name. AddSection is where the vector and the
 * index grow together, and FindSection reads through the index. Get, GetInt and Set all go through
 * FindSection and then scan that section's pairs with SameName, so a later section or key of the
 * same name is kept and serialized but never read or changed.
 */
#include "options/IniFile.h"

#include <limits>

#include "base/Ascii.h"

namespace tp {
namespace {

// Only spaces and tabs are blanks here; a CR at the line end is removed by Parse before trimming.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Both ends must hold the same quote character: "a b" becomes a b, while "a b' and a lone " stay
// as they are.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

IniFile IniFile::Parse(std::string_view text) {
    IniFile ini;
    Section* current = nullptr;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // With no LF left, the rest of the text is the last line and the text is emptied, so a
        // final line without a line end is still read.
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        // The CR goes before trimming, so CR LF files parse exactly as LF files do.
        if (line.ends_with('\r')) line.remove_suffix(1);
        line = Trim(line);
        if (line.empty() || line.front() == ';') continue;
        // A missing "]" takes the rest of the line as the name, and text after "]" is ignored. A
        // repeated header adds another section and the keys that follow go into it, although
        // lookups only reach the first: with "[a] x=1 [A] y=2", Get("a", "y") finds nothing.
        if (line.front() == '[') {
            const size_t close = line.find(']');
            std::string_view name =
                Trim(line.substr(1, close == std::string_view::npos ? line.npos : close - 1));
            current = &ini.AddSection(name);
            continue;
        }
        const size_t eq = line.find('=');
        if (!current || eq == std::string_view::npos) continue;  // text before any section, or no "="
        // The split is at the first "=", so "k = a=b" gives key k and value a=b; quotes are
        // removed after the value is trimmed.
        current->values.emplace_back(std::string(Trim(line.substr(0, eq))),
                                     std::string(Unquote(Trim(line.substr(eq + 1)))));
    }
    return ini;
}

std::string IniFile::Serialize() const {
    std::string out;
    for (const Section& s : sections_) {
        // Only sections after the first get a blank line before them, so the text starts with a
        // header.
        if (!out.empty()) out += '\n';
        out += '[' + s.name + "]\n";
        for (const auto& [key, value] : s.values) out += key + '=' + value + '\n';
    }
    return out;
}

IniFile::Section& IniFile::AddSection(std::string_view name) {
    // try_emplace leaves an existing entry alone, so the index keeps pointing at the first section
    // of the name; the new position is the size before the push. A push can move every section, so
    // references from AddSection or FindSection hold only until the next AddSection.
    firstByName_.try_emplace(FoldedAscii(name), sections_.size());
    sections_.push_back({std::string(name), {}});
    return sections_.back();
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
    const auto at = firstByName_.find(FoldedAscii(name));
    return at == firstByName_.end() ? nullptr : &sections_[at->second];
}

IniFile::Section* IniFile::FindSection(std::string_view name) {
    const auto at = firstByName_.find(FoldedAscii(name));
    return at == firstByName_.end() ? nullptr : &sections_[at->second];
}

bool IniFile::HasSection(std::string_view section) const { return FindSection(section) != nullptr; }

std::vector<std::string> IniFile::SectionNames() const {
    std::vector<std::string> names;
    for (const Section& s : sections_) names.push_back(s.name);
    return names;
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
    // The first section of the name is the one read, as the profile functions read it.
    const Section* s = FindSection(section);
    if (!s) return std::nullopt;
    for (const auto& [k, v] : s->values)
        if (SameName(k, key)) return v;
    return std::nullopt;
}

// Reads only the leading digits: "12abc" gives 12, "abc" and "-5" give 0. The 64-bit sum is
// checked after each digit, so it never exceeds the 32-bit maximum before a multiply, and
// "4294967296" returns that maximum.
std::optional<uint32_t> IniFile::GetInt(std::string_view section, std::string_view key) const {
    std::optional<std::string> v = Get(section, key);
    if (!v) return std::nullopt;
    uint64_t n = 0;
    for (char c : *v) {
        if (c < '0' || c > '9') break;
        n = n * 10 + static_cast<uint64_t>(c - '0');
        if (n > std::numeric_limits<uint32_t>::max()) return std::numeric_limits<uint32_t>::max();
    }
    return static_cast<uint32_t>(n);
}

// A new key keeps its own spelling, and an existing key keeps its stored spelling when its value
// is replaced.
void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    Section* s = FindSection(section);
    if (!s) s = &AddSection(section);
    for (auto& [k, v] : s->values) {
        if (SameName(k, key)) {
            v = std::string(value);
            return;
        }
    }
    s->values.emplace_back(std::string(key), std::string(value));
}

}  // namespace tp
