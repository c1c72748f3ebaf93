#pragma once
// What a PanelUpdate broadcast tells both panels.

#include <cstdint>

namespace tp::upd {

constexpr uint32_t kReread = 0x2;   // listings must be re-read (hidden items changed)
constexpr uint32_t kColors = 0x10;  // colours and fonts changed
constexpr uint32_t kTexts = 0x20;   // texts must be reloaded (language changed)
constexpr uint32_t kFrameMoved = 0x40;
constexpr uint32_t kRecountSizes = 0x80;     // folder sizes must be recounted
constexpr uint32_t kChangedFolders = 0x100;  // carries a list of changed folders
constexpr uint32_t kIcons = 0x200;           // icons must be rebuilt
constexpr uint32_t kResort = 0x400;          // lists must be re-sorted
constexpr uint32_t kWatchedFolder = 0x800;   // a watched volume changed

}  // namespace tp::upd
