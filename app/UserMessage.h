#pragma once
// What a message box tells the user, built from the texts of the language in use. Logic returns errors as
// values; the UI turns them into these and shows them (AppCore::ShowMessage).

#include <optional>
#include <string>
#include <string_view>

#include "platform/ErrorCode.h"

namespace tp {

class Texts;

struct UserMessage {
    std::string text;
    unsigned caption = 0;  // the text id of the box's caption
    unsigned flags = 0;    // mb:: buttons and icon
};

// The error box of an error captured at its failure site: `prefix` + the code's text naming `path`,
// caption "Error". The text is empty for no error (nothing is shown then).
UserMessage ErrorMessage(const Texts& texts, const std::string& path, const ErrorCode& error,
                         const std::string& prefix = {});
// "'x' is already used" for a name that exists.
UserMessage ExistsMessage(const Texts& texts, const std::string& path);
// "." and ".." are never names.
UserMessage ReservedNameMessage(const Texts& texts, const std::string& name);
// The characters `forbidden` (NUL left out) may not stand in a name on this volume.
UserMessage ForbiddenCharsMessage(const Texts& texts, std::string_view forbidden);
// Why `name` may not be given to a new or renamed item when the volume forbids the characters
// `forbidden` (NUL is always forbidden, and "." and ".." are never names); nullopt when it may.
std::optional<UserMessage> NameRefusal(const Texts& texts, const std::string& name,
                                       std::string_view forbidden);

}  // namespace tp
