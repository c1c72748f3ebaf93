#pragma once
// An external archiver ("packer") as the user describes it once: the program and the command words and
// switches that make it add, move, delete, extract, test, read a list file, build a self-extracting
// archive, split into volumes, take a password and compress harder or faster. The packer's name is the
// lower-case extension of its archives.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tp {

class CPacker {
public:
    // The fields in their fixed order (the numbers index `fields`).
    enum Field : size_t {
        kProgram,
        kAdd,
        kDelete,  // stored and edited; no command uses it
        kExtract,
        kExtractWithPath,
        kFast,
        kListChar,  // what introduces a list file's name; empty: the archiver takes no list file
        kMaximum,
        kMove,
        kVolume,
        kSfx,
        kSpecial,  // further switches added to every pack command
        kTest,
        kPassword,  // followed directly by the password
        kVolumeLetter,
        kFieldCount
    };

    std::array<std::string, kFieldCount> fields;
    // The archiver runs in a terminal, where it can ask for a password.
    bool terminal = false;

    const std::string& operator[](Field f) const { return fields[f]; }
    std::string& operator[](Field f) { return fields[f]; }
    bool operator==(const CPacker&) const = default;

    // The settings text of every field but the program: 15 positions joined with "|" (the sixth is
    // always empty), empty positions kept.
    std::string OptionsText() const;
    // Takes the fields from a settings text; false (nothing changed) when it has fewer than 15 positions.
    // The sixth position and any after the fifteenth are ignored.
    bool SetOptionsText(std::string_view text);
};

// The built-in records: "rar" for the archiver of that name, "7z" and "zip" running 7-Zip as `program`.
CPacker BuiltInRar();
CPacker BuiltIn7z(const std::string& program);
CPacker BuiltInZip(const std::string& program);

// The 7-Zip program that is installed: "7z", else "7zz"; none when neither is found by `onPath`.
std::optional<std::string> FindSevenZip(const std::function<bool(const std::string&)>& onPath);

}  // namespace tp
