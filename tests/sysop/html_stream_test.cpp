/*
 * Checks the exact text that the HTML side produces from the game's own output. HtmlText turns
 * character set 437 into escaped UTF-8, ColorClasses names the classes that PageStyle must define,
 * HtmlStream wraps coloured runs in spans, and HtmlDocument puts a title, the style and a body
 * together. Results are compared byte for byte where spacing and line ends matter.
 */
#include "sysop/html_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal/text_file.h"

namespace qel {
namespace {

TEST(HtmlText, EscapesMarkupAndTranslatesTheCharacterSet)
{
    struct Case {
        // Strings rather than char pointers, since the "a\0b" case has a zero byte inside that a
        // pointer would take for the end.
        std::string cp437;
        std::string html;
    };
    const Case cases[] = {
        {"Plain words 123", "Plain words 123"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"Tom & \"Jerry's\"", "Tom &amp; &quot;Jerry&#39;s&quot;"},
        {"&amp;", "&amp;amp;"},
        {"Zo\x89 \xC4\xC4 \xFA", "Zo\xC3\xAB \xE2\x94\x80\xE2\x94\x80 \xC2\xB7"},
        {"line\r\nnext\tcol", "line\nnext\tcol"},
        {"\x1B[1;33mbold\x07\x7F", "[1;33mbold"},
        {std::string("a\0b", 3), "ab"},
        {"\x1F \x80\xFF", " \xC3\x87\xC2\xA0"},  // 31 is a control byte; 128 and 255 are letters
    };
    for (const Case& c : cases)
        EXPECT_EQ(HtmlText(c.cp437), c.html) << c.cp437;
}

TEST(ColorClasses, ForegroundAndBackgroundOfEveryPcColour)
{
    // The foreground gives the number after f, the background the one after b. Below, 17 - 16 = 1
    // and 9 - 8 = 1, hence "f1 b1".
    EXPECT_EQ(ColorClasses(ColorPair(14, 1)), "f14 b1");
    EXPECT_EQ(ColorClasses(ColorPair(0, 0)), "f0 b0");
    EXPECT_EQ(ColorClasses(ColorPair(15, 7)), "f15 b7");
    // A blink bit in the background and a foreground past 15 wrap as on the
    // screen.
    EXPECT_EQ(ColorClasses(ColorPair(17, 9)), "f1 b1");
    const std::string style(PageStyle());
    // The brace belongs to the search: without it ".f1" would also be found in ".f10".
    for (int k = 0; k < 16; ++k)
        EXPECT_NE(style.find(".f" + std::to_string(k) + "{color:"), std::string::npos) << k;
    // Starts at 1: ColorClasses hands out b0 too, but no rule for it is demanded here.
    for (int k = 1; k < 8; ++k)
        EXPECT_NE(style.find(".b" + std::to_string(k) + "{background:"), std::string::npos) << k;
    // The page's own text colours, for the light page and again for the
    // dark one; grey and black are the page's text, white is bold.
    for (int k = 0; k < 16; ++k) {
        const std::string rule = ".c" + std::to_string(k) + "{color:";
        const std::size_t first = style.find(rule);
        const bool ownColour = k != 0 && k != 7 && k != 15;
        EXPECT_EQ(first != std::string::npos, ownColour) << k;
        if (ownColour) {
            // Looks past the first match, so one rule alone isn't enough.
            EXPECT_NE(style.find(rule, first + 1), std::string::npos) << k << " on the dark page";
        }
    }
    EXPECT_EQ(style.find("url("), std::string::npos) << "no outside resource";
    EXPECT_EQ(style.find("@import"), std::string::npos);
}

TEST(HtmlStream, ColourCodesBecomeSpansAndTextIsEscaped)
{
    HtmlStream out;
    // The two digits are hexadecimal, background first: 1E is yellow (14) on blue (1). 07 closes
    // the span and opens none, and the span of 0C is still open at the end, so Take has to close
    // it.
    WriteColorCoded(out, "^\\1EWelcome^\\07 to <Andromeda>^\\0C!\n");
    EXPECT_EQ(out.Take(), "<span class=\"f14 b1\">Welcome</span> to &lt;Andromeda&gt;<span class=\"f12 b0\">!\n"
                          "</span>");
    // The stream starts anew in ordinary grey.
    out << "plain";
    EXPECT_EQ(out.Take(), "plain");
}

TEST(HtmlStream, ColourIsShownEvenWithTheNoColourFlag)
{
    HtmlStream out;
    out.SetNoColor(true);
    out << ColorPair(10) << "green" << NormalColor << "\n";
    EXPECT_EQ(out.Take(), "<span class=\"f10 b0\">green</span>\n");
}

TEST(HtmlDocument, IsAWholeUtf8PageWithItsStyleAndNoScript)
{
    // The title goes in already escaped and must come out the same, not as "&amp;amp;": escaping
    // is up to whoever calls HtmlDocument.
    const std::string page = HtmlDocument("A &amp; B", "<p>x</p>\n");
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">", 0), 0u) << page;
    EXPECT_NE(page.find("<title>A &amp; B</title>"), std::string::npos);
    EXPECT_NE(page.find("<style>" + std::string(PageStyle()) + "</style>"), std::string::npos);
    EXPECT_NE(page.find("<body>\n<p>x</p>\n</body>\n</html>\n"), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
}

} // namespace
} // namespace qel
