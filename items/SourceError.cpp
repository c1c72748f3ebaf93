/*
 * Turns a failure value into the text, title and buttons of the message the panel shows, with one
 * case per kind.
 */
#include "items/SourceError.h"

#include "app/Texts.h"
#include "platform/Questions.h"
#include "res/ids.h"

namespace tp {

UserMessage MessageFor(const Texts& texts, const SourceError& error) {
    using Kind = SourceError::Kind;
    switch (error.kind) {
        // No failure means no message: an empty UserMessage.
        case Kind::None: return {};
        case Kind::System: return ErrorMessage(texts, error.path, error.error);
        case Kind::Exists: return ExistsMessage(texts, error.path);
        case Kind::ForbiddenName: return ForbiddenCharsMessage(texts, error.detail);
        case Kind::ReservedName: return ReservedNameMessage(texts, error.detail);
        case Kind::Replaced:
            return {FormatText(texts.LoadText(ids::kStrReplacedMeanwhile, "s"), error.path),
                    ids::kStrProgramName, mb::kOk | mb::kIconError};
        case Kind::NotReady:
        // Both volume cases ask Retry or Cancel and differ only in the text id they show.
        case Kind::VolumeGone: {
            const unsigned id = error.kind == Kind::NotReady ? ids::kStrDriveNotReady : ids::kStrDriveInvalid;
            return {FormatNumbered(texts.Get(id), {error.path}), ids::kStrProgramName,
                    mb::kRetryCancel | mb::kIconError};
        }
    }
    // Reached only for a value that none of the listed kinds matches.
    return {};
}

}  // namespace tp
