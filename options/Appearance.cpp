/*
 * Holds the table of program entries and the default colours and fonts of the fifteen program
 * entries, and decides which entry draws a panel item. SetDefaults resets every entry, names it
 * from the table, sets colours from the given desktop colours, then rebuilds the extension map.
 * MapTypeEntries fills that map with the Windows program extensions and the extensions named by
 * the per-type entries, and ForItem reads it. TheAppearances gives the installed instance, or a
 * built-in one while none is installed.
 */
#include "options/Appearance.h"

#include "base/Ascii.h"
#include "res/ids.h"

namespace tp {
namespace {

// Indexed by the appearance constants, so its order must match them; a page text id of 0 keeps the
// entry off the Appearance page.
constexpr ProgramEntryInfo kProgramEntries[appearance::kCount] = {
    {"Archive", ids::kStrArchive},
    {"Executable", ids::kStrExecutable},
    {"Selected", ids::kStrSelected},
    {"Default", ids::kStrDefault},
    {"Focused", ids::kStrHighlighted},
    {"Folder", ids::kStrFolder},
    {"Tooltip", 0},
    {"Viewer", ids::kStrViewer},
    {"Caption", ids::kStrPanelCaption},
    {"InactiveCaption", ids::kStrInactiveCaption},
    {"DriveLine", ids::kStrDriveInfo},
    {"FocusedLine", ids::kStrCurrentItemInfo},
    {"SelectedLine", ids::kStrSelectionInfo},
    {"CommandLine", ids::kStrCommandLine},
    {"ButtonBar", 0},
};

// The extensions Windows programs carry; files of these kinds are drawn with the Executable entry.
constexpr std::string_view kExecutableExtensions[] = {"bat", "exe", "com", "pif", "lnk"};

// Not owned: InstallAppearances only stores the pointer.
Appearances* g_installed = nullptr;

}  // namespace

// Expects an index from 0 to appearance::kCount - 1.
const ProgramEntryInfo& ProgramEntry(int index) { return kProgramEntries[index]; }

void ExtAppearanceMap::Map(std::string_view extension, const Appearance* entry) {
    if (extension.empty()) return;
    // Keys are stored ASCII-folded, so Find must be given an extension that is already lower-case;
    // mapping the same extension again replaces its entry.
    map_[FoldedAscii(extension)] = entry;
}

void ExtAppearanceMap::MapNames(const Appearance& entry) {
    std::string_view names = entry.name;
    // Splits the name at dots: "txt.doc" maps "txt" and "doc". Empty pieces, as in "txt..doc" or
    // after a trailing dot, are dropped by Map.
    while (!names.empty()) {
        size_t dot = names.find('.');
        Map(names.substr(0, dot), &entry);
        if (dot == std::string_view::npos) break;
        names.remove_prefix(dot + 1);
    }
}

const Appearance* ExtAppearanceMap::Find(std::string_view lowerExtension) const {
    auto it = map_.find(lowerExtension);
    return it == map_.end() ? nullptr : it->second;
}

Appearances::Appearances() { SetDefaults(SystemColors{}); }

void Appearances::SetDefaults(const SystemColors& sys) {
    using namespace appearance;
    for (int i = 0; i < kCount; ++i) {
        // Each entry is reset to the record defaults first, so nothing from an earlier scheme
        // survives.
        entries_[static_cast<size_t>(i)] = Appearance{};
        entries_[static_cast<size_t>(i)].name = std::string(ProgramEntry(i).name);
    }
    Entry(kExecutable).text = Rgb(130, 0, 0);
    Entry(kSelected).text = Rgb(255, 255, 255);
    Entry(kSelected).background = 0x808040;
    Entry(kDefault).text = sys.windowText;
    Entry(kDefault).background = sys.window;
    Entry(kFocused).text = sys.highlightText;
    Entry(kFocused).background = sys.highlight;
    Entry(kTooltip).text = sys.infoText;
    Entry(kTooltip).background = sys.infoBackground;
    // Copying a whole entry copies its name as well, so the name is set back after each copy.
    Entry(kViewer) = Entry(kDefault);
    Entry(kViewer).name = std::string(ProgramEntry(kViewer).name);
    Appearance& caption = Entry(kCaption);
    caption.text = sys.highlightText;
    caption.background = sys.highlight;
    caption.weight = 700;
    caption.italic = 1;
    caption.height = 16;
    Entry(kInactiveCaption) = caption;
    Entry(kInactiveCaption).name = std::string(ProgramEntry(kInactiveCaption).name);
    Entry(kInactiveCaption).text = sys.grayText;
    Entry(kInactiveCaption).shadow = Rgb(255, 255, 255);
    Entry(kDriveLine).text = Rgb(0, 0, 255);
    Entry(kDriveLine).weight = 700;
    Entry(kDriveLine).italic = 1;
    Entry(kFocusedLine).italic = 1;
    Entry(kFocusedLine).face = "Times New Roman";
    Entry(kSelectedLine).weight = 700;
    Entry(kButtonBar).height = 14;
    // In LastToFirst order the per-type entries are mapped from the end of the list back, so of
    // the entries naming one extension the first in the list keeps it.
    MapTypeEntries(MapOrder::LastToFirst);
}

void Appearances::SetLineBackgrounds(uint32_t buttonFace) {
    // Covers indices 9 to 13, InactiveCaption through CommandLine; Caption keeps its own
    // background.
    for (int i = appearance::kInactiveCaption; i <= appearance::kCommandLine; ++i)
        Entry(i).background = buttonFace;
}

void Appearances::MapTypeEntries(MapOrder order) {
    extMap_.Clear();
    // Executable extensions go in first, so a per-type entry naming one of them takes it over.
    for (std::string_view ext : kExecutableExtensions) extMap_.Map(ext, &Entry(appearance::kExecutable));
    if (order == MapOrder::FirstToLast) {
        for (const auto& e : typeEntries_) extMap_.MapNames(*e);
    } else {
        for (auto it = typeEntries_.rbegin(); it != typeEntries_.rend(); ++it) extMap_.MapNames(**it);
    }
}

const Appearance& Appearances::ForItem(bool isFolder, std::string_view extension, bool isArchive,
                                       bool isExecutable) const {
    // A folder is drawn as Folder whatever its name, and a mapped extension beats the executable
    // and archive flags, so a file with extension "exe" gets the Executable entry, or a per-type
    // entry naming exe, even when isExecutable is false.
    if (isFolder) return Entry(appearance::kFolder);
    if (const Appearance* mapped = extMap_.Find(extension)) return *mapped;
    if (isExecutable) return Entry(appearance::kExecutable);
    if (isArchive) return Entry(appearance::kArchive);
    return Entry(appearance::kDefault);
}

Appearances& TheAppearances() {
    // Created on the first call and used only while nothing is installed.
    static Appearances builtIn;
    return g_installed ? *g_installed : builtIn;
}

void InstallAppearances(Appearances* appearances) { g_installed = appearances; }

}  // namespace tp
