/*
 * Answers the type text of an item, asking the lookup at most once per extension and keeping every
 * answer in byExtension_.
 */
#include "items/TypeNames.h"

#include "app/Texts.h"
#include "base/Ascii.h"
#include "items/FileInfo.h"
#include "res/ids.h"

namespace tp {

TypeNames::TypeNames(const Texts& texts, TypeNameLookup lookup) : texts_(texts), lookup_(std::move(lookup)) {}

std::string TypeNames::Of(const FileInfo& item) {
    // Folders skip both the cache and the lookup.
    if (item.IsFolder()) return texts_.Get(ids::kStrFolder);
    std::string extension = item.Extension();
    auto it = byExtension_.find(extension);
    if (it != byExtension_.end()) return it->second;
    std::string text = lookup_ ? lookup_(extension) : std::string();
    if (text.empty()) {
        // "TXT File"; a file without an extension is just a "File".
        for (char c : extension) text += UpperAscii(c);
        if (!text.empty()) text += ' ';
        text += texts_.Get(ids::kStrFile);
    }
    // The fallback text is cached too, so an extension the lookup does not know is asked about
    // only once.
    byExtension_.emplace(std::move(extension), text);
    return text;
}

}  // namespace tp
