// Maintenance writes the web pages into "Web.Directory" when it is set,
// hourly as well as daily; a directory that cannot be written is logged
// once and the day goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/resource.h"
#include "maintenance/maintenance.h"
#include "maintenance_fixture.h"
#include "platform/error_sink.h"
#include "terminal/date_time.h"

namespace qel {
namespace {

// Runs maintenance in a scratch game and checks the web files and logged problems it leaves
// behind. Each test first names a web directory, then picks the time of a run, runs maintenance
// and reads the output files back. Error messages collect in one shared list, which shows whether
// a run complained and how often. The sink and the settings outlive a single test, so both are put
// back afterwards.
class MaintenanceWebPages : public test::MaintenanceGame {
protected:
    void SetUp() override
    {
        test::MaintenanceGame::SetUp();
        // The sink captures this fixture, so TearDown has to unhook it before the fixture goes.
        SetErrorSink([this](std::string_view message) { problems.emplace_back(message); });
        // The angle brackets make escaping visible: the HTML page must hold &lt;Star&gt;, the JSON
        // file the bare characters.
        Edit([](GalaxyRecord&, EmpireTable& empires) { test::Settle(empires, 4, "Web <Star>"); });
    }
    void TearDown() override
    {
        SetErrorSink(nullptr);
        ResetResources();
    }

    void UseWebDirectory(const std::string& directory)
    {
        game.Write("RESOURCE.DAT", "Web.Directory \"" + directory + "\"\n");
        // Resets the resources after the file is written, so the next lookup finds the new
        // directory.
        ResetResources();
    }

    std::vector<std::string> problems;
};

TEST_F(MaintenanceWebPages, TheDailyRunWritesThePagesTheFeedAndTheData)
{
    UseWebDirectory("site");
    NewRunAt(kDayOne + kEight + 2 * 3'600);
    ASSERT_EQ(RunMaintenance(), MaintenanceRun::HourlyOnly);
    ASSERT_TRUE(game.Exists("site/scores.json")) << "the hourly run writes the pages too";
    // Overwrites the hourly result, so finding the empire in it later proves a second write.
    game.Write("site/scores.json", "stale");

    NewRunOnDay(1);
    ASSERT_EQ(RunMaintenance(), MaintenanceRun::Daily);
    ASSERT_TRUE(game.Exists("site/index.html"));
    EXPECT_NE(game.Read("site/index.html").find("Web &lt;Star&gt;"), std::string::npos);
    const std::string news = game.Read("site/news.html");
    // The new day's newspaper is today's news; the day before moved to
    // yesterday.
    EXPECT_NE(news.find("<h2>" + DateTimeText(Today()) + "</h2>"), std::string::npos) << news;
    EXPECT_NE(news.find("The Galactic Star"), std::string::npos) << news;
    EXPECT_NE(game.Read("site/news.xml").find("The Galactic Star"), std::string::npos);
    EXPECT_NE(game.Read("site/scores.json").find("\"empire\": \"Web <Star>\""), std::string::npos)
        << "the daily run wrote them again";
    EXPECT_TRUE(problems.empty());
}

TEST_F(MaintenanceWebPages, AnUnwritableDirectoryIsLoggedAndTheDayGoesOn)
{
    // A plain file cannot contain a directory, so making blocker/site has to fail.
    game.Write("blocker", "a file, not a directory");
    UseWebDirectory("blocker/site");
    NewRunOnDay(1);
    ASSERT_EQ(RunMaintenance(), MaintenanceRun::Daily);
    ASSERT_EQ(problems.size(), 1u) << "one line for one export";
    EXPECT_EQ(problems.back(), "Could not write the web pages to blocker/site: the directory could not be made.");
    Reload();
    EXPECT_EQ(Galaxy().lastDailyMaintenance, Today());
}

} // namespace
} // namespace qel
