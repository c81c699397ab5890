// The galaxy record's stored form and defaults.
#include <gtest/gtest.h>

#include "storage/galaxy/galaxy_record.h"
#include "storage/storage_test_support.h"

namespace qel {
namespace {

using testing::Bytes;

TEST(GalaxyRecordLayout, DecodesEveryFieldOfTheFixtureFromItsOffset)
{
    // Laid out by hand at the record's offsets (make_fixtures.py).
    const Bytes bytes = testing::ReadBytes(testing::FixturePath("galaxy_record.bin"));
    // Decode gets only a pointer and no length, so a fixture of the wrong size has to end the test
    // before anything is read.
    ASSERT_EQ(bytes.size(), GalaxyRecord::kRecordSize);
    GalaxyRecord g;
    g.Decode(bytes.data());
    // Both values are widened to 64 bits so that fields of different widths fit one table. The
    // field name is there to tell which row failed.
    struct Case {
        const char* field;
        std::int64_t actual;
        std::int64_t expected;
    };
    // Multi-byte values such as 2147472000, only 11647 below the signed 32-bit maximum, also show
    // that the high bytes are decoded.
    const Case cases[] = {
        {"lastDailyMaintenance", g.lastDailyMaintenance, 774000000},
        {"firstDayOfPlay", g.firstDayOfPlay, 774086400},
        {"planetRegenerationTime", g.planetRegenerationTime, 774090001},
        {"lastJoinDay", g.lastJoinDay, 2147472000},
        {"lastDayOfPlay", g.lastDayOfPlay, 790000000},
        {"inflation", g.inflation, 1},
        {"localOnlyFlags", g.localOnlyFlags, 1},
        {"foodOnMarket", g.foodOnMarket, 6500000},
        {"planetRegenerationSeconds", g.planetRegenerationSeconds, 7},
        {"planetsPerTurn", g.planetsPerTurn, 12},
        {"planetsOnMarket", g.planetsOnMarket, 345},
        {"solarMaster", g.solarMaster, 3},
        {"planetMaster", g.planetMaster, 4},
        {"weaponsMaster", g.weaponsMaster, 5},
        {"maintenanceInterval", g.maintenanceInterval, 2},
        {"turnsPerInterval", g.turnsPerInterval, 8},
        {"protectionTurns", g.protectionTurns, 30},
        {"lotteryTicketsSold", g.lotteryTicketsSold, 77},
        {"lotteryWinner", g.lotteryWinner, 6},
        {"lotteryPrize", g.lotteryPrize, 4567},
        {"coordinatorFund", g.coordinatorFund, 98765},
        {"galacticTaxRate", g.galacticTaxRate, 21},
        {"nuclearYieldLimit", g.nuclearYieldLimit, 250},
        {"nuclearDivisor", g.nuclearDivisor, 19},
        {"petroleumPrice", g.petroleumPrice, 1234},
        {"lastHourlyMaintenance", g.lastHourlyMaintenance, 774093600},
        {"interestRate", g.interestRate, 9},
        {"newspaperMood", g.newspaperMood, 2},
        {"psionicBombPrice", g.psionicBombPrice, 9000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.field;
    EXPECT_EQ(g.Name(), "Plain Galaxy");
    // The 25 empire checks fill bytes 84 to 683, so each takes 600 / 25 = 24 bytes, with its key 8
    // bytes in. The nine pirate checks follow from 684 and take 9 * 24 = 216 bytes, which ends
    // them at 899.
    EXPECT_EQ(g.empireChecks[0].key[0], bytes[84 + 8]);
    EXPECT_EQ(g.empireChecks[24].finalKey[7], bytes[684 - 1]);
    // The sum is stored low byte first. It is put together by hand here so that the expected value
    // does not depend on the decoder under test.
    EXPECT_EQ(g.pirateChecks[0].sum, static_cast<std::uint32_t>(bytes[684] | bytes[685] << 8 | bytes[686] << 16 |
                                                                 bytes[687] << 24));
    EXPECT_EQ(g.pirateChecks[8].finalKey[7], bytes[899]);
    // Encoding must give back every byte, so a field read from one offset and written to another
    // fails here, as does a byte that the record drops.
    GalaxyRecord::Bytes back = g.Encoded();
    EXPECT_EQ(Bytes(back.begin(), back.end()), bytes);
}

TEST(GalaxyRecordDefaults, DescribeAFreshGameWithNoEnd)
{
    testing::ScratchDirectory directory;  // clock at the test moment
    GalaxyRecord g;
    // A name is set first so that the IsNamed check shows SetDefaults clearing old content and not
    // merely leaving a new record empty.
    g.SetName("scribble");
    g.SetDefaults();
    EXPECT_FALSE(g.IsNamed());
    EXPECT_FALSE(g.IsTournament());
    // The last day of play is the last midnight that fits a signed 32-bit time: one more day would
    // pass 2147483647. The sum is done in 64 bits because it would overflow in 32.
    EXPECT_EQ(g.lastDayOfPlay % kSecondsPerDay, 0);
    EXPECT_GT(static_cast<std::int64_t>(g.lastDayOfPlay) + kSecondsPerDay, 2147483647LL);
    EXPECT_EQ(g.firstDayOfPlay, Today());
    EXPECT_EQ(g.lastDailyMaintenance, Today());
    EXPECT_EQ(g.lastHourlyMaintenance, Today());
    // This field keeps the exact moment, while the three above hold the start of the day.
    // Comparing with Now() works because the scratch directory holds the clock still.
    EXPECT_EQ(g.planetRegenerationTime, Now());
    EXPECT_EQ(g.foodOnMarket, 7000000);
    EXPECT_EQ(g.planetsPerTurn, -1);
    EXPECT_EQ(g.solarMaster, -1);
    EXPECT_EQ(g.lotteryWinner, -1);
    EXPECT_EQ(g.turnsPerInterval, 5);
    EXPECT_EQ(g.protectionTurns, 20);
    EXPECT_EQ(g.coordinatorFund, 10000);
    EXPECT_EQ(g.psionicBombPrice, 10000000);
    for (const SecurityCheck& check : g.empireChecks)
        EXPECT_TRUE(check.IsEmpty());
}

TEST(GalaxyRecordLayout, NamesAreCutTo63Characters)
{
    GalaxyRecord g;
    g.SetName(std::string(80, 'x'));
    EXPECT_EQ(g.Name().size(), 63u);
}

} // namespace
} // namespace qel
