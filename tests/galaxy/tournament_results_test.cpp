/*
 * Checks how tournament points are counted and ranked and how the results are shown. The tests
 * work on their own empire table and galaxy record, which are passed in as arguments, so nothing
 * has to be saved or opened. SetUp empties the slots and sets the dates, Alive fills single slots,
 * and a test then weakens an empire where it needs a dead or barely living one.
 */
#include "galaxy/tournament_results.h"

#include <gtest/gtest.h>

#include "platform/screen_model.h"
#include "screen_cells.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

class TournamentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int slot = 0; slot < kEmpireSlots; ++slot)
            empires[static_cast<std::size_t>(slot)].Reset(-1);
        galaxy.SetDefaults();
        galaxy.firstDayOfPlay = MakeDate(1994, 7, 1);
        galaxy.lastDayOfPlay = MakeDate(1994, 7, 9);
    }
    // Reset gives the slot a new empire's planets and people, so it counts as living until a test
    // takes them away.
    Empire& Alive(int slot, const char* name, std::int32_t points)
    {
        Empire& e = empires[static_cast<std::size_t>(slot)];
        e.Reset(slot);
        e.SetName(name);
        e.masterPoints = points;
        return e;
    }
    test::ScriptedCaller caller;
    EmpireTable empires{};
    GalaxyRecord galaxy;
};

// The empires are founded out of slot order on purpose of the ranking: 30 points take rank 1, both
// 20s take rank 2, and 5 points take rank 4 because three empires are ahead.
TEST_F(TournamentTest, EqualPointsShareARankAndTheNextRankSkips)
{
    Alive(3, "Delta", 20);
    Alive(1, "Beta", 30);
    Alive(7, "Hotel", 5);
    Alive(2, "Gamma", 20);
    const std::vector<RankedSlot> ranked = RankTournament(empires);
    ASSERT_EQ(ranked.size(), 4u);
    EXPECT_EQ(ranked[0].slot, 1);
    EXPECT_EQ((std::vector<int>{ranked[0].rank, ranked[1].rank, ranked[2].rank, ranked[3].rank}),
              (std::vector<int>{1, 2, 2, 4}));
    EXPECT_EQ(ranked[3].slot, 7);
    // Equal points are never exchanged: Gamma (C) stays ahead of Delta (D).
    EXPECT_EQ(ranked[1].slot, 2);
    EXPECT_EQ(ranked[2].slot, 3);
}

TEST_F(TournamentTest, OnePlanetOnePersonAndOnePointAreEnoughToBeListed)
{
    Empire& least = Alive(6, "Golf", 1);
    for (PlanetEntry& entry : least.planets)
        entry.count = 0;
    // Planets and population sit at the smallest living value; with either at 0 the empire would
    // be dead and unlisted.
    least.planets[0].count = 1;
    least.population = 1;
    const std::vector<RankedSlot> ranked = RankTournament(empires);
    ASSERT_EQ(ranked.size(), 1u);
    EXPECT_EQ(ranked[0].slot, 6);
    EXPECT_EQ(ranked[0].points, 1);
}

TEST_F(TournamentTest, DeadEmpiresScoreNothingAndAreNotListed)
{
    Alive(0, "Alpha", 12);
    // Echo has points and planets but no people, and Foxtrot below has people but no planets.
    // Either lack is enough to bring the points to 0, so Alpha leads with 12 against their stored
    // 50 and 40.
    Alive(4, "Echo", 50).population = 0;
    Empire& planetless = Alive(5, "Foxtrot", 40);
    for (PlanetEntry& entry : planetless.planets)
        entry.count = 0;
    EXPECT_EQ(TournamentPoints(empires[4]), 0);
    EXPECT_EQ(TournamentPoints(empires[5]), 0);
    ShowTournamentResults(galaxy, empires);
    EXPECT_EQ(caller.Screen(),
              "\nTournament Results\n"
              "Tournament started:  1-Jul-1994\n"
              "Tournament ended:    9-Jul-1994\n"
              "\nEmpires are listed by rank:\n"
              " #      Empire name                          Points\n"
              " 1:  A  Alpha                                    12\n");
}

TEST_F(TournamentTest, TheResultsAreDrawnInTheirColours)
{
    // The title yellow (14), both dates light red (12); of a rank line the
    // rank yellow, the colon brown (6), the letter light red, the name white
    // (15) and the points light green (10).
    Alive(0, "Alpha", 12);
    caller.Console().UseScreen();
    ShowTournamentResults(galaxy, empires);
    const ScreenModel& screen = *caller.Console().Screen();
    ASSERT_EQ(screen.RowText(2).substr(0, 18), "Tournament Results");
    ASSERT_EQ(screen.RowText(8).substr(0, 13), " 1:  A  Alpha");
    // Each entry is row, column and colour, counted from 1. The blank first line puts the title in
    // row 2, the dates in rows 3 and 4 from column 22, and the only rank line in row 8.
    test::ExpectCellColors(screen, {{2, 1, 14}, {3, 22, 12}, {4, 22, 12}, {8, 2, 14}, {8, 3, 6}, {8, 6, 12}, {8, 9, 15},
                                    {8, 51, 10}});
}

TEST_F(TournamentTest, NobodyWithPointsMeansNoWinners)
{
    // A living empire with 0 points is not ranked, so the list heading is dropped as well.
    Alive(0, "Alpha", 0);
    ShowTournamentResults(galaxy, empires);
    const std::string text = caller.SentText();
    EXPECT_NE(text.find("There were no winners.\n"), std::string::npos);
    EXPECT_EQ(text.find("listed by rank"), std::string::npos);
}

} // namespace
} // namespace qel
