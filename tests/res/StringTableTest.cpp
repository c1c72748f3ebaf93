/*
 * Checks the built-in text table against res/ids.h. BuiltinText looks a text up by number and
 * gives an empty optional where there is none, and BuiltinTextIds lists the numbers that have
 * text. The tests pin exact texts whose blanks, escapes and spelling must pass through unchanged,
 * and check which control numbers have tool-tip text and which have none. They also parse the
 * header with a regular expression to tie each text to a named constant and each text constant to
 * a text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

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
    // Number 4 has no text, so the result is an empty optional, not an empty string.
    EXPECT_FALSE(BuiltinText(4).has_value());
    auto all = BuiltinTextIds();
    // The id list comes sorted ascending.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
}

// Texts whose escapes, blanks and misspellings are easy to lose on the way from the table to the program.
TEST(StringTable, TrickyTextsSurviveTheTable) {
    struct Case {
        unsigned id;
        std::string_view text;
    };
    const Case cases[] = {
        {ids::kStrButtonBarTexts, "F2 Rename\tF3 View\tF4 Edit\tF5 Copy\tF6 Move\tF7 New folder\tF8 Delete"},
        {ids::kStrImageViewerTitle, "Image Viewer\n\n\n\n.bmp"},
        {ids::kStrCannotOpenFolder, "Could not open folder:\n %s"},
        {ids::kStrReading, "Reading '%s' ... "},
        {ids::kStrByteUnit, " byte"},
        {ids::kStrTextKeys, "W - Wrap text to window   D - ASCII/DOS  A - ANSI/Windows "},
        {ids::kStrSubitemsListed,
         "ambiguous to add to the list because some of its subitems are already in the list. Do you want to "
         "remove the existing subitems  and add this to the list? "},
        {ids::kStrParentAlreadyListed,
         "ambiguous to add to the list, because its parent '%s' is already in the list. Do you wan't to skip "
         "it and keep the parent item?"},
        {ids::kStrWriteError, "An error occured while writing '%s' !\n"},
        {ids::kStrFavoritePathExists,
         "'%1' path already exists in the favorites with the name: '%2'. \nDo you really want to add it "
         "again?"},
        {ids::kPaneCaretPosition, "          "},
        {ids::kPaneZoom, "100 %"},
        {ids::kCtlConfirmDragDrop, "&Drag && Drop operation"},
        {ids::kCtlShowBadChars, "Containing bad charachters"},
        {ids::kCtlThanksGroup, "Special thanks to "},
        {ids::kCmdComparePanels, "Compare the two panel's contents\nCompare"},
    };
    for (const Case& c : cases) {
        // The trace names the number of the text that failed.
        SCOPED_TRACE(c.id);
        EXPECT_EQ(BuiltinText(c.id), c.text);
    }
}

// Where a control's label differs from the text with its number, the text is the tool tip, and where
// dialogs label the same control differently, no text exists, so each dialog keeps its own label.
TEST(StringTable, ControlTextsAreToolTipsOrAbsent) {
    EXPECT_EQ(BuiltinText(ids::kCtlAddItem), "Add new item");
    EXPECT_EQ(BuiltinText(ids::kCtlBrowse), "Browse");
    EXPECT_EQ(BuiltinText(ids::kCtlCancel), "&Cancel");
    EXPECT_FALSE(BuiltinText(ids::kCtlRecursive).has_value());
    EXPECT_FALSE(BuiltinText(ids::kCtlCaseSensitive).has_value());
    EXPECT_FALSE(BuiltinText(ids::kCtlTargetPath).has_value());
}

// Reads the header from the path the build gives as TP_IDS_HEADER and collects every constant by
// value. A multimap keeps every name when two share a value. An unreadable header gives an empty
// map, which the test's first assertion reports.
std::multimap<unsigned, std::string> ConstantsOfIdsHeader() {
    std::ifstream in(TP_IDS_HEADER);
    std::stringstream source;
    source << in.rdbuf();
    std::string text = source.str();
    std::multimap<unsigned, std::string> byValue;
    // Only this exact form is matched: a constant written with other spacing, another type or a
    // non-decimal value is not seen.
    std::regex constant(R"(constexpr unsigned (k\w+) = (\d+);)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), constant); it != std::sregex_iterator();
         ++it)
        byValue.emplace(static_cast<unsigned>(std::stoul((*it)[2])), (*it)[1]);
    return byValue;
}

TEST(StringTable, EveryTextHasAConstantAndEveryTextConstantAText) {
    auto constants = ConstantsOfIdsHeader();
    ASSERT_GT(constants.count(ids::kStrProgramName), 0u) << "ids.h was not read from " << TP_IDS_HEADER;
    for (const auto& [value, name] : constants) {
        // Only names starting with kStr or kText must have a text; other constants may have none.
        bool namesText = name.rfind("kStr", 0) == 0 || name.rfind("kText", 0) == 0;
        if (namesText) {
            EXPECT_TRUE(BuiltinText(value).has_value()) << name << " = " << value << " has no text";
        }
    }
    // The commands' prompts are named by their block: their number follows from the command's.
    for (unsigned id : BuiltinTextIds())
        if (id < ids::kCommandPromptBase || id >= ids::kPromptEnd) {
            // Outside the range from kCommandPromptBase up to kPromptEnd, every number that has a
            // text must have a constant in the header.
            EXPECT_GT(constants.count(id), 0u) << "text " << id << " has no name";
        }
}

}  // namespace
}  // namespace tp
