/*
 * Checks SplitCommandWords: blanks and tabs separate words, quotes group blanks into one word and
 * are dropped, empty quotes give an empty word, an unclosed quote runs to the end, and blanks
 * alone give no words.
 */
#include <gtest/gtest.h>

#include "base/CommandWords.h"

namespace tp {
namespace {

TEST(CommandWords, BlanksSplitAndQuotesKeepThem) {
    using Words = std::vector<std::string>;
    struct Case {
        const char* command;
        Words words;
    } cases[] = {
        {"a -y  x\tz", {"a", "-y", "x", "z"}},      {"\"/opt/my tool\" -x", {"/opt/my tool", "-x"}},
        {"-p\"two words\"x", {"-ptwo wordsx"}},     {"say \"\" end", {"say", "", "end"}},
        {"\"open to the end", {"open to the end"}}, {"   ", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitCommandWords(c.command), c.words) << c.command;
}

}  // namespace
}  // namespace tp
