// The stored form of the empire record, pinned by a fixture whose bytes were
// laid out by hand at the record's offsets (tests/fixtures/empire/make_record.py).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "empire/empire.h"

namespace qel {
namespace {

// Binary mode and stream buffer iterators keep each byte as stored, with no whitespace skipped. A
// file that cannot be opened gives an empty vector, which the size check in SetUp turns into a
// failure.
std::vector<std::uint8_t> ReadFixture()
{
    std::ifstream in(QEL_FIXTURES "/empire/record.bin", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test starts from the same record file, read and decoded anew. Decode gets a bare pointer
// and no length, so the size is asserted first; when that fails, SetUp returns before decoding and
// GoogleTest skips the test body.
class EmpireRecordFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        bytes = ReadFixture();
        ASSERT_EQ(bytes.size(), Empire::kRecordSize);
        empire.Decode(bytes.data());
    }
    std::vector<std::uint8_t> bytes;
    Empire empire;
};

TEST_F(EmpireRecordFixture, DecodesEveryScalarFieldFromItsOffset)
{
    // All values are widened to 64 bits so that one table can hold fields of different sizes, and
    // the name tells which row failed.
    struct Case {
        const char* field;
        std::int64_t actual;
        std::int64_t expected;
    };
    const Empire& e = empire;
    // Neighbouring fields hold different numbers, such as 5001 to 5007 for the forces, so a read
    // from the next offset shows up. Negative values such as the money, the year and the goodwill
    // check that the sign survives.
    const Case cases[] = {
        {"empireNumber", e.empireNumber, 7},
        {"playerNumber", e.playerNumber, 12},
        {"createdTime", e.createdTime, 774000000},
        {"lastPlayedTime", e.lastPlayedTime, 774086400},
        {"soldiers", e.soldiers, 5001},
        {"fighters", e.fighters, 5002},
        {"defenseStations", e.defenseStations, 5003},
        {"heavyCruisers", e.heavyCruisers, 5004},
        {"carriers", e.carriers, 5005},
        {"generals", e.generals, 5006},
        {"tradeGoodsAway", e.tradeGoodsAway, 5007},
        {"effectiveness", e.effectiveness, 87},
        {"commandShip", e.commandShip, 45},
        {"lotteryTickets", e.lotteryTickets, 321},
        {"score", e.score, 123456},
        {"masterPoints", e.masterPoints, 789},
        {"money", e.money.Value(), -1234567},
        {"population", e.population, 4321},
        {"pollution", e.pollution, 55},
        {"food", e.food, 66666},
        {"insurgency", e.insurgency, 3},
        {"planetsBoughtThisTurn", e.planetsBoughtThisTurn, 2},
        {"year", e.year, -17},
        {"turnsUsedToday", e.turnsUsedToday, 3},
        {"turnsPerPeriod", e.turnsPerPeriod, 5},
        {"nextAidYear", e.nextAidYear, -12},
        {"bank", e.bank.Value(), 987654321},
        {"loanPayment", e.loanPayment, 4444},
        {"taxRate", e.taxRate, 31},
        {"draftRate", e.draftRate, 9},
        {"goodwill", e.goodwill, -8},
        {"netIncomePerPlanet", e.netIncomePerPlanet, -250},
        {"localOnly", e.localOnly, 1},
        {"turnStep", e.turnStep, 11},
        {"yearIncome", e.yearIncome.Value(), 777},
        {"troubleFlags", e.troubleFlags, 0x09},
        {"militaryPayShortfall", e.militaryPayShortfall, -42},
        {"effectivenessAfterShortfall", e.effectivenessAfterShortfall, 45},
        {"weaponFlags", e.weaponFlags, 0x0B},
        {"attacksToday", e.attacksToday, 4},
        {"covertAgents", e.covertAgents, 606},
        {"researchPoints", e.researchPoints, 99999},
        {"daysUntilInactive", e.daysUntilInactive, 6},
        {"bondsOutstanding", e.bondsOutstanding, 15},
        {"bondMaxPerPurchase", e.bondMaxPerPurchase, 40},
        {"bondPrice", e.bondPrice, 2500},
        {"bondPayoff", e.bondPayoff, 3100},
        {"bondHours", e.bondHours, 48},
        {"bondTurns", e.bondTurns, 7},
        {"newsSeenTime", e.newsSeenTime, 774172800},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.field;
    }
}

TEST_F(EmpireRecordFixture, DecodesTheArrays)
{
    EXPECT_EQ(empire.Name(), "Fixture Realm");
    EXPECT_EQ(std::string(empire.bondName.data()), "Bond of Fixture");
    for (int t = 0; t < kPlanetTypes; ++t) {
        // The members are the count, the target rate and the current rate. Each value depends on
        // both the planet type and the member, as in 3, 3001, 3002 for type 2, so a wrong stride
        // or swapped rates cannot pass.
        const PlanetEntry expected{t + 1, 1000 * (t + 1) + 1, 1000 * (t + 1) + 2};
        EXPECT_EQ(empire.planets[static_cast<std::size_t>(t)], expected) << "planet " << t;
        EXPECT_EQ(empire.planetsToLose[static_cast<std::size_t>(t)], 200 + t);
    }
    EXPECT_EQ(empire.spareEntry, (PlanetEntry{-5, -6, -7}));
    for (std::uint32_t i = 0; i < 26; ++i) {
        // The four bytes of a word differ, so a wrong byte order is caught. Even the last word has
        // no carry between bytes, as 25 x 4 is 100.
        EXPECT_EQ(empire.treaties[i], i * 0x01020304u) << "treaty " << i;
    }
    for (int k = 0; k < 14; ++k) {
        EXPECT_EQ(empire.yearTroubleData[static_cast<std::size_t>(k)], 300 + k);
    }
    for (unsigned k = 0; k < 7; ++k) {
        // Two bits are set in each word, ten apart. For k = 6 the upper one is bit 16, so a field
        // cut to 16 bits would fail.
        EXPECT_EQ(empire.covertTargets[k], (1u << k) | (1u << (k + 10)));
    }
    const std::array<std::int8_t, 6> shares = {11, 12, 13, 14, 25, 25};
    EXPECT_EQ(empire.supplyShares, shares);
    for (int i = 0; i < kEmpireSlots; ++i) {
        EXPECT_EQ(empire.messageCopies[static_cast<std::size_t>(i)], i * 3);
    }
}

TEST_F(EmpireRecordFixture, EncodesBackToTheSameBytesIncludingReservedAreas)
{
    // The decoding tests pin the offsets for reading, and this one holds the writer to them. The
    // comparison runs over the encoded length, which SetUp has already matched to the file's size.
    const Empire::Bytes encoded = empire.Encoded();
    EXPECT_TRUE(std::equal(encoded.begin(), encoded.end(), bytes.begin()));
}

TEST(EmpireRecord, ResetKeepsTheNeverUsedReservedBytesAndClearsTheRest)
{
    Empire e;
    // The areas are filled with nonzero values before the reset, so a kept byte can be told from a
    // cleared one. The first two must survive and the third must become zero.
    e.reserved164.fill(0x5A);
    e.reserved589.fill(0x5B);
    e.reserved625.fill(77);
    e.Reset(3);
    EXPECT_EQ(e.reserved164[0], 0x5A);
    EXPECT_EQ(e.reserved589[35], 0x5B);
    EXPECT_EQ(e.reserved625[8], 0);
}

TEST(EmpireRecord, FreshRecordHasTheInitialValues)
{
    Empire e;
    e.Reset(4);
    EXPECT_EQ(e.empireNumber, 4);
    // No player owns the slot yet, and without a name it is not in use.
    EXPECT_EQ(e.playerNumber, -1);
    EXPECT_FALSE(e.InUse());
    EXPECT_EQ(e.TotalPlanets(), 27);
    EXPECT_EQ(e.money.Value(), 10000);
    EXPECT_EQ(e.population, 40);
    EXPECT_EQ(e.effectiveness, 100);
    EXPECT_EQ(e.taxRate, 23);
    EXPECT_EQ(e.draftRate, 5);
    const std::array<std::int8_t, 6> shares = {20, 20, 20, 20, 10, 10};
    EXPECT_EQ(e.supplyShares, shares);
    EXPECT_EQ(e.InsurgencyName(), "Peaceful");
    // The year starts at minus the number of protection turns, 20 unless the settings say
    // otherwise.
    EXPECT_EQ(e.year, -20);
    EXPECT_EQ(e.nextAidYear, -20);
    EXPECT_EQ(e.turnsPerPeriod, 5);
    EXPECT_EQ(e.daysUntilInactive, 4);
    // The second number is the target rate and the third the current one, so tourism starts above
    // its target and drifts down.
    EXPECT_EQ(e.Planets(kTourism), (PlanetEntry{9, 2650, 3100}));
    EXPECT_EQ(e.Planets(kSupply), (PlanetEntry{0, 11, 15}));
}

TEST(EmpireRecord, ResetTakesTheGalaxySettings)
{
    Empire e;
    // 12 protection turns put both the year and the next aid year at -12.
    e.Reset(0, EmpireResetSettings{.protectionTurns = 12, .turnsPerPeriod = 8});
    EXPECT_EQ(e.year, -12);
    EXPECT_EQ(e.nextAidYear, -12);
    EXPECT_EQ(e.turnsPerPeriod, 8);
}

} // namespace
} // namespace qel
