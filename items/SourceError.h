#pragma once
// Why an operation of a source failed, as a value: the panel that asked tells the user. Sources never
// show anything themselves, so that they can run on any thread and be tested without a GUI.

#include <string>

#include "app/UserMessage.h"
#include "platform/ErrorCode.h"

namespace tp {

class Texts;

struct SourceError {
    enum class Kind {
        None,
        System,         // a system call failed on `path`; `error` was captured where it failed
        Exists,         // `path` exists already, and was left alone
        ForbiddenName,  // the new name holds one of the characters `detail` (those of the volume)
        ReservedName,   // the new name `detail` is "." or ".."
        NotReady,       // the volume `path` is there but cannot be read now (no medium, a dead server)
        VolumeGone,     // the volume `path` that held the folder has gone (the medium was taken out)
        Replaced,       // another process replaced the folder `path` while a walk was in it: left alone
    };
    Kind kind = Kind::None;
    std::string path;
    ErrorCode error;
    std::string detail;

    explicit operator bool() const { return kind != Kind::None; }
    // A failed system call on `path`, mapped at once (ErrorFromErrno looks at the path as it is now).
    static SourceError System(int err, const std::string& path) {
        return {Kind::System, path, ErrorFromErrno(err, path), {}};
    }
    static SourceError Of(Kind kind, std::string path, std::string detail = {}) {
        return {kind, std::move(path), {}, std::move(detail)};
    }
};

// What the user is told about `error` (a Retry/Cancel box for a volume that is not ready or gone).
UserMessage MessageFor(const Texts& texts, const SourceError& error);

}  // namespace tp
