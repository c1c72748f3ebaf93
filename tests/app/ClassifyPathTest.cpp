/*
 * Checks ClassifyPath's location kinds for local, list-file, network, share, FTP, relative and
 * empty paths.
 */
#include <gtest/gtest.h>

#include "app/Paths.h"
#include "base/LocationKinds.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

TEST(ClassifyPath, KindsOfLocation) {
    test::TempDir dir;
    // The upper-case .LST extension still marks a list file; a missing local path is still a drive
    // path, while smb needs a share and ftp a path.
    test::WriteFile(dir / "names.LST", "x\n");
    test::WriteFile(dir / "notes.txt", "x\n");
    struct Case {
        std::string path;
        uint32_t kind;
    } cases[] = {
        {"/", kLocationDrivePath},
        {dir.path(), kLocationDrivePath},
        {dir / "missing/deeper", kLocationDrivePath},
        {dir / "names.LST", kLocationListFile},
        {dir / "notes.txt", 0},
        {"smb://", kLocationNetwork},
        {"smb://host", kLocationNetwork},
        {"smb://host/", kLocationNetwork},
        {"smb://host/share", kLocationShareFolder},
        {"smb://host/share/dir/", kLocationShareFolder},
        {"ftp://host/pub", kLocationFtp},
        {"ftp://host", 0},
        {"notes.txt", 0},
        {"sub/dir", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ClassifyPath(c.path), c.kind) << c.path;
}

}  // namespace
}  // namespace tp
