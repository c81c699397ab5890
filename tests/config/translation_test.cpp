/*
 * Covers the translation table from parsing to output. Text is parsed into a table plus a list of
 * error messages, and the table replaces its entries wherever they occur. The last test installs a
 * table in the global slot that TranslateForOutput reads, so it has to empty that slot again for
 * later tests.
 */
#include "config/translation.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

// Errors are dropped unless the caller passes a vector, whose earlier content is then replaced.
TranslationTable Parse(std::string_view text, std::vector<String>* errorsOut = nullptr)
{
    std::vector<String> errors;
    TranslationTable table = ParseTranslationText(text, errors);
    if (errorsOut)
        *errorsOut = errors;
    return table;
}

TEST(Translation, ReplacesAnywhereFirstEntryWinsNoRetranslation)
{
    TranslationTable table = Parse("\"Credits\" \"Gold\"\n"
                                   "\"Credits\" \"Silver\"\n"
                                   "; a comment\n"
                                   "\"Gold\" \"Lead\"\n"
                                   "\"ab\" \"abab\"\r\n");
    // Gold and not Silver, as the first entry wins, and not Lead either, although Gold has an
    // entry of its own.
    EXPECT_EQ(table.Translate("You have 5 Credits"), "You have 5 Gold");
    EXPECT_EQ(table.Translate("NoCreditsHere"), "NoGoldHere");
    EXPECT_EQ(table.Translate("credits"), "credits");
    // Inserted text is not looked at again.
    EXPECT_EQ(table.Translate("ab-ab"), "abab-abab");
    EXPECT_EQ(table.Translate("Gold"), "Lead");
}

TEST(Translation, BadLinesAreCountedWithoutComments)
{
    std::vector<String> errors;
    Parse("; heading\n"
          "\"a\" \"b\"\n"
          "\n"
          "\"only one\"\n"
          "; more\n"
          "\"x\" (\"y\" \"z\")\n"
          "\"a\" \"b\" \"c\"\n",
          &errors);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "Error in translation file:  line 2 does not have two items on it.\n");
    EXPECT_EQ(errors[1], "Error in translation file:  line 3 needs to have two strings.\n");
    EXPECT_EQ(errors[2], "Error in translation file:  line 4 does not have two items on it.\n");
}

// A list in either place is no string.
TEST(Translation, AListFirstOrSecondNeedsTwoStrings)
{
    std::vector<String> errors;
    Parse("(\"x\") \"y\"\n\"x\" (\"y\")\n", &errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Error in translation file:  line 1 needs to have two strings.\n");
    EXPECT_EQ(errors[1], "Error in translation file:  line 2 needs to have two strings.\n");
}

TEST(Translation, TabsSeparateAndControlBytesAreReported)
{
    std::vector<String> errors;
    // The tab separates two items. The control byte in the second line ends its items after "a",
    // which leaves one and gives the error.
    TranslationTable table = Parse("\"Credits\"\t\"Gold\"\n"
                                   "\"a\"\x01\"b\"\n",
                                   &errors);
    EXPECT_EQ(table.Translate("5 Credits"), "5 Gold");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Error in translation file:  line 2 does not have two items on it.\n");
}

TEST(Translation, HookRules)
{
    TheTranslationTable() = Parse("\"Credits\" \"Gold\"\n\"ok\" \"fine\"\n");
    // A leading backslash is removed and switches translation off for the text.
    EXPECT_EQ(TranslateForOutput("\\Credits menu"), "Credits menu");
    // This text stays as it is despite its entry, while one more byte, as below, gets it
    // translated.
    EXPECT_EQ(TranslateForOutput("ok"), "ok");
    EXPECT_EQ(TranslateForOutput("ok!"), "fine!");
    EXPECT_EQ(TranslateForOutput("By @A, 5 Credits"), "By Orlin Vask, 5 Gold");
    EXPECT_EQ(TranslateForOutput("@A and @A"), "Orlin Vask and Orlin Vask");  // every one, from the first byte
    // The table outlives the test, and its entries would change the output of others.
    TheTranslationTable().Clear();
}

} // namespace
} // namespace qel
