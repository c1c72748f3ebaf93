#include <gtest/gtest.h>

#include "res/StringTable.h"
#include "res/ids.h"

namespace tp {
namespace {

TEST(StringTable, TextsByNumberKeepEveryByte) {
    EXPECT_EQ(BuiltinText(ids::kStrProgramName), "Twinpane");
    // Double blanks are kept as written.
    EXPECT_EQ(BuiltinText(ids::kStrIdlePrompt),
              "F2 - Rename  F3 - View  F4 - Edit  F5 - Copy  F6 - Move  F7 - New folder  F8 -  Delete");
    EXPECT_EQ(BuiltinText(ids::kTextMissingSpecifiers),
              "String: '%s' (ID:%u)\ndoes not contain the needed type secifiers: %s");
    EXPECT_FALSE(BuiltinText(1).has_value());
    auto all = BuiltinTextIds();
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
}

}  // namespace
}  // namespace tp
