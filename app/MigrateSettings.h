#pragma once
// Bringing the settings of an older build up to date, before any option is read from them.

#include <cstdint>
#include <functional>

namespace tp {

class SettingsStore;

// The colour scheme's part of the upgrade. Its old layouts are converted by the colour scheme code; until
// that code sets these, the old colour values are left as they are.
struct ColourSchemeUpgrade {
    std::function<void(SettingsStore&)> convertOldColourValues;  // builds before 158: Settings\Colors
    std::function<void(SettingsStore&)> renumberColourGroups;    // builds before 169: Colors\<n>
};

// Compares the build stored under Version with ours (`versionMS`, `versionLS`); when they differ, applies
// the changes each older build needs, then stores our version.
void MigrateSettings(SettingsStore& store, uint32_t versionMS, uint32_t versionLS,
                     const ColourSchemeUpgrade& colours = {});

}  // namespace tp
