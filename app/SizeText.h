#pragma once
// Sizes and paths written as the panels, bars and dialogs show them. No state; safe on any thread.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tp {

// width 0: in full with thousands separators; > 0: fitted to that many characters with a unit
// (KB, MB...); < 0: compact, three significant digits. `byteUnit` is appended for plain byte counts
// when `unit` is set (the " byte" text).
std::string FormatSize(uint64_t size, int width, bool unit, std::string_view byteUnit = " byte");

// Shortens a path to `width` pixels by cutting the end of its folder part: "/usr/sha.../file.txt".
// `measure` gives a text's width in pixels. Whole UTF-8 characters are removed, never single bytes.
std::string FitPathToWidth(std::string path, int width, const std::function<int(std::string_view)>& measure);

}  // namespace tp
