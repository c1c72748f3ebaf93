/*
 * Checks both formatters. FormatText fills each %s in turn, turns %% into % and ignores unused
 * arguments. FormatNumbered puts argument N at each %N, inserts nothing for a missing one and
 * never rescans inserted text.
 */
#include <gtest/gtest.h>

#include "base/TextFormat.h"

namespace tp {
namespace {

TEST(TextFormat, FormatTextFillsSpecifiersInOrder) {
    EXPECT_EQ(FormatText("Version %s", "1.28b"), "Version 1.28b");
    EXPECT_EQ(FormatText("%s of %s bytes, 100%%", "1", "2"), "1 of 2 bytes, 100%");
    EXPECT_EQ(FormatText("no specifier", "x"), "no specifier");
}

TEST(TextFormat, NumberedPlaceholdersGoWhereTheyStandAndAreFilledOnce) {
    EXPECT_EQ(FormatNumbered("%2 is in the way of %1", {"a", "b"}), "b is in the way of a");
    EXPECT_EQ(FormatNumbered("%1/%1 %3", {"x"}), "x/x ") << "a missing argument inserts nothing";
    EXPECT_EQ(FormatNumbered("%1", {"%2", "no"}), "%2") << "inserted text is not read again";
    // A % not followed by a digit is kept as it stands.
    EXPECT_EQ(FormatNumbered("100% of %1%", {"it"}), "100% of it%");
}

}  // namespace
}  // namespace tp
