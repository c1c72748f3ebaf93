/*
 * Converts a packer's fields to and from their settings text and builds the built-in packer
 * records. The settings text has 15 positions mapped onto the fields from kAdd to kVolumeLetter,
 * with one position skipped. The program is kept outside that text.
 */
#include "archivers/CPacker.h"

namespace tp {
namespace {

// The settings text's positions: the fields from Add on, with an unused position after Fast.
constexpr size_t kPositions = 15;
constexpr size_t kUnusedPosition = 5;

CPacker FromOptions(std::string program, std::string_view options) {
    CPacker p;
    p.SetOptionsText(options);
    p[CPacker::kProgram] = std::move(program);
    return p;
}

}  // namespace

std::string CPacker::OptionsText() const {
    std::string text;
    for (size_t pos = 0; pos < kPositions; ++pos) {
        if (pos > 0) text += '|';
        // Positions 0 to 4 hold fields 1 to 5 (Add to Fast), position 5 stays empty, and positions
        // 6 to 14 hold the fields of the same number (ListChar to VolumeLetter).
        if (pos < kUnusedPosition) text += fields[pos + 1];
        if (pos > kUnusedPosition) text += fields[pos];
    }
    return text;
}

bool CPacker::SetOptionsText(std::string_view text) {
    std::array<std::string_view, kPositions> parts;
    size_t count = 0;
    size_t start = 0;
    for (;;) {
        const size_t bar = text.find('|', start);
        if (count < kPositions)
            parts[count] = text.substr(start, bar == std::string_view::npos ? bar : bar - start);
        ++count;
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    // The fields are written only after this check, so a text that is too short leaves the packer
    // unchanged.
    if (count < kPositions) return false;
    for (size_t pos = 0; pos < kPositions; ++pos) {
        if (pos < kUnusedPosition) fields[pos + 1] = parts[pos];
        if (pos > kUnusedPosition) fields[pos] = parts[pos];
    }
    return true;
}

CPacker BuiltInRar() {
    // Read by position: Fast is "-m1", the sixth position is empty, ListChar is "@", Maximum is
    // "-m5" and Password is "-p".
    return FromOptions("rar", "a -y|d|e -v|x -v|-m1||@|-m5|m|-v1423k|-sfx|-s -mm|t|-p|r");
}

CPacker BuiltIn7z(const std::string& program) {
    return FromOptions(program, "a -y|d|e -y|x -y|-mx=1||@|-mx=9|a -sdel -y|-v1440k|-sfx||t|-p|7");
}

CPacker BuiltInZip(const std::string& program) {
    // The zip record's Sfx and Special positions are empty, so PackHead adds nothing for them.
    return FromOptions(program, "a -tzip -y|d|e -y|x -y|-mx=1||@|-mx=9|a -tzip -sdel -y|-v1440k|||t|-p|z");
}

std::optional<std::string> FindSevenZip(const std::function<bool(const std::string&)>& onPath) {
    // "7z" is tried first, so it wins when both are found.
    for (const char* name : {"7z", "7zz"})
        if (onPath(name)) return std::string(name);
    return std::nullopt;
}

}  // namespace tp
