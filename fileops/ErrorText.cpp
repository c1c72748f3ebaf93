/*
 * Builds the error box's text: known codes get a fixed text naming the path, and any other code
 * gets the error's own message or the system's text.
 */
#include "fileops/ErrorText.h"

#include "app/AppCore.h"
#include "res/ids.h"

namespace tp {

std::string FormatErrorText(const std::string& path, const ErrorCode& error, const std::string& prefix) {
    const Texts& texts = TheApp().Strings();
    switch (error.code) {
        case ErrorCode::kNone: return {};
        case ErrorCode::kFileNotFound:
            return prefix + FormatText(texts.LoadText(ids::kStrFileNotFound, "s"), path);
        case ErrorCode::kPathNotFound:
            return prefix + FormatText(texts.LoadText(ids::kStrPathNotFound, "s"), path);
        case ErrorCode::kSharingViolation:
            return prefix + FormatText(texts.LoadText(ids::kStrSharingViolation, "s"), path);
        case ErrorCode::kWriteProtected:
            return prefix + FormatText(texts.LoadText(ids::kStrLocked, "s"), path);
        case ErrorCode::kInvalidPassword: return prefix + texts.Get(ids::kStrInvalidPassword);
        default: break;
    }
    // A message captured with the error wins over the system text for its errno.
    std::string text = error.message.empty() ? SystemErrorText(error.sysErrno) : error.message;
    // Without a prefix, the path goes first on its own line, since the system text does not name
    // it.
    if (prefix.empty()) return path + "\n" + text;
    return prefix + text;
}

}  // namespace tp
