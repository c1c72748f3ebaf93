#pragma once
// The colour scheme in the settings: every program entry under ProgramColors\<Name>, the per-type
// entries under Colors\<n> with their count in Colors\GroupNum, and the colour dialog's 16 custom colours
// under Settings\CustomColors. Palette files hold the same entries, written and read by the same routines.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "options/Appearance.h"

namespace tp {

// The value that counts the type groups, under Colors in the settings and in palette files.
inline constexpr std::string_view kGroupNum = "GroupNum";
// A type group's number from its key or section name (decimal digits only); nullopt for any other name.
std::optional<uint32_t> GroupNumber(std::string_view name);

class IniFile;
class SettingsStore;

// The values of one entry: a settings key or a palette section.
class EntryValues {
public:
    virtual ~EntryValues() = default;
    virtual std::optional<uint32_t> GetInt(std::string_view name) const = 0;
    virtual std::optional<std::string> GetText(std::string_view name) const = 0;
    virtual void SetInt(std::string_view name, uint32_t value) = 0;
    virtual void SetText(std::string_view name, std::string_view value) = 0;
};

class SettingsEntryValues : public EntryValues {
public:
    SettingsEntryValues(SettingsStore& store, std::string key) : store_(store), key_(std::move(key)) {}
    std::optional<uint32_t> GetInt(std::string_view name) const override;
    std::optional<std::string> GetText(std::string_view name) const override;
    void SetInt(std::string_view name, uint32_t value) override;
    void SetText(std::string_view name, std::string_view value) override;

private:
    SettingsStore& store_;
    std::string key_;
};

class PaletteEntryValues : public EntryValues {
public:
    PaletteEntryValues(IniFile& ini, std::string section) : ini_(ini), section_(std::move(section)) {}
    std::optional<uint32_t> GetInt(std::string_view name) const override;
    std::optional<std::string> GetText(std::string_view name) const override;
    void SetInt(std::string_view name, uint32_t value) override;
    void SetText(std::string_view name, std::string_view value) override;

private:
    IniFile& ini_;
    std::string section_;
};

// The font style in one number: italic + 2 x underline + weight x 1024.
uint32_t PackFontStyle(const Appearance& entry);
void UnpackFontStyle(uint32_t packed, Appearance& entry);

// Name (when not empty), Settings, Height, Text (unless none), Background and Shadow (unless none), Face
// (when not empty).
void WriteEntry(const Appearance& entry, EntryValues& out);
// Name, Settings, Text, Shadow, then Background only into an entry that has one, then Face; a missing
// value keeps the entry's own. The height is never read back: heights keep their defaults.
void ReadEntry(Appearance& entry, const EntryValues& in);

// Reads the program entries over their current values and replaces the per-type entries.
void LoadScheme(SettingsStore& store, Appearances& scheme);
// Replaces ProgramColors and Colors with the scheme (in memory; the caller commits).
void SaveScheme(SettingsStore& store, const Appearances& scheme);

// The settings upgrade's colour steps. Builds before 158 kept only colours, as the values
// <Name>Text, <Name>Background and <Name>Shadow of key Settings\Colors: they move into
// ProgramColors\<Name> and the old key goes. Builds before 169 numbered Colors\<n> from 1, with gaps
// where a type was removed: the groups are numbered from 0 again in their order and GroupNum counts them.
void ConvertOldColourValues(SettingsStore& store);
void RenumberColourGroups(SettingsStore& store);

// The colour dialog's custom colours, white when not stored.
using CustomColors = std::array<uint32_t, 16>;
CustomColors LoadCustomColors(const SettingsStore& store);
void SaveCustomColors(SettingsStore& store, const CustomColors& colors);

}  // namespace tp
