// The pirate team record and its reset.
#include <gtest/gtest.h>

#include "military/pirate_team.h"
#include "storage/storage_test_support.h"

namespace qel {
namespace {

using testing::Bytes;

// Checks the pirate team record from three sides: a stored record is decoded field by field and
// encoded back to the same bytes, a reset team is compared with a newly built one, and the shared
// table is checked for its order. The first two tests start from the same fixture, so the reset is
// tried on a team whose stocks are all filled. The last test also settles when a team counts as
// active.
TEST(PirateTeamRecord, DecodesTheFixtureAtItsOffsetsAndEncodesItBack)
{
    // Laid out by hand (tests/fixtures/storage/make_fixtures.py), team 4.
    const Bytes bytes = testing::ReadBytes(testing::FixturePath("pirate_record.bin"));
    // Decode gets a bare pointer and no length, so the size has to be right before it reads;
    // ASSERT ends the test here if it is not.
    ASSERT_EQ(bytes.size(), PirateTeam::kRecordSize);
    PirateTeam team;
    team.Decode(bytes.data());
    EXPECT_EQ(team.Name(), "Gang 4");
    EXPECT_EQ(team.teamNumber, 4);
    EXPECT_EQ(team.lastUpdate, 774000004);
    EXPECT_EQ(team.reserved[0], 4);
    // 104 x 7 + 4 = 732, of which the low byte is kept: 732 - 512 = 220.
    EXPECT_EQ(team.reserved[104], (104 * 7 + 4) & 0xFF);
    EXPECT_EQ(team.color, 0x1A);
    const std::int32_t stocks[] = {team.credits,        team.food,          team.soldiers,
                                   team.fighters,       team.defenseStations, team.heavyCruisers,
                                   team.carriers,       team.generals,      team.covertAgents};
    for (int s = 0; s < 9; ++s)
        EXPECT_EQ(stocks[s], 4000 + s) << "stock " << s;
    for (int t = 0; t < 16; ++t)
        EXPECT_EQ(team.planets[static_cast<std::size_t>(t)], 40 + t) << "planet entry " << t;
    for (int e = 0; e < 25; ++e)
        EXPECT_EQ(team.grudge[static_cast<std::size_t>(e)], 400 + e) << "grudge " << e;
    EXPECT_TRUE(team.IsActive());
    PirateTeam::Bytes back = team.Encoded();
    EXPECT_EQ(Bytes(back.begin(), back.end()), bytes);
}

TEST(PirateTeamRecord, ResetKeepsNameAndNumberAndClearsTheRest)
{
    testing::ScratchDirectory directory;  // start time at the test moment
    PirateTeam team;
    team.Decode(testing::ReadBytes(testing::FixturePath("pirate_record.bin")).data());
    ResetPirateTeam(team);
    EXPECT_EQ(team.Name(), "Gang 4");
    EXPECT_EQ(team.teamNumber, 4);
    EXPECT_EQ(team.lastUpdate, StartTime());
    EXPECT_EQ(team.color, 7);
    const std::int32_t stocks[] = {team.credits,        team.food,          team.soldiers,
                                   team.fighters,       team.defenseStations, team.heavyCruisers,
                                   team.carriers,       team.generals,      team.covertAgents};
    for (int s = 0; s < 9; ++s)
        EXPECT_EQ(stocks[s], 0) << "stock " << s;
    PirateTeam expected;
    expected.name = team.name;
    expected.teamNumber = 4;
    expected.lastUpdate = StartTime();
    EXPECT_EQ(team, expected);
}

TEST(PirateTeamTable, HoldsNineTeamsInPlaceOrderStartingUncreated)
{
    // Teams count from 1 and the table from 0. Comparing addresses shows that Pirate(k) hands out
    // the entry itself and not a copy.
    for (int k = 1; k <= kPirateTeams; ++k)
        EXPECT_EQ(&Pirate(k), &PirateTeams()[static_cast<std::size_t>(k - 1)]);
    PirateTeam fresh;
    ResetPirateTeam(fresh);
    EXPECT_EQ(fresh.Encoded()[PirateLayout::kTeamNumber], 0);  // stored as not created
    EXPECT_EQ(fresh.Encoded()[PirateLayout::kTeamNumber + 1], 0);
    EXPECT_FALSE(fresh.IsActive());
    fresh.SetName("A Name Far Longer Than Thirty-One Characters");
    EXPECT_EQ(fresh.Name().size(), 31u);
    // A name alone does not make a team active while its number is still 0.
    EXPECT_FALSE(fresh.IsActive());
    fresh.teamNumber = 1;
    EXPECT_TRUE(fresh.IsActive());
    fresh.SetName("X");  // a name of one character is a name
    EXPECT_TRUE(fresh.IsActive());
}

} // namespace
} // namespace qel
