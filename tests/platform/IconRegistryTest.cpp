/*
 * Tests the icon registry, which hands out integer indices into its list of icons. An index stays
 * the same for the same request, and an index outside the list gives a null icon. A file that
 * carries its own picture, such as a desktop entry or an .ico image, gets its icon from its
 * content, or -1 when that cannot be read. A last test checks type names, which come from the MIME
 * database by extension.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QMimeDatabase>

#include "platform/ui/IconRegistry.h"
#include "platform/ui/TypeNames.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

TEST(IconRegistry, IndicesAreStableAndCachedPerExtension) {
    IconRegistry icons;
    const int folder = icons.FolderIcon();
    ASSERT_GE(folder, 0);
    EXPECT_EQ(icons.FolderIcon(), folder);
    EXPECT_FALSE(icons.Icon(folder).isNull());

    const int txt = icons.IconForExtension("txt");
    ASSERT_GE(txt, 0);
    // Asking for the same extension again must give the same index.
    EXPECT_EQ(icons.IconForExtension("txt"), txt);
    EXPECT_FALSE(icons.Icon(txt).isNull());
    // An extension no MIME type knows still gets an icon: the generic one.
    const int unknown = icons.IconForExtension("zzqqxx");
    EXPECT_GE(unknown, 0);
    // Both -1 and an index past the end of the list give a null icon.
    EXPECT_TRUE(icons.Icon(-1).isNull());
    EXPECT_TRUE(icons.Icon(100000).isNull());
    EXPECT_GE(icons.ProgramIcon(), 0);
    EXPECT_GE(icons.DriveIcon(IconRegistry::Drive::Optical), 0);
}

TEST(IconRegistry, FilesWithTheirOwnPicture) {
    test::TempDir dir;
    IconRegistry icons;
    // The Icon key counts only in [Desktop Entry], with spaces around '=' trimmed, so the icon
    // named "folder" gives the same index as FolderIcon.
    test::WriteFile(dir / "app.desktop",
                    "[Desktop Action x]\nIcon=nothing\n[Desktop Entry]\nName=A\nIcon = folder\n");
    const int own = icons.OwnFileIcon(dir / "app.desktop", "desktop");
    EXPECT_EQ(own, icons.FolderIcon());

    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(dir / "red.ico"), "ICO"));
    const int ico = icons.OwnFileIcon(dir / "red.ico", "ico");
    ASSERT_GE(ico, 0);
    // A red centre pixel shows the icon was read from the file itself, not taken from the generic
    // icons.
    EXPECT_EQ(icons.Icon(ico).pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));

    test::WriteFile(dir / "broken.ico", "not an icon");
    EXPECT_EQ(icons.OwnFileIcon(dir / "broken.ico", "ico"), -1);
    EXPECT_EQ(icons.OwnFileIcon(dir / "missing.desktop", "desktop"), -1);
}

TEST(TypeNames, FromTheMimeDatabaseByExtension) {
    QMimeDatabase db;
    // The expected name is read from the same database, so the test holds in any language setting.
    const std::string expected = db.mimeTypeForName(QStringLiteral("text/plain")).comment().toStdString();
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(TypeNameForExtension("txt"), expected);
    // Asking a second time must give the same name.
    EXPECT_EQ(TypeNameForExtension("txt"), expected);
    EXPECT_EQ(TypeNameForExtension("zzqqxx"), "");
    EXPECT_EQ(TypeNameForExtension(""), "");
}

}  // namespace
}  // namespace tp
