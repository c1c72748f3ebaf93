/*
 * Checks that a local listing fills the file-type column only once that column is shown, and asks
 * the type lookup once per extension. The fixture builds a TypeNames over a lambda that looks
 * extensions up in a small map and records each question. It wires that lambda into a
 * SourceContext next to the shared env's texts and workers. The test reads each item's type back
 * from the ItemList that CLocalFinder fills.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <map>

#include "base/Columns.h"
#include "items/CLocalFinder.h"
#include "items/TypeNames.h"
#include "tests/items/SourceTestSupport.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

class TypeNamesTest : public ::testing::Test {
protected:
    std::string TypeOf(const std::string& name) const {
        // A name missing from the list comes back as "<missing>" instead of a null dereference, so
        // a failed lookup shows up in the assertion message.
        const FileInfo* f = list.GetItem(list.FindItemByName(name, true));
        return f ? f->TypeName() : "<missing>";
    }

    // The database knows the types of a few extensions; the questions are counted.
    std::map<std::string, std::string> known{{"txt", "Plain text document"}, {"png", "PNG image"}};
    std::vector<std::string> asked;
    test::SourceEnv env;
    // Each call appends the extension it was asked about. An unknown extension gets an empty
    // string, after which the test expects a made-up name such as "XYZ File".
    TypeNames types{env.texts, [this](std::string_view ext) {
                        asked.emplace_back(ext);
                        auto it = known.find(std::string(ext));
                        return it == known.end() ? std::string() : it->second;
                    }};
    SourceContext context{env.texts, env.workers, types};
    test::TempDir dir;
    test::RecordingHost host;
    ItemList list;
};

TEST_F(TypeNamesTest, FilledOnlyWhenTheColumnIsShownAndAskedOncePerExtension) {
    for (const char* name : {"a.txt", "b.txt", "c.TXT", "d.png", "e.xyz", "noext"})
        test::WriteFile(dir / name, "");
    ASSERT_EQ(::mkdir((dir / "sub.txt").c_str(), 0755), 0);
    CLocalFinder source(&host, &list, context, dir.path(), "");

    // The list's default columns leave out kColumnFileType, so this first open must ask nothing
    // and leave every type empty.
    ASSERT_EQ(source.Open({}).status, kOpenDone);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(TypeOf("a.txt"), "");

    list.SetShownColumns(kColumnName | kColumnFileType);
    ASSERT_EQ(source.Open({}).status, kOpenDone);
    EXPECT_EQ(TypeOf("a.txt"), "Plain text document");
    EXPECT_EQ(TypeOf("c.TXT"), "Plain text document");
    EXPECT_EQ(TypeOf("d.png"), "PNG image");
    EXPECT_EQ(TypeOf("e.xyz"), "XYZ File");
    EXPECT_EQ(TypeOf("noext"), "File") << "no blank before it";
    EXPECT_EQ(TypeOf("sub.txt"), "Folder");
    EXPECT_EQ(asked.size(), 4u);  // txt, png, xyz and no extension

    // A file appearing later is typed from the cache.
    test::WriteFile(dir / "f.png", "");
    // The refresh picks up f.png, and its type comes from what TypeNames already holds: the count
    // of questions stays the same.
    ASSERT_TRUE(source.Refresh(true));
    EXPECT_EQ(TypeOf("f.png"), "PNG image");
    EXPECT_EQ(asked.size(), 4u);
}

}  // namespace
}  // namespace tp
