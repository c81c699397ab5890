/*
 * Runs the web export against a small saved galaxy in a throwaway directory and checks the files,
 * the messages and the return values. The fixture saves two empires and then clears them from
 * memory, so an export has to start from what is on disk. Tests that need news or settings write
 * NEWS files or RESOURCE.DAT first, and reset the resources before the next export so that the new
 * settings count. Paths are relative to the temporary directory, which is the process's current
 * directory while a test runs. The last test stands apart and checks only the arithmetic of the
 * day of play.
 */
#include "sysop/web_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "config/resource.h"
#include "empire/empire_table.h"
#include "galaxy/galaxy.h"
#include "platform/files.h"
#include "storage/galaxy/system_record.h"
#include "sysop/temp_game.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

class WebExportTest : public ::testing::Test {
protected:
    // The game member is built before this body runs, so Data and the saved records land in the
    // temporary directory and not where the tests were started.
    WebExportTest()
    {
        (void)MakeDirectories("Data");
        System().SetDefaults();
        System().SetBbsName("Test BBS");
        Galaxy().SetName("<Andromeda & Co>");
        // Byte 0x89 is a code page letter and the tags are plain text to the game; the pages must
        // turn the first into UTF-8 and escape the second.
        AddEmpire(2, "Zo\x89's <b>Realm</b>", 5000);
        AddEmpire(5, "Fallen", 0);
        EXPECT_TRUE(SaveGalaxy());
        // Without this the empires would still be in memory, and a test could pass although the
        // export had read nothing from Data.
        test::TempGame::ForgetGalaxy();
    }

    // Changes memory only, so it has to come before SaveGalaxy. The slot is the direct index into
    // the table and is not checked; Reset comes first so that the name and population set after it
    // stay.
    static void AddEmpire(int slot, const char* name, int population)
    {
        Empire& empire = Empires()[static_cast<std::size_t>(slot)];
        empire.Reset(slot);
        empire.SetName(name);
        empire.population = population;
    }

    // A day's file with one stamped item. Stamp 100 is 100 seconds into 1970, so the item falls on
    // 1-Jan-1970.
    static std::string News(const std::string& text) { return "#date 100\r\n" + text + "\r\n"; }

    test::TempGame game;
};

TEST_F(WebExportTest, ScoresPageEscapesNamesAndLinksTheOtherFiles)
{
    ASSERT_TRUE(ExportWebPages("web"));
    const std::string page = game.Read("web/index.html");
    EXPECT_NE(page.find("<title>&lt;Andromeda &amp; Co&gt;: scores</title>"), std::string::npos) << page;
    EXPECT_NE(page.find("<h1>&lt;Andromeda &amp; Co&gt;</h1>"), std::string::npos);
    EXPECT_NE(page.find("<span class=\"name\">Zo\xC3\xAB&#39;s &lt;b&gt;Realm&lt;/b&gt;</span>"), std::string::npos)
        << page;
    // The find above proves that the escaped name is there; this one proves that no raw copy of
    // the tag is anywhere else on the page.
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_NE(page.find("<table class=\"scores\">"), std::string::npos);
    for (const char* link : {"news.html", "news.xml", "scores.json"})
        EXPECT_NE(page.find(std::string("<a href=\"") + link + "\">"), std::string::npos) << link;
    EXPECT_NE(page.find("Day 1 of play"), std::string::npos) << page;
    EXPECT_EQ(page.find("class=\"board\""), std::string::npos) << "no board named";
}

