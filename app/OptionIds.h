/*
 * Both flag sets are plain bit masks tested and combined with AND and OR. Each system constant
 * carries bit 0 along with its one flag bit, so it never equals an interface constant, whose bit 0
 * is always clear. The two defaults are each set's starting value, and the viewer flags form a
 * third set with one bit per flag.
 */
#pragma once
// Option identifiers: an odd identifier names system-flag bits (Settings\SysOptions, bit 0 aside),
// an even one interface-flag bits (Settings\IntOptions).

#include <cstdint>

namespace tp::opt {

// System flags
constexpr uint32_t kBeepAfterFileOperation = 0x21;
constexpr uint32_t kUseExplorerDialogs = 0x41;
constexpr uint32_t kCheckFreeSpace = 0x81;
constexpr uint32_t kDeleteToRecycleBin = 0x201;
constexpr uint32_t kClearReadOnlyFromCd = 0x401;
constexpr uint32_t kAutoRefresh = 0x801;
constexpr uint32_t kCountFolderSizeOnSelect = 0x1001;
constexpr uint32_t kAllowMultipleInstances = 0x2001;
constexpr uint32_t kHighlightFollowsMouse = 0x4001;
constexpr uint32_t kAutoHideCommandLine = 0x8001;
constexpr uint32_t kSaveWindowPosition = 0x10001;

// Interface flags
constexpr uint32_t kConfirmOverwrite = 0x2;
constexpr uint32_t kConfirmReadOnly = 0x4;
constexpr uint32_t kConfirmDragDrop = 0x8;
constexpr uint32_t kConfirmSystem = 0x10;
constexpr uint32_t kConfirmExit = 0x20;
constexpr uint32_t kConfirmNonEmptyFolder = 0x40;
constexpr uint32_t kSingleClickOpensFiles = 0x100;
constexpr uint32_t kSingleClickOpensFolders = 0x200;
constexpr uint32_t kExecutablesFirst = 0x10000;
constexpr uint32_t kArchivesFirst = 0x20000;
constexpr uint32_t kShowHidden = 0x40000;
constexpr uint32_t kShowIcons = 0x80000;
constexpr uint32_t kOwnIcons = 0x100000;
constexpr uint32_t kOwnIconsNotOnFloppy = 0x200000;
constexpr uint32_t kPathInCaption = 0x400000;
constexpr uint32_t kTempInDriveList = 0x800000;
constexpr uint32_t kQuickSearchLetterOnly = 0x1000000;

// 0x1DE21 holds every system flag but kUseExplorerDialogs, kCheckFreeSpace and
// kAllowMultipleInstances: 0x10000, 0x8000, 0x4000, 0x1000, 0x800, 0x400, 0x200 and 0x21 add up to
// it.
constexpr uint32_t kDefaultSysFlags = 0x1DE21;
// 0xFB027E holds all six confirmations (0x7E), both single-click opens but kSingleClickOpensFiles
// (only 0x200), and the bits 0x10000 to 0x800000 but kShowHidden (0x40000); kQuickSearchLetterOnly
// is not set.
constexpr uint32_t kDefaultIntFlags = 0xFB027E;

// Viewer flags (Viewer\Options): the viewers' start state.
constexpr uint32_t kViewerTrackChanges = 0x1;
// Example: tracking changes with word wrap is 0x1 | 0x8 = 0x9.
constexpr uint32_t kViewerAutoReload = 0x2;
constexpr uint32_t kViewerOemCharset = 0x4;
constexpr uint32_t kViewerWordWrap = 0x8;
constexpr uint32_t kViewerScrollToEnd = 0x10;

}  // namespace tp::opt
