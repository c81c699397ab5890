#pragma once
// The empire and pirate teams of the random events' tests, and seeds that
// make the random source yield the draws a case chooses.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "military/pirate_team.h"
#include "storage/galaxy/galaxy_state.h"
#include "terminal/output_stream.h"
#include "terminal/random.h"
#include "terminal/temp_dir.h"

namespace qel::test {

// rnd(n) yielding `value`; a value of -1 takes whatever comes.
struct Draw {
    std::int32_t n;
    std::int32_t value;
};

// Whether a source seeded with `seed` yields the draws in order.
inline bool YieldsDraws(std::uint32_t seed, const std::vector<Draw>& draws)
{
    Random source(seed);
    for (const Draw& draw : draws) {
        const std::int32_t got = source.Below(draw.n);
        if (draw.value >= 0 && got != draw.value)
            return false;
    }
    return true;
}

// The seed whose draws, taken as rnd(n) in order, yield the chosen values,
// or 1 when there is none (check with YieldsDraws). The first draw is set
// exactly; the rest are looked for among the seeds that agree with it. The
// source's low bits run in short cycles, so some lists cannot be had: after
// rnd(8000) 2,499, for one, rnd(50) is always even.
inline std::uint32_t SeedForDraws(const std::vector<Draw>& draws)
{
    if (draws.empty())
        return 1;
    const Draw first = draws.front();
    const std::int64_t step = first.n > 0 && first.value >= 0 ? first.n : 1;
    for (std::int64_t d = first.value >= 0 ? first.value : 0; d <= std::numeric_limits<std::int32_t>::max();
         d += step) {
        const std::uint32_t seed = SeedForNextDraw(static_cast<std::int32_t>(d));
        if (YieldsDraws(seed, draws))
            return seed;
    }
    return 1;
}

// The state the source reaches from `seed` after `count` draws.
inline std::uint32_t StateAfter(std::uint32_t seed, std::size_t count)
{
    Random source(seed);
    for (std::size_t i = 0; i < count; ++i)
        (void)source.Draw();
    return source.State();
}

class RandomEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetThousandsSeparator(',');
        savedTeams = PirateTeams();
        savedGalaxy = Galaxy();
        for (int i = 1; i <= kPirateTeams; ++i)
            ResetPirateTeam(i);
        PirateTeam& team = Pirate(2);
        team.SetName("Blackbeard");
        team.teamNumber = 2;
    }
    void TearDown() override
    {
        PirateTeams() = savedTeams;
        Galaxy() = savedGalaxy;
    }

    // A hundred planets of every type, year 1.
    static Empire Settled()
    {
        Empire e;
        e.Reset(4);
        e.SetName("Tyrell");
        for (PlanetEntry& entry : e.planets)
            entry.count = 100;
        e.year = 1;
        e.money = 1'000'000;
        e.population = 10'000;
        e.generals = 60;
        return e;
    }

    // Each screen an event offers, as a text file that shows its name. It
    // ends without a line end: a key typed ahead at a line end would stop
    // the screen, and the key is for the pause after it.
    static void WriteScreens()
    {
        std::filesystem::create_directory("Screens");
        for (const char* name : {"Revolt", "Thieves", "HighTax", "FoodLost", "Planets", "Nuclear", "Chemical",
                                 "Psionic"})
            std::ofstream(std::string("Screens/") + name + ".TXT") << "[" << name << "]";
    }

    PirateTable savedTeams;
    GalaxyRecord savedGalaxy;
    TempCurrentDir dir;
};

} // namespace qel::test
