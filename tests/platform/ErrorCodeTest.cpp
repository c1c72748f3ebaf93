/*
 * Checks how errno values map to the program's own error codes. The path and a copy-engine flag
 * can change the result, and errors without a code of their own become kSystem, which keeps the
 * raw errno.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/ErrorCode.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

TEST(ErrorCode, MapsErrnoToTheCodesWithTextsOfTheirOwn) {
    test::TempDir dir;
    // ENOENT turns into kPathNotFound when the parent folder is missing too, and EEXIST turns into
    // kWriteProtected only in the copy engine.
    struct Case {
        int err;
        std::string path;
        bool copyEngine;
        int code;
    } cases[] = {
        {ENOENT, dir / "missing.txt", false, ErrorCode::kFileNotFound},
        {ENOENT, dir / "no-folder/missing.txt", false, ErrorCode::kPathNotFound},
        {ENOTDIR, dir / "x", false, ErrorCode::kPathNotFound},
        {EBUSY, dir / "x", false, ErrorCode::kSharingViolation},
        {ETXTBSY, dir / "x", false, ErrorCode::kSharingViolation},
        {EROFS, dir / "x", false, ErrorCode::kWriteProtected},
        {EEXIST, dir / "x", true, ErrorCode::kWriteProtected},
        {EEXIST, dir / "x", false, ErrorCode::kSystem},
        {EACCES, dir / "x", false, ErrorCode::kSystem},
        {EPERM, dir / "x", false, ErrorCode::kSystem},
        {0, dir / "x", false, ErrorCode::kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        ErrorCode e = ErrorFromErrno(c.err, c.path, c.copyEngine);
        EXPECT_EQ(e.code, c.code);
        // The raw errno is checked only for kSystem, the one code that carries it.
        if (c.code == ErrorCode::kSystem) {
            EXPECT_EQ(e.sysErrno, c.err);
        }
    }
    EXPECT_FALSE(SystemErrorText(EACCES).empty());
}

}  // namespace
}  // namespace tp
