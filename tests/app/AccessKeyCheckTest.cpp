/*
 * Checks that AccessKeyCheck, run on a Texts set to check mode 2, logs each access key shared by
 * two strings and each string that has more than one key, adding the language and the context
 * given at construction. With check mode 0 it reports nothing.
 */
#include <gtest/gtest.h>

#include "app/AccessKeyCheck.h"
#include "app/Texts.h"
#include "tests/support/RecordingSink.h"

namespace tp {
namespace {

using test::RecordingSink;

TEST(AccessKeyCheck, ReportsDuplicateAndDoubleKeys) {
    Texts texts;
    RecordingSink sink;
    texts.SetReportSink(&sink);
    texts.SetCheckMode(2);
    texts.SetLanguage("Deutsch", std::map<unsigned, std::string>{});
    AccessKeyCheck check(texts, "\nin dialog 316");
    check.Check("&Open", 1);
    check.Check("&Options", 2);
    check.Check("Save && &Close", 3);  // "&&" is a plain ampersand
    check.Check("&Yes &Two", 4);
    ASSERT_EQ(sink.logged.size(), 2u);
    // Keys are compared without case: 'O' in &Open and 'o' in &Options collide, and the later
    // string is named first.
    EXPECT_EQ(sink.logged[0],
              "MnemonicChecker: in Deutsch: Duplicate mnemonics found:'o' in: 2:'&Options' and 1:'&Open' in "
              "dialog 316\n");
    EXPECT_EQ(sink.logged[1],
              "MnemonicChecker: in Deutsch: There are more than one mnemonics in string 4:'&Yes &Two' in "
              "dialog 316\n");
    // In this mode reports are only logged, never shown in a box.
    EXPECT_TRUE(sink.shown.empty());

    texts.SetCheckMode(0);
    AccessKeyCheck quiet(texts, "");
    quiet.Check("&a", 1);
    quiet.Check("&a", 2);
    EXPECT_EQ(sink.logged.size(), 2u) << "nothing is checked outside check mode";
}

}  // namespace
}  // namespace tp
