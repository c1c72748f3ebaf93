#pragma once
// The built-in texts, by number. Translations come on top of these (app/Texts).

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace tp {

std::optional<std::string_view> BuiltinText(unsigned id);
std::vector<unsigned> BuiltinTextIds();

}  // namespace tp
