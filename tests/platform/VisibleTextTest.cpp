#include <gtest/gtest.h>

#include "platform/ui/VisibleText.h"

namespace tp {
namespace {

TEST(VisibleText, ControlAndBidiCharactersBecomeVisibleMarks) {
    struct Case {
        std::string bytes;
        QString shown;
    } cases[] = {
        {"report.txt", QStringLiteral("report.txt")},
        {"", QString()},
        {"a\nb", QString::fromUtf16(u"a\u240Ab")},  // a newline cannot break the row
        {"esc\x1b", QString::fromUtf16(u"esc\u241B")},
        {std::string("nul\0x", 5), QString::fromUtf16(u"nul\u2400x")},
        {"del\x7f", QString::fromUtf16(u"del\u2421")},
        {"c1\xc2\x85", QStringLiteral("c1\\u0085")},
        // The "Trojan Source" trick: a right-to-left override would show "exe.txt" as if it were text.
        {"invoice\xe2\x80\xaetxt.exe", QStringLiteral("invoice\\u202Etxt.exe")},
        {"\xe2\x81\xa6x\xe2\x81\xa9", QStringLiteral("\\u2066x\\u2069")},
        {"lrm\xe2\x80\x8e", QStringLiteral("lrm\\u200E")},
        {"Grüße 日本 😀", QString::fromUtf8("Grüße 日本 😀")},      // ordinary text stays as it is
        {"bad\xff\xfe", QString::fromUtf16(u"bad\uFFFD\uFFFD")},  // not UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(VisibleText(c.bytes), c.shown) << c.bytes;
}

}  // namespace
}  // namespace tp
