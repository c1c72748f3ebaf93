#include "items/TypeNames.h"

#include <unordered_map>

#include "app/AppCore.h"
#include "items/FileInfo.h"
#include "res/ids.h"

namespace tp {
namespace {

TypeNameProvider* g_provider = nullptr;
std::unordered_map<std::string, std::string> g_byExtension;

}  // namespace

void InstallTypeNameProvider(TypeNameProvider* provider) {
    g_provider = provider;
    g_byExtension.clear();
}

std::string TypeNameOf(const FileInfo& item, std::string_view defaultFolder) {
    if (item.IsFolder()) return TheApp().Strings().Get(ids::kStrFolder);
    auto it = g_byExtension.find(item.extension);
    if (it != g_byExtension.end()) return it->second;
    std::string text = g_provider ? g_provider->TypeNameOf(item.GetFullPath(defaultFolder)) : std::string();
    if (text.empty()) {
        // "TXT File"; a file without an extension is just a "File".
        for (char c : item.extension) text += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
        if (!text.empty()) text += ' ';
        text += TheApp().Strings().Get(ids::kStrFile);
    }
    g_byExtension.emplace(item.extension, text);
    return text;
}

}  // namespace tp
