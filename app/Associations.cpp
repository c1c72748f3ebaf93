/*
 * Looks up, loads and saves association lists and finds extension lists that the settings cannot
 * keep apart. FindAssociation splits each entry's extensions at dots, and LoadAssociations and
 * SaveAssociations map the list to one string value per entry under a key, where value names that
 * match without ASCII case would collide.
 */
#include "app/Associations.h"

#include "base/Ascii.h"
#include "platform/SettingsStore.h"

namespace tp {

const Association* FindAssociation(const AssociationList& list, std::string_view extension) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        std::string_view rest = it->extensions;
        while (!rest.empty()) {
            const size_t dot = rest.find('.');
            // Without a further dot, substr takes the rest, so "txt.log" is tried as "txt", then
            // "log"; the empty parts from leading, trailing or doubled dots never match.
            const std::string_view part = rest.substr(0, dot);
            if (!part.empty() && part == extension) return &*it;
            if (dot == std::string_view::npos) break;
            rest.remove_prefix(dot + 1);
        }
    }
    return nullptr;
}

AssociationList LoadAssociations(const SettingsStore& store, std::string_view key) {
    AssociationList list;
    for (const SettingsValue& v : store.Values(key))
        if (!v.name.empty() && v.type == ValueType::String) list.push_back({v.name, v.text});
    return list;
}

void SaveAssociations(SettingsStore& store, std::string_view key, const AssociationList& list) {
    // Deleting the key first drops values whose extension lists were renamed or removed since the
    // last save.
    store.DeleteTree(key);
    store.CreateKey(key);
    for (const Association& a : list)
        if (!a.extensions.empty()) store.SetString(key, a.extensions, a.program);
}

std::optional<std::pair<size_t, size_t>> FindEqualExtensionLists(const AssociationList& list) {
    // The later index is the outer loop, so the pair with the smallest later index comes back; for
    // "Txt", "log", "txt" that is (0, 2).
    for (size_t later = 1; later < list.size(); ++later)
        for (size_t earlier = 0; earlier < later; ++earlier)
            if (SameName(list[earlier].extensions, list[later].extensions)) return std::pair{earlier, later};
    return std::nullopt;
}

}  // namespace tp
