/*
 * Tests CutText, which shortens a string to fit a pixel width by ending it with "..." and reports
 * in its bool argument whether it cut, and HasSizeUnit, which accepts sizes ending in a unit and
 * rejects plain numbers, words and empty text.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

#include "panels/ui/PanelCellText.h"

namespace tp {
namespace {

TEST(PanelCellText, CutKeepsTheLongestPrefixThatFitsWithDots) {
    QFont font;
    font.setPixelSize(14);
    const QFontMetrics fm(font);
    const QString text = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    bool cut = true;
    // At the text's full width nothing is cut.
    EXPECT_EQ(CutText(text, fm, fm.horizontalAdvance(text), cut), text);
    EXPECT_FALSE(cut);

    for (int width :
         {fm.horizontalAdvance(text) - 1, 100, 40, fm.horizontalAdvance(QStringLiteral("a...")), 3}) {
        const QString shown = CutText(text, fm, width, cut);
        EXPECT_TRUE(cut);
        ASSERT_TRUE(shown.endsWith(QStringLiteral("...")));
        const qsizetype kept = shown.size() - 3;
        // When not even one character fits, the result may be wider than the width.
        EXPECT_TRUE(kept == 0 || fm.horizontalAdvance(shown) <= width) << width;
        // One more kept character would not fit, so the kept prefix is the longest one that does.
        EXPECT_GT(fm.horizontalAdvance(text.left(kept + 1) + QStringLiteral("...")), width) << width;
    }
    // A character outside the basic plane is never split.
    const QString emoji = QString::fromUtf8("a😀😀😀😀😀😀😀😀😀😀");
    // Every width is tried so that no cut can end halfway through a surrogate pair.
    for (int width = 0; width < fm.horizontalAdvance(emoji); ++width) {
        const QString kept = CutText(emoji, fm, width, cut).chopped(3);
        EXPECT_TRUE(kept.isEmpty() || !kept.back().isHighSurrogate()) << width;
    }
}

TEST(PanelCellText, SizeUnits) {
    EXPECT_TRUE(HasSizeUnit("12,056KB"));
    EXPECT_TRUE(HasSizeUnit("3MB"));
    EXPECT_TRUE(HasSizeUnit("1,024GB"));
    EXPECT_TRUE(HasSizeUnit("5TB"));
    EXPECT_FALSE(HasSizeUnit("1,234,567"));
    EXPECT_FALSE(HasSizeUnit("<Folder>"));
    EXPECT_FALSE(HasSizeUnit(""));
}

}  // namespace
}  // namespace tp
