/*
 * Reads and writes colour and font entries in the settings store and, through the same EntryValues
 * interface, in an ini palette section. Each of the fifteen program entries lives under
 * ProgramColors\<name>. The per-type entries live under numbered Colors\<n> subkeys, limited by a
 * count value under Colors and written in reverse list order, so that loading from the highest
 * number down restores the list. The code also moves colour values out of the old Settings\Colors
 * layout, closes gaps in the group numbers, and stores the custom colours.
 */
#include "options/ColourScheme.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "options/IniFile.h"
#include "platform/SettingsStore.h"

namespace tp {
namespace {

constexpr std::string_view kProgramColorsKey = "ProgramColors";
constexpr std::string_view kColorsKey = "Colors";
constexpr std::string_view kOldColorsKey = "Settings\\Colors";
constexpr std::string_view kCustomColorsKey = "Settings\\CustomColors";

// ProgramKey(0) gives ProgramColors\Archive; GroupKey(3) gives Colors\3.
std::string ProgramKey(int index) {
    return std::string(kProgramColorsKey) + "\\" + std::string(ProgramEntry(index).name);
}

std::string GroupKey(uint32_t n) { return std::string(kColorsKey) + "\\" + std::to_string(n); }

// The numbered subkeys of Colors, in ascending order.
std::vector<std::pair<uint32_t, std::string>> Groups(const SettingsStore& store) {
    // Subkeys whose names are not whole decimal numbers are left out; the pairs sort by number,
    // then by name.
    std::vector<std::pair<uint32_t, std::string>> groups;
    for (const std::string& sub : store.Subkeys(kColorsKey))
        if (auto n = GroupNumber(sub)) groups.emplace_back(*n, sub);
    std::sort(groups.begin(), groups.end());
    return groups;
}

}  // namespace

std::optional<uint32_t> GroupNumber(std::string_view name) {
    uint32_t n = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    // The whole name must be a decimal number that fits in 32 bits: "12" gives 12, while "12a",
    // "-1", an empty name and anything above 4294967295 give nothing.
    if (name.empty() || ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return n;
}

std::optional<uint32_t> SettingsEntryValues::GetInt(std::string_view name) const {
    // Values of one settings key, read and written by name.
    return store_.ReadDword(key_, name);
}

std::optional<std::string> SettingsEntryValues::GetText(std::string_view name) const {
    return store_.ReadString(key_, name);
}

void SettingsEntryValues::SetInt(std::string_view name, uint32_t value) {
    store_.SetDword(key_, name, value);
}

void SettingsEntryValues::SetText(std::string_view name, std::string_view value) {
    store_.SetString(key_, name, value);
}

std::optional<uint32_t> PaletteEntryValues::GetInt(std::string_view name) const {
    // Values of one ini section; numbers are written as decimal text.
    return ini_.GetInt(section_, name);
}

std::optional<std::string> PaletteEntryValues::GetText(std::string_view name) const {
    return ini_.Get(section_, name);
}

void PaletteEntryValues::SetInt(std::string_view name, uint32_t value) {
    ini_.Set(section_, name, std::to_string(value));
}

void PaletteEntryValues::SetText(std::string_view name, std::string_view value) {
    ini_.Set(section_, name, value);
}

uint32_t PackFontStyle(const Appearance& e) {
    // Bit 0 holds italic, bit 1 underline, and the weight sits from bit 10 up: italic at weight
    // 700 packs to 1 + 700 * 1024 = 716801, which UnpackFontStyle turns back into italic, no
    // underline and weight 700.
    return (e.italic ? 1u : 0u) + (e.underline ? 2u : 0u) + static_cast<uint32_t>(e.weight) * 1024u;
}

void UnpackFontStyle(uint32_t packed, Appearance& e) {
    e.italic = packed & 1u;
    e.underline = (packed >> 1) & 1u;
    e.weight = static_cast<int>((packed >> 10) & 0xFFFFu);
}

void WriteEntry(const Appearance& e, EntryValues& out) {
    // Empty texts and kNoColor colours are not written, so reading later leaves the entry's
    // current value for them.
    if (!e.name.empty()) out.SetText("Name", e.name);
    out.SetInt("Settings", PackFontStyle(e));
    out.SetInt("Height", static_cast<uint32_t>(e.height));
    if (e.text != kNoColor) out.SetInt("Text", e.text);
    if (e.background != kNoColor) out.SetInt("Background", e.background);
    if (e.shadow != kNoColor) out.SetInt("Shadow", e.shadow);
    if (!e.face.empty()) out.SetText("Face", e.face);
}

void ReadEntry(Appearance& e, const EntryValues& in) {
    e.name = in.GetText("Name").value_or(e.name);
    // A missing Settings value repacks the current style, so the unpacking changes nothing.
    UnpackFontStyle(in.GetInt("Settings").value_or(PackFontStyle(e)), e);
    e.text = in.GetInt("Text").value_or(e.text);
    e.shadow = in.GetInt("Shadow").value_or(e.shadow);
    // An entry drawn on the place's own background keeps it, whatever the values say.
    if (e.background != kNoColor) e.background = in.GetInt("Background").value_or(e.background);
    e.face = in.GetText("Face").value_or(e.face);
}

void LoadScheme(SettingsStore& store, Appearances& scheme) {
    for (int i = 0; i < appearance::kCount; ++i)
        ReadEntry(scheme.Entry(i), SettingsEntryValues(store, ProgramKey(i)));

    // From the highest number down, each mapped over the ones before: the lowest number keeps an
    // extension that several name. The list keeps that order, so the page shows the winner last.
    auto& types = scheme.TypeEntries();
    types.clear();
    // Group subkeys numbered at or above this count are ignored.
    const uint32_t count = store.GetDword(kColorsKey, kGroupNum, 0);
    auto groups = Groups(store);
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        if (it->first >= count) continue;
        auto entry = std::make_unique<Appearance>();
        ReadEntry(*entry, SettingsEntryValues(store, std::string(kColorsKey) + "\\" + it->second));
        // An entry without a name maps no extension and is dropped.
        if (!entry->name.empty()) types.push_back(std::move(entry));
    }
    // Rebuilds the extension map from the new list.
    scheme.MapTypeEntries();
}

void SaveScheme(SettingsStore& store, const Appearances& scheme) {
    // Both trees are deleted first, so entries and groups no longer in the scheme leave nothing
    // behind.
    store.DeleteTree(kProgramColorsKey);
    store.DeleteTree(kColorsKey);
    for (int i = 0; i < appearance::kCount; ++i) {
        SettingsEntryValues out(store, ProgramKey(i));
        WriteEntry(scheme.Entry(i), out);
    }
    // The last of the list is Colors\0, so that loading brings the list back in its order.
    const auto& types = scheme.TypeEntries();
    const auto count = static_cast<uint32_t>(types.size());
    // For the list A, B, C this writes Colors\0 = C, Colors\1 = B and Colors\2 = A; LoadScheme
    // reads 2, 1, 0 and pushes A, B, C.
    for (uint32_t n = 0; n < count; ++n) {
        SettingsEntryValues out(store, GroupKey(n));
        WriteEntry(*types[count - 1 - n], out);
    }
    store.SetDword(kColorsKey, kGroupNum, count);
}

void ConvertOldColourValues(SettingsStore& store) {
    // Without the old key there is nothing to convert.
    if (!store.KeyExists(kOldColorsKey)) return;
    for (int i = 0; i < appearance::kCount; ++i) {
        const std::string name(ProgramEntry(i).name);
        // Each old value is named by the entry name plus the field, such as "ArchiveText", and
        // moves to that field under the entry's ProgramColors key.
        for (std::string_view field : {"Text", "Background", "Shadow"})
            if (auto v = store.ReadDword(kOldColorsKey, name + std::string(field)))
                store.SetDword(ProgramKey(i), field, *v);
    }
    // Deleting the old key afterwards makes a second call return at once.
    store.DeleteTree(kOldColorsKey);
}

void RenumberColourGroups(SettingsStore& store) {
    // Renumbers the groups in ascending order: groups 3, 7 and 10 become 0, 1 and 2. Every group
    // is read and deleted before any is written, so no new number meets an old subkey.
    auto groups = Groups(store);
    if (groups.empty()) return;
    std::vector<std::vector<SettingsValue>> values;
    for (const auto& [n, sub] : groups) {
        const std::string key = std::string(kColorsKey) + "\\" + sub;
        values.push_back(store.Values(key));
        store.DeleteTree(key);
    }
    for (uint32_t n = 0; n < values.size(); ++n) {
        const std::string key = GroupKey(n);
        store.CreateKey(key);
        for (const SettingsValue& v : values[n]) {
            switch (v.type) {
                case ValueType::Dword: store.SetDword(key, v.name, v.dword); break;
                case ValueType::String: store.SetString(key, v.name, v.text); break;
                case ValueType::Binary: store.SetBinary(key, v.name, v.bytes); break;
            }
        }
    }
    // The count becomes the number of groups found, including any that the previous count left
    // out.
    store.SetDword(kColorsKey, kGroupNum, static_cast<uint32_t>(values.size()));
}

CustomColors LoadCustomColors(const SettingsStore& store) {
    CustomColors colors;
    for (size_t i = 0; i < colors.size(); ++i)
        colors[i] = store.GetDword(kCustomColorsKey, "CustColor" + std::to_string(i), 0xFFFFFF);
    return colors;
}

void SaveCustomColors(SettingsStore& store, const CustomColors& colors) {
    for (size_t i = 0; i < colors.size(); ++i)
        store.SetDword(kCustomColorsKey, "CustColor" + std::to_string(i), colors[i]);
}

}  // namespace tp