// A static page is read on days after it was written: each day is under
// its date, never "Today" or "Yesterday".
TEST_F(WebExportTest, NewsPageHasTheDaysNewestFirstUnderTheirDatesWithTheirColours)
{
    ASSERT_TRUE(MakeDirectories("NEWS"));
    // The stamp 172900 is two days of 86400 seconds plus 100, hence 3-Jan-1970. In the colour code
    // the hex digits 0F give the class c15.
    game.Write("NEWS/NEWS0.MSG", "#date 172900\r\n^\\0FToday's <b>item</b>^\\07\r\n");
    game.Write("NEWS/NEWS2.MSG", News("Two days & more"));
    // 86500 is one day and 100 seconds, hence 2-Jan-1970. In 1E the high digit is the background,
    // which the page drops; the low digit E gives c14.
    game.Write("NEWS/NEWS1.MSG", "#date 86500\r\n^\\1EYesterday's item\r\n");
    ASSERT_TRUE(ExportWebPages("web"));
    const std::string page = game.Read("web/news.html");
    const auto today = page.find("<h2>3-Jan-1970</h2>");
    const auto yesterday = page.find("<h2>2-Jan-1970</h2>");
    const auto before = page.find("<h2>1-Jan-1970</h2>");
    ASSERT_NE(today, std::string::npos) << page;
    EXPECT_LT(today, yesterday);
    EXPECT_LT(yesterday, before);
    for (const char* relative : {"Today", "Yesterday", "days ago"})
        EXPECT_EQ(page.find(std::string("<h2>") + relative), std::string::npos) << relative;
    // Also catches a missing 1-Jan heading: npos + 1 wraps to 0, so the search would start at the
    // top and find the heading for 3-Jan.
    EXPECT_EQ(page.find("<h2>", before + 1), std::string::npos) << "a missing day is left out";
    EXPECT_NE(page.find("<span class=\"c15\">Today&#39;s &lt;b&gt;item&lt;/b&gt;</span>"), std::string::npos)
        << page;
    EXPECT_NE(page.find("<span class=\"c14\">Yesterday&#39;s item</span>"), std::string::npos) << "no background";
    EXPECT_NE(page.find("<p class=\"head\"><strong>Two days &amp; more</strong></p>"), std::string::npos) << page;
    EXPECT_EQ(page.find("#date"), std::string::npos);
    EXPECT_EQ(page.find("<pre"), std::string::npos);
}

