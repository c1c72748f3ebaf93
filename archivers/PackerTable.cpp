/*
 * Keeps packers in a name-ordered map beside a map from volume letter to packer name, and fills
 * both only through Add. Load rebuilds everything from the built-in records and then the store's
 * subkeys, so a stored packer replaces a built-in one of the same name. A subkey whose options are
 * missing or do not parse is recorded in unparsed_ and not loaded. Save deletes and rewrites the
 * subkey of every current packer and the External list, and leaves alone only the unparsed keys
 * that no current packer now claims.
 */
#include "archivers/PackerTable.h"

#include "base/Ascii.h"
#include "items/FileInfo.h"
#include "platform/SettingsStore.h"

namespace tp {
namespace {

// Joins the two with a backslash, so "zip" gives "Packers\zip"; a backslash inside a name would
// therefore make a nested key.
std::string SubkeyOf(std::string_view name) {
    return std::string(PackerTable::kKey) + "\\" + std::string(name);
}

}  // namespace

void PackerTable::Add(const std::string& name, CPacker packer) {
    // The settings cannot hold two names that differ only in case: the one added last takes the place.
    for (auto it = packers_.begin(); it != packers_.end();) {
        // The entry with exactly this name is kept, because the assignment below overwrites it. A
        // case variant is erased, such as the built-in "zip" when a stored "Zip" is added.
        if (it->first == name || !SameName(it->first, name)) {
            ++it;
            continue;
        }
        auto letter = volumeLetters_.find(it->first.substr(0, 1));
        // The erased name's volume letter goes only if that letter still maps to it; another
        // packer may have taken the letter since.
        if (letter != volumeLetters_.end() && letter->second == it->first) volumeLetters_.erase(letter);
        it = packers_.erase(it);
    }
    // The letter is the name's first byte, and the packer added last with that letter wins: adding
    // "rar" then "r5" leaves "r" mapped to "r5".
    packer[CPacker::kVolumeLetter] = name.substr(0, 1);
    volumeLetters_[name.substr(0, 1)] = name;
    packers_[name] = std::move(packer);
}

void PackerTable::Load(const SettingsStore& store, const std::string& sevenZip) {
    packers_.clear();
    volumeLetters_.clear();
    unparsed_.clear();
    Add("rar", BuiltInRar());
    Add("7z", BuiltIn7z(sevenZip));
    Add("zip", BuiltInZip(sevenZip));
    if (!store.KeyExists(kKey)) return;
    for (const std::string& name : store.Subkeys(kKey)) {
        const std::string key = SubkeyOf(name);
        const std::optional<std::string> options = store.ReadString(key, "options");
        CPacker packer;
        // A failed parse skips the packer entirely, so a built-in packer of that name stays
        // loaded.
        if (!options || !packer.SetOptionsText(*options)) {
            unparsed_.insert(name);
            continue;
        }
        packer[CPacker::kProgram] = store.GetString(key, "Pack", "");
        // Terminal is written only when set, so a missing value reads as 0.
        packer.terminal = store.GetDword(key, "Terminal", 0) != 0;
        Add(name, std::move(packer));
    }
}

void PackerTable::Save(SettingsStore& store) const {
    // Keys that did not load stay as they are, unless a packer of the table now takes their place.
    for (const std::string& name : store.Subkeys(kKey))
        if (!unparsed_.count(name) || packers_.count(name)) store.DeleteTree(SubkeyOf(name));
    store.DeleteValue(kKey, "External");
    std::string external;
    for (const auto& [name, packer] : packers_) {
        const std::string key = SubkeyOf(name);
        store.SetString(key, "Pack", packer[CPacker::kProgram]);
        store.SetString(key, "options", packer.OptionsText());
        if (packer.terminal) store.SetDword(key, "Terminal", 1);
        // Each name is followed by a dot, so the built-ins alone give "7z.rar.zip." in map order.
        external += name + ".";
    }
    store.SetString(kKey, "External", external);
}

std::optional<CPacker> PackerTable::LookupPacker(std::string_view name) const {
    auto it = packers_.find(std::string(name));
    if (it == packers_.end()) return std::nullopt;
    return it->second;
}

bool PackerTable::IsVolumeExtension(std::string_view extension) const {
    const std::string_view stem = VolumeStem(extension);
    return !stem.empty() && volumeLetters_.count(std::string(stem));
}

std::vector<std::string> PackerTable::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : packers_) names.push_back(entry.first);
    return names;
}

std::vector<std::string> PackerTable::VolumeLetters() const {
    std::vector<std::string> letters;
    for (const auto& entry : volumeLetters_) letters.push_back(entry.first);
    return letters;
}

}  // namespace tp
