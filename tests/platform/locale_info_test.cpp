#include "platform/locale_info.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

// The country's separators: a thousands separator of one byte is taken, an
// empty or longer one (a narrow no-break space in UTF-8) keeps the comma.
TEST(LocaleInfo, ThousandsSeparatorOfOneByteOnly)
{
    EXPECT_EQ(ThousandsSeparatorOf(".", ','), '.');
    EXPECT_EQ(ThousandsSeparatorOf("'", ','), '\'');
    EXPECT_EQ(ThousandsSeparatorOf("", ','), ',');
    EXPECT_EQ(ThousandsSeparatorOf("\xE2\x80\xAF", ','), ',');
    EXPECT_EQ(ThousandsSeparatorOf(nullptr, ','), ',');
}

// The time separator is what follows the hour, in 24- or 12-hour form.
TEST(LocaleInfo, TimeSeparatorFollowsTheHour)
{
    struct Case {
        const char* format;
        char separator;
    } cases[] = {
        {"%H:%M:%S", ':'},
        {"%H.%M.%S", '.'},
        {"%I:%M:%S %p", ':'},
        {"%p %I.%M", '.'},
        {"kl. %H.%M", '.'},
        {"%Hh%M", 'h'},
        {"%H%M", ':'},   // no separator: the usual one
        {"%M:%H", ':'},  // the hour last
        {"%T", ':'},
        {"%", ':'},
        {"", ':'},
        {nullptr, ':'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeSeparatorOf(c.format), c.separator) << (c.format ? c.format : "(none)");
}

} // namespace
} // namespace qel
