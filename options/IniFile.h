#pragma once
// Initialization-file text ("[section]" lines, then "key=value" lines), read the way the Windows profile
// functions read it, so that palettes written on Windows load as they did there: section and key names
// match ASCII case-insensitively and the first match wins; lines end in CR LF or LF; blanks around keys
// and values are trimmed; lines starting with ";" are comments; a value in matching quotes loses them.
// Written with LF line ends, one blank line between sections.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tp {

class IniFile {
public:
    static IniFile Parse(std::string_view text);
    std::string Serialize() const;

    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    // The integer of the value's leading decimal digits (0 when it starts with none), or none when
    // the key is missing.
    std::optional<uint32_t> GetInt(std::string_view section, std::string_view key) const;
    bool HasSection(std::string_view section) const;
    // In file order, repeated names included.
    std::vector<std::string> SectionNames() const;

    // Replaces the first matching key's value, or adds the key at the end of the first matching section
    // (a new section at the end of the file).
    void Set(std::string_view section, std::string_view key, std::string_view value);

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> values;
    };
    const Section* FindSection(std::string_view name) const;
    Section* FindSection(std::string_view name);
    Section& AddSection(std::string_view name);

    std::vector<Section> sections_;
    // The first section of each name, by its ASCII lower-case form: a file of many sections is read in
    // linear time.
    std::unordered_map<std::string, size_t> firstByName_;
};

}  // namespace tp
