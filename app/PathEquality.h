#pragma once
// How two paths are compared: it depends on the volume they are on (case-sensitive or not), which only
// the caller knows.

#include <functional>
#include <string_view>

namespace tp {

using PathEquals = std::function<bool(std::string_view, std::string_view)>;

// Byte for byte: the rule of case-sensitive volumes.
inline bool SameBytes(std::string_view a, std::string_view b) { return a == b; }

}  // namespace tp
