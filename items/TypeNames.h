#pragma once
// The "File Type" texts of items. The desktop's type database answers by extension (the Qt side gives
// the lookup); the answers are cached per extension, so a folder of thousands of files asks the database
// once per extension. Used on the UI thread only, like the database.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tp {

class FileInfo;
class Texts;

// The type name the database gives files with the extension `extension` (lower case, "" for none); ""
// when it knows none. It is asked while a folder is read, so it must not open files.
using TypeNameLookup = std::function<std::string(std::string_view extension)>;

class TypeNames {
public:
    // `texts` gives "Folder" and "File"; without a lookup every file gets the fallback text.
    explicit TypeNames(const Texts& texts, TypeNameLookup lookup = {});

    // "Folder" for a folder; else the cached text of its extension, else the database's answer, else
    // the extension in upper case, a blank and "File" ("File" alone without an extension).
    std::string Of(const FileInfo& item);

private:
    const Texts& texts_;
    TypeNameLookup lookup_;
    std::unordered_map<std::string, std::string> byExtension_;
};

}  // namespace tp
