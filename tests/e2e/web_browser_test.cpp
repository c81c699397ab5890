// The web pages as a reader's browser sees them: a ruler joins the game
// over the line with a name full of markup and accented letters, the sysop
// exports the pages, and headless Chromium parses them into the document a
// reader gets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "command_output.h"
#include "pty_caller.h"
#include "run_qel.h"

namespace qel::test {
namespace {

// The browser's path, or empty when it is not installed.
std::string FindChromium()
{
    for (const char* candidate : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
        if (::access(candidate, X_OK) == 0)
            return candidate;
    return "";
}

// The document Chromium builds from the page, serialised again.
std::string RenderedDom(const std::string& browser, const std::string& page, const std::string& profile)
{
    std::string command = "timeout 120 '" + browser + "' --headless --disable-gpu --no-first-run " +
                          "--disable-background-networking --disable-component-update --disable-sync " +
                          "--user-data-dir='" + profile + "' ";
    if (::geteuid() == 0)
        command += "--no-sandbox ";
    return CommandOutput(command + "--dump-dom 'file://" + page + "' 2>/dev/null");
}

// The text inside the first element that starts with `open`, up to `close`.
std::string Between(const std::string& text, const std::string& open, const std::string& close)
{
    const auto start = text.find(open);
    if (start == std::string::npos)
        return "";
    const auto from = start + open.size();
    const auto end = text.find(close, from);
    return end == std::string::npos ? "" : text.substr(from, end - from);
}

class WebPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        browser_ = FindChromium();
        if (browser_.empty())
            GTEST_SKIP() << "chromium is not installed";
        ASSERT_EQ(RunQel(dir_.Path(), {"Reset", "-Reset.Defaults"}).exitCode, 0);
        dir_.Write("DOORFILE.VX", "Web Tester\r\n1\r\n1\r\n25\r\n38400\r\n1\r\n60\r\n");
    }

    // A new ruler joins with the empire name `empire` (code page 437) and
    // leaves at once.
    void Join(const std::string& empire)
    {
        PtyCaller caller;
        ASSERT_TRUE(caller.Ready());
        dir_.Write("RESOURCE.DAT", "Serial.Device \"" + caller.Device() + "\"\nRandom.Seed 77\n");
        ASSERT_TRUE(caller.Start(dir_.Path(), {}));
        struct Step {
            const char* waitFor;
            std::string keys;
        };
        const Step steps[] = {
            {"PAUSED", " "},
            {"Which one?", "2"},
            {"Which one?", "4"},
            {"join this game?", "y"},
            {"Enter the name of your ruler:", "Captain Tester\r"},
            {"ale?", "f"},
            {"Is this correct?", "y"},
            {"view the instructions?", "n"},
            {"Which one would you like?", "\r"},
            {"Choose a name for your new empire:", empire + "\r"},
            {"Name your empire", "y"},
            {"and you now rule", ""},
        };
        for (const Step& step : steps) {
            ASSERT_TRUE(caller.Next(step.waitFor)) << step.waitFor << "\n" << caller.Seen();
            caller.Type(step.keys);
        }
        caller.HangUp();
        (void)caller.Wait();
    }

    std::string Render(const std::string& name)
    {
        TempGameDir profile;
        return RenderedDom(browser_, dir_.File("web/" + name), profile.Path());
    }

    std::string browser_;
    TempGameDir dir_;
};

TEST_F(WebPages, AReaderSeesTheNamesAsTextInTheirOwnLetters)
{
    Join("Zo\x89's <b>Realm</b> & Co");
    dir_.Write("NEWS/NEWS1.MSG", "#date 100\r\n^\\0CThe <script>alert(1)</script> pirates^\\07 struck.\r\n");
    QelRun run = RunQel(dir_.Path(), {"Export", "web"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::string scores = Render("index.html");
    ASSERT_NE(scores.find("</html>"), std::string::npos) << "the browser gave no document:\n" << scores;
    EXPECT_EQ(Between(scores, "<h1>", "</h1>"), "QEL Demo Galaxy");
    EXPECT_NE(scores.find("<title>QEL Demo Galaxy: scores</title>"), std::string::npos);
    // The name is text in UTF-8: no element came out of it.
    const std::string table = Between(scores, "<pre class=\"screen\">", "</pre>");
    EXPECT_NE(table.find("Zo\xC3\xAB's &lt;b&gt;Realm&lt;/b&gt; &amp; Co"), std::string::npos) << table;
    EXPECT_EQ(scores.find("<b>"), std::string::npos);
    EXPECT_NE(table.find("List of Players/Scores:"), std::string::npos);
    EXPECT_NE(table.find("\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80"), std::string::npos) << "the rules drawn in UTF-8";
    EXPECT_NE(scores.find("<a href=\"news.html\">"), std::string::npos);
    for (const char* outside : {"<script", "<link", "<img", "src=", "http:", "https:"})
        EXPECT_EQ(scores.find(outside), std::string::npos) << outside;

    const std::string news = Render("news.html");
    ASSERT_NE(news.find("</html>"), std::string::npos) << news;
    const auto today = news.find("<h2>Today</h2>");
    const auto yesterday = news.find("<h2>Yesterday</h2>");
    ASSERT_NE(today, std::string::npos) << news;
    EXPECT_LT(today, yesterday) << "newest first";
    EXPECT_NE(news.find("The game was reset."), std::string::npos);
    EXPECT_NE(news.find("<span class=\"f12 b0\">The &lt;script&gt;alert(1)&lt;/script&gt; pirates</span> struck."),
              std::string::npos)
        << news;
    EXPECT_EQ(news.find("<script"), std::string::npos);
}

} // namespace
} // namespace qel::test
