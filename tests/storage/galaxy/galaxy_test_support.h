#pragma once
// A small saved game for the galaxy tests, and ways to look at it.
#include <string>

#include "empire/empire_table.h"
#include "galaxy/galaxy.h"
#include "military/pirate_team.h"
#include "storage/galaxy/galaxy_files.h"
#include "storage/galaxy/system_record.h"
#include "storage/storage_test_support.h"

namespace qel::testing {

// The four files of the galaxy set, in one value.
struct GalaxyFiles {
    Bytes system, galaxy, empire, pirate;
    static GalaxyFiles Read()
    {
        return {ReadBytes(kSystemFile), ReadBytes(kGalaxyFile), ReadBytes(kEmpireFile), ReadBytes(kPirateFile)};
    }
    void Write() const
    {
        WriteBytes(kSystemFile, system);
        WriteBytes(kGalaxyFile, galaxy);
        WriteBytes(kEmpireFile, empire);
        WriteBytes(kPirateFile, pirate);
    }
    friend bool operator==(const GalaxyFiles&, const GalaxyFiles&) = default;
};

// What the game holds in memory, encoded, to compare whole states.
struct GalaxyMemory {
    GalaxyRecord galaxy;
    std::vector<Empire::Bytes> empires;
    std::vector<PirateTeam::Bytes> pirates;
    static GalaxyMemory Take()
    {
        GalaxyMemory memory{Galaxy(), {}, {}};
        for (const Empire& empire : Empires())
            memory.empires.push_back(empire.Encoded());
        for (const PirateTeam& team : PirateTeams())
            memory.pirates.push_back(team.Encoded());
        return memory;
    }
    // The game's content, leaving out the check blocks a save renews.
    bool SameContent(const GalaxyMemory& other) const
    {
        GalaxyRecord a = galaxy;
        GalaxyRecord b = other.galaxy;
        a.empireChecks = b.empireChecks = {};
        a.pirateChecks = b.pirateChecks = {};
        return a == b && empires == other.empires && pirates == other.pirates;
    }
};

// Memory filled with values no load would produce, so that a test sees
// what a load put there.
inline void ScribbleOverMemory()
{
    Galaxy().SetName("scribble");
    Galaxy().coordinatorFund = -77;
    for (Empire& empire : Empires()) {
        empire.SetName("scribble");
        empire.money = 1;
    }
    for (PirateTeam& team : PirateTeams()) {
        team.SetName("scribble");
        team.soldiers = -1;
    }
}

// A named galaxy with two empires and nine named pirate teams, saved.
inline void SaveSmallGame(std::string_view galaxyName = "Test Galaxy")
{
    CloseAllGalaxyOpens();
    System().SetDefaults();
    System().SetSysopName("Sysop");
    System().SetBbsName("Test BBS");
    Galaxy().SetDefaults();
    Galaxy().SetName(galaxyName);
    Galaxy().coordinatorFund = 4242;
    for (int slot = 0; slot < kEmpireSlots; ++slot)
        Empires()[static_cast<std::size_t>(slot)].Reset(slot);
    Empires()[3].SetName("Third Realm");
    Empires()[3].SetPlayer(5);
    Empires()[3].money = 123456;
    Empires()[7].SetName("Seventh Realm");
    Empires()[7].SetPlayer(2);
    for (int k = 1; k <= kPirateTeams; ++k) {
        PirateTeam& team = Pirate(k);
        team.teamNumber = static_cast<std::int16_t>(k);
        team.SetName("Gang " + std::to_string(k));
        ResetPirateTeam(team);
        team.soldiers = 100 * k;
    }
    ASSERT_TRUE(SaveGalaxy());
}

} // namespace qel::testing
