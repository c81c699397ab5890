// The agents' contest and the covert menu driven by a scripted caller.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>

#include "covert/covert_menu.h"
#include "covert/covert_rules.h"
#include "diplomacy/treaty_word.h"
#include "covert_fixture.h"
#include "messages/reports.h"
#include "storage/capture_stream.h"
#include "terminal/caller.h"
#include "terminal/chosen_draws.h"
#include "terminal/key_input.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

using test::CovertTest;

// Checks the contest between two empires' agents, the covert menu built on it, and the per-target
// limits and orders behind the menu. Keys are typed ahead, the menu runs to its end, and the test
// then reads the text sent, the ruler's money and agents, the target sets, the reports and the
// stored events. Alpha in slot 0 is usually the ruler, with Beta and Gamma as targets under the
// letters b and c. The tests share one galaxy within themselves, so loops put back money, agents
// and target sets before a new pass. Outcomes left to chance are checked by seeds, counts or
// either of two texts.
class CovertMenuTest : public CovertTest {
protected:
    // The base step must come first, since Settle() works on the galaxy it opens. Gamma gets two
    // agents so that uneven strengths are at hand, and Alpha gets enough money for the dearest
    // operation.
    void SetUp() override
    {
        CovertTest::SetUp();
        Ready(0, "Alpha", 10);
        Ready(1, "Beta", 10);
        Ready(2, "Gamma", 2);
        E(0).money = 1'000'000;
    }
    Empire& E(int slot) { return Empires()[static_cast<std::size_t>(slot)]; }
    // Puts a slot into a known state that may be targeted: in use, past protection, populated,
    // with 27 planets and no treaties. With 27 planets on both sides an agent is worth 27 + 300 =
    // 327, the figure behind the worked strengths below. Loops call it again to undo the changes
    // of an earlier row.
    Empire& Ready(int slot, const char* name, int agents)
    {
        Empire& e = Settle(slot, name);
        e.year = 5;
        e.population = 1'000;
        // Clears the other kinds as well, so that 27 is the total and not an addition to what the
        // reset left.
        for (PlanetEntry& p : e.planets)
            p.count = 0;
        e.Planets(0).count = 27;
        e.covertAgents = agents;
        e.treaties = {};
        return e;
    }
    // Runs the menu on the keys; what the caller saw, without colours.
    std::string Run(std::string_view keys)
    {
        // The keys have to be waiting before the menu starts, because nothing else types while it
        // runs.
        caller.Type(keys);
        CovertMenu(E(0), Caller());
        // Keys left over mean that the menu ended sooner, or asked fewer questions, than the test
        // assumed.
        EXPECT_EQ(caller.KeysLeft(), 0u);
        // Takes the text away as well, so a second Run() in the same test returns just its own
        // output.
        return caller.TakeSentText();
    }
    static bool Has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }
};

