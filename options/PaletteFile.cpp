/*
 * Carries the colour scheme between the program's Appearances, the Appearance page's PageScheme
 * and palette files. From and ApplyTo copy entries between the program and the page. FormatPalette
 * writes each entry into an IniFile through PaletteEntryValues and WriteEntry. LoadPaletteFile
 * reads and checks the bytes, turns them into UTF-8 with PaletteText, then ReadPalette parses them
 * and reads each entry back with ReadEntry.
 */
#include "options/PaletteFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <optional>

#include "options/ColourScheme.h"
#include "options/IniFile.h"
#include "platform/Codec.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"

namespace tp {
namespace {

constexpr std::string_view kColorsSection = "Colors";

// A part's section is named after its program entry; the part must be in 0 to kPartCount - 1.
std::string PartSection(int part) {
    return std::string(ProgramEntry(kPartEntries[static_cast<size_t>(part)]).name);
}

// Palettes written on Windows are in its Western code page.
std::string Cp1252ToUtf8(std::string_view bytes) {
    std::u32string chars;
    Decoder(CodePageName(1252)).Decode(bytes, true, chars);
    std::string out;
    AppendUtf8(chars, out);
    return out;
}

}  // namespace

// Parts 2 to 5 (Default, Executable, Archive, Folder) show Default's background; part 3, for
// example, gives false.
bool PartShowsOwnBackground(int part) { return part < 2 || part > 5; }

bool PartBackgroundEditable(int part) { return part <= kDefaultPart || part == 6 || part == 7; }

bool PartFontEditable(int part) { return part >= kDefaultPart; }

PageScheme PageScheme::From(const Appearances& scheme) {
    PageScheme page;
    for (int p = 0; p < kPartCount; ++p)
        page.parts[static_cast<size_t>(p)] = scheme.Entry(kPartEntries[static_cast<size_t>(p)]);
    // The type entries are copied by value, so edits on the page leave the program's entries
    // untouched until ApplyTo.
    for (const auto& type : scheme.TypeEntries()) page.types.push_back(*type);
    return page;
}

void PageScheme::ApplyTo(Appearances& scheme) const {
    for (int p = 0; p < kPartCount; ++p)
        scheme.Entry(kPartEntries[static_cast<size_t>(p)]) = parts[static_cast<size_t>(p)];
    auto& entries = scheme.TypeEntries();
    // The old type entries are destroyed here, so the extension map is rebuilt after the new list
    // is complete.
    entries.clear();
    for (const Appearance& type : types)
        if (!type.name.empty()) entries.push_back(std::make_unique<Appearance>(type));
    scheme.MapTypeEntries();
}

std::string FormatPalette(const PageScheme& scheme) {
    IniFile ini;
    // Types are numbered from 0 in list order under the count written here, so ReadPalette finds
    // every one of them below GroupNum.
    ini.Set(kColorsSection, kGroupNum, std::to_string(scheme.types.size()));
    for (size_t n = 0; n < scheme.types.size(); ++n) {
        PaletteEntryValues out(ini, std::to_string(n));
        WriteEntry(scheme.types[n], out);
    }
    for (int p = 0; p < kPartCount; ++p) {
        PaletteEntryValues out(ini, PartSection(p));
        WriteEntry(scheme.parts[static_cast<size_t>(p)], out);
    }
    return ini.Serialize();
}

std::string PaletteText(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return Cp1252ToUtf8(bytes);
}

void ReadPalette(std::string_view text, PageScheme& scheme, uint32_t buttonFace) {
    IniFile ini = IniFile::Parse(text);
    // The numbered sections below GroupNum, in order; a number given twice is read from its first section
    // as the profile functions read it. Walking the sections, not the numbers, bounds the work by the file.
    const uint32_t count = ini.GetInt(kColorsSection, kGroupNum).value_or(0);
    // For example, GroupNum=3 with sections [2], [0], [0] and [7] gives 2, 0, 0; [7] is dropped,
    // and sorting and removing repeats leave 0 and 2. A missing [1] is skipped, so no type slot is
    // left empty.
    std::vector<uint32_t> numbers;
    for (const std::string& name : ini.SectionNames())
        if (auto n = GroupNumber(name); n && *n < count) numbers.push_back(*n);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    // The types are replaced even when the file has no groups, which leaves an empty list.
    scheme.types.clear();
    for (uint32_t n : numbers) {
        Appearance type;
        ReadEntry(type, PaletteEntryValues(ini, std::to_string(n)));
        if (!type.name.empty()) scheme.types.push_back(std::move(type));
    }
    for (int p = 0; p < kPartCount; ++p)
        ReadEntry(scheme.parts[static_cast<size_t>(p)], PaletteEntryValues(ini, PartSection(p)));
    // This runs after the parts are read, so a file's background for these parts never survives.
    for (int p = kFirstLinePart; p < kPartCount; ++p)
        scheme.parts[static_cast<size_t>(p)].background = buttonFace;
}

PaletteLoadResult LoadPaletteFile(const std::string& path, PageScheme& scheme, uint32_t buttonFace) {
    using S = PaletteLoadResult::Status;
    fs::File file;
    // Each refusal returns before `scheme` is touched.
    if (int err = fs::File::OpenRead(path, file)) return {S::CannotRead, err};
    std::string bytes;
    char buffer[65536];
    for (;;) {
        size_t got = 0;
        if (int err = file.Read(buffer, sizeof buffer, got)) return {S::CannotRead, err};
        if (got == 0) break;
        bytes.append(buffer, got);
        // The size is checked after each append, so at most one buffer beyond the limit is held.
        if (bytes.size() > kMaxPaletteSize) return {S::TooLarge, 0};
    }
    // NUL bytes are refused before the text is decoded.
    if (bytes.find('\0') != std::string::npos) return {S::HasNul, 0};
    ReadPalette(PaletteText(bytes), scheme, buttonFace);
    return {};
}

WriteResult SavePaletteFile(const std::string& path, const PageScheme& scheme) {
    return ReplaceFileContents(path, FormatPalette(scheme));
}

}  // namespace tp
