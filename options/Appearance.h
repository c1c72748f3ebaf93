#pragma once
// Colour and font entries: every coloured or specially drawn part of the program takes its colours and
// font from one. The program holds fifteen entries of its own and a list of per-type entries, whose
// names are extension lists; the extension map says which entry draws the files of an extension.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

// Colours are 0x00BBGGRR; this value means "no colour": the place's own background shows.
constexpr uint32_t kNoColor = 0x80000000;

constexpr uint32_t Rgb(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }

struct Appearance {
    std::string face = "Arial";  // font face; the font description keeps at most 31 characters
    uint32_t background = kNoColor;
    uint32_t text = 0;
    uint32_t shadow = kNoColor;  // drawn one pixel right of and below the text
    int height = 15;             // font height as in a font description (its absolute value in pixels)
    int weight = 400;            // 100 to 900; 700 counts as bold
    uint8_t italic = 0;
    uint8_t underline = 0;
    // A program entry's settings name; a per-type entry's extensions, separated by dots ("txt.doc").
    std::string name;

    bool operator==(const Appearance&) const = default;
};

// The program entries, by index.
namespace appearance {
constexpr int kArchive = 0;
constexpr int kExecutable = 1;
constexpr int kSelected = 2;
constexpr int kDefault = 3;
constexpr int kFocused = 4;
constexpr int kFolder = 5;
constexpr int kTooltip = 6;
constexpr int kViewer = 7;
constexpr int kCaption = 8;
constexpr int kInactiveCaption = 9;
constexpr int kDriveLine = 10;
constexpr int kFocusedLine = 11;
constexpr int kSelectedLine = 12;
constexpr int kCommandLine = 13;
constexpr int kButtonBar = 14;
constexpr int kCount = 15;
}  // namespace appearance

// A program entry's settings name and the text naming it on the Appearance page (0: not on the page).
struct ProgramEntryInfo {
    std::string_view name;
    unsigned pageTextId;
};
const ProgramEntryInfo& ProgramEntry(int index);

// The desktop's colours the defaults are made from (the UI fills this from its palette).
struct SystemColors {
    uint32_t window = Rgb(255, 255, 255);
    uint32_t windowText = 0;
    uint32_t highlight = Rgb(10, 36, 106);
    uint32_t highlightText = Rgb(255, 255, 255);
    uint32_t infoBackground = Rgb(255, 255, 225);
    uint32_t infoText = 0;
    uint32_t buttonFace = Rgb(212, 208, 200);
    uint32_t buttonHighlight = Rgb(255, 255, 255);
    uint32_t buttonShadow = Rgb(128, 128, 128);
    uint32_t grayText = Rgb(128, 128, 128);
};

// Lower-case extension (without the dot) -> the entry that draws such files.
class ExtAppearanceMap {
public:
    void Clear() { map_.clear(); }
    // Maps one extension (ASCII letters are lowered); an empty extension is ignored.
    void Map(std::string_view extension, const Appearance* entry);
    // Maps every extension named in the entry's name.
    void MapNames(const Appearance& entry);
    const Appearance* Find(std::string_view lowerExtension) const;
    size_t Size() const { return map_.size(); }

private:
    std::map<std::string, const Appearance*, std::less<>> map_;
};

class Appearances {
public:
    // The record defaults and the program defaults for the classic desktop colours.
    Appearances();

    // Gives the fifteen entries their defaults from `sys` and maps the executable extensions to the
    // Executable entry (the per-type entries are mapped again too).
    void SetDefaults(const SystemColors& sys);
    // Entries 9 to 13 always have the button-face colour as background.
    void SetLineBackgrounds(uint32_t buttonFace);

    Appearance& Entry(int index) { return entries_.at(static_cast<size_t>(index)); }
    const Appearance& Entry(int index) const { return entries_.at(static_cast<size_t>(index)); }

    // The per-type entries in their list order. After changing the list or a name, call MapTypeEntries.
    std::vector<std::unique_ptr<Appearance>>& TypeEntries() { return typeEntries_; }
    const std::vector<std::unique_ptr<Appearance>>& TypeEntries() const { return typeEntries_; }
    // Rebuilds the extension map: the executable extensions, then every per-type entry in list order, so
    // that of the entries naming one extension the last in the list keeps it.
    void MapTypeEntries();
    const ExtAppearanceMap& ExtMap() const { return extMap_; }

    // The entry that draws a panel item: a folder the Folder entry; a file whose (lower-case)
    // extension is mapped the mapped entry; else an executable (by its mode bits; the Windows program
    // extensions are mapped) the Executable entry; else an archive the Archive entry; else Default.
    const Appearance& ForItem(bool isFolder, std::string_view extension, bool isArchive,
                              bool isExecutable) const;

private:
    std::array<Appearance, appearance::kCount> entries_;
    std::vector<std::unique_ptr<Appearance>> typeEntries_;
    ExtAppearanceMap extMap_;
};

// The program's entries. A built-in instance serves until an owner (the application core) installs
// its own; InstallAppearances(nullptr) returns to the built-in one.
Appearances& TheAppearances();
void InstallAppearances(Appearances* appearances);

}  // namespace tp