// The strengths are halved together until one side is 1 or less, and what remains of the other
// picks the label. Above 7 is FAIRLY GOOD, above 3 GOOD, above 1 FAVORABLE, and an even result
// FAIR; the defender's lead mirrors them with VERY SLIM, SLIM and UNFAVORABLE.
TEST_F(CovertMenuTest, OddsFollowTheAgentStrengths)
{
    struct Case {
        int attackerAgents;
        int targetAgents;
        const char* odds;
        // The target's planets count for the attacker: an attacking agent is worth the target's
        // planets plus 300, and a defending agent the attacker's planets plus 300. That is why 127
        // planets here raise Alpha's side.
        int targetPlanets = 27;
    };
    const Case cases[] = {
        {10, 10, "FAIR"},  // a = t = 3,270: a' = t' = 3,924
        {10, 0, "GOOD"},   // 3,270 against 654 halves to 6 against 1
        {0, 10, "SLIM"},   // 1 against 6
        {0, 0, "FAIR"},
        // a = 10 x (127 + 300) = 4,270, t = 0: 4,270 against 854 halves to 8 against 1.
        {10, 0, "FAIRLY GOOD", 127},
        // a = 5 x 327 = 1,635, t = 327: a' = 1,635 + 65 = 1,700, t' = 327 + 327 = 654,
        // halving to 3 against 1, which is not above 3.
        {5, 1, "FAVORABLE"},
        // The thresholds, worked from a = agents x 327 and t' = t + a / 5 down to the
        // halving that leaves one side at 1 or less.
        // a = 981, t = 0: 981 against 196, seven halvings: 7 against 1, not above 7.
        {3, 0, "GOOD"},
        // a = 2,289, t = 0: 2,289 against 457, eight halvings: 8 against 1.
        {7, 0, "FAIRLY GOOD"},
        // a = 2,289, t = 327: 2,354 against 784, nine halvings: 4 against 1, above 3.
        {7, 1, "GOOD"},
        // a = 654, t = 327: 719 against 457, eight halvings: 2 against 1, still the
        // attacker's side.
        {2, 1, "FAVORABLE"},
        // The same figures the other way round.
        {0, 3, "SLIM"},         // 1 against 7
        {0, 7, "VERY SLIM"},    // 1 against 8
        {1, 7, "SLIM"},         // 1 against 4
        {1, 5, "UNFAVORABLE"},  // 1 against 3
    };
    const AgentStrength s = AgentStrengths(E(0), E(2));  // 10 and 2 agents, 27 planets each
    // A side is raised by a fifth of the other's basic strength, cut to a whole number: 3,270 +
    // 130 = 3,400 here, and 654 + 654 = 1,308 for the target.
    EXPECT_EQ(s.attacker, 3'270 + 654 / 5);
    EXPECT_EQ(s.target, 654 + 3'270 / 5);
    for (const Case& c : cases) {
        E(0).covertAgents = c.attackerAgents;
        E(1).covertAgents = c.targetAgents;
        // Set in each pass so that the row with 127 planets does not carry over into the next.
        E(1).Planets(0).count = c.targetPlanets;
        EXPECT_EQ(CovertOdds(E(0), E(1)), c.odds) << c.attackerAgents << " " << c.targetAgents;
    }
}

// The attacker wins when t' + r2 is below a' + r1, where r1 is drawn below t' and r2 below a'. A
// tie is lost, as the second row shows.
TEST_F(CovertMenuTest, SuccessRollsOnTheirBoundaries)
{
    struct Case {
        int attackerAgents;
        int targetAgents;
        std::uint32_t seed;
    };
    const Case cases[] = {
        // a = 100 x 327 = 32,700, t = 3,270: a' = 33,354, t' = 9,810, halved once to
        // 16,677 and 4,905. Seed 13 draws r1 = 547, r2 = 12,659: 4,905 + 12,659 = 17,564
        // is not below 16,677 + 547 = 17,224.
        {100, 10, 13},
        // a = 654, t = 327: a' = 719, t' = 457. Seed 2,748 draws r1 = 384, r2 = 646:
        // 457 + 646 = 1,103 = 719 + 384, not below.
        {2, 1, 2'748},
    };
    for (const Case& c : cases) {
        E(0).covertAgents = c.attackerAgents;
        E(1).covertAgents = c.targetAgents;
        // Seeded directly before the roll, so that r1 and r2 are the first two draws of the seed.
        SeedRandom(c.seed);
        EXPECT_FALSE(CovertSuccess(E(0), E(1))) << c.attackerAgents << " " << c.targetAgents;
    }
}

// Pins the halving to strengths above 32,000, tried on either side. Since r1 and r2 are drawn
// below the strengths, a wrong halving also changes the ranges asked of the random source.
TEST_F(CovertMenuTest, StrengthsAreHalvedOnlyAbove32000)
{
    struct Case {
        const char* name;
        int attackerAgents;
        int attackerPlanets;
        int targetAgents;
        int targetPlanets;
        // A draw is written as its range and the value wanted from it, so {6400, 0} means that a
        // draw below 6,400 gives 0.
        std::vector<test::Draw> draws;  // r1 = rnd(t'), r2 = rnd(a')
        bool success;
    };
    const Case cases[] = {
        // a = 100 x (20 + 300) = 32,000 = a', t' = 6,400: not halved;
        // 6,400 + 25,601 is not below 32,000 + 0.
        {"a' at 32,000", 100, 27, 0, 20, {{6400, 0}, {32'000, 25'601}}, false},
        // a = 3 x (10,367 + 300) = 32,001, t' = 6,400: halved to 16,000 and
        // 3,200; 3,200 + 12,801 is not below 16,000 + 0.
        {"a' at 32,001", 3, 27, 0, 10'367, {{3200, 0}, {16'000, 12'801}}, false},
        // t = 100 x (20 + 300) = 32,000 = t', a' = 6,400: not halved;
        // 32,000 + 225 is below 6,400 + 28,000.
        {"t' at 32,000", 0, 20, 100, 27, {{32'000, 28'000}, {6400, 225}}, true},
        // t = 3 x (10,367 + 300) = 32,001, a' = 6,400: halved to 16,000 and
        // 3,200; 16,000 + 1,017 is below 3,200 + 15,000. (The first draw is
        // 15,000 itself, which unhalved would not make up 32,001 - 6,400.)
        {"t' at 32,001", 0, 10'367, 3, 27, {{16'000, 15'000}, {3200, 1017}}, true},
    };
    for (const Case& c : cases) {
        E(0).covertAgents = c.attackerAgents;
        E(0).Planets(0).count = c.attackerPlanets;
        E(1).covertAgents = c.targetAgents;
        E(1).Planets(0).count = c.targetPlanets;
        // Looks up a seed that yields the wanted values, and the ASSERT after it confirms this
        // before a result is built on them.
        const std::uint32_t seed = test::SeedForDraws(c.draws);
        ASSERT_TRUE(test::YieldsDraws(seed, c.draws)) << c.name;
        SeedRandom(seed);
        EXPECT_EQ(CovertSuccess(E(0), E(1)), c.success) << c.name;
        // The roll must use exactly two draws. One more or one fewer would shift whatever the game
        // draws next.
        EXPECT_EQ(GameRandom().State(), test::StateAfter(seed, 2)) << c.name;
    }
}

TEST_F(CovertMenuTest, ATargetWithoutAgentsStillResistsSometimes)
{
    // Without agents Beta still gets a fifth of Alpha's 3,270, which is 654. Alpha loses when r2
    // is at least 2,616 + r1, about one time in ten.
    E(1).covertAgents = 0;
    int won = 0;
    for (int i = 0; i < 200; ++i)
        won += CovertSuccess(E(0), E(1)) ? 1 : 0;
    EXPECT_GT(won, 100);
    EXPECT_LT(won, 200);
    E(0).covertAgents = 0;
    // Both strengths are 0 now, and 0 is not below 0.
    EXPECT_FALSE(CovertSuccess(E(0), E(1)));  // no strength at all
    // Alpha still has no agents at this point, so the win cannot come from strength: an empire
    // acting against itself needs no luck.
    EXPECT_TRUE(CovertSuccess(E(0), E(0)));   // against itself
}

TEST_F(CovertMenuTest, ARulerWithoutAgentsNeverSeesTheMenu)
{
    E(0).covertAgents = 0;
    // Neither a key typed nor a character sent: the menu returns before it shows or asks for
    // anything.
    EXPECT_EQ(Run(""), "");
}

TEST_F(CovertMenuTest, AProtectedRulerIsOfferedOnlySpiesAndInfiltration)
{
    // A year below 0 means protection. It shortens the list and lowers the price of a spy from
    // 3,100 to 880.
    E(0).year = -3;
    const std::string shown = Run("q");
    EXPECT_TRUE(Has(shown, "Send spy"));
    EXPECT_TRUE(Has(shown, "880"));
    EXPECT_TRUE(Has(shown, "Infiltration"));
    EXPECT_FALSE(Has(shown, "Insurgent aid"));
    EXPECT_FALSE(Has(shown, "Bribe spy"));
    EXPECT_TRUE(Has(shown, "You have 1,000,000 credits and 10 covert agents.\nWhat would you like to do?  "));
}

TEST_F(CovertMenuTest, EveryItemShowsItsCost)
{
    const std::string shown = Run("q");
    const struct {
        const char* item;
        const char* cost;
    } items[] = {
        {"Send spy", "3100"},           {"Insurgent aid", "10,000"},     {"Set up", "20,000"},
        {"Support dissension", "25,000"}, {"Demoralize troops", "30,000"}, {"Bombing operations", "30,000"},
        {"Infiltration", "30,000"},     {"Take hostages", "50,000"},     {"Bribe spy", "50,000"},
    };
    for (const auto& row : items) {
        const std::size_t at = shown.find(row.item);
        ASSERT_NE(at, std::string::npos) << row.item;
        // Cuts out the item's own line, because three operations cost 30,000 and two 50,000, and a
        // price found elsewhere in the menu would prove nothing.
        const std::string line = shown.substr(at, shown.find('\n', at) - at);
        EXPECT_NE(line.find(row.cost), std::string::npos) << line;
    }
}

TEST_F(CovertMenuTest, EveryOperationChargesItsCost)
{
    // Dissension, demoralization, bombing, infiltration and hostages show the
    // odds and ask to go on; the operations limited per turn or per period
    // mark their target in their own set. T is the target's letter, U the
    // set-up's second empire. A ruler of year 0 is out of protection.
    const struct {
        // T and U are replaced by slot letters below. An operation under 7 needs a second q, the
        // first one leaving the infiltration menu.
        const char* keys;
        std::int32_t year;
        std::int32_t cost;
        bool odds;
        int limitSet;  // -1: none
        // The strengths are even and the outcome is left to chance, so the pattern accepts a win
        // or a loss. The price is the same for both.
        std::regex said;  // what the operation tells, won or lost
    } cases[] = {
        {"1Tq", 5, 3'100, false, -1, std::regex("Spy results are|publicly executed")},
        {"1Tq", -3, 880, false, -1, std::regex("Spy results are|publicly executed")},
        {"1Tq", 0, 3'100, false, -1, std::regex("Spy results are|publicly executed")},
        {"2Tq", 5, 10'000, false, 0, std::regex("Your spy was successful in raising")},
        {"3TUq", 5, 20'000, false, 6, std::regex("You have sent an agent to set up")},
        {"4Tyq", 5, 25'000, true, 1, std::regex("to support dissension")},
        {"5Tyq", 5, 30'000, true, 2, std::regex("to demoralize troops")},
        {"6Tyq", 5, 30'000, true, 3, std::regex("enemy's food supplies|Your covert agent (was|acc)")},
        {"71Tyqq", 5, 30'000, true, -1, std::regex("has been planted|publicly executed")},
        {"72Tyqq", 5, 30'000, true, -1, std::regex("Spy results are|publicly executed")},
        {"8Tyq", 5, 50'000, true, 4, std::regex("to take hostages")},
        {"9Tq", 5, 50'000, false, -1, std::regex("successfully bribed|agent was executed")},
    };
    // The ruler in slot A aims at B, and the ruler in slot B at A.
    const struct {
        int ruler;
        int target;
    } sides[] = {{0, 1}, {1, 0}};
    for (const auto& side : sides) {
        for (const auto& c : cases) {
            Empire& ruler = E(side.ruler);
            ruler.money = 1'000'000;
            ruler.covertAgents = 10;
            // Without this the ruler's marks from earlier rows would remain, and the comparison of
            // the sets below would fail.
            ruler.covertTargets = {};
            ruler.year = c.year;
            // At level 0 insurgent aid works without a roll, so its row can expect the sentence of
            // success.
            E(side.target).insurgency = 0;
            std::string keys = c.keys;
            // The letter is the slot number counted from 'a': slot 0 is a, slot 1 is b.
            std::replace(keys.begin(), keys.end(), 'T', static_cast<char>('a' + side.target));
            std::replace(keys.begin(), keys.end(), 'U', 'c');
            caller.Type(keys);
            CovertMenu(ruler, Caller());
            EXPECT_EQ(caller.KeysLeft(), 0u) << keys;
            const std::string shown = caller.TakeSentText();
            EXPECT_EQ(ruler.money.Value(), 1'000'000 - c.cost) << keys << " in year " << c.year;
            EXPECT_EQ(Has(shown, "Chance of success:  "), c.odds) << keys;
            EXPECT_TRUE(std::regex_search(shown, c.said)) << keys << ": " << shown;
            for (std::size_t set = 0; set < ruler.covertTargets.size(); ++set) {
                if (set == 5)
                    continue;  // a bribe that works marks its target there
                const bool marked = static_cast<int>(set) == c.limitSet;
                // A set-up marks both framed empires. With Beta and Gamma that is binary 110, with
                // Alpha and Gamma binary 101; the other limited operations set the single bit of
                // their target.
                const std::uint32_t expected = !marked ? 0u : c.limitSet == 6 ? (1u << side.target) | (1u << 2) : 1u << side.target;
                EXPECT_EQ(ruler.covertTargets[set], expected) << keys << ", set " << set;
            }
        }
    }
}

// Dissension, demoralization and hostages act twelve hours after the start
// of the run, to the minute.
TEST_F(CovertMenuTest, TheDelayedOperationsActTwelveHoursOn)
{
    for (const char* keys : {"4byq", "5byq", "8byq"}) {
        ClearEvents();
        // The due time kept from the previous pass is put back to the start, as the fixture does,
        // along with the empty queue.
        ResetNextDueTime(StartTime());
        E(0).covertTargets = {};
        // The previous pass left the clock at twelve hours, and this one has to order its
        // operation at the start of the run.
        AdvanceTo(0);
        Run(keys);
        // One minute early, at 43,140 seconds, nothing may fire; at 43,200 seconds the one event
        // does.
        AdvanceTo(12 * kHour - 60);
        EXPECT_EQ(ProcessDueEvents(), 0) << keys;
        AdvanceTo(12 * kHour);
        EXPECT_EQ(ProcessDueEvents(), 1) << keys;
    }
}

TEST_F(CovertMenuTest, CreditsEqualToTheCostAreEnough)
{
    for (const auto& [keys, cost] : {std::pair{"1bq", 3'100}, std::pair{"3bcq", 20'000}, std::pair{"4byq", 25'000}}) {
        // The purse holds exactly the price, so a comparison that asked for more than the price
        // would refuse. Paying must leave 0.
        E(0).money = cost;
        E(0).covertTargets = {};
        const std::string shown = Run(keys);
        EXPECT_EQ(E(0).money.Value(), 0) << keys;
        EXPECT_FALSE(Has(shown, "afford")) << keys;
    }
}

// A target needs a name, at least one planet, at least one person and a year of 0 or later. A
// binding treaty bars dissension but lets spies and infiltration through.
TEST_F(CovertMenuTest, TargetsMustBeInPlayOutOfProtectionAndUnshielded)
{
    // The word is stored in the ruler's entry for slot 1 alone; Beta's own entry stays empty.
    const Treaty binding{0, TreatyKind::Neutrality, 0, 0, 0};
    const struct {
        const char* name;
        std::function<void(Empire& ruler, Empire& target)> change;
        CovertKind kind;
        bool allowed;
    } cases[] = {
        {"as it is", [](Empire&, Empire&) {}, CovertKind::Dissension, true},
        {"year 0 is out of protection", [](Empire&, Empire& t) { t.year = 0; }, CovertKind::Dissension, true},
        {"year -1 is protected", [](Empire&, Empire& t) { t.year = -1; }, CovertKind::Spy, false},
        {"one planet is enough",
         [](Empire&, Empire& t) {
             for (PlanetEntry& p : t.planets)
                 p.count = 0;
             t.Planets(0).count = 1;
         },
         CovertKind::Dissension, true},
        {"no planet",
         [](Empire&, Empire& t) {
             for (PlanetEntry& p : t.planets)
                 p.count = 0;
         },
         CovertKind::Spy, false},
        {"one person is enough", [](Empire&, Empire& t) { t.population = 1; }, CovertKind::Dissension, true},
        {"nobody", [](Empire&, Empire& t) { t.population = 0; }, CovertKind::Spy, false},
        {"a slot out of use", [](Empire&, Empire& t) { t.SetName(""); }, CovertKind::Spy, false},
        {"a spy past a neutrality treaty",
         [&](Empire& r, Empire&) { r.treaties[1] = binding.Word(); }, CovertKind::Spy, true},
        {"an infiltration past a neutrality treaty",
         [&](Empire& r, Empire&) { r.treaties[1] = binding.Word(); }, CovertKind::Infiltration, true},
        {"a dissension stopped by a neutrality treaty",
         [&](Empire& r, Empire&) { r.treaties[1] = binding.Word(); }, CovertKind::Dissension, false},
    };
    for (const auto& c : cases) {
        // Both empires are rebuilt before the change, so a row differs from an allowed target in
        // one point.
        Ready(0, "Alpha", 10);
        Ready(1, "Beta", 10);
        c.change(E(0), E(1));
        EXPECT_EQ(CovertTargetAllowed(E(0), E(1), c.kind), c.allowed) << c.name;
    }
    // The ruler may name itself only in a set-up.
    EXPECT_TRUE(CovertTargetAllowed(E(0), E(0), CovertKind::Setup));
    EXPECT_FALSE(CovertTargetAllowed(E(0), E(0), CovertKind::Spy));
    EXPECT_FALSE(CovertTargetAllowed(E(0), E(0), CovertKind::Dissension));
}

TEST_F(CovertMenuTest, NamesOddsAndMissionsInTheirColours)
{
    struct Case {
        const char* keys;
        std::string text;    // where the character is
        // Counted from the start of the text found. Offset 33 in the first row is the B of Beta,
        // and offset 20 in the third is the first letter of the odds, just past the text searched
        // for.
        std::size_t offset;  // which one
        int color;
        bool last = false;   // the last of the texts rather than the first
    };
    // The line drawn above and below the mission list, 75 characters long.
    const std::string rule(75, '\xC4');
    const Case cases[] = {
        // The set-up's 'attacker' in 14, its 'defender' in 11.
        {"3bcq", "You have sent an agent to set up Beta", 33, 14},
        {"3bcq", " and Gamma.\n", 5, 11},
        {"4cnq", "Chance of success:  ", 20, 13},
        // The list of missions: the number in 13 across its field of 5, a
        // space in 15, the label in the normal colour, between rules in 5.
        {"3bcSq", "    1 Setup", 0, 13},
        {"3bcSq", "    1 Setup", 4, 13},
        {"3bcSq", "    1 Setup", 5, 15},
        {"3bcSq", "    1 Setup", 6, 7},
        {"3bcSq", rule, 0, 5},
        {"3bcSq", rule, 0, 5, true},
    };
    for (const Case& c : cases) {
        ClearEvents();
        Ready(0, "Alpha", 10);
        E(0).money = 1'000'000;
        E(0).covertTargets = {};
        caller.Type(c.keys);
        // The menu writes to this stream, which keeps the colour of each character, while the keys
        // still come from the scripted caller.
        testing::CaptureStream out;
        CovertMenu(E(0), out);
        EXPECT_EQ(caller.KeysLeft(), 0u) << c.keys;
        // The rule appears twice with the same text, so the lower one is found by searching from
        // the end.
        const std::size_t at = c.last ? out.text.rfind(c.text) : out.text.find(c.text);
        ASSERT_NE(at, std::string::npos) << c.keys << ": " << out.text;
        EXPECT_EQ(out.colors[at + c.offset].foreground, c.color) << c.keys << ": " << c.text;
    }
}

TEST_F(CovertMenuTest, AnEmpireUnderCoupIsNotAidedAndKeepsThePayment)
{
    // Level 7 is the coup, beyond which insurgency cannot be raised. The order has been paid by
    // then, and the 10,000 are not given back.
    E(1).insurgency = 7;
    const std::string shown = Run("2bq");
    EXPECT_TRUE(Has(shown, "That empire already is ")) << shown;
    EXPECT_EQ(E(1).insurgency, 7);
    EXPECT_EQ(E(0).money.Value(), 990'000);
}

TEST_F(CovertMenuTest, AnEmpireWithOneAgentNobodyBribedCanBeBribed)
{
    E(1).covertAgents = 1;
    const std::string shown = Run("9bq");
    EXPECT_FALSE(Has(shown, "That empire has no agents to bribe!")) << shown;
    // One agent and no bribes leave one to approach, so the attempt goes ahead and is paid for,
    // whether it works or not.
    EXPECT_EQ(E(0).money.Value(), 950'000);
}

TEST_F(CovertMenuTest, TheLastAgentSpentLeavesInfiltrationAndTheMenu)
{
    E(0).covertAgents = 1;
    // The keys hold no q for either menu: with no agent left both close by themselves.
    Run("71by");  // the interception spends the agent: no menu is shown again
    EXPECT_EQ(E(0).covertAgents, 0);
}

// A caught agent is "he" or "she", and "him" or "her" only as the one who
// blew up.
TEST_F(CovertMenuTest, CaughtAgentsAreToldOfWithTheRightPronoun)
{
    const std::regex bombing(
        "Your covert agent was unsuccessful, and now (he|she)'s dead\\.\n|"
        "Your covert agent accidentally blew (him|her)self up\\.\n|"
        "Your covert agent was unsuccessful, and (he|she) was electrocuted\\.\n");
    const std::regex report(".* and (he|she) was (killed|shot)!");
    E(1).covertAgents = 100;  // 2 agents: 7,194 against 32,830, most rolls are lost
    int caught = 0;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SeedRandom(seed);
        for (const char* keys : {"6byq", "71byqq", "72byqq", "9bq"}) {
            ClearReports(kCovertOpFile);
            E(0).money = 1'000'000;
            E(0).covertAgents = 2;
            E(0).covertTargets = {};
            // Keeps the interception open to chance, since a full count of copies is caught
            // regardless of the roll.
            E(1).messageCopies[0] = 0;
            std::string shown = Run(keys);
            const std::vector<std::string> reports = ReportsTo(1, kCovertOpFile);
            // A won operation leaves Beta no report, except for a bombing, whose success is
            // reported too and has to be told apart by its text.
            if (reports.empty() || reports[0] == "A bomb blew up food supplies!")
                continue;
            ++caught;
            if (keys[0] == '6') {
                const std::size_t at = shown.find("Your covert agent ");
                ASSERT_NE(at, std::string::npos);
                // Cuts the sentence out with its line end, because the pattern must match the
                // whole text and includes that line end.
                shown = shown.substr(at, shown.find('\n', at) + 1 - at);
                EXPECT_TRUE(std::regex_match(shown, bombing)) << shown;
            } else {
                EXPECT_TRUE(std::regex_match(reports[0], report)) << reports[0];
            }
        }
    }
    // There are 120 runs. The lower bound shows that the pronoun checks were really reached and
    // did not pass for want of a caught agent.
    EXPECT_GT(caught, 20);
}

// The marks are set by hand, without an earlier operation. The set-up is refused as soon as its
// first empire is named, so those keys hold no second letter, and neither refusal costs anything.
TEST_F(CovertMenuTest, InsurgentAidAndSetUpsAreLimitedToo)
{
    AddToCovertSet(E(0), CovertSet::InsurgentAid, 1);
    EXPECT_TRUE(Has(Run("2bq"), "per turn.\n"));
    AddToCovertSet(E(0), CovertSet::Setup, 1);
    EXPECT_TRUE(Has(Run("3bq"), "per day.\n"));
    EXPECT_EQ(E(0).money.Value(), 1'000'000);
}

// A weak attacker: 2 agents against 100, 7,194 against 32,830. A lost spy,
// insurgent aid or bombing costs one agent.
TEST_F(CovertMenuTest, AWeakAttackerLosesMostRollsAndAnAgentEachTime)
{
    E(1).covertAgents = 100;
    const struct {
        const char* keys;
        const char* lost;
        // Changes the number of agents expected below: after an interception one of the two is
        // left whatever the roll.
        bool spentAnyway = false;  // an interception spends its agent won or lost
    } cases[] = {
        {"1bq", "Your covert agent was caught and was publicly executed!"},
        {"2bq", "Your covert agent was caught and was publicly executed!"},
        {"6byq", "was caught trying to destroy your food supplies"},
        {"71byqq", "was caught trying to intercept your messages", true},
        {"72byqq", "was caught trying to discover relations of your empire"},
        {"9bq", "was caught trying to bribe your covert agent"},
    };
    for (const auto& c : cases) {
        int lost = 0;
        for (std::uint32_t seed = 1; seed <= 30; ++seed) {
            SeedRandom(seed);
            ClearReports(kCovertOpFile);
            E(0).money = 1'000'000;
            E(0).covertAgents = 2;
            E(0).covertTargets = {};
            E(1).insurgency = 1;  // one roll to win
            E(1).food = 1'000;
            E(1).messageCopies[0] = 0;
            const std::string shown = Run(c.keys);
            // Some operations tell the ruler of the loss on screen, others are recognised by the
            // report to Beta, so both places are searched.
            const bool wasLost = Has(shown, c.lost) || (!ReportsTo(1, kCovertOpFile).empty() &&
                                                          Has(ReportsTo(1, kCovertOpFile)[0], c.lost));
            lost += wasLost ? 1 : 0;
            EXPECT_EQ(E(0).covertAgents, wasLost || c.spentAnyway ? 1 : 2) << c.keys << " seed " << seed;
            // A lost attempt at aid must not raise the level. The other operations do not touch
            // it.
            if (wasLost) {
                EXPECT_EQ(E(1).insurgency, 1) << c.keys;
            }
        }
        // Halved, the strengths are 3,597 against 16,415, and a roll is won about one time in
        // nine. Some 27 of 30 losses are to be expected, against about three if the comparison
        // were reversed.
        EXPECT_GE(lost, 15) << c.keys;  // most are lost, few if the roll were the wrong way round
    }
}

TEST_F(CovertMenuTest, SomeOfTheFoodIsHalfOfIt)
{
    E(1).covertAgents = 0;
    E(0).covertAgents = 100;
    bool halved = false;
    for (std::uint32_t seed = 1; seed <= 60 && !halved; ++seed) {
        SeedRandom(seed);
        // A bombing marks its target even when it works, so without this the second pass would be
        // refused.
        E(0).covertTargets = {};
        // An odd amount shows the rounding: 1,001 / 2 is cut to 500, and the odd unit stays with
        // Beta.
        E(1).food = 1'001;
        if (!Has(Run("6byq"), "You destroyed some of the enemy's food supplies.\n"))
            continue;
        halved = true;
        EXPECT_EQ(E(1).food, 501);  // 1,001 - 1,001 / 2
    }
    EXPECT_TRUE(halved);
}

// Even strengths win about half the rolls: a bribe, which needs two in a
// row, works about one time in four.
TEST_F(CovertMenuTest, ABribeNeedsTwoWonRollsInARow)
{
    int bribed = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        E(0).money = 1'000'000;
        E(0).covertAgents = 10;
        E(0).covertTargets = {};
        bribed += Has(Run("9bq"), "You have successfully bribed an agent from Beta.\n") ? 1 : 0;
    }
    // A quarter of 40 tries is 10. The upper bound lies just below the 20 that a single roll would
    // give.
    EXPECT_GE(bribed, 3);
    EXPECT_LE(bribed, 19);
}

TEST_F(CovertMenuTest, BribesAreRefundedWhereAnAgentIsHeldOrNoneIsFree)
{
    // Alpha already holds an agent at Beta's court, so the price is given back.
    AddToCovertSet(E(0), CovertSet::BribedAgents, 1);
    EXPECT_TRUE(Has(Run("9bq"), "You already have a spy working for you in that empire!\n"));
    EXPECT_EQ(E(0).money.Value(), 1'000'000);
    // Beta's two agents, one of them Gamma's: one is free to bribe.
    E(0).covertTargets = {};
    // Alpha's own mark had to go first, or the refusal for an agent already held would come before
    // the count of free agents: 2 - 1 = 1.
    E(1).covertAgents = 2;
    AddToCovertSet(E(2), CovertSet::BribedAgents, 1);
    EXPECT_FALSE(Has(Run("9bq"), "That empire has no agents to bribe!"));
    EXPECT_EQ(E(0).money.Value(), 950'000);
}

TEST_F(CovertMenuTest, TheMenusAskInTheirOwnWords)
{
    // The first q leaves the infiltration menu and the second the covert menu.
    const std::string shown = Run("7qq");
    EXPECT_TRUE(Has(shown, "Infiltration Ops"));
    EXPECT_FALSE(Has(shown, "Which one?")) << shown;
}

TEST_F(CovertMenuTest, NoTargetChosenMeansNothingDone)
{
    // \x1b is the escape key. It may be followed directly by q, which is no hexadecimal digit; a
    // letter from a to f would be read as part of the escape sequence in the literal. The fourth
    // entry backs out of a set-up after its first empire was chosen.
    for (const char* keys : {"1\x1bq", "2\x1bq", "3\x1bq", "3b\x1bq", "4\x1bq", "5\x1bq", "6\x1bq", "71\x1bqq",
                             "72\x1bqq", "8\x1bq", "9\x1bq"}) {
        Run(keys);
        EXPECT_EQ(E(0).money.Value(), 1'000'000) << keys;
        EXPECT_EQ(E(0).covertAgents, 10) << keys;
    }
    // Missions are stored as events, so an empty file shows that nothing was sent out.
    EXPECT_TRUE(StoredClasses().empty());
}

TEST_F(CovertMenuTest, ASetUpMayNameSlotAAsTheDefender)
{
    E(1).money = 1'000'000;
    // Beta is the ruler here, with Gamma as the supposed attacker and Alpha as the defender. Slot
    // 0 must count as a real choice and not as none.
    caller.Type("3caq");
    CovertMenu(E(1), Caller());
    EXPECT_TRUE(Has(caller.TakeSentText(), "You have sent an agent to set up Gamma and Alpha.\n"));
    EXPECT_EQ(E(1).money.Value(), 980'000);
}

TEST_F(CovertMenuTest, OnlyAnEmpireUnderCoupIsBeyondAid)
{
    // One level below the coup, the aid is still tried. Whether it works is left to the roll.
    E(1).insurgency = 6;
    EXPECT_FALSE(Has(Run("2bq"), "That empire already is "));
}

// A set-up works when either framed empire's roll is won: against even
// strengths about three times in four.
TEST_F(CovertMenuTest, ASetUpNeedsOneOfItsTwoRolls)
{
    // Gamma starts with two agents and is raised to ten, so that both rolls are between even
    // strengths.
    E(2).covertAgents = 10;
    int succeeded = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        // Removes the set-up of the previous pass, which would otherwise be counted again.
        ClearEvents();
        E(0).money = 1'000'000;
        E(0).covertAgents = 10;
        E(0).covertTargets = {};
        Run("3bcq");
        StreamFile sweep;
        sweep.Open(kDelayedEventFile);
        while (auto object = sweep.ReadNext()) {
            // The outcome is rolled when the agent is sent and stored in the event, so it can be
            // read here without firing it.
            if (const auto* setup = dynamic_cast<const EventCovertSetup*>(object.get()))
                succeeded += setup->succeeded;
            sweep.Write(*object);
        }
        (void)sweep.Close();
    }
    // Three quarters of 40 is 30, while a single roll would give about 20, just under the bound.
    EXPECT_GE(succeeded, 21);
}

TEST_F(CovertMenuTest, OneAgentIsCountedInTheSingular)
{
    E(0).covertAgents = 1;
    EXPECT_TRUE(Has(Run("q"), "You have 1,000,000 credits and 1 covert agent.\nWhat would you like to do?  "));
}

TEST_F(CovertMenuTest, OneDissensionPerTargetPerTurn)
{
    // The second order is refused once its target is named, before the odds, so it needs no answer
    // of y.
    const std::string shown = Run("4by4bq");
    EXPECT_TRUE(Has(shown, "Chance of success:  FAIR."));
    EXPECT_TRUE(Has(shown, "You have sent a covert agent to Beta to support dissension.\n"));
    // The refusal is longer than a line and wraps.
    EXPECT_TRUE(Has(shown, "But you have already performed covert ops with that empire!  Limit one empire"));
    EXPECT_TRUE(Has(shown, "per turn.\n"));
    EXPECT_EQ(E(0).money.Value(), 975'000);
    // The agent leaves when the order is given. If the mission works, the event returns it on
    // firing.
    EXPECT_EQ(E(0).covertAgents, 9);
    const std::vector<std::string> pending{"EventCovertDissension"};
    EXPECT_EQ(StoredClasses(), pending);

    // The step taken between turns empties the dissension set, and Beta can be chosen again.
    ClearCovertCounters(E(0));
    EXPECT_TRUE(Has(Run("4bnq"), "Chance of success:  FAIR."));  // offered again; refused
    EXPECT_EQ(E(0).money.Value(), 975'000);                        // nothing paid for a No
}

TEST_F(CovertMenuTest, ASecondBombingInTheSamePeriodIsRefusedByTheDay)
{
    AddToCovertSet(E(0), CovertSet::Bombing, 1);
    ClearCovertCounters(E(0));  // the per-turn step keeps the period's sets
    EXPECT_TRUE(Has(Run("6bq"), "per day.\n"));
    EXPECT_EQ(E(0).money.Value(), 1'000'000);
}

TEST_F(CovertMenuTest, InsurgentAidAgainstAPeacefulEmpireAlwaysWorks)
{
    E(1).insurgency = 0;
    const std::string shown = Run("2bq");
    EXPECT_EQ(E(1).insurgency, 1);
    EXPECT_TRUE(Has(shown, std::string("Your spy was successful in raising Beta's insurgency to ") +
                               std::string(InsurgencyName(1)) + ".\n"));
    EXPECT_EQ(E(0).money.Value(), 990'000);

    // No roll at level 0, however weak the attacker: 1 agent against 100
    // (a' = 327 + 6,540 = 6,867 against t' = 32,700 + 65 = 32,765) would lose
    // most rolls.
    E(0).covertAgents = 1;
    E(1).covertAgents = 100;
    // These strengths win about one roll in ten, so eight successes in a row cannot be put down to
    // luck.
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        SeedRandom(seed);
        E(0).covertTargets = {};
        E(1).insurgency = 0;
        Run("2bq");
        EXPECT_EQ(E(1).insurgency, 1) << seed;
    }
}

TEST_F(CovertMenuTest, AnEmpireWithoutPeopleIsNeverOffered)
{
    E(1).population = 0;  // in use, past protection, 27 planets
    // The letter b is not accepted as a target, and the return key then ends the question with
    // nobody chosen.
    const std::string shown = Run("1b\rq");
    EXPECT_TRUE(Has(shown, "None"));
    EXPECT_FALSE(Has(shown, "Spy results"));
    EXPECT_EQ(E(0).money.Value(), 1'000'000);
}

TEST_F(CovertMenuTest, BribingAnEmpireWhoseAgentsAreAllBribedIsRefunded)
{
    // Two agents, one held by slot 1 and one by slot 3, leave 2 - 2 = 0 to bribe. The price is
    // returned, and Alpha's agent is not spent.
    E(2).covertAgents = 2;
    AddToCovertSet(E(1), CovertSet::BribedAgents, 2);
    AddToCovertSet(E(3), CovertSet::BribedAgents, 2);  // an empty slot still counts
    EXPECT_TRUE(Has(Run("9cq"), "That empire has no agents to bribe!\n"));
    EXPECT_EQ(E(0).money.Value(), 1'000'000);
    EXPECT_EQ(E(0).covertAgents, 10);
}

TEST_F(CovertMenuTest, ASpyWithABribedAgentThereAlwaysSucceeds)
{
    E(0).covertAgents = 1;
    // However large the target, the attacker is credited with a fifth of its strength and would
    // win about one roll in ten. Five successes in a row show that the bribed agent replaces the
    // roll.
    E(1).covertAgents = 100'000;
    AddToCovertSet(E(0), CovertSet::BribedAgents, 1);
    // The sets are not cleared between the passes, as spying has no limit per turn; it is paid for
    // each time.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Has(Run("1bq"), "Your spy was successful.\nSpy results are...\n"));
    EXPECT_EQ(E(0).covertAgents, 1);
    EXPECT_EQ(E(0).money.Value(), 1'000'000 - 5 * 3'100);
}

TEST_F(CovertMenuTest, ASetupNamingOneEmpireTwiceCostsNothing)
{
    // The second choice repeats the first, and the order is dropped before anything is paid, spent
    // or stored.
    EXPECT_TRUE(Has(Run("3bbq"), "That makes no sense.\n"));
    EXPECT_EQ(E(0).money.Value(), 1'000'000);
    EXPECT_EQ(E(0).covertAgents, 10);
    EXPECT_TRUE(StoredClasses().empty());
}

TEST_F(CovertMenuTest, ASetupIsScheduledAndListedAmongTheMissions)
{
    // Gamma, already marked as the set-up's defender, can still be the target of a dissension,
    // because the two limits are kept in separate sets.
    const std::string shown = Run("3bc4cySq");
    EXPECT_TRUE(Has(shown, "You have sent an agent to set up Beta and Gamma.\n"));
    EXPECT_EQ(E(0).money.Value(), 1'000'000 - 20'000 - 25'000);
    EXPECT_EQ(E(0).covertAgents, 8);
    EXPECT_TRUE(InCovertSet(E(0), CovertSet::Setup, 1));
    EXPECT_TRUE(InCovertSet(E(0), CovertSet::Setup, 2));
    // The number fills a field of 5 and the label one of 20: Setup has 5 letters and 15 spaces,
    // Dissension 10 and 10. A set-up is listed under its supposed attacker.
    EXPECT_TRUE(Has(shown, "    1 Setup" + std::string(15, ' ') + " to Beta\n"));
    EXPECT_TRUE(Has(shown, "    2 Dissension" + std::string(10, ' ') + " to Gamma\n"));
}

// The 'attacker' of a set-up abdicates on another node while the ruler
// chooses the 'defender': nothing is paid, spent or scheduled.
TEST_F(CovertMenuTest, ASetupWhoseAttackerLeftMeanwhileCostsNothing)
{
    bool left = false;
    // The second hook runs while the menu waits for a key, and so stands in for a change made by
    // another node. The flag lets it act once, when the question for the defender is on the screen
    // and the attacker has already been chosen.
    SetKeyWaitHooks([] {}, [&] {
        if (!left && caller.Screen().find("Choose a 'defender' empire:") != std::string::npos) {
            left = true;
            for (PlanetEntry& p : E(1).planets)
                p.count = 0;
            E(1).population = -1;
        }
    });
    const std::string shown = Run("3bcq");
    // The hook refers to a local variable of this test, so it is removed before the ASSERT below
    // can end the function.
    SetKeyWaitHooks(nullptr, nullptr);
    ASSERT_TRUE(left);
    EXPECT_TRUE(Has(shown, "Beta is no longer in the game.\n")) << shown;
    EXPECT_EQ(E(0).money.Value(), 1'000'000);
    EXPECT_EQ(E(0).covertAgents, 10);
    // The empire that stayed must not be marked either, or the refused order would use up Gamma's
    // limit.
    EXPECT_FALSE(InCovertSet(E(0), CovertSet::Setup, 2));
    EXPECT_TRUE(StoredClasses().empty());
}

TEST_F(CovertMenuTest, BombingEitherDestroysFoodOrCostsTheAgent)
{
    bool sawSuccess = false;
    bool sawFailure = false;
    // Runs on from seed to seed until a success and a failure have both been checked.
    for (std::uint32_t seed = 1; seed < 60 && !(sawSuccess && sawFailure); ++seed) {
        SeedRandom(seed);
        ClearReports(kCovertOpFile);
        E(0).covertTargets = {};
        E(0).covertAgents = 10;
        E(1).food = 1'000;
        const std::string shown = Run("6byq");
        const std::vector<std::string> reports = ReportsTo(1, kCovertOpFile);
        // Beta gets one report from either outcome.
        ASSERT_EQ(reports.size(), 1u) << seed;
        if (reports[0] == "A bomb blew up food supplies!") {
            sawSuccess = true;
            // A bomber that succeeds is back at once, unlike the agents of delayed operations.
            EXPECT_EQ(E(0).covertAgents, 10);
            // A won bombing has two results: half of the 1,000 is gone, or the food is down to 0.
            // The screen must name the one that happened.
            if (E(1).food == 500)
                EXPECT_TRUE(Has(shown, "You destroyed some of the enemy's food supplies.\n"));
            else
                EXPECT_TRUE(E(1).food == 0 && Has(shown, "You successfully destroyed all of the enemy's food supplies.\n"));
        } else {
            sawFailure = true;
            EXPECT_EQ(reports[0], "A covert agent from Alpha was caught trying to destroy your food supplies and was executed!");
            EXPECT_EQ(E(0).covertAgents, 9);
            EXPECT_EQ(E(1).food, 1'000);
            EXPECT_TRUE(Has(shown, "Your covert agent was unsuccessful, and now ") ||
                        Has(shown, "Your covert agent accidentally blew ") ||
                        Has(shown, " was electrocuted.\n"));
        }
        // The limit is marked whether the bombing worked or failed.
        EXPECT_TRUE(InCovertSet(E(0), CovertSet::Bombing, 1));
    }
    EXPECT_TRUE(sawSuccess);
    EXPECT_TRUE(sawFailure);
}

TEST_F(CovertMenuTest, AnInterceptAlwaysSpendsTheAgentAndAFullCountIsCaught)
{
    // With the count full the interception is caught without regard to the roll, and the count
    // must not move on from 255.
    E(1).messageCopies[0] = 255;
    const std::string shown = Run("71by" "q" "q");
    EXPECT_TRUE(Has(shown, "Your covert agent was caught and was publicly executed!\n"));
    EXPECT_EQ(E(1).messageCopies[0], 255);
    EXPECT_EQ(E(0).covertAgents, 9);
    EXPECT_EQ(E(0).money.Value(), 970'000);
    const std::vector<std::string> reports = ReportsTo(1, kCovertOpFile);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].rfind("A covert agent from Alpha was caught trying to intercept your messages and ", 0), 0u);
}

TEST_F(CovertMenuTest, SetsAreClearedByTurnByPeriodAndWhenAnEmpireLeaves)
{
    // Marks slots 1, 2 and 3 in the seven sets, so that each clearing step shows which sets it
    // empties.
    for (std::uint32_t& set : E(0).covertTargets)
        set = 0b1110;
    E(2).covertTargets[5] = 0b0110;
    ClearCovertCounters(E(0));
    // The step between turns empties sets 0 to 2: insurgent aid, dissension and demoralization.
    EXPECT_EQ(E(0).covertTargets, (std::array<std::uint32_t, 7>{0, 0, 0, 0b1110, 0b1110, 0b1110, 0b1110}));
    ClearCovertPeriodCounters(E(0));
    // The step between periods empties bombing, hostages and set-ups. Set 5 holds the bribed
    // agents, which stay until one of the empires concerned leaves.
    EXPECT_EQ(E(0).covertTargets, (std::array<std::uint32_t, 7>{0, 0, 0, 0, 0, 0b1110, 0}));
    // Takes bit 2 out of the sets of other empires and of Gamma itself: 1110 becomes 1010, and
    // 0110 becomes 0010.
    RemoveEmpireFromCovertSets(2);
    EXPECT_EQ(E(0).covertTargets[5], 0b1010u);
    EXPECT_EQ(E(2).covertTargets[5], 0b0010u);
}

TEST_F(CovertMenuTest, TheMissionsAreTheRulersOwnBetweenTwoRules)
{
    ASSERT_TRUE(ScheduleEvent(EventCovertSetup(0, 1, 2, true)));
    ASSERT_TRUE(ScheduleEvent(EventCovertDissension(1, 0, true)));  // Beta's, not listed
    // Third in the file but second in the list, since the numbers count the ruler's own missions.
    // The outcome, already settled as a failure, is not given away.
    ASSERT_TRUE(ScheduleEvent(EventCovertHostages(0, 2, false)));
    const std::string rule(75, '\xC4');
    const std::string list = "\n" + rule + "\n"
                             "    1 Setup" + std::string(15, ' ') + " to Beta\n"
                             "    2 Hostages" + std::string(12, ' ') + " to Gamma\n" + rule + "\n";
    const std::string shown = Run("Sq");
    EXPECT_TRUE(Has(shown, list)) << shown;
    EXPECT_EQ(StoredClasses().size(), 3u);  // the list keeps every event
}

TEST_F(CovertMenuTest, NoMissionsIsSaid)
{
    EXPECT_TRUE(Has(Run("Sq"), "You have no covert agents out on missions.\n"));
}

// An order applied after the galaxy changed under its questions: each
// change refuses it in one line, with nothing paid and no limit marked;
// unchanged, it pays and marks the dissension set.
TEST_F(CovertMenuTest, AnOrderIsCheckedAgainWhereItIsApplied)
{
    struct Case {
        const char* name;
        void (*change)(Empire& ruler, Empire& target);
        const char* shown;  // empty: applied
    };
    const Case cases[] = {
        {"unchanged", [](Empire&, Empire&) {}, ""},
        {"abdicated",
         [](Empire&, Empire& t) {
             for (PlanetEntry& p : t.planets)
                 p.count = 0;
             t.population = -1;
         },
         "Beta is no longer in the game.\n"},
        {"a newcomer in the slot",
         [](Empire&, Empire& t) {
             t.SetName("Delta");
             t.createdTime = 1'234;
         },
         "Beta is no longer in the game.\n"},
        {"under protection", [](Empire&, Empire& t) { t.year = -1; },
         "Your agents can no longer be sent against Beta.\n"},
        {"a neutrality treaty made",
         [](Empire& r, Empire&) { r.treaties[1] = Treaty{0, TreatyKind::Neutrality, 0, 0, 0}.Word(); },
         "Your agents can no longer be sent against Beta.\n"},
        {"exactly the price left", [](Empire& r, Empire&) { r.money = 25'000; }, ""},
        {"a credit short", [](Empire& r, Empire&) { r.money = 24'999; }, "You cannot afford that.\n"},
        {"no agent left", [](Empire& r, Empire&) { r.covertAgents = 0; }, "You have no covert agents left.\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Ready(0, "Alpha", 10).money = 1'000'000;
        Ready(1, "Beta", 10);
        // The order is made before the change and remembers the empire as it was seen. That is how
        // a newcomer in the same slot is recognised, and why the refusal still says Beta.
        const CovertOrder order{SeenIn(E(1)), 25'000, CovertKind::Dissension};
        k.change(E(0), E(1));
        // Read after the change, because two of the rows alter the ruler's money themselves.
        const std::int32_t money = E(0).money.Value();
        const bool applies = *k.shown == '\0';
        // An applied order returns the target in the galaxy, a refused one null, which tells the
        // caller not to go on.
        EXPECT_EQ(ApplyCovertOrder(E(0), order, Caller()), applies ? &E(1) : nullptr);
        EXPECT_EQ(caller.TakeSentText(), k.shown);
        // With exactly 25,000 left the order applies and leaves 0; with 24,999 it is refused and
        // the money stays as it was.
        EXPECT_EQ(E(0).money.Value(), applies ? money - 25'000 : money);
        EXPECT_EQ(InCovertSet(E(0), CovertSet::Dissension, 1), applies);
    }
}

} // namespace
} // namespace qel
