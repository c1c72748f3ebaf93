#pragma once
// The packer table: every packer by name (names compare exactly, so "ZIP" is not "zip"), the volume-letter
// table that recognises split archives, and their settings form under the key Packers: per packer the
// values Pack (the program), options (the other fields, see CPacker::OptionsText) and Terminal, and
// Packers\External listing the names. A stored packer whose options do not parse is not loaded, and its
// key is kept as it is when the table is saved.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "archivers/CPacker.h"

namespace tp {

class SettingsStore;

class PackerTable {
public:
    static constexpr std::string_view kKey = "Packers";

    // The built-in records ("rar", and "7z" and "zip" running `sevenZip`), then every packer stored under
    // Packers; a stored packer replaces a built-in one of the same name. Each loaded packer's volume letter
    // is the first character of its name.
    void Load(const SettingsStore& store, const std::string& sevenZip);
    // Rewrites the key Packers from the table (in memory; the caller commits the store).
    void Save(SettingsStore& store) const;

    bool Empty() const { return packers_.empty(); }
    const std::map<std::string, CPacker>& Packers() const { return packers_; }
    std::optional<CPacker> LookupPacker(std::string_view name) const;
    // Adds or replaces one packer (its volume letter does not count before the next start).
    void SetPacker(const std::string& name, CPacker packer) { packers_[name] = std::move(packer); }
    // Replaces every packer, as the options page applies them; the volume letters stay as loaded.
    void SetPackers(std::map<std::string, CPacker> packers) { packers_ = std::move(packers); }

    // Whether the extension, less its trailing digits, is a volume letter ("r", "r00" and "r99" of rar).
    bool IsVolumeExtension(std::string_view extension) const;
    // The packer names and the volume letters, for the recognition of archives among a panel's files.
    std::vector<std::string> Names() const;
    std::vector<std::string> VolumeLetters() const;

private:
    void Add(const std::string& name, CPacker packer);

    std::map<std::string, CPacker> packers_;
    std::map<std::string, std::string> volumeLetters_;  // letter -> packer name
    std::set<std::string> unparsed_;                    // stored keys that were not loaded
};

}  // namespace tp
