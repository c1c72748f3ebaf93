/*
 * Maps the window's placement, the active panel and the bar state onto named values of the
 * SettingsStore, under "Settings" and its "Bars" subkey. Reading fills in defaults and clamps the
 * place onto the screen; writing stores the values unchecked. FirstStartPlacement supplies the
 * place when HasStoredPlacement finds none.
 */
#include "mainframe/WindowPlacement.h"

#include "platform/SettingsStore.h"

namespace tp {
namespace {

constexpr const char* kSettings = "Settings";
constexpr const char* kBars = "Settings\\Bars";

int ReadInt(const SettingsStore& store, const char* name, int def) {
    // The default goes through uint32_t and the result comes back as int, so negative ints can be
    // stored and read, and ReadPlacement then clamps them.
    return static_cast<int>(store.GetDword(kSettings, name, static_cast<uint32_t>(def)));
}

}  // namespace

WindowPlacement ReadPlacement(const SettingsStore& store, int screenWidth, int screenHeight) {
    WindowPlacement p;
    p.x = ReadInt(store, "x", 0);
    p.y = ReadInt(store, "y", 0);
    p.cx = ReadInt(store, "cx", 640);
    p.cy = ReadInt(store, "cy", 400);
    for (int* v : {&p.x, &p.y, &p.cx, &p.cy})
        if (*v < 0) *v = 0;
    // Example: on a screen 1920 wide a stored x of 2500 becomes 1890, while an x of exactly 1920
    // stays.
    if (p.x > screenWidth) p.x = screenWidth - 30;
    if (p.y > screenHeight) p.y = screenHeight - 20;
    // The show value is read without any check of its range.
    p.show = ReadInt(store, "show", 1);
    return p;
}

void WritePlacement(SettingsStore& store, const WindowPlacement& p) {
    store.SetDword(kSettings, "x", static_cast<uint32_t>(p.x));
    store.SetDword(kSettings, "y", static_cast<uint32_t>(p.y));
    store.SetDword(kSettings, "cx", static_cast<uint32_t>(p.cx));
    store.SetDword(kSettings, "cy", static_cast<uint32_t>(p.cy));
    store.SetDword(kSettings, "show", static_cast<uint32_t>(p.show));
}

bool HasStoredPlacement(const SettingsStore& store) {
    for (const char* name : {"x", "y", "cx", "cy"})
        if (store.ReadDword(kSettings, name)) return true;
    return false;
}

WindowPlacement FirstStartPlacement(int areaX, int areaY, int areaWidth, int areaHeight) {
    WindowPlacement p;
    // Example: an area at (0, 40) of 1920 by 1040 gives 1280 by 693 at (320, 213).
    p.cx = areaWidth * 2 / 3;
    p.cy = areaHeight * 2 / 3;
    p.x = areaX + (areaWidth - p.cx) / 2;
    p.y = areaY + (areaHeight - p.cy) / 2;
    return p;
}

int ReadActivePanel(const SettingsStore& store) {
    // Only a stored 1 selects the right panel; the default 0 and any other value select the left.
    return store.GetDword(kSettings, "ActivePanel", 0) == 1 ? 1 : 0;
}

void WriteActivePanel(SettingsStore& store, int side) {
    store.SetDword(kSettings, "ActivePanel", static_cast<uint32_t>(side));
}

std::optional<BarState> ReadBarState(const SettingsStore& store) {
    auto layout = store.ReadBinary(kBars, "State");
    // Without a stored layout there is no bar state at all, even when StatusBar was stored.
    if (!layout) return std::nullopt;
    return BarState{std::move(*layout), store.GetDword(kBars, "StatusBar", 1) != 0};
}

void WriteBarState(SettingsStore& store, const BarState& state) {
    store.SetBinary(kBars, "State", state.layout);
    store.SetDword(kBars, "StatusBar", state.statusBarVisible ? 1 : 0);
}

}  // namespace tp
