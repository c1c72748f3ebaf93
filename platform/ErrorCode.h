#pragma once
// An error captured where it happened, in the terms the error box understands: the few fixed codes that
// have texts of their own, or the system's errno whose text the system gives.

#include <string>

namespace tp {

struct ErrorCode {
    // The fixed codes; any other failure carries the errno in `sysErrno`.
    enum : int {
        kNone = 0,
        kFileNotFound = 2,
        kPathNotFound = 3,
        kSharingViolation = 32,
        kInvalidPassword = 86,
        kWriteProtected = -2,
        kSystem = -1000,  // text from strerror(sysErrno), or `message` when set
    };
    int code = kNone;
    int sysErrno = 0;
    std::string message;  // a library's own message where no errno applies

    bool ok() const { return code == kNone; }
    static ErrorCode None() { return {}; }
    static ErrorCode Fixed(int c) { return ErrorCode{c, 0, {}}; }
    static ErrorCode System(int e) { return ErrorCode{kSystem, e, {}}; }
    static ErrorCode Message(std::string text) { return ErrorCode{kSystem, 0, std::move(text)}; }
};

// Maps an errno of a call on `path` to the code shown to the user. ENOENT is "file not found" when the
// parent folder exists and "path not found" otherwise; `inCopyEngine` maps EEXIST to the write-protect text.
ErrorCode ErrorFromErrno(int err, const std::string& path, bool inCopyEngine = false);

// The system's text for an errno, in the user's language.
std::string SystemErrorText(int err);

}  // namespace tp
