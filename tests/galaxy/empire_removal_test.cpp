/*
 * Checks how an empire leaves the game and what goes with it: treaties, covert targets, message
 * copies and pirate grudges. The tests settle a few empires, then either run a whole daily
 * maintenance or call DailyEmpireUpkeep or RemoveEmpireFromGame directly, and look at the slots
 * afterwards. Those that run maintenance change the galaxy through Edit, pick a day, run, and call
 * Reload before they read Empires() again. A slot number is both an array index and a bit
 * position, so slot 0 gets a test of its own.
 */
#include "galaxy/empire_removal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/resource.h"
#include "platform/error_sink.h"
#include "maintenance/maintenance.h"
#include "maintenance/maintenance_fixture.h"
#include "military/pirate_team.h"

namespace qel {
namespace {

using EmpireRemoval = test::MaintenanceGame;

constexpr int kGone = 3;  // the slot of the empire that leaves

// Dark Star (slot 0) and Blue Moon (slot 5) know Red Sun (slot 3): treaties,
// covert limits and message copies in both directions.
void ThreeEmpires(GalaxyRecord&, EmpireTable& empires)
{
    test::Settle(empires, 0, "Dark Star");
    test::Settle(empires, kGone, "Red Sun").daysUntilInactive = 2;
    test::Settle(empires, 5, "Blue Moon");
    for (int slot : {0, kGone, 5}) {
        Empire& e = empires[static_cast<std::size_t>(slot)];
        // Each set is a mask with one bit per slot. Bits 0, 3 and 5 make 0x29, so a set that loses
        // only slot 3 must end as 0x21.
        e.covertTargets.fill((1u << 0) | (1u << kGone) | (1u << 5));
        e.treaties.fill(0x0304'0102u);
        e.treaties[static_cast<std::size_t>(slot)] = 0;
        e.messageCopies.fill(2);
    }
}

TEST_F(EmpireRemoval, AnInactiveEmpireIsErasedWhenItsDaysRunOut)
{
    // The 3 is the number of days the erased line quotes below. The countdown itself starts at the
    // 2 from ThreeEmpires, so the run on day 1 leaves 1 and the run on day 2 reaches 0.
    LoadResourceText("Game.InactiveTimeOut 3\n");
    Edit(ThreeEmpires);
    NewRunOnDay(1);
    ASSERT_EQ(RunMaintenance(), MaintenanceRun::Daily);
    Reload();
    EXPECT_TRUE(Empires()[kGone].InUse()) << "one day left";
    EXPECT_EQ(TodaysNews().find("erased"), std::string::npos);

    NewRunOnDay(2);
    ASSERT_EQ(RunMaintenance(), MaintenanceRun::Daily);
    EXPECT_NE(TodaysNews().find("Empire Red Sun erased - inactive for 3 days."), std::string::npos) << TodaysNews();
    EXPECT_NE(game.Read("NEWS/NEWS0.MSG").find("Empire ^\\0FRed Sun^\\07 erased"), std::string::npos);

    Reload();
    const Empire& gone = Empires()[kGone];
    EXPECT_FALSE(gone.InUse());
    EXPECT_EQ(gone.empireNumber, kGone);
    EXPECT_EQ(gone.playerNumber, -1) << "the slot no longer belongs to the player";
    EXPECT_EQ(gone.TotalPlanets(), 27) << "the slot is reset for the next empire";
    for (int slot : {0, 5}) {
        const Empire& e = Empires()[static_cast<std::size_t>(slot)];
        EXPECT_TRUE(e.InUse());
        EXPECT_EQ(e.treaties[kGone], 0u);
        // 5 - slot is the other survivor: 5 for slot 0, and 0 for slot 5. The low byte of their
        // treaty went from 02 to 00 over the two daily runs, while the upper bytes stay as they
        // were.
        EXPECT_EQ(e.treaties[static_cast<std::size_t>(5 - slot)], 0x0304'0100u) << "a day off, kept";
        EXPECT_EQ(e.messageCopies[kGone], 0);
        EXPECT_EQ(e.messageCopies[static_cast<std::size_t>(5 - slot)], 2);
        // The daily limit sets 3, 4 and 6 were emptied; the others lose the
        // departed empire only.
        for (std::size_t set : {0u, 1u, 2u, 5u})
            EXPECT_EQ(e.covertTargets[set], (1u << 0) | (1u << 5)) << "set " << set;
    }
}

TEST_F(EmpireRemoval, ADeadEmpireIsReportedAsCollapsedOrAbdicated)
{
    struct Case {
        int planets;
        int population;
        const char* news;
    };
    // Only zero planets together with a population of exactly zero reads as abdicated. Planets or
    // people left over, or a population of -1, read as collapsed.
    const Case cases[] = {
        {0, 5, "Player Red Sun has collapsed!"},
        {0, 0, "Player Red Sun has abdicated!"},
        {4, 0, "Player Red Sun has collapsed!"},
        {0, -1, "Player Red Sun has collapsed!"},
    };
    ASSERT_EQ(OpenGalaxy(), 1);
    for (const Case& c : cases) {
        // Three of the cases expect the same line, so news kept from an earlier round could pass a
        // later one.
        ClearTodaysNews();
        Empire& e = test::Settle(Empires(), kGone, "Red Sun");
        for (PlanetEntry& entry : e.planets)
            entry.count = 0;
        e.Planets('O').count = c.planets;
        e.population = c.population;
        DailyEmpireUpkeep(e);
        EXPECT_FALSE(e.InUse()) << c.news;
        EXPECT_EQ(e.TotalPlanets(), 27) << "the slot is reset";
        EXPECT_NE(TodaysNews().find(c.news), std::string::npos) << TodaysNews();
    }
    CloseGalaxy();
}

// Bombing (set 3), hostages (set 4) and set-ups (set 6) are limited per
// turn period; the per-turn sets 0-2 are cleared by the turn, and the bribed
// agents of set 5 stay until an empire leaves.
TEST_F(EmpireRemoval, TheDailyUpkeepClearsOnlyThePeriodsCovertLimitsAndTheAttackCount)
{
    LoadResourceText("DeleteDeadPlayers 0\n");
    Empire e;
    e.Reset(0);
    e.SetName("Dark Star");
    // Bits 0 to 24 are all set, so a set that is only partly cleared shows up as well as one
    // wrongly left alone.
    e.covertTargets.fill(0x1FF'FFFFu);
    e.attacksToday = 3;
    DailyEmpireUpkeep(e);
    for (std::size_t set = 0; set < e.covertTargets.size(); ++set) {
        const bool periodLimit = set == 3 || set == 4 || set == 6;
        EXPECT_EQ(e.covertTargets[set], periodLimit ? 0u : 0x1FF'FFFFu) << "set " << set;
    }
    EXPECT_EQ(e.attacksToday, 0);
}

TEST_F(EmpireRemoval, TheEmpireOfTheFirstSlotLeavesAsAnyOther)
{
    Empire& first = Empires()[0];
    first.Reset(0);
    first.SetName("Dark Star");
    Empire& other = Empires()[5];
    other.Reset(5);
    other.SetName("Blue Moon");
    other.treaties[0] = 0x0304'0102u;
    other.messageCopies[0] = 2;
    // Only the bit of slot 0 is set, and no daily upkeep runs here, so the zeros expected below
    // come from the removal alone.
    other.covertTargets.fill(1u << 0);
    RemoveEmpireFromGame(first);
    EXPECT_EQ(other.treaties[0], 0u);
    EXPECT_EQ(other.messageCopies[0], 0);
    for (std::uint32_t set : other.covertTargets)
        EXPECT_EQ(set, 0u);
}

TEST_F(EmpireRemoval, WithDeletionOffNoEmpireIsEverDeleted)
{
    LoadResourceText("DeleteDeadPlayers 0\n");
    Edit([](GalaxyRecord& galaxy, EmpireTable& empires) {
        ThreeEmpires(galaxy, empires);
        // Slot 0 is now dead and slot 3 is on its last day, so a single run meets both reasons for
        // deletion.
        empires[0].population = 0;
        empires[kGone].daysUntilInactive = 1;
    });
    NewRunOnDay(1);
    ASSERT_EQ(RunMaintenance(), MaintenanceRun::Daily);
    Reload();
    for (int slot : {0, kGone, 5})
        EXPECT_TRUE(Empires()[static_cast<std::size_t>(slot)].InUse()) << slot;
    // The countdown still runs down to 0; only the erasing is held back.
    EXPECT_EQ(Empires()[kGone].daysUntilInactive, 0);
    EXPECT_EQ(Empires()[0].turnsUsedToday, 0) << "the upkeep itself still runs";
}

// Both ways daily maintenance erases an empire take the pirates' grudges
// against its slot with it; a new empire there starts with a clean slate.
TEST_F(EmpireRemoval, AnErasedEmpireTakesThePiratesGrudgesWithIt)
{
    struct Case {
        const char* why;
        void (*doom)(Empire&);
    };
    const Case cases[] = {
        {"inactive", [](Empire& e) { e.daysUntilInactive = 1; }},
        {"dead", [](Empire& e) { e.population = 0; }},
    };
    int day = 0;
    for (const Case& c : cases) {
        // The round before erased Red Sun, so all three empires are set up anew. The grudge
        // against slot 5 tells one cleared entry from a wiped array.
        Edit([&c](GalaxyRecord& galaxy, EmpireTable& empires) {
            ThreeEmpires(galaxy, empires);
            c.doom(empires[kGone]);
            for (PirateTeam& team : PirateTeams()) {
                team.grudge[kGone] = 6;
                team.grudge[5] = 2;
            }
        });
        // Each round takes a later day, because its run has to count as Daily again.
        NewRunOnDay(++day);
        ASSERT_EQ(RunMaintenance(), MaintenanceRun::Daily) << c.why;
        Reload();
        ASSERT_FALSE(Empires()[kGone].InUse()) << c.why;
        for (int k = 1; k <= kPirateTeams; ++k) {
            EXPECT_EQ(Pirate(k).grudge[kGone], 0) << c.why << " team " << k;
            EXPECT_EQ(Pirate(k).grudge[5], 2) << c.why << " team " << k;
        }
        CloseAllGalaxyOpens();
    }
}

// Each file's sweep says when it cannot read its file; with every file in
// the way, the order of those lines is the order of the sweeps.
TEST_F(EmpireRemoval, TheFilesAreSweptInTheirOrder)
{
    const char* order[] = {"Data/Trading", "Data/Message", "Data/Battles", "Data/Report", "Data/CovertOp", "Data/Event"};
    // A directory standing where the .II file belongs cannot be read as a stream, which makes each
    // sweep report its file by name.
    for (const char* file : order)
        std::filesystem::create_directories(std::string(file) + ".II/blocked");
    std::vector<std::string> swept;
    SetErrorSink([&](std::string_view message) {
        const std::size_t at = message.find("Error reading from ");
        // The phrase is 19 characters long, so "Error reading from Data/Trading.II" yields
        // "Data/Trading". Messages without the phrase are ignored.
        if (at != std::string_view::npos)
            swept.emplace_back(message.substr(at + 19, message.find(".II") - at - 19));
    });
    ASSERT_EQ(OpenGalaxy(), 1);
    ThreeEmpires(Galaxy(), Empires());
    RemoveEmpireFromGame(Empires()[kGone]);
    CloseGalaxy();
    // The sink writes to swept by reference, so it is taken out before swept goes out of scope.
    SetErrorSink(nullptr);
    EXPECT_EQ(swept, std::vector<std::string>(std::begin(order), std::end(order)));
}

TEST_F(EmpireRemoval, ARecordOfNoSlotTakesNothingWithIt)
{
    ASSERT_EQ(OpenGalaxy(), 1);
    ThreeEmpires(Galaxy(), Empires());
    const EmpireTable before = Empires();
    Empire stray = Empires()[kGone];
    // The copy is still Red Sun in all but its number, so a removal that went by anything else in
    // the record would change the table and differ from before.
    stray.empireNumber = -1;
    RemoveEmpireFromGame(stray);
    EXPECT_EQ(Empires(), before);
    EXPECT_EQ(stray.TotalPlanets(), before[kGone].TotalPlanets());
    CloseGalaxy();
}

} // namespace
} // namespace qel
