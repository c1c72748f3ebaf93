#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cctype>
#include <map>

#include "items/CLocalFinder.h"
#include "items/Columns.h"
#include "items/TypeNames.h"
#include "tests/items/SourceTestSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestApp.h"

namespace tp {
namespace {

// Knows the types of a few names; counts the questions.
class FakeTypeNames : public TypeNameProvider {
public:
    std::string TypeNameOf(const std::string& path) override {
        asked.push_back(path);
        auto dot = path.rfind('.');
        std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto it = known.find(ext);
        return it == known.end() ? std::string() : it->second;
    }
    std::map<std::string, std::string> known{{"txt", "Plain text document"}, {"png", "PNG image"}};
    std::vector<std::string> asked;
};

class TypeNamesTest : public ::testing::Test {
protected:
    void SetUp() override { InstallTypeNameProvider(&types); }
    void TearDown() override { InstallTypeNameProvider(nullptr); }
    std::string TypeOf(const std::string& name) const {
        const FileInfo* f = list.GetItem(list.FindItemByName(name, true));
        return f ? f->typeName : "<missing>";
    }

    test::TestApp app;
    test::TempDir dir;
    test::RecordingHost host;
    ItemList list;
    FakeTypeNames types;
};

TEST_F(TypeNamesTest, FilledOnlyWhenTheColumnIsShownAndAskedOncePerExtension) {
    for (const char* name : {"a.txt", "b.txt", "c.TXT", "d.png", "e.xyz", "noext"})
        test::WriteFile(dir / name, "");
    ASSERT_EQ(::mkdir((dir / "sub.txt").c_str(), 0755), 0);
    CLocalFinder source(&host, &list, dir.path(), "");

    ASSERT_EQ(source.Open({}, 0), kOpenDone);
    EXPECT_TRUE(types.asked.empty());
    EXPECT_EQ(TypeOf("a.txt"), "");

    list.SetShownColumns(kColumnName | kColumnFileType);
    ASSERT_EQ(source.Open({}, 0), kOpenDone);
    EXPECT_EQ(TypeOf("a.txt"), "Plain text document");
    EXPECT_EQ(TypeOf("c.TXT"), "Plain text document");
    EXPECT_EQ(TypeOf("d.png"), "PNG image");
    EXPECT_EQ(TypeOf("e.xyz"), "XYZ File");
    EXPECT_EQ(TypeOf("noext"), "File") << "no blank before it";
    EXPECT_EQ(TypeOf("sub.txt"), "Folder");
    EXPECT_EQ(types.asked.size(), 4u);  // txt, png, xyz and no extension

    // A file appearing later is typed from the cache.
    test::WriteFile(dir / "f.png", "");
    ASSERT_TRUE(source.Refresh(true));
    EXPECT_EQ(TypeOf("f.png"), "PNG image");
    EXPECT_EQ(types.asked.size(), 4u);
}

}  // namespace
}  // namespace tp
