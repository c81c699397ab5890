// The stored form of the empire record, pinned by a fixture whose bytes were
// laid out by hand at the record's offsets (tests/fixtures/empire/make_record.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "empire/empire.h"

namespace qel {
namespace {

// A file that can't be opened gives an empty vector and no error, so the caller has to check the
// size.
std::vector<std::uint8_t> ReadFixture()
{
    // QEL_FIXTURES must be a string literal, since it is joined to the path at compile time.
    // Binary mode keeps the bytes as they are on platforms that would translate line ends.
    std::ifstream in(QEL_FIXTURES "/empire/record.bin", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// GoogleTest builds a new object and runs SetUp for each test, so a test may reset the empire
// without disturbing the others. The raw bytes are kept beside the decoded empire so that the
// encoded form can be compared with them.
class EmpireRecordFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        bytes = ReadFixture();
        // Decode gets only a pointer and can't tell how many bytes lie behind it, so the size has
        // to be checked first. A fatal failure in SetUp also keeps the test body from running on
        // an empire that was not decoded.
        ASSERT_EQ(bytes.size(), Empire::kRecordSize);
        empire.Decode(bytes.data());
    }
    std::vector<std::uint8_t> bytes;
    Empire empire;
};

// A field of the record: its name, the value found and the value wanted.
struct FieldCase {
    // Both values are widened to 64 bits, so fields of different widths and signs fit in one table
    // and small ones print as numbers.
    const char* field;
    std::int64_t actual;
    std::int64_t expected;
};

void ExpectFields(std::initializer_list<FieldCase> cases)
{
    // The check does not stop at the first difference, so one run names every field that is wrong.
    // The field name is needed because a failure is reported at this line and not at the row of
    // the table.
    for (const FieldCase& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.field;
    }
}

TEST_F(EmpireRecordFixture, DecodesEveryScalarFieldFromItsOffset)
{
    const Empire& e = empire;
    // Neighbouring fields hold different numbers, such as 5001 to 5007 from the soldiers to the
    // trade goods, so a field read from the place of the next one shows. Negative values such as
    // the year -17 check that the sign survives. The flag bytes mix set and clear bits: 0x09 is
    // bits 0 and 3, and 0x0B is bits 0, 1 and 3.
    ExpectFields({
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
    });
}

TEST_F(EmpireRecordFixture, DecodesTheArrays)
{
    EXPECT_EQ(empire.Name(), "Fixture Realm");
    // The bond name is a character array, read here up to its first zero byte.
    EXPECT_EQ(std::string(empire.bondName.data()), "Bond of Fixture");
    // The three figures of an entry differ within the entry and from type to type: type 0 holds 1,
    // 1001 and 1002, and type 9 holds 10, 10001 and 10002. A wrong entry size or a swapped pair of
    // figures would therefore show.
    for (int t = 0; t < kPlanetTypes; ++t) {
        const PlanetEntry expected{t + 1, 1000 * (t + 1) + 1, 1000 * (t + 1) + 2};
        EXPECT_EQ(empire.planets[static_cast<std::size_t>(t)], expected) << "planet " << t;
        EXPECT_EQ(empire.planetsToLose[static_cast<std::size_t>(t)], 200 + t);
    }
    EXPECT_EQ(empire.spareEntry, (PlanetEntry{-5, -6, -7}));
    // From entry 1 on, the four bytes of a treaty differ, so a wrong byte order shows. Entry 25,
    // for example, is 0x19324B64, each byte being 25 times the one in the factor, without a carry.
    for (std::uint32_t i = 0; i < 26; ++i) {
        EXPECT_EQ(empire.treaties[i], i * 0x01020304u) << "treaty " << i;
    }
    for (int k = 0; k < 14; ++k) {
        EXPECT_EQ(empire.yearTroubleData[static_cast<std::size_t>(k)], 300 + k);
    }
    // Each entry has two bits set, ten apart. Entry 0 is 0x0401, while entry 6 is 0x10040 and so
    // needs more than 16 bits to be kept whole.
    for (unsigned k = 0; k < 7; ++k) {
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
    // The empire must carry the reserved bytes along from Decode, or they would be lost whenever a
    // record is read and written back. This form of std::equal does not check the length of the
    // second range and relies on the size tested in SetUp.
    const Empire::Bytes encoded = empire.Encoded();
    EXPECT_TRUE(std::equal(encoded.begin(), encoded.end(), bytes.begin()));
}

TEST(EmpireRecord, ResetKeepsTheNeverUsedReservedBytesAndClearsTheRest)
{
    Empire e;
    // The fills are not zero, so a kept area can be told from a cleared one, and the two kept
    // areas have different values so that they can't be mistaken for each other. One byte of each
    // area is then looked at.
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
    // Without settings Reset uses 20 protection turns and 5 turns per period, which is why the
    // year starts at -20 below.
    e.Reset(4);
    EXPECT_EQ(e.empireNumber, 4);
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
    EXPECT_EQ(e.year, -20);
    EXPECT_EQ(e.nextAidYear, -20);
    EXPECT_EQ(e.turnsPerPeriod, 5);
    EXPECT_EQ(e.daysUntilInactive, 4);
    EXPECT_EQ(e.Planets(kTourism), (PlanetEntry{9, 2650, 3100}));
    // A type with no planets still gets its other two figures, so Reset can't skip the entries
    // whose count is 0.
    EXPECT_EQ(e.Planets(kSupply), (PlanetEntry{0, 11, 15}));
}

TEST(EmpireRecord, FreshRecordHasTheInitialPlanets)
{
    Empire e;
    e.Reset(4);
    // The order is that of the stored types, with tourism at index 2 and supply at index 8. The
    // counts 3 + 9 + 1 + 1 + 9 + 1 + 3 add up to the 27 planets of a fresh empire.
    const std::array<PlanetEntry, kPlanetTypes> initial = {{
        {0, 1900, 1900}, {3, 17, 39}, {9, 2650, 3100}, {1, 46, 53}, {1, 9, 11},
        {9, 2200, 2500}, {1, 2, 3}, {3, 200, 210}, {0, 11, 15}, {0, 10, 10},
    }};
    for (int t = 0; t < kPlanetTypes; ++t) {
        EXPECT_EQ(e.planets[static_cast<std::size_t>(t)], initial[static_cast<std::size_t>(t)]) << PlanetName(t);
    }
}

TEST_F(EmpireRecordFixture, ResetClearsEveryFieldOfAUsedRecord)
{
    // The record is full of used values at this point, so a field that Reset passed over would
    // still show its old one, the soldiers 5001 for example. The settings 12 and 8 differ from the
    // defaults of 20 and 5, which shows that they are the ones applied.
    empire.Reset(9, EmpireResetSettings{.protectionTurns = 12, .turnsPerPeriod = 8});
    const Empire& e = empire;
    // Name and bond name are checked by their first character only, since a zero there makes the
    // text empty. The effectiveness, money, population, tax and draft rates and the days until
    // inactive return to starting values that are not 0.
    ExpectFields({
        {"empireNumber", e.empireNumber, 9},
        {"name", e.name[0], 0},
        {"playerNumber", e.playerNumber, -1},
        {"soldiers", e.soldiers, 0},
        {"fighters", e.fighters, 0},
        {"defenseStations", e.defenseStations, 0},
        {"heavyCruisers", e.heavyCruisers, 0},
        {"carriers", e.carriers, 0},
        {"generals", e.generals, 0},
        {"tradeGoodsAway", e.tradeGoodsAway, 0},
        {"effectiveness", e.effectiveness, 100},
        {"commandShip", e.commandShip, 0},
        {"lotteryTickets", e.lotteryTickets, 0},
        {"score", e.score, 0},
        {"masterPoints", e.masterPoints, 0},
        {"money", e.money.Value(), 10000},
        {"population", e.population, 40},
        {"pollution", e.pollution, 0},
        {"food", e.food, 0},
        {"insurgency", e.insurgency, 0},
        {"planetsBoughtThisTurn", e.planetsBoughtThisTurn, 0},
        {"year", e.year, -12},
        {"turnsUsedToday", e.turnsUsedToday, 0},
        {"turnsPerPeriod", e.turnsPerPeriod, 8},
        {"nextAidYear", e.nextAidYear, -12},
        {"bank", e.bank.Value(), 0},
        {"loanPayment", e.loanPayment, 0},
        {"reserved426", e.reserved426, 0},
        {"taxRate", e.taxRate, 23},
        {"reserved429", e.reserved429, 0},
        {"draftRate", e.draftRate, 5},
        {"reserved432", e.reserved432, 0},
        {"goodwill", e.goodwill, 0},
        {"netIncomePerPlanet", e.netIncomePerPlanet, 0},
        {"localOnly", e.localOnly, 0},
        {"turnStep", e.turnStep, 0},
        {"yearIncome", e.yearIncome.Value(), 0},
        {"troubleFlags", e.troubleFlags, 0},
        {"militaryPayShortfall", e.militaryPayShortfall, 0},
        {"effectivenessAfterShortfall", e.effectivenessAfterShortfall, 0},
        {"weaponFlags", e.weaponFlags, 0},
        {"attacksToday", e.attacksToday, 0},
        {"covertAgents", e.covertAgents, 0},
        {"researchPoints", e.researchPoints, 0},
        {"reserved671", e.reserved671, 0},
        {"daysUntilInactive", e.daysUntilInactive, 4},
        {"bondName", e.bondName[0], 0},
        {"bondsOutstanding", e.bondsOutstanding, 0},
        {"bondMaxPerPurchase", e.bondMaxPerPurchase, 0},
        {"bondPrice", e.bondPrice, 0},
        {"bondPayoff", e.bondPayoff, 0},
        {"bondHours", e.bondHours, 0},
        {"bondTurns", e.bondTurns, 0},
        {"newsSeenTime", e.newsSeenTime, 0},
    });
    // The two times were 86,400 apart in the fixture, so finding them equal shows that Reset wrote
    // them.
    EXPECT_EQ(e.createdTime, e.lastPlayedTime);
    // The lambda is generic because the arrays differ in length and element type.
    const auto allZero = [](const auto& array) {
        return std::all_of(array.begin(), array.end(), [](auto v) { return v == 0; });
    };
    EXPECT_TRUE(allZero(e.treaties));
    EXPECT_TRUE(allZero(e.planetsToLose));
    EXPECT_TRUE(allZero(e.yearTroubleData));
    EXPECT_TRUE(allZero(e.covertTargets));
    EXPECT_TRUE(allZero(e.reserved625));
    EXPECT_TRUE(allZero(e.messageCopies));
    // The supply shares are not among the cleared arrays: they go back to a split that adds up to
    // 100.
    const std::array<std::int8_t, 6> shares = {20, 20, 20, 20, 10, 10};
    EXPECT_EQ(e.supplyShares, shares);
}

TEST(EmpireRecord, EachFlagIsItsOwnBitOfTheStoredByte)
{
    // troubleFlags: bit 0 planets to lose, bit 1 food shortage, bit 2
    // reserved, bit 3 short military pay. weaponFlags: bit 0 nuclear, 1
    // chemical, 2 psionic, 3 the mothership.
    const std::uint8_t trouble[] = {kTroubleLosePlanets, kTroubleFoodShortage, 0, kTroubleMilitaryPayShort};
    const std::uint16_t weapons[] = {kWeaponNuclear, kWeaponChemical, kWeaponPsionic, kWeaponMothership};
    // Every flag is tried against each of the four low bits and not just its own, so a flag that
    // also covered a neighbour's bit would fail.
    for (unsigned bit = 0; bit < 4; ++bit) {
        for (unsigned flag = 0; flag < 4; ++flag) {
            const bool same = bit == flag;
            // Bit 2 has no trouble flag, so its place in the table holds 0 and no bit may be found
            // there, not even where bit and flag agree.
            EXPECT_EQ((trouble[flag] & (1u << bit)) != 0, same && flag != 2) << "trouble flag " << flag << ", bit " << bit;
            EXPECT_EQ((weapons[flag] & (1u << bit)) != 0, same) << "weapon flag " << flag << ", bit " << bit;
        }
    }
}

TEST(EmpireRecord, ResetTakesTheGalaxySettings)
{
    Empire e;
    // The protection turns become a negative starting year, so 12 turns give year -12, and the
    // next aid year starts at the same value.
    e.Reset(0, EmpireResetSettings{.protectionTurns = 12, .turnsPerPeriod = 8});
    EXPECT_EQ(e.year, -12);
    EXPECT_EQ(e.nextAidYear, -12);
    EXPECT_EQ(e.turnsPerPeriod, 8);
}

} // namespace
} // namespace qel
