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

namespace qel {
namespace {

class WebExportTest : public ::testing::Test {
protected:
    WebExportTest()
    {
        (void)MakeDirectories("Data");
        System().SetDefaults();
        System().SetBbsName("Test BBS");
        Galaxy().SetName("<Andromeda & Co>");
        AddEmpire(2, "Zo\x89's <b>Realm</b>", 5000);
        AddEmpire(5, "Fallen", 0);
        EXPECT_TRUE(SaveGalaxy());
        test::TempGame::ForgetGalaxy();
    }

    static void AddEmpire(int slot, const char* name, int population)
    {
        Empire& empire = Empires()[static_cast<std::size_t>(slot)];
        empire.Reset(slot);
        empire.SetName(name);
        empire.population = population;
    }

    static std::string News(const std::string& text) { return "#date 100\r\n" + text + "\r\n"; }

    test::TempGame game;
};

TEST_F(WebExportTest, ScoresPageEscapesNamesAndKeepsTheTable)
{
    ASSERT_TRUE(ExportWebPages("web"));
    const std::string page = game.Read("web/index.html");
    EXPECT_NE(page.find("<title>&lt;Andromeda &amp; Co&gt;: scores</title>"), std::string::npos) << page;
    EXPECT_NE(page.find("<h1>&lt;Andromeda &amp; Co&gt;</h1>"), std::string::npos);
    EXPECT_NE(page.find("Zo\xC3\xAB&#39;s &lt;b&gt;Realm&lt;/b&gt;"), std::string::npos) << page;
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_NE(page.find("List of Players/Scores:"), std::string::npos);
    EXPECT_NE(page.find("DEAD!"), std::string::npos) << page;
    EXPECT_NE(page.find("\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80"), std::string::npos) << "the rules in UTF-8";
    EXPECT_NE(page.find("<a href=\"news.html\">"), std::string::npos);
    EXPECT_NE(page.find(", day 1 of play."), std::string::npos) << page;
}

TEST_F(WebExportTest, NewsPageHasTheDaysNewestFirstWithTheirColours)
{
    ASSERT_TRUE(MakeDirectories("NEWS"));
    game.Write("NEWS/NEWS0.MSG", News("^\\0FToday's <b>item</b>^\\07"));
    game.Write("NEWS/NEWS2.MSG", News("Two days & more"));
    game.Write("NEWS/NEWS1.MSG", News("^\\1EYesterday's item"));
    ASSERT_TRUE(ExportWebPages("web"));
    const std::string page = game.Read("web/news.html");
    const auto today = page.find("<h2>Today</h2>");
    const auto yesterday = page.find("<h2>Yesterday</h2>");
    const auto before = page.find("<h2>2 days ago</h2>");
    ASSERT_NE(today, std::string::npos) << page;
    EXPECT_LT(today, yesterday);
    EXPECT_LT(yesterday, before);
    EXPECT_EQ(page.find("<h2>3 days ago</h2>"), std::string::npos) << "a missing day is left out";
    EXPECT_NE(page.find("<span class=\"f15 b0\">Today&#39;s &lt;b&gt;item&lt;/b&gt;</span>"), std::string::npos)
        << page;
    EXPECT_NE(page.find("<span class=\"f14 b1\">Yesterday&#39;s item"), std::string::npos);
    EXPECT_NE(page.find("Two days &amp; more"), std::string::npos);
    EXPECT_EQ(page.find("#date"), std::string::npos);
}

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
    ASSERT_EQ(::stat("Data/Galaxy.II", &before), 0);
    const std::string galaxy = game.Read("Data/Galaxy.II");
    const std::string system = game.Read("Data/System.II");
    ASSERT_TRUE(ExportWebPages("web"));
    EXPECT_NE(game.Read("web/index.html"), "old page");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("web"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"index.html", "news.html"})) << "no temporary file left";
    struct stat after {};
    ASSERT_EQ(::stat("Data/Galaxy.II", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the galaxy was saved again";
    EXPECT_EQ(game.Read("Data/Galaxy.II"), galaxy);
    EXPECT_EQ(game.Read("Data/System.II"), system);
    EXPECT_FALSE(IsGalaxyOpen());
}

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
    game.Write("RESOURCE.DAT", "Web.Directory \"site/qel\"\n");
    ResetResources();
    EXPECT_EQ(RunWebExport(""), 0);
    EXPECT_TRUE(game.Exists("site/qel/index.html"));
    EXPECT_TRUE(game.Exists("site/qel/news.html"));
}

TEST_F(WebExportTest, MaintenanceWritesThePagesOnlyWhenWebDirectoryIsSet)
{
    ExportWebPagesIfSet(Galaxy());
    EXPECT_FALSE(game.Exists("index.html"));
    game.Write("RESOURCE.DAT", "Web.Directory \"site\"\n");
    ResetResources();
    ExportWebPagesIfSet(Galaxy());
    EXPECT_TRUE(game.Exists("site/index.html"));
}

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
