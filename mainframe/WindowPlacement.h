#pragma once
// The main window's saved place and size (Settings: x, y, cx, cy, show), the bar state (Settings\Bars)
// and which panel was active (Settings\ActivePanel).

#include <cstdint>
#include <optional>
#include <vector>

namespace tp {

class SettingsStore;

struct WindowPlacement {
    int x = 0;
    int y = 0;
    int cx = 640;
    int cy = 400;
    int show = 1;  // 1 normal, 2 minimised, 3 maximised
};

// Reads x, y, cx and cy (defaults 0, 0, 640, 400) and brings the place onto the screen: a negative value
// becomes 0, an x beyond the screen's usable width becomes that width less 30, a y beyond its height
// that height less 20.
WindowPlacement ReadPlacement(const SettingsStore& store, int screenWidth, int screenHeight);
void WritePlacement(SettingsStore& store, const WindowPlacement& placement);
// Whether a place and size were ever stored ("x", "y", "cx" or "cy").
bool HasStoredPlacement(const SettingsStore& store);
// Where the window goes when none is stored: two thirds of the usable screen area in each direction,
// centred in it (the stored defaults, 640 by 400 at the corner, fit no current screen).
WindowPlacement FirstStartPlacement(int areaX, int areaY, int areaWidth, int areaHeight);

// The side (0 left, 1 right) that was active; anything stored but 1 means the left one.
int ReadActivePanel(const SettingsStore& store);
void WriteActivePanel(SettingsStore& store, int side);

// The bars: where they are and whether they show (the toolkit's own record), and the status bar's
// visibility, which that record does not cover.
struct BarState {
    std::vector<uint8_t> layout;
    bool statusBarVisible = true;
};
std::optional<BarState> ReadBarState(const SettingsStore& store);
void WriteBarState(SettingsStore& store, const BarState& state);

}  // namespace tp
