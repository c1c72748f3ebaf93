#include "app/MigrateSettings.h"

#include "platform/SettingsStore.h"

namespace tp {

// Brings settings written by an older build up to date. The build is the low word of the stored
// ProductVersionLS. Each block runs when that build lies in its range, in ascending order. The
// current version is stored last, so the next start with the same version returns at once.
void MigrateSettings(SettingsStore& store, uint32_t versionMS, uint32_t versionLS,
                     const ColourSchemeUpgrade& colours) {
    uint32_t storedMS = store.GetDword("Version", "ProductVersionMS", 0);
    uint32_t storedLS = store.GetDword("Version", "ProductVersionLS", 0);
    if (storedMS == versionMS && storedLS == versionLS) return;

    uint32_t build = storedLS & 0xFFFF;  // 0 on a first start: every row but the first applies
    if (build > 0 && build <= 150) {
        store.DeleteTree("Packers");
        store.DeleteValue("Settings", "SysOptions");
        store.DeleteValue("Settings", "IntOptions");
        store.DeleteValue("Settings", "options");
    }
    // An unset colour hook is skipped, leaving those values as they are.
    if (build < 158 && colours.convertOldColourValues) colours.convertOldColourValues(store);
    if (build < 168) {
        store.DeleteTree("Settings\\Left");
        store.DeleteTree("Settings\\Right");
    }
    if (build < 169 && colours.renumberColourGroups) colours.renumberColourGroups(store);
    if (build <= 170) store.DeleteTree("Settings\\Bars");
    // Example: stored build 165 skips the first two blocks, then runs this one and the three
    // before it.
    if (build < 187) {
        // Any non-zero old Lang value becomes the Language name; the old value then goes either
        // way.
        if (store.GetDword("Settings", "Lang", 0) != 0) store.SetString("Settings", "Language", "Magyar");
        store.DeleteValue("Settings", "Lang");
    }
    // Writing the version last means an interrupted upgrade runs again on the next start.
    store.SetDword("Version", "ProductVersionMS", versionMS);
    store.SetDword("Version", "ProductVersionLS", versionLS);
}

}  // namespace tp
