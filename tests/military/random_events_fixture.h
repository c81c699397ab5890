#pragma once
// The empire and pirate teams of the random events' tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "military/pirate_team.h"
#include "storage/galaxy/galaxy_state.h"
#include "terminal/chosen_draws.h"
#include "terminal/output_stream.h"
#include "terminal/temp_dir.h"

namespace qel::test {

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
