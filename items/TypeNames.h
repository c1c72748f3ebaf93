#pragma once
// The "File Type" texts of items. The desktop's type database answers by file name (the Qt side installs
// a provider); the answers are cached per extension for all sources, so a folder of thousands of files
// asks the database once per extension.

#include <string>
#include <string_view>

namespace tp {

class FileInfo;

class TypeNameProvider {
public:
    virtual ~TypeNameProvider() = default;
    // The type name of the file at `path` (bytes), judged by its name alone: it is asked while a folder is
    // read, so it must not open the file. "" when the database knows none.
    virtual std::string TypeNameOf(const std::string& path) = 0;
};

// Makes `provider` the one asked (nullptr: none; then every file gets the fallback text). The provider
// must outlive its installation. Clears the cache. UI thread only.
void InstallTypeNameProvider(TypeNameProvider* provider);

// The type text of `item` in `defaultFolder` (used when the item has no folder of its own): "Folder" for a
// folder; else the cached text of its extension, else the provider's answer, else the extension in upper
// case, a blank and "File" ("File" alone without an extension). UI thread only, like the provider and the
// cache.
std::string TypeNameOf(const FileInfo& item, std::string_view defaultFolder);

}  // namespace tp