// Both pages name the feed in their heads; with a web address for the
// pages the feed names itself and links absolutely, otherwise relatively.
TEST_F(WebExportTest, BothPagesLeadToTheFeedAndTheFeedToItsPages)
{
    struct Case {
        const char* address;
        const char* base;  // what every link starts with
        bool self;
    };
    // A web address becomes the base of the links and gains a closing slash if it has none. A
    // telnet address, or one with markup in it, leaves the links relative and the feed without a
    // self link.
    const Case cases[] = {
        {"", "", false},
        {"telnet://bbs.example.org", "", false},
        {"https://bbs.example.org/qel", "https://bbs.example.org/qel/", true},
        {"http://bbs.example.org/", "http://bbs.example.org/", true},
        {"https://bad.example.org/<script>", "", false},
    };
    ASSERT_TRUE(MakeDirectories("NEWS"));
    game.Write("NEWS/NEWS0.MSG", News("An item"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        game.Write("RESOURCE.DAT", std::string("Web.Address \"") + c.address + "\"\n");
        // Settings are kept once read, so each round must drop them or it would go on with the
        // address of the round before.
        ResetResources();
        ASSERT_TRUE(ExportWebPages("web"));
        const std::string discovery = std::string("<link rel=\"alternate\" type=\"application/atom+xml\" title=\""
                                                  "&lt;Andromeda &amp; Co&gt;: daily news\" href=\"") +
                                      c.base + "news.xml\">";
        for (const char* page : {"web/index.html", "web/news.html"}) {
            const std::string html = game.Read(page);
            // One comparison checks presence and place: a link that is not found gives npos, the
            // largest value, which cannot be less than the position of the head's end.
            EXPECT_LT(html.find(discovery), html.find("</head>")) << page << "\n" << html;
        }
        const std::string feed = game.Read("web/news.xml");
        EXPECT_NE(feed.find(std::string("<link rel=\"alternate\" type=\"text/html\" href=\"") + c.base +
                            "news.html\"/>"),
                  std::string::npos)
            << feed;
        // The entry's link ends in the day's own anchor, made from the item's stamp of 100
        // seconds, so it leads to that day's section of the news page.
        EXPECT_NE(feed.find(std::string("<link rel=\"alternate\" type=\"text/html\" href=\"") + c.base +
                            "news.html#news-1970-01-01\"/>"),
                  std::string::npos)
            << feed;
        const std::string self = std::string("<link rel=\"self\" type=\"application/atom+xml\" href=\"") + c.base +
                                 "news.xml\"/>";
        // Compares two truths, so a self link fails the test when it is there without a web
        // address just as when it is missing with one.
        EXPECT_EQ(feed.find(self) != std::string::npos, c.self) << feed;
        EXPECT_EQ(feed.find("<script>"), std::string::npos);
    }
    ResetResources();
}

// The NEWS directory is not even made here, so the export must take its absence as no news and
// still succeed.
TEST_F(WebExportTest, NoNewsSaysSo)
{
    ASSERT_TRUE(ExportWebPages("web"));
    EXPECT_NE(game.Read("web/news.html").find("<p>No news yet.</p>"), std::string::npos);
}

TEST_F(WebExportTest, PagesReplaceOldOnesWholeAndTheGameIsNotWritten)
{
    ASSERT_TRUE(MakeDirectories("web"));
    game.Write("web/index.html", "old page");
    struct stat before {};
    // The inode is kept as well as the bytes: a save that put an identical new file in place of
    // the old one would pass the comparison of contents but change the inode.
    ASSERT_EQ(::stat("Data/Galaxy.II", &before), 0);
    const std::string galaxy = game.Read("Data/Galaxy.II");
    const std::string system = game.Read("Data/System.II");
    ASSERT_TRUE(ExportWebPages("web"));
    EXPECT_NE(game.Read("web/index.html"), "old page");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("web"))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no set order, so the names are sorted before they are compared with
    // the list.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"index.html", "news.html", "news.xml", "scores.json"}))
        << "no temporary file left";
    struct stat after {};
    ASSERT_EQ(::stat("Data/Galaxy.II", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the galaxy was saved again";
    EXPECT_EQ(game.Read("Data/Galaxy.II"), galaxy);
    EXPECT_EQ(game.Read("Data/System.II"), system);
    EXPECT_FALSE(IsGalaxyOpen());
}

// A plain file stands in the way, first as the target itself and then as its parent. The galaxy
// must be closed again after these failures too, or later opens would find it held.
TEST_F(WebExportTest, ADirectoryThatCannotBeWrittenFails)
{
    game.Write("blocker", "a file where the directory should be");
    EXPECT_FALSE(ExportWebPages("blocker"));
    EXPECT_FALSE(ExportWebPages("blocker/web"));
    EXPECT_EQ(RunWebExport("blocker"), 1);
    EXPECT_FALSE(IsGalaxyOpen());
}

TEST_F(WebExportTest, RunModeTakesWebDirectoryWhenNoDirectoryIsGiven)
{
    EXPECT_EQ(RunWebExport(""), 1) << "no directory at all";
    // Neither site nor site/qel exists yet, so the export has to make the parent directory as
    // well.
    game.Write("RESOURCE.DAT", "Web.Directory \"site/qel\"\n");
    ResetResources();
    EXPECT_EQ(RunWebExport(""), 0);
    EXPECT_TRUE(game.Exists("site/qel/index.html"));
    EXPECT_TRUE(game.Exists("site/qel/news.html"));
}

TEST_F(WebExportTest, MaintenanceWritesThePagesOnlyWhenWebDirectoryIsSet)
{
    ExportWebPagesIfSet();
    // The current directory is where pages would land if a missing setting were taken as a
    // relative path.
    EXPECT_FALSE(game.Exists("index.html"));
    game.Write("RESOURCE.DAT", "Web.Directory \"site\"\n");
    ResetResources();
    ExportWebPagesIfSet();
    EXPECT_TRUE(game.Exists("site/index.html"));
}

// What the sysop's runs say of the export, and what the log keeps.
TEST_F(WebExportTest, TheRunSaysWhatItWroteMadeOrCouldNotWrite)
{
    // Catches what the runs print. Taking the sent text also empties it, so each check below sees
    // only what was printed since the last take.
    test::ScriptedCaller caller;
    EXPECT_EQ(RunWebExport("site"), 0);
    EXPECT_NE(caller.TakeSentText().find("Made the directory site.\n"), std::string::npos);
    EXPECT_EQ(RunWebExport("site"), 0);
    EXPECT_EQ(caller.TakeSentText().find("Made the directory"), std::string::npos) << "it was there";
    const std::string log = game.Read("SYSOP.LOG");
    EXPECT_NE(log.find("Wrote the web pages to site, a directory made for them."), std::string::npos) << log;
    // Must stay ahead of the failing runs below, which are expected to go wrong; up to here the
    // log holds two successful exports.
    EXPECT_EQ(log.find("Could not write"), std::string::npos) << log;
    // A failure says what failed (and, in brackets, what the system said
    // of it, when it said anything).
    game.Write("blocker", "a file where the directory should be");
    // The whole text is compared, so in this case no system message in brackets follows it.
    EXPECT_EQ(ExportWebPages("blocker/web").problem, "the directory could not be made");
    EXPECT_EQ(RunWebExport("blocker/web"), 1);
    EXPECT_NE(caller.TakeSentText().find("could not be written to blocker/web: "), std::string::npos);
    // Maintenance's export says it on the console of a sysop's run.
    game.Write("RESOURCE.DAT", "Web.Directory \"blocker/web\"\n");
    ResetResources();
    ExportWebPagesIfSet();
    EXPECT_NE(caller.TakeSentText().find("Could not write the web pages to blocker/web: "), std::string::npos);
    game.Write("RESOURCE.DAT", "Web.Directory \"site2\"\n");
    ResetResources();
    ExportWebPagesIfSet();
    // An exact match: apart from the directory it made, a successful maintenance export prints
    // nothing.
    EXPECT_EQ(caller.TakeSentText(), "Made the directory site2 for the web pages.\n");
}

TEST_F(WebExportTest, NoGalaxyNoPages)
{
    ASSERT_TRUE(RemoveFile("Data/Galaxy.II"));
    const WebExport outcome = ExportWebPages("web");
    EXPECT_FALSE(outcome.written);
    // A search backwards from position 0 can match only at the start, so this tests the beginning
    // of the text and leaves room for a reason after it.
    EXPECT_EQ(outcome.problem.rfind("the galaxy could not be read", 0), 0u) << outcome.problem;
    EXPECT_FALSE(game.Exists("web/index.html"));
}

// The day is 1 plus the whole intervals that have passed: 7 days at an interval of 3 make 1 + 2 =
// 3. Before the first day it is 0, and an interval of 0 counts as 1, so 4 days later is day 5.
TEST(DayOfPlay, CountsMaintenanceIntervalsFromTheFirstDay)
{
    GalaxyRecord galaxy;
    galaxy.firstDayOfPlay = 100 * kSecondsPerDay;
    struct Case {
        int interval;
        int daysLater;
        int day;
    };
    const Case cases[] = {{1, -1, 0}, {1, 0, 1}, {1, 1, 2}, {1, 9, 10}, {2, 1, 1}, {2, 2, 2}, {3, 7, 3}, {0, 4, 5}};
    for (const Case& c : cases) {
        galaxy.maintenanceInterval = static_cast<std::int16_t>(c.interval);
        EXPECT_EQ(DayOfPlay(galaxy, galaxy.firstDayOfPlay + c.daysLater * kSecondsPerDay), c.day)
            << c.interval << " " << c.daysLater;
    }
}

} // namespace
} // namespace qel
