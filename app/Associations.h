#pragma once
// The viewer and editor associations: which program views or edits files of which extensions. Each list
// keeps the order it was read or edited in; the settings hold one string value per association under the
// key Viewers or Editors, named by its extension list, in the same order.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tp {

class SettingsStore;

struct Association {
    // Extensions separated by "." ("txt.log"; a leading or trailing "." changes nothing), compared
    // exactly, so entered in lower case.
    std::string extensions;
    // The program's path or a name looked up in PATH; empty: the desktop's own application (xdg-open).
    std::string program;

    bool operator==(const Association&) const = default;
};

using AssociationList = std::vector<Association>;

constexpr std::string_view kViewersKey = "Viewers";
constexpr std::string_view kEditorsKey = "Editors";

// The association for `extension`: the list is searched from its last entry to its first, so that a
// later entry naming the same extension wins. Nullptr when none names it.
const Association* FindAssociation(const AssociationList& list, std::string_view extension);

// The values of `key` in stored order; a value without a name or that is not a string is passed over.
AssociationList LoadAssociations(const SettingsStore& store, std::string_view key);
// Replaces `key` by the list, first to last (in memory; the caller commits).
void SaveAssociations(SettingsStore& store, std::string_view key, const AssociationList& list);

// Two extension lists that the settings cannot both hold, as value names match without ASCII case: the
// indices of the first such pair (the earlier one first), none when all differ.
std::optional<std::pair<size_t, size_t>> FindEqualExtensionLists(const AssociationList& list);

}  // namespace tp
