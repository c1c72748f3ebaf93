/*
 * Builds the contents of message boxes from the texts of the current language. ErrorMessage turns
 * a captured error code into an "Error" box that names the path. The name checks turn a refused
 * new name into a warning box under the program's name, and NameRefusal picks which of those two
 * boxes applies. When a translation lacks %s, LoadText falls back to the built-in text.
 */
#include "app/UserMessage.h"

#include "app/Texts.h"
#include "platform/Questions.h"
#include "platform/VisibleMarks.h"
#include "res/ids.h"

namespace tp {

UserMessage ErrorMessage(const Texts& texts, const std::string& rawPath, const ErrorCode& error,
                         const std::string& prefix) {
    // The path as the box can show it: a name's control and bidirectional characters are marked.
    const std::string path = VisibleMarks(rawPath);
    std::string text;
    // kNone leaves text empty, so no prefix is added and the caller gets an empty text, which it
    // does not show.
    switch (error.code) {
        case ErrorCode::kNone: break;
        case ErrorCode::kFileNotFound:
            text = FormatText(texts.LoadText(ids::kStrFileNotFound, "s"), path);
            break;
        case ErrorCode::kPathNotFound:
            text = FormatText(texts.LoadText(ids::kStrPathNotFound, "s"), path);
            break;
        case ErrorCode::kSharingViolation:
            text = FormatText(texts.LoadText(ids::kStrSharingViolation, "s"), path);
            break;
        // The password text names no file, so it is taken with Get and no specifier check.
        case ErrorCode::kInvalidPassword: text = texts.Get(ids::kStrInvalidPassword); break;
        case ErrorCode::kWriteProtected: text = FormatText(texts.LoadText(ids::kStrLocked, "s"), path); break;
        default:
            // For codes without a text of their own, the message captured with the error comes
            // first, and the errno's system text is used only when there is none.
            text = error.message.empty() ? SystemErrorText(error.sysErrno) : error.message;
            // The system's own text says what went wrong, not where: the path follows it, unless the
            // prefix or the text names it already.
            if (!text.empty() && !path.empty() && prefix.find(path) == std::string::npos &&
                text.find(path) == std::string::npos)
                text = FormatNumbered(texts.LoadText(ids::kStrSystemErrorOnPath, "12"), {text, path});
            break;
    }
    if (!text.empty()) text = prefix + text;
    return {std::move(text), ids::kStrError, mb::kOk | mb::kIconError};
}

UserMessage ExistsMessage(const Texts& texts, const std::string& path) {
    return {FormatText(texts.LoadText(ids::kStrExists, "s"), path), ids::kStrProgramName,
            mb::kOk | mb::kIconWarning};
}

UserMessage ReservedNameMessage(const Texts& texts, const std::string& name) {
    return {FormatText(texts.LoadText(ids::kStrReservedName, "s"), name), ids::kStrProgramName,
            mb::kOk | mb::kIconWarning};
}

UserMessage ForbiddenCharsMessage(const Texts& texts, std::string_view forbidden) {
    std::string shown;  // NUL is in every set but cannot be shown
    // For a forbidden set of < and > plus NUL, the box lists just <>.
    for (char c : forbidden)
        if (c != '\0') shown += c;
    return {FormatText(texts.LoadText(ids::kStrForbiddenChars, "s"), shown), ids::kStrProgramName,
            mb::kOk | mb::kIconWarning};
}

std::optional<UserMessage> NameRefusal(const Texts& texts, const std::string& name,
                                       std::string_view forbidden) {
    // Reserved names are tested first, so ".." gets its own box even on a volume that also forbids
    // ".".
    if (name == "." || name == "..") return ReservedNameMessage(texts, name);
    // NUL is checked apart from `forbidden`, because a set without it must still refuse it. Any
    // hit shows the whole forbidden set, not the offending character.
    if (name.find_first_of(forbidden) == std::string::npos && name.find('\0') == std::string::npos)
        return std::nullopt;
    return ForbiddenCharsMessage(texts, forbidden);
}

}  // namespace tp
