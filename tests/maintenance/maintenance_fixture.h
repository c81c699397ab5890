#pragma once
// Test support: a game set up in a scratch directory, a clock that tests
// move on, and the news of today read back without its "#date" lines.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "empire/empire_table.h"
#include "galaxy/galaxy.h"
#include "storage/galaxy/system_record.h"
#include "sysop/temp_game.h"
#include "terminal/date_time.h"
#include "terminal/test_caller.h"

namespace qel::test {

// A news file's text without the "#date" lines that stamp its records.
inline std::string NewsWithoutDates(const std::string& news)
{
    std::string out;
    std::size_t at = 0;
    while (at < news.size()) {
        std::size_t end = news.find('\n', at);
        end = end == std::string::npos ? news.size() : end + 1;
        if (news.compare(at, 6, "#date ") != 0)
            out += news.substr(at, end - at);
        at = end;
    }
    return out;
}

// Only the visible text: colour codes ("^\" and two characters) dropped and
// CR LF made LF.
inline std::string NewsPlainText(const std::string& news)
{
    std::string out;
    for (std::size_t i = 0; i < news.size(); ++i) {
        if (news[i] == '^' && i + 1 < news.size() && news[i + 1] == '\\') {
            i += 3;
            continue;
        }
        if (news[i] == '\r')
            continue;
        out += news[i];
    }
    return out;
}

// A living empire in `slot`, ruled by player `slot`, that was played today.
inline Empire& Settle(EmpireTable& empires, int slot, const char* name)
{
    Empire& e = empires[static_cast<std::size_t>(slot)];
    e.Reset(slot);
    e.SetName(name);
    e.SetPlayer(slot);
    e.daysUntilInactive = 10;
    return e;
}

// The items of a plain news text, one per line, each with its marker taken
// off and its continuation lines joined to it by a blank; heading lines
// and empty lines are left out.
inline std::string NewsItems(const std::string& plain)
{
    const std::string first(4, static_cast<char>(196));
    const std::string more = std::string(" ") + static_cast<char>(250) + "  ";
    std::string out;
    std::size_t at = 0;
    while (at < plain.size()) {
        std::size_t end = plain.find('\n', at);
        end = end == std::string::npos ? plain.size() : end;
        std::string line = plain.substr(at, end - at);
        at = end + 1;
        if (line.find_first_not_of(static_cast<char>(196)) == std::string::npos)
            continue;  // a rule
        const bool starts = line.compare(0, 4, first) == 0;
        if (!starts && line.compare(0, 4, more) != 0)
            continue;
        line = line.substr(4);
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        if (starts && !out.empty())
            out += '\n';
        else if (!starts)
            out += ' ';
        out += line;
    }
    return out.empty() ? out : out + '\n';
}

class MaintenanceGame : public ::testing::Test {
protected:
    // The start of the test's first day; the runs happen at 8:00 am.
    static constexpr DateTime kDayOne = 773'971'200;
    static constexpr DateTime kEight = 8 * 3'600;

    void SetUp() override
    {
        NewRunAt(kDayOne + kEight);
        System().SetSysopName("Sam");
        System().SetBbsName("StarBase");
        std::filesystem::create_directory("Data");
        Galaxy().SetName("Andromeda");
        ASSERT_TRUE(SaveGalaxy());
    }

    // A new run of the program at `moment`: nothing in memory, the start
    // time taken from the clock.
    void NewRunAt(DateTime moment)
    {
        CloseAllGalaxyOpens();
        caller.Clock().SetLocalSeconds(moment);
        CaptureStartTime();
        TempGame::ForgetGalaxy();
    }
    void NewRunOnDay(int day, DateTime timeOfDay = kEight)
    {
        NewRunAt(kDayOne + day * kSecondsPerDay + timeOfDay);
    }

    // Opens the galaxy, lets `change` work on it and saves it.
    template <typename Change>
    void Edit(Change change)
    {
        ASSERT_EQ(OpenGalaxy(), 1);
        change(Galaxy(), Empires());
        CloseGalaxy();
    }

    // The galaxy as the files hold it.
    void Reload()
    {
        CloseAllGalaxyOpens();
        TempGame::ForgetGalaxy();
        ASSERT_EQ(OpenGalaxy(), 1);
    }

    std::string TodaysNews() const { return NewsPlainText(NewsWithoutDates(game.Read("NEWS/NEWS0.MSG"))); }
    void ClearTodaysNews() const
    {
        std::filesystem::create_directory("NEWS");
        game.Write("NEWS/NEWS0.MSG", "");
    }
    // The items of today's news, one a line.
    std::string TodaysItems() const { return NewsItems(TodaysNews()); }

    ScriptedCaller caller;
    TempGame game;
};

} // namespace qel::test
