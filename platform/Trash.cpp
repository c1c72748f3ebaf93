/*
 * Moves an item to the trash through GIO's g_file_trash and turns any failure into the program's
 * ErrorCode. A GIO error code is first mapped back to an errno where one matches, so
 * ErrorFromErrno gives the same codes a direct system call would. A volume without a usable trash
 * becomes its own outcome rather than an error, and codes left unmapped keep GIO's message text.
 */
#include "platform/Trash.h"

#include <gio/gio.h>
#include <cerrno>

namespace tp {
namespace {

// The errno a GIO error code stands for (GIO made most of them from one), or 0.
int ErrnoOf(int gioCode) {
    switch (gioCode) {
        case G_IO_ERROR_NOT_FOUND: return ENOENT;
        case G_IO_ERROR_NOT_DIRECTORY: return ENOTDIR;
        case G_IO_ERROR_BUSY: return EBUSY;
        case G_IO_ERROR_NO_SPACE: return ENOSPC;
        case G_IO_ERROR_FILENAME_TOO_LONG: return ENAMETOOLONG;
        case G_IO_ERROR_TOO_MANY_LINKS: return ELOOP;
        case G_IO_ERROR_IS_DIRECTORY: return EISDIR;
        case G_IO_ERROR_NOT_EMPTY: return ENOTEMPTY;
        case G_IO_ERROR_EXISTS: return EEXIST;
        case G_IO_ERROR_INVALID_FILENAME: return EINVAL;
        case G_IO_ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
        case G_IO_ERROR_TIMED_OUT: return ETIMEDOUT;
        case G_IO_ERROR_HOST_UNREACHABLE: return EHOSTUNREACH;
        default: return 0;
    }
}

ErrorCode ErrorFromGio(const GError* error, const std::string& path) {
    if (error->domain == G_IO_ERROR) {
        if (error->code == G_IO_ERROR_READ_ONLY) return ErrorCode::Fixed(ErrorCode::kWriteProtected);
        // A permission error is first tried as EPERM, so ErrorFromErrno can decide from the path
        // whether the item is write protected; any other answer is reported as EACCES.
        if (error->code == G_IO_ERROR_PERMISSION_DENIED) {
            // GIO reports EACCES and EPERM alike; an immutable file is "write protected".
            ErrorCode e = ErrorFromErrno(EPERM, path);
            return e.code == ErrorCode::kWriteProtected ? e : ErrorCode::System(EACCES);
        }
        if (int err = ErrnoOf(error->code)) return ErrorFromErrno(err, path);
    }
    // Codes ErrnoOf maps to 0, and errors of any other domain, keep only GIO's text; a null
    // message gives an empty one.
    return ErrorCode::Message(error->message ? error->message : "");
}

}  // namespace

TrashResult MoveToTrash(const std::string& path) {
    GFile* file = g_file_new_for_path(path.c_str());
    GError* error = nullptr;
    gboolean ok = g_file_trash(file, nullptr, &error);
    // The GFile is released at once, since only the GError is needed after the call.
    g_object_unref(file);
    if (ok) return TrashResult{};
    TrashResult result;
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED)) {
        result.outcome = TrashResult::NoTrashHere;
    } else {
        result.outcome = TrashResult::Error;
        result.error = ErrorFromGio(error, path);
    }
    // Freed only after ErrorFromGio has read it, because the returned error is built from its code
    // and message.
    g_error_free(error);
    return result;
}

}  // namespace tp
