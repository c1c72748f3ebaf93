#pragma once
// The Appearance page's copy of the colour scheme, and palette files (.pal): the same entries as the
// settings hold, as initialization-file text. [Colors] GroupNum counts the per-type entries, which follow
// as [0], [1], ... in list order; each part shown on the page has the section of its entry's name.
// Tooltip and ButtonBar are not stored. We write UTF-8 with LF; palettes from Windows, in the Windows
// code page, load too.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "options/Appearance.h"
#include "platform/AtomicFile.h"

namespace tp {

// The parts of the program the page shows, in its order: the program entry each one edits.
constexpr int kPartCount = 13;
constexpr std::array<int, kPartCount> kPartEntries = {
    appearance::kSelected,    appearance::kFocused,      appearance::kDefault,
    appearance::kExecutable,  appearance::kArchive,      appearance::kFolder,
    appearance::kViewer,      appearance::kCaption,      appearance::kInactiveCaption,
    appearance::kFocusedLine, appearance::kSelectedLine, appearance::kDriveLine,
    appearance::kCommandLine,
};
constexpr int kDefaultPart = 2;
constexpr int kFirstLinePart = 8;  // Inactive Caption and the parts after it sit on the button face

// The background a part is shown with on the page: its own, or (for the items drawn on the list's
// background: Default, Executable, Archive, Folder) Default's.
bool PartShowsOwnBackground(int part);
// Whether the user may choose the part's background: Selected, Highlighted, Default, Viewer, Panel Caption.
bool PartBackgroundEditable(int part);
// Whether the part's font can be changed: Default and the parts after it.
bool PartFontEditable(int part);

struct PageScheme {
    std::array<Appearance, kPartCount> parts;
    std::vector<Appearance> types;  // the types list's rows, without its empty last row

    // A copy of the program's entries.
    static PageScheme From(const Appearances& scheme);
    // Puts the copies in place of the program's entries; the extension map is built again from the types
    // in list order (entries without a name are dropped).
    void ApplyTo(Appearances& scheme) const;
};

std::string FormatPalette(const PageScheme& scheme);

// The file's text as UTF-8: UTF-8 when it is valid (a byte order mark skipped), else the Windows code
// page's.
std::string PaletteText(std::string_view bytes);
// Reads a palette over the page's copies: the types are replaced by the file's (entries without a name are
// skipped), the parts read over their current values (the settings' reading rules); then the parts from
// Inactive Caption on take `buttonFace` as their background.
void ReadPalette(std::string_view text, PageScheme& scheme, uint32_t buttonFace);

constexpr size_t kMaxPaletteSize = 1024 * 1024;

struct PaletteLoadResult {
    enum class Status { Loaded, CannotRead, TooLarge, HasNul } status = Status::Loaded;
    int error = 0;  // errno for CannotRead
};
// Refuses a file that cannot be read, is over kMaxPaletteSize or holds NUL bytes, leaving `scheme`
// unchanged.
PaletteLoadResult LoadPaletteFile(const std::string& path, PageScheme& scheme, uint32_t buttonFace);
// Replaces `path` atomically: the old file stays as it was until the new one is complete.
WriteResult SavePaletteFile(const std::string& path, const PageScheme& scheme);

}  // namespace tp
