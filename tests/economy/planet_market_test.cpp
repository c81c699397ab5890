// The planet market: what may be colonised, its regeneration, and the
// buying and releasing menus.
#include <gtest/gtest.h>

#include "screens/screens_fixture.h"
#include "answer_race.h"

#include "config/resource.h"
#include "economy/planet_market.h"
#include "economy/planet_menus.h"
#include "frame/spending.h"
#include "platform/files.h"
#include "screens/screens_fixture.h"
#include "terminal/caller.h"
#include "terminal/test_caller.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

using test::ScriptedCaller;

// The fresh empire owns 27 planets: 9 ore, 9 tourism, 3 urban, 3 education and one each of
// government, research and food. It is still under protection and holds 10,000 credits. The
// expected values below build on these numbers.
Empire Fresh()
{
    Empire e;
    e.Reset(0, {20, 5});
    e.SetName("Zorg");
    return e;
}

// Under protection the offer is the larger of the pool and what brings the empire up to 300
// planets, here 300 - 27 = 273. The ceiling applies to the total of all types: 27 + 29,963 =
// 29,990 leaves room for 10, however large the pool.
TEST(PlanetMarket, PlanetsAvailable)
{
    struct Case {
        std::int16_t year;
        std::int32_t extraFood;  // planets added to the fresh 27
        std::int32_t pool;
        std::int32_t available;
    };
    const Case cases[] = {
        {-20, 0, 0, 273},        // protection tops up to 300
        {-20, 0, 500, 500},      // a bigger pool counts as it is
        {-1, 300, 0, 0},         // already past 300 under protection
        {0, 0, 0, 0},            // out of protection the pool is all there is
        {5, 29'963, 100, 10},    // never past 30,000 planets
        {5, 29'973, 100, 0},
        {-1, 0, 0, 273},         // year -1 is still under protection
    };
    for (const Case& c : cases) {
        Empire e = Fresh();
        e.year = c.year;
        e.Planets(kFood).count += c.extraFood;
        GalaxyRecord galaxy;
        galaxy.planetsOnMarket = c.pool;
        EXPECT_EQ(PlanetsAvailable(e, galaxy), c.available) << c.year << " " << c.extraFood << " " << c.pool;
    }
}

// The third argument is the number otherwise available; the result is the smaller of it and the
// limit less what was already bought. With 5 allowed and 3 bought, 2 of 40 remain, but only 1 when
// just 1 is available.
TEST(PlanetMarket, PerTurnLimitCountsWhatWasBoughtAndReleased)
{
    Empire e = Fresh();
    GalaxyRecord galaxy;
    EXPECT_EQ(PlanetsAllowedThisTurn(e, galaxy, 40), 40);  // -1: no limit
    galaxy.planetsPerTurn = 5;
    e.planetsBoughtThisTurn = 3;
    EXPECT_EQ(PlanetsAllowedThisTurn(e, galaxy, 40), 2);
    EXPECT_EQ(PlanetsAllowedThisTurn(e, galaxy, 1), 1);
    // Releasing lowers the same counter that buying raises, and the counter may go below zero: 3 -
    // 5 = -2, so the allowance grows to 5 + 2 = 7.
    ReleasePlanetsToMarket(e, galaxy, kOre, 5);
    EXPECT_EQ(e.planetsBoughtThisTurn, -2);
    EXPECT_EQ(PlanetsAllowedThisTurn(e, galaxy, 40), 7);
    galaxy.planetsPerTurn = 0;  // a limit of none
    e.planetsBoughtThisTurn = 0;
    EXPECT_EQ(PlanetsAllowedThisTurn(e, galaxy, 40), 0);
}

// Six planets at 1,000 credits take the fresh 10,000 down to 4,000, and each one adds 3 to the
// score. The pool holds only 4, so taking 6 from it has to stop at zero instead of leaving -2.
TEST(PlanetMarket, ColonisingBooksMoneyScoreAndPool)
{
    Empire e = Fresh();
    GalaxyRecord galaxy;
    galaxy.planetsOnMarket = 4;
    const std::int32_t score = e.score;
    ColonizePlanets(e, galaxy, kGovernment, 6, 1'000);
    EXPECT_EQ(e.Count(kGovernment), 7);
    EXPECT_EQ(e.score, score + 18);
    EXPECT_EQ(e.money.Value(), 4'000);
    EXPECT_EQ(e.planetsBoughtThisTurn, 6);
    EXPECT_EQ(galaxy.planetsOnMarket, 0);  // the protection top-up is not taken from the pool
}

// The elapsed time is divided by the seconds plus one, but the stored time moves on by only the
// plain seconds for each planet made. With 600 elapsed, 600 / 61 = 9 and 9 * 60 = 540, so 60
// seconds stay in hand for the next call. Making the two numbers agree would break these rows.
TEST(PlanetMarket, Regeneration)
{
    constexpr DateTime kNow = 800'000'000;
    struct Case {
        std::int32_t pool;
        std::int16_t seconds;
        DateTime since;  // seconds before now of the regeneration time
        std::int32_t poolAfter;
        DateTime sinceAfter;
    };
    // The pool is compared with 30,000 before planets are added, not after. From 29,999 the row
    // with 3 seconds adds 400 / 4 = 100 planets and uses up 100 * 3 = 300 seconds, leaving 100. A
    // pool that is already full gets nothing and loses the elapsed time.
    const Case cases[] = {
        {100, 60, 600, 109, 60},        // 600 / 61 = 9 planets, 540 seconds
        {100, 60, 60, 100, 60},         // less than one planet's time
        {100, 0, 600, 100, 600},        // switched off
        {100, 60, 0, 100, 0},           // up to date
        {100, 60, -50, 100, -50},       // a time ahead of now waits
        {-5, 60, 0, 0, 0},              // a negative pool is mended first
        {30'000, 60, 600, 30'000, 0},   // full: the time follows the clock
        {29'999, 3, 400, 30'099, 100},  // the last step may pass the ceiling
        {-1, 60, 0, 0, 0},              // -1 is negative too
        {100, 1, 10, 105, 5},           // every second: 10 / 2 = 5 planets
        {100, 60, 61, 101, 1},          // 61 / 61: exactly one planet
    };
    for (const Case& c : cases) {
        GalaxyRecord galaxy;
        galaxy.planetsOnMarket = c.pool;
        galaxy.planetRegenerationSeconds = c.seconds;
        galaxy.planetRegenerationTime = kNow - c.since;
        RegeneratePlanets(galaxy, kNow);
        EXPECT_EQ(galaxy.planetsOnMarket, c.poolAfter) << c.pool << " " << c.seconds << " " << c.since;
        EXPECT_EQ(kNow - galaxy.planetRegenerationTime, c.sinceAfter) << c.pool << " " << c.seconds;
    }
}

// Runs the two planet menus on typed keys. A test sets up the members, calls Buy or Release, then
// checks both the screen and the changed records.
class PlanetMenuTest : public ::testing::Test {
protected:
    // Resources belong to the whole program, not to the fixture, so they are reset on both sides:
    // text loaded by one test must not reach the next one.
    PlanetMenuTest() { ResetResources(); }
    ~PlanetMenuTest() override { ResetResources(); }

    // Leftover keys fail the test, which catches a menu that ended sooner than the script
    // expected. Caller() stands for the scripted caller, so the typed keys and the recorded output
    // meet there.
    void Buy(std::string_view keys, std::int64_t price)
    {
        caller.Type(keys);
        BuyPlanets(e, player, context, price, Caller());
        EXPECT_EQ(caller.KeysLeft(), 0u);
    }
    void Release(std::string_view keys)
    {
        caller.Type(keys);
        ReleasePlanets(e, player, context, Caller());
        EXPECT_EQ(caller.KeysLeft(), 0u);
    }

    test::TempDirectory dir;
    ScriptedCaller caller{{.ansi = false}};
    Empire e = Fresh();
    Player player;
    GalaxyRecord galaxy;
    GalaxyEconomy economy;
    // The context works on the galaxy above, not on a copy: tests read the pool from that member
    // after a purchase. Galaxy and economy have to stay declared before it, because members are
    // initialised in the order of declaration.
    EconomyContext context{galaxy, economy, {3, "First Bank"}};
};

// Byte 0xC4 is the horizontal line of the IBM character set, code page 437.
std::string Rule(int n) { return std::string(static_cast<std::size_t>(n), '\xC4'); }

// Only the government count varies; the other nine are those of a fresh empire, so this text fits
// only while no other type has changed. The closing rule is as wide as the heading: 5 + 13 + 5 =
// 23.
std::string BuyMenu(int government)
{
    return "Current earnings:  [Ore = 2500] [Tourism = 3100] [Petroleum = 1900].\n"
           "\n" +
           Rule(5) + "[Buy Planets]" + Rule(5) +
           "\n"
           "<G> Government        " +
           std::to_string(government) +
           "\n"
           "<R> Research          1\n"
           "<O> Ore               9\n"
           "<U> Urban             3\n"
           "<P> Petroleum         0\n"
           "<F> Food              1\n"
           "<E> Education         3\n"
           "<A> Antipollution     0\n"
           "<S> Supply            0\n"
           "<T> Tourism           9\n" +
           Rule(23) + "\n";
}

TEST_F(PlanetMenuTest, BuyingIntroducesATypeOnceAndBooksThePurchase)
{
    ASSERT_TRUE(MakeDirectories("Text"));
    // This topic is shown the first time the type is picked. The second pick in the same visit
    // goes straight to the number.
    ASSERT_EQ(ReplaceFile("Text/Topics.HLP", "#key planet-Government\nGovernment planets house generals.\\n\n#end\n"),
              FileError::None);
    e.money = 100'000;
    const std::int32_t score = e.score;
    // 100,000 / 13,029 allows 7 planets. After buying 3, the 60,913 credits left allow 4. The last
    // Enter picks no type and leaves the menu.
    Buy("g3\rg1\r\r", 13'029);
    EXPECT_EQ(caller.Screen(), "There are 273 planets available.\n" + BuyMenu(1) +
                                   "Which one?  Government\n"
                                   "Government planets house generals.\n"
                                   "How many planets?  [MAX=7]  3\n" +
                                   BuyMenu(4) +
                                   "Which one?  Government\n"
                                   "How many planets?  [MAX=4]  1\n" +
                                   BuyMenu(5) + "Which one?\n");
    EXPECT_TRUE(player.SawPlanetInfo(kGovernment));
    EXPECT_FALSE(player.SawPlanetInfo(kResearch));
    EXPECT_EQ(e.Count(kGovernment), 5);
    EXPECT_EQ(e.money.Value(), 100'000 - 4 * 13'029);
    EXPECT_EQ(e.score, score + 12);
    EXPECT_EQ(e.planetsBoughtThisTurn, 4);
    EXPECT_EQ(galaxy.planetsOnMarket, 96);
}

TEST_F(PlanetMenuTest, BuyingEndsWhenTheMostIsBought)
{
    for (int type = 0; type < kPlanetTypes; ++type)
        player.MarkPlanetInfo(type);
    player.SetPreference(PlayerPreference::ShortMenus, true);
    e.money = 30'000;
    e.pollution = 12;
    // The > key fills in the maximum. After one planet of each type 30,000 - 2 * 13,029 = 3,942
    // credits are left, less than the price, so the menu closes by itself and the script needs no
    // closing Enter.
    Buy("a1\rf>\r", 13'029);
    const std::string screen = caller.Screen();
    EXPECT_NE(screen.find("Which one?  Antipollution\n"
                          "There are 12 exatons of pollution in the atmosphere.\n"
                          "How many planets?  [MAX=2]  1\n"
                          "Current earnings:  [Ore = 2500] [Tourism = 3100] [Petroleum = 1900].\n"
                          "\n" +
                          Rule(2) + "[Buy Planets]" + Rule(2) +
                          "\n"
                          "Which one?  Food\n"
                          "Each food planet can produce 53 megatons of food each year.\n"
                          "How many planets?  [MAX=1]  1\n"),
              std::string::npos)
        << screen;
    EXPECT_EQ(screen.substr(screen.size() - 11), "[MAX=1]  1\n");
    EXPECT_EQ(e.Count(kFood), 2);
    EXPECT_EQ(e.Count(kAntipollution), 1);
}

TEST_F(PlanetMenuTest, LimitsAndRefusals)
{
    // Year 0 is out of protection, so an empty pool is not topped up and the menu returns without
    // reading a key.
    e.year = 0;
    galaxy.planetsOnMarket = 0;
    Buy("", 13'029);
    EXPECT_EQ(caller.TakeSentText(), "There are no planets available to be colonized.\n");

    galaxy.planetsOnMarket = 50;
    galaxy.planetsPerTurn = 5;
    e.planetsBoughtThisTurn = 3;
    e.money = 1'000'000;
    player.MarkPlanetInfo(kSupply);
    // Three numbers compete for the maximum: money allows 1,000,000 / 13,029 = 76, the pool 50 and
    // the turn limit 5 - 3 = 2. The smallest wins, while the message still names the full limit of
    // 5.
    Buy("s>\r", 13'029);
    EXPECT_NE(caller.Screen().find("There are 50 planets available.\nYou may buy 5 planets per turn.\n"),
              std::string::npos);
    EXPECT_NE(caller.Screen().find("Which one?  Supply\n"
                                   "Each supply planet can train 15 military units per year.  Soldiers count as 1\n"
                                   "unit, fighters 1.3, defense stations 1.7, generals 7, carriers 9.5, and\n"
                                   "cruisers 12.\n"
                                   "How many planets?  [MAX=2]  2\n"),
              std::string::npos)
        << caller.Screen();
    EXPECT_EQ(e.Count(kSupply), 2);

    // The whole turn's allowance is used: nothing is offered.
    caller.TakeSent();
    Buy("", 13'029);
    EXPECT_EQ(caller.TakeSentText(), "There are 48 planets available.\nYou may buy 5 planets per turn.\n");
}

TEST_F(PlanetMenuTest, ReleasingGivesPlanetsBackForNothing)
{
    e.money = 0;
    Release("o>\rt2\r\r");
    const std::string screen = caller.Screen();
    EXPECT_NE(screen.find("You receive NO money from releasing planets.\n\n" + Rule(3) + "[Release Planets]" + Rule(3) +
                          "\n<G> Government        1\n"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("Which one?  Ore\nHow many planets?  [MAX=9]  9\nYou receive NO money"), std::string::npos);
    EXPECT_NE(screen.find("Which one?  Tourism\nHow many planets?  [MAX=9]  2\n"), std::string::npos);
    EXPECT_EQ(screen.substr(screen.size() - 12), "Which one?\n\n");
    EXPECT_EQ(e.Count(kOre), 0);
    EXPECT_EQ(e.Count(kTourism), 7);
    EXPECT_EQ(e.planetsBoughtThisTurn, -11);
    EXPECT_EQ(galaxy.planetsOnMarket, 111);
    EXPECT_EQ(e.money.Value(), 0);
}

// No Enter follows the release: once no planets are left, the menu has to end by itself. The pool
// grows from its default of 100 to 102.
TEST_F(PlanetMenuTest, ReleasingEndsWithTheLastPlanet)
{
    for (PlanetEntry& entry : e.planets)
        entry.count = 0;
    e.Planets(kUrban).count = 2;
    Release("u>\r");
    EXPECT_EQ(e.TotalPlanets(), 0);
    EXPECT_EQ(galaxy.planetsOnMarket, 102);
}

TEST_F(PlanetMenuTest, ItemSixOfTheSpendingMenusColonisesAndReleases)
{
    LoadResourceText("Spending.Military 0\n");  // planets stay open to buy
    for (int type = 0; type < kPlanetTypes; ++type)
        player.MarkPlanetInfo(type);
    e.money = 30'000;
    // 6 opens buying and g2 takes 2 government planets; with 3,942 credits left that menu ends
    // unasked. Then s opens selling, 6 the release menu, and o1 gives back one ore planet. The
    // three remaining Enters leave releasing, selling and spending in turn.
    caller.Type("6g2\rs6o1\r\r\r\r");
    SpendingStep(e, player, context, Caller());
    EXPECT_EQ(caller.KeysLeft(), 0u);
    const std::string screen = caller.Screen();
    EXPECT_NE(screen.find("<6> Colonize Planets     13,029     27\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Which one?  Colonize Planets\nThere are 273 planets available.\n"), std::string::npos);
    EXPECT_NE(screen.find("SELL which item?  Release Planets\nYou receive NO money from releasing planets.\n"),
              std::string::npos);
    EXPECT_EQ(e.Count(kGovernment), 3);
    EXPECT_EQ(e.Count(kOre), 8);
    // No price is passed in here: the spending step arrives at 13,029 itself. The pool ends at 100
    // - 2 + 1 = 99.
    EXPECT_EQ(e.money.Value(), 30'000 - 2 * 13'029);
    EXPECT_EQ(galaxy.planetsOnMarket, 99);
}

// The menus in the colours given: buying with a frame of 1, the title 7,
// brackets 1, letters 9, names 15 and counts 11; releasing with a frame of
// 8, names 7 and counts 3.
TEST_F(PlanetMenuTest, TheMenusColours)
{
    // This second caller has ANSI on by default and takes over Caller() from the fixture's plain
    // one. Buy and Release type into the fixture's caller, so the menus are called directly here.
    ScriptedCaller ansi;
    for (int type = 0; type < kPlanetTypes; ++type)
        player.MarkPlanetInfo(type);
    e.money = 30'000;
    ansi.Type("\r");
    BuyPlanets(e, player, context, 13'029, Caller());
    const std::string buying = test::ColorMarks(ansi.TakeSent());
    EXPECT_NE(buying.find("{1}" + Rule(5) + "[{7}Buy Planets{1}]"), std::string::npos) << buying;
    EXPECT_NE(buying.find("{1}<{9}R{1}>{15} Research        {11}  1\n"), std::string::npos) << buying;
    ansi.Type("\r");
    ReleasePlanets(e, player, context, Caller());
    const std::string releasing = test::ColorMarks(ansi.Sent());
    EXPECT_NE(releasing.find("{8}" + Rule(3) + "[{7}Release Planets{8}]"), std::string::npos) << releasing;
    EXPECT_NE(releasing.find("{1}<{9}R{1}>{7} Research        {3}  1\n"), std::string::npos) << releasing;
}

TEST_F(PlanetMenuTest, OnePlanetIsEnough)
{
    for (int type = 0; type < kPlanetTypes; ++type)
        player.MarkPlanetInfo(type);
    // One planet on the market out of protection is offered.
    e.year = 0;
    e.money = 30'000;
    galaxy.planetsOnMarket = 1;
    Buy("\r", 13'029);
    EXPECT_NE(caller.TakeSentText().find("There are 1 planets available.\n"), std::string::npos);
    // Pollution of 1 exaton is told, of none not.
    for (const std::int32_t pollution : {1, 0}) {
        // Answering 0 buys nothing, so the single planet on the market is still there for the next
        // round and for the final count of 1 + 1 = 2.
        e.pollution = pollution;
        Buy("a0\r\r", 13'029);
        EXPECT_EQ(caller.TakeSentText().find("exatons of pollution") != std::string::npos, pollution > 0) << pollution;
    }
    // The last planet can be released; releasing none releases none.
    for (PlanetEntry& entry : e.planets)
        entry.count = 0;
    e.Planets(kUrban).count = 1;
    Release("u0\ru1\r");
    EXPECT_EQ(e.TotalPlanets(), 0);
    EXPECT_EQ(galaxy.planetsOnMarket, 2);
}

// While the ruler answers how many planets, another node takes money or
// planets: 3 government planets at 13,029 need 39,087 credits, and a
// release gives back only the ore planets there now.
TEST_F(PlanetMenuTest, AnAnswerAppliesToTheMoneyAndPlanetsThereNow)
{
    // The typed number passes because the maximum shown comes from before the change: 7 planets
    // for 100,000 credits, or all 9 ore planets. The number must then be limited again, and a
    // negative limit has to count as none: in debt, the pool must stay at 100 instead of rising to
    // 101.
    struct Case {
        const char* name;
        bool buying;
        const char* keys;
        void (*change)(Empire&);
        int type;
        std::int32_t countAfter;
        std::int32_t poolAfter;
    };
    const Case cases[] = {
        {"money exactly for 3", true, "g3\r\r", [](Empire& x) { x.money = 39'087; }, kGovernment, 1 + 3, 100 - 3},
        {"money one short of 3", true, "g3\r\r", [](Empire& x) { x.money = 39'086; }, kGovernment, 1 + 2, 100 - 2},
        {"all 9 still there", false, "o9\r\r", [](Empire& x) { x.money = 0; }, kOre, 0, 100 + 9},
        {"4 of 9 left", false, "o9\r\r", [](Empire& x) { x.Planets(kOre).count = 4; }, kOre, 0, 100 + 4},
        {"no money left", true, "g3\r\r", [](Empire& x) { x.money = 0; }, kGovernment, 1, 100},
        {"in debt now", true, "g3\r\r", [](Empire& x) { x.money = -20'000; }, kGovernment, 1, 100},  // -20,000 / 13,029 = -1
        {"no ore left", false, "o9\r\r", [](Empire& x) { x.Planets(kOre).count = 0; }, kOre, 0, 100},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        (void)caller.TakeSent();
        // Earlier rows spend money and move planets in these shared members, so each row starts
        // over.
        e = Fresh();
        e.money = 100'000;
        galaxy.planetsOnMarket = 100;
        player.MarkPlanetInfo(kGovernment);
        player.MarkPlanetInfo(kOre);
        const test::ChangeWhileAnswering race(caller, "How many planets?", [&] { k.change(e); });
        if (k.buying)
            Buy(k.keys, 13'029);
        else
            Release(k.keys);
        // Without the change the counts below would prove nothing about it, so the test stops
        // here.
        ASSERT_TRUE(race.Changed()) << caller.Screen();
        EXPECT_EQ(e.Count(k.type), k.countAfter);
        EXPECT_EQ(galaxy.planetsOnMarket, k.poolAfter);
    }
}

} // namespace
} // namespace qel
