// The small rules that live with the empire record.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "empire/empire.h"
#include "empire/empire_table.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

// Checks the arithmetic and edge rules of a single empire record: saturating money, planet lookup,
// net worth, score, rate drift, goodwill and turn steps, then the search for a ruler in a table of
// such records. Tests take a record that Reset has put in its starting state, change the fields
// under test, call a rule and compare the result. Recurring numbers such as 27 planets, 10,000
// credits, 40 people and year -20 come from that reset, so changing it moves many expected values
// at once. A bad planet index ends the program, so those tests use a scratch directory for the log
// and either a child process or a caught exception.
Empire Fresh(int slot = 0)
{
    Empire e;
    e.Reset(slot);
    return e;
}

TEST(Money, AssignmentAndArithmeticSaturate)
{
    struct Case {
        std::int64_t start;
        char op;  // '=', '+', '-'
        std::int64_t amount;
        std::int32_t expected;
    };
    // The two ends behave differently: a result above 2,000,000,000 stays at that limit, but one
    // below -2,000,000,000 becomes 0. So -1,999,999,999 less 1 is still held as a debt, while less
    // 2 it is wiped out. The amounts of 2^50 do not fit in 32 bits, so the limit has to be applied
    // before the value is narrowed.
    const Case cases[] = {
        {0, '=', 2'000'000'001, 2'000'000'000},
        {0, '=', -2'000'000'000, -2'000'000'000},
        {0, '=', -2'000'000'001, 0},
        {1'000'000'000, '+', 1'500'000'000, 2'000'000'000},
        {1'999'999'999, '+', 1, 2'000'000'000},
        {5, '+', -7, -2},
        {0, '-', 1'999'999'000, -1'999'999'000},
        {-1'999'999'999, '-', 1, -2'000'000'000},
        {-1'999'999'999, '-', 2, 0},
        {-1'000'000'000, '-', 1'500'000'000, 0},
        {-1'000'000'000, '+', -1'500'000'000, 0},
        {1'900'000'000, '-', -200'000'000, 2'000'000'000},
        {10, '+', std::int64_t{1} << 50, 2'000'000'000},
        {10, '-', std::int64_t{1} << 50, 0},
        {-2'000'000'000, '+', -1, 0},                         // adding -1 subtracts 1
        {2'000'000'000, '-', -1, 2'000'000'000},              // subtracting -1 adds 1
    };
    for (const Case& c : cases) {
        Money m(c.start);
        if (c.op == '=') {
            m = c.amount;
        } else if (c.op == '+') {
            m += c.amount;
        } else {
            m -= c.amount;
        }
        EXPECT_EQ(m.Value(), c.expected) << c.start << ' ' << c.op << ' ' << c.amount;
    }
}

TEST(Money, PaymentsFillTheCashThenTheBank)
{
    struct Case {
        std::int32_t cash;
        std::int32_t bank;
        std::int64_t amount;
        std::int32_t cashAfter;
        std::int32_t bankAfter;
    };
    // In the second row only 1,000 of the 5,000 fits into the cash, and the other 4,000 raises the
    // bank from 10 to 4,010. With the cash already full, the whole 5,000 goes to the bank.
    const Case cases[] = {
        {100, 10, 50, 150, 10},
        {1'999'999'000, 10, 5000, 2'000'000'000, 4010},
        {2'000'000'000, 10, 5000, 2'000'000'000, 5010},
    };
    for (const Case& c : cases) {
        Money cash(c.cash);
        Money bank(c.bank);
        PayIntoCashThenBank(cash, bank, c.amount);
        EXPECT_EQ(cash.Value(), c.cashAfter) << c.cash << " + " << c.amount;
        EXPECT_EQ(bank.Value(), c.bankAfter) << c.cash << " + " << c.amount;
    }
}

TEST(PlanetTypes, LettersAndIndexesNameTheSameTypes)
{
    // PlanetName takes either an index or a letter, and the argument's type picks the form. Both
    // must agree for each type, so the order of kPlanetLetters has to match the index constants.
    for (int t = 0; t < kPlanetTypes; ++t) {
        EXPECT_EQ(PlanetIndex(kPlanetLetters[static_cast<std::size_t>(t)]), t);
        EXPECT_EQ(PlanetName(t), PlanetName(kPlanetLetters[static_cast<std::size_t>(t)]));
    }
    EXPECT_EQ(PlanetName('F'), "Food");
    EXPECT_EQ(PlanetName(9), "Antipollution");
    // Asking for a name never ends the program: an index outside 0 to 9 or an unlisted letter
    // gives a placeholder text, and lower case counts as unlisted. Empire::Planets treats the same
    // mistakes as fatal.
    EXPECT_EQ(PlanetName(10), "(unknown planet)");
    EXPECT_EQ(PlanetName('X'), "(unknown planet)");
    EXPECT_EQ(PlanetName('p'), "(unknown planet)");
    EXPECT_EQ(PlanetName(-1), "(unknown planet)");

    Empire e = Fresh();
    e.Planets('F').count = 12;
    // Addresses are compared, not values, because writing through the letter form must change the
    // record itself and not a copy.
    EXPECT_EQ(&e.Planets('F'), &e.Planets(kFood));
    EXPECT_EQ(e.planets[kFood].count, 12);
    const Empire& view = e;
    EXPECT_EQ(view.Planets('U'), e.planets[kUrban]);
}

// A file that cannot be opened gives an empty string, so a log that was never written makes the
// searches in it fail instead of stopping the test here.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each fatal-index test its own temporary directory, where SYSOP.LOG is expected because the
// code under test writes it to the current directory. The log is read back through the full path
// in dir, so it can be checked whatever the test process's own current directory is.
class PlanetIndexFaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fast style forks at the EXPECT_EXIT statement, so the child shares the directory
        // made below. The threadsafe style would start the test again in the child, run SetUp a
        // second time and leave the log in another directory.
        GTEST_FLAG_SET(death_test_style, "fast");
        // A writable array is needed, since mkdtemp replaces the X characters in place with the
        // name it chose.
        char pattern[] = "/tmp/qel-empire-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Log() const { return ReadAll(dir / "SYSOP.LOG"); }
    std::filesystem::path dir;
};

TEST_F(PlanetIndexFaultTest, ReferenceFormLogsAndEndsWithStatusOne)
{
    Empire e = Fresh();
    // The statement runs in a child process, so its chdir leaves the parent where it was. If chdir
    // fails, the child reaches the end of the block without exiting and the expectation fails.
    EXPECT_EXIT(
        {
            if (::chdir(dir.c_str()) == 0) {
                e.Planets(10).count = 1;
            }
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_NE(Log().find(":  FATAL ERROR @Empire::Planets&( 10 )."), std::string::npos) << Log();
}

TEST_F(PlanetIndexFaultTest, CopyFormLogsItsOwnName)
{
    // The const object selects the overload that returns by value, which logs its name without the
    // ampersand of the reference form.
    const Empire e = Fresh();
    EXPECT_EXIT(
        {
            if (::chdir(dir.c_str()) == 0) {
                (void)e.Planets(-1);
            }
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_NE(Log().find(":  FATAL ERROR @Empire::Planets( -1 )."), std::string::npos) << Log();
}

TEST_F(PlanetIndexFaultTest, TheCallerIsToldBeforeTheProgramEnds)
{
    const std::filesystem::path home = std::filesystem::current_path();
    // No child process is used here, so the directory change affects the whole test program and is
    // undone before the checks and before TearDown deletes the directory.
    std::filesystem::current_path(dir);
    int code = 0;
    std::string seen;
    {
        test::ScriptedCaller caller;
        Empire e = Fresh();
        // With a scripted caller in place, ending the program arrives as an exception, which lets
        // the test go on and look at both the exit code and the text sent.
        try {
            e.Planets('Z').count = 1;
        } catch (const test::ProgramEnded& ended) {
            code = ended.code;
        }
        // The text has to be copied out before the caller goes out of scope at the end of this
        // block.
        seen = caller.SentText();
    }
    std::filesystem::current_path(home);
    EXPECT_EQ(code, 1);
    // An unknown letter is reported by its character code, and 'Z' is 90.
    EXPECT_EQ(seen, "FATAL ERROR: planet-index=90.\n");
    EXPECT_NE(Log().find("FATAL ERROR @Empire::Planets&( 90 )."), std::string::npos) << Log();
}

TEST(EmpireRecordRules, SetNameKeepsThirtyOneCharactersAndAZeroEnd)
{
    Empire e = Fresh();
    e.SetName(std::string(40, 'x'));
    // Of 40 characters 31 are kept, which leaves index 31 for the ending zero.
    EXPECT_EQ(e.Name(), std::string(31, 'x'));
    EXPECT_EQ(e.name[31], '\0');
    e.SetName("Vega");
    EXPECT_EQ(e.Name(), "Vega");
    EXPECT_EQ(e.name[4], '\0');
    EXPECT_EQ(e.name[10], '\0');  // the old tail is cleared, not left behind
    EXPECT_TRUE(e.InUse());
    e.SetName("V");  // a one-letter name is a slot in use too
    EXPECT_TRUE(e.InUse());
}

TEST(EmpireRecordRules, InsurgencyNamesAndLimits)
{
    EXPECT_EQ(InsurgencyName(3), "Violent Demonstrations");
    EXPECT_EQ(InsurgencyName(7), "Under Coup");
    EXPECT_EQ(InsurgencyName(8), "(unknown)");
    EXPECT_EQ(InsurgencyName(-1), "(unknown)");
    Empire e = Fresh();
    e.LowerInsurgency();
    EXPECT_EQ(e.insurgency, 0);
    e.insurgency = 1;
    e.LowerInsurgency();
    EXPECT_EQ(e.insurgency, 0);
    // Nine raises from 0 would pass the last named level, so the value has to stop at 7, just as
    // lowering stops at 0.
    for (int i = 0; i < 9; ++i) {
        e.RaiseInsurgency();
    }
    EXPECT_EQ(e.insurgency, 7);
}

TEST(EmpireRecordRules, NetWorthOfFreshRecord)
{
    // Each term is divided and cut to a whole number before the sum: the money adds 0 and the
    // people add 1.
    EXPECT_EQ(Fresh().NetWorth(), 271);  // 27 x 10 + 10000 / 100000 + 40 / 33
}

TEST(EmpireRecordRules, NetWorthCountsEveryTerm)
{
    Empire e = Fresh();
    e.insurgency = 2;                       // 27 x 8 = 216
    e.treaties[1] = (3u << 8) | 7u;         // (7 + 5) / 3 + 1 = 5
    e.treaties[2] = (1u << 8) | 0u;         // 5 / 3 = 1
    e.treaties[3] = (2u << 8) | 4u;         // 9 / 3 = 3
    e.treaties[25] = (3u << 8) | 200u;      // the reserved 26th word counts nothing
    e.money = 250'000;                      // 2
    e.covertAgents = 2;                     // 14
    e.soldiers = 10;                        // 10
    e.fighters = 4;                         // 4
    e.heavyCruisers = 2;                    // 6
    e.defenseStations = 3;                  // 6
    e.carriers = 1;                         // 3
    e.generals = 5;                         // 10
    e.commandShip = 50;                     // 50
    e.bank = 220'000;                       // 2
    e.pollution = 30;                       // -30
    e.tradeGoodsAway = 9;                   // 4
    // population 40 / 33 = 1
    EXPECT_EQ(e.NetWorth(), 216 + 9 + 2 + 14 + 10 + 4 + 6 + 6 + 3 + 10 + 1 + 50 + 2 - 30 + 4);
    // Pollution is subtracted one for one, and a total below zero is reported as 0.
    e.pollution = 2'000'000'000;
    EXPECT_EQ(e.NetWorth(), 0);
}

TEST(EmpireRecordRules, NetWorthOfEachTreaty)
{
    struct Case {
        std::uint32_t word;  // type in bits 8-12, time left in bits 0-7
        int slot;
        std::int32_t worth;  // added to the fresh record's 271
    };
    // A treaty is worth (time left + 5) / 3 in whole numbers, plus 1 for types above 2, and type 0
    // is worth nothing whatever its time. For type 6 with 255 left that is 260 / 3 = 86, plus 1,
    // so 87.
    const Case cases[] = {
        {(1u << 8) | 7u, 1, 4},     // peace: (7 + 5) / 3
        {(2u << 8) | 7u, 1, 4},     // free trade: the same, nothing more
        {(3u << 8) | 7u, 1, 5},     // any other type: one more
        {(7u << 8) | 0u, 1, 2},     // 5 / 3 + 1
        {(6u << 8) | 255u, 1, 87},  // 260 / 3 + 1
        {(0u << 8) | 200u, 1, 0},   // no relations count nothing
        {(3u << 8) | 7u, 0, 5},     // the word with empire 0 counts too
        {(3u << 8) | 7u, 24, 5},
    };
    for (const Case& c : cases) {
        Empire e = Fresh();
        e.treaties[static_cast<std::size_t>(c.slot)] = c.word;
        EXPECT_EQ(e.NetWorth(), 271 + c.worth) << std::hex << c.word << " with slot " << std::dec << c.slot;
    }
}

// Each pair of values sits on both sides of a step, so a wrong divisor or rounding shows up. The
// bank is divided by 110,000 where money is divided by 100,000: 219,999 in the bank is still worth
// 1.
TEST(EmpireRecordRules, NetWorthTermsAtTheirDivisors)
{
    struct Case {
        const char* term;
        void (*set)(Empire&);
        std::int32_t worth;
    };
    // The fresh record: 270 for its planets, 40 / 33 = 1 for its people.
    const Case cases[] = {
        {"money 99,999", [](Empire& e) { e.money = 99'999; }, 271},
        {"money 100,000", [](Empire& e) { e.money = 100'000; }, 272},
        {"money 199,999", [](Empire& e) { e.money = 199'999; }, 272},
        {"bank 109,999", [](Empire& e) { e.bank = 109'999; }, 271},
        {"bank 219,999", [](Empire& e) { e.bank = 219'999; }, 272},
        {"population 65", [](Empire& e) { e.population = 65; }, 271},       // 65 / 33
        {"population 66", [](Empire& e) { e.population = 66; }, 272},       // 66 / 33
        {"pollution 271", [](Empire& e) { e.pollution = 271; }, 0},
        {"pollution 272", [](Empire& e) { e.pollution = 272; }, 0},         // -1 is reported as 0
        {"pollution 270", [](Empire& e) { e.pollution = 270; }, 1},
    };
    for (const Case& c : cases) {
        Empire e = Fresh();
        c.set(e);
        EXPECT_EQ(e.NetWorth(), c.worth) << c.term;
    }
}

TEST(EmpireRecordRules, ScoreDecaysAndGrows)
{
    Empire e = Fresh();
    e.score = 1900;
    e.UpdateScore();
    // The old score loses a nineteenth, 100 of 1,900, then gains 4 for the planets and 1 for the
    // people, which makes 1,805.
    EXPECT_EQ(e.score, 1900 - 100 + 27 / 6 + 40 / 33);
}

TEST(EmpireRecordRules, DriftMovesCurrentRatesTowardTargets)
{
    Empire e = Fresh();
    // The three values are the count, the target rate and the current rate, in that order. Here
    // target and current are equal, so the rate must stay where it is.
    e.planets[kFood] = {5, 100, 100};
    e.planets[kOre] = {5, -4, 20};   // a negative target still steps by one
    e.planets[kUrban] = {5, 240, 210};  // d = 30: a thirtieth
    e.planets[kSupply] = {5, 40, 15};   // d = 25: one step
    e.DriftPlanetRates();
    struct Case {
        std::int32_t target;
        std::int32_t current;
        std::int32_t next;
    };
    // A gap d of 30 or more moves the rate by d / 30, and a smaller one by a single step so that
    // it does not stall. The last row tells a negative target apart from an ordinary one: a plain
    // gap of -61 would move the rate by 2, but it moves by 1.
    const Case cases[] = {
        {129, 100, 101},  // d = 29: one step, not 29 / 30 = 0
        {71, 100, 99},    // d = -29
        {158, 100, 101},  // d = 58: 58 / 30 = 1
        {0, 60, 58},      // a target of 0 is no negative target: d = -60, -2
        {-1, 60, 59},     // a negative target: d = 0, one step down
    };
    for (const Case& c : cases) {
        Empire one = Fresh();
        one.planets[kFood] = {5, c.target, c.current};
        one.DriftPlanetRates();
        EXPECT_EQ(one.planets[kFood].currentRate, c.next) << c.target << " from " << c.current;
    }
    // The reset rate is 3,100 against a target of 2,650, so the step is -450 / 30 = -15.
    EXPECT_EQ(e.planets[kTourism].currentRate, 3085);  // d = -450
    EXPECT_EQ(e.planets[kEducation].currentRate, 38);  // d = -22
    EXPECT_EQ(e.planets[kFood].currentRate, 100);
    EXPECT_EQ(e.planets[kOre].currentRate, 19);
    EXPECT_EQ(e.planets[kUrban].currentRate, 211);
    EXPECT_EQ(e.planets[kSupply].currentRate, 16);
    EXPECT_EQ(e.planets[kTourism].targetRate, 2650);
}

TEST(EmpireRecordRules, CommandShipProgress)
{
    Empire e = Fresh();
    // At 0 there is nothing to advance, so the value stays 0; progress needs a start of at least
    // 1.
    e.AdvanceCommandShip();
    EXPECT_EQ(e.commandShip, 0);
    e.commandShip = 88;
    const int expected[] = {93, 96, 97, 98, 99, 100, 100};
    for (int value : expected) {
        e.AdvanceCommandShip();
        EXPECT_EQ(e.commandShip, value);
    }
    // +5 below 90, +3 from 90 to 94, +1 from 95.
    for (const auto& [from, to] : {std::pair{1, 6}, std::pair{89, 94}, std::pair{90, 93}, std::pair{94, 97},
                                   std::pair{95, 96}}) {
        e.commandShip = static_cast<std::int8_t>(from);
        e.AdvanceCommandShip();
        EXPECT_EQ(e.commandShip, to) << from;
    }
}

TEST(EmpireRecordRules, GoodwillYearlyUpdate)
{
    struct Case {
        std::int32_t start;
        int antipollution;  // 27 planets, no petroleum: 27 / 10 = 2 < antipollution?
        std::int32_t expected;
    };
    // A positive goodwill loses 2, a negative one gains 1, and enough antipollution planets add 1
    // more. So 1 becomes -1 without them, passing through zero, and 0 with three of them.
    const Case cases[] = {
        {1, 0, -1}, {1, 3, 0}, {-5, 0, -4}, {10, 0, 8}, {0, 0, 0}, {0, 3, 1}, {-1, 0, 0},
    };
    for (const Case& c : cases) {
        Empire e = Fresh();
        e.goodwill = c.start;
        e.planets[kAntipollution].count = c.antipollution;
        e.planets[kOre].count = 9 - c.antipollution;  // keep 27 planets
        e.UpdateGoodwill();
        EXPECT_EQ(e.goodwill, c.expected) << c.start << " with " << c.antipollution;
    }
}

TEST(EmpireRecordRules, RoomForAgentsAndGenerals)
{
    Empire e = Fresh();
    e.planets[kGovernment].count = 2;
    e.generals = 10;
    e.covertAgents = 7;
    // Two government planets make room for 600, ten generals take up 6 places each and seven
    // agents one each, leaving 533. Room for generals is that same remainder divided by 6, so 88.
    EXPECT_EQ(e.AgentRoom(), 600 - 60 - 7);
    EXPECT_EQ(e.GeneralRoom(), 533 / 6);
}

TEST(TurnStep, AdvanceRewindAndWrap)
{
    Empire e = Fresh();
    // Step 21 is the last of a turn, so advancing from it starts the next turn at 0 and counts
    // both a used turn and a year.
    e.turnStep = 21;
    e.AdvanceTurnStep();
    EXPECT_EQ(e.turnStep, 0);
    EXPECT_EQ(e.turnsUsedToday, 1);
    EXPECT_EQ(e.year, -19);

    // Rewinding from 0 stops at -1 and keeps the used turn and the year; only a further rewind
    // from -1 goes back into the turn before.
    e.RewindTurnStep();
    EXPECT_EQ(e.turnStep, -1);
    EXPECT_EQ(e.turnsUsedToday, 1);
    e.AdvanceTurnStep();
    EXPECT_EQ(e.turnStep, 0);

    // This rewind undoes the wrap exactly: step 21 again, with the used turn and the year given
    // back.
    e.turnStep = -1;
    e.RewindTurnStep();
    EXPECT_EQ(e.turnStep, 21);
    EXPECT_EQ(e.turnsUsedToday, 0);
    EXPECT_EQ(e.year, -20);

    e.turnStep = 7;
    e.RewindTurnStep();
    EXPECT_EQ(e.turnStep, 6);
    e.AdvanceTurnStep();
    EXPECT_EQ(e.turnStep, 7);
    EXPECT_EQ(e.year, -20);
}

TEST(EmpireTable, StartsResetAndFindsRulersByPlayer)
{
    EmpireTable table;
    for (Empire& e : table) {
        e.Reset(-1);
    }
    EXPECT_EQ(FindByPlayer(table, -1), -1);
    table[4].SetName("Four");
    table[4].SetPlayer(9);
    table[2].SetPlayer(9);  // an empty slot never matches
    table[7].SetName("Seven");
    table[7].SetPlayer(9);
    // Slots 4 and 7 both belong to player 9, and the lowest index wins.
    EXPECT_EQ(FindByPlayer(table, 9), 4);
    EXPECT_EQ(FindByPlayer(table, 3), -1);
    table[4].playerNumber = -1;
    table[4].SetName("");
    EXPECT_EQ(FindByPlayer(table, -1), -1);
    table[4].SetName("Unruled");  // a slot in use without a ruler is no ruler's
    EXPECT_EQ(FindByPlayer(table, -1), -1);
    table[0].SetName("Zero");
    table[0].SetPlayer(0);
    // Slot 0 and player 0 are both valid, so a failed search has to be recognised by -1 and not by
    // a zero result.
    EXPECT_EQ(FindByPlayer(table, 0), 0);

    // Reads the shared table without resetting it, so these values hold only while no earlier test
    // in the same process has changed it.
    EXPECT_EQ(Empires()[0].empireNumber, -1);
    EXPECT_EQ(Empires()[24].TotalPlanets(), 27);
}

} // namespace
} // namespace qel
