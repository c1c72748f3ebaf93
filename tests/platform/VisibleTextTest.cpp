/*
 * Checks that VisibleText gives VisibleMarks' marks as a QString, with invalid bytes shown as
 * U+FFFD.
 */
#include <gtest/gtest.h>

#include "platform/ui/VisibleText.h"

namespace tp {
namespace {

TEST(VisibleText, ShowsTheMarksAsQtText) {
    EXPECT_EQ(VisibleText("report.txt"), "report.txt");
    EXPECT_EQ(VisibleText("a\nb\xe2\x80\xae"), "a\\nb\\u202E");
    EXPECT_EQ(VisibleText("Grüße\xff"), QString::fromUtf16(u"Grüße\uFFFD"));
}

}  // namespace
}  // namespace tp
