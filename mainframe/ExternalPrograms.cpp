/*
 * Reads the web-site address from the settings and gives it out only when it is a plain http or
 * https address.
 */
#include "mainframe/ExternalPrograms.h"

#include "base/Ascii.h"
#include "platform/SettingsStore.h"

namespace tp {
namespace {

constexpr std::string_view kDefaultWebSite = "https://twinpane.org/";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameName(text.substr(0, prefix.size()), prefix);
}

bool IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;
    // The check covers the whole address, scheme included, and refuses blanks, control characters
    // and DEL.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

}  // namespace

std::optional<std::string> WebSiteAddress(const SettingsStore& store, std::string_view language) {
    const bool magyar = language.size() == 6 && StartsWithNoCase(language, "magyar");
    std::string url = store.GetString("Settings", magyar ? "WebSiteMagyar" : "WebSite", kDefaultWebSite);
    // A bad setting gives none rather than falling back to the default.
    if (!IsWebAddress(url)) return std::nullopt;
    return url;
}

}  // namespace tp
