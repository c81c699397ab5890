// The conventional invasion: the forces offered, the allies and the draft,
// a won and a lost battle with what changes hands, and who is told.
#include "diplomacy/treaty_word.h"
#include "messages/news_stream.h"
#include "military/battle.h"
#include "military/conventional_attack.h"
#include "military_fixture.h"

namespace qel {
namespace {

using test::AnyDraw;
using test::At;
using test::ReportsFor;
using test::RndBelow;
using test::SeedWhereDraws;

// Every hit of a round lands: below 60 is under the odds of each hit while
// effectiveness is at least 0 and command ships at least 20.
const auto kLands = RndBelow(200, 60);

class InvasionTest : public test::MilitaryTest {
protected:
    bool Attack() { return ConventionalAttack(At(0), At(1), Caller()); }
    std::string News() { return game.Exists(kTodaysNewsPath) ? test::PlainReport(game.Read(kTodaysNewsPath)) : ""; }
    // Alpha's ten soldiers against Bravo, who has no defender and two planets.
    void UndefendedBravo(std::int32_t attackerScore)
    {
        Empire& a = Add(0, "Alpha", 0);
        a.Planets(0).count = 1;
        a.soldiers = 10;
        a.generals = 1;
        a.effectiveness = 50;
        a.commandShip = 20;
        a.score = attackerScore;
        a.money = 0;
        Empire& b = Add(1, "Bravo", 2);
        b.Planets(5).count = 1;
        b.money = 600;
        b.score = 100;
        b.effectiveness = 10;
        b.commandShip = 0;
        b.soldiers = b.defenseStations = b.heavyCruisers = 0;
    }
    // The sides of the battles worked through below: an attacker of
    // effectiveness 50 and command ship 20, a target of 10 and 30.
    struct Forces {
        std::int32_t soldiers = 0, generals = 0, fighters = 0, carriers = 0, cruisers = 0;
    };
    static Empire& Attacker(int slot, const char* name, const Forces& forces, int foodPlanets = 10)
    {
        Empire& e = Add(slot, name, foodPlanets);
        e.soldiers = forces.soldiers;
        e.generals = forces.generals;
        e.fighters = forces.fighters;
        e.carriers = forces.carriers;
        e.heavyCruisers = forces.cruisers;
        e.effectiveness = 50;
        e.commandShip = 20;
        return e;
    }
    static Empire& Defender(std::int32_t soldiers, std::int32_t stations, int foodPlanets = 10)
    {
        Empire& e = Add(1, "Bravo", foodPlanets);
        e.soldiers = soldiers;
        e.defenseStations = stations;
        e.effectiveness = 10;
        e.commandShip = 30;
        return e;
    }
    std::string PaintedNews()
    {
        return game.Exists(kTodaysNewsPath) ? test::Painted(game.Read(kTodaysNewsPath)) : "";
    }
};

TEST_F(InvasionTest, LeadershipLimitsWhatMayBeTaken)
{
    struct Case {
        std::int32_t soldiers, generals, fighters, carriers;
        std::uint16_t weapons;
        const char* shown;
    };
    const Case cases[] = {
        {100, 0, 0, 0, 0,
         "You have 0 fighters, 0 carriers, 100 soldiers, 0 generals, and 0 heavy\ncruisers.  "
         "You do not have enough generals to lead all your forces into\nbattle.\n"
         "Take how many soldiers?  [0]  0\nTake how many fighters?  [0]  0\n"},
        {500, 3, 0, 0, 0,
         "You have 0 fighters, 0 carriers, 500 soldiers, 3 generals, and 0 heavy\ncruisers.  "
         "You do not have enough generals to lead all your forces into\nbattle.\n"
         "Take how many soldiers?  [150]  0\nTake how many fighters?  [0]  0\n"},
        {0, 0, 50, 0, 0,
         "You have 50 fighters, 0 carriers, 0 soldiers, 0 generals, and 0 heavy\ncruisers.  "
         "You do not have enough carriers to lead all your forces into\nbattle.\n"
         "Take how many soldiers?  [0]  0\nTake how many fighters?  [0]  0\n"},
        {0, 0, 200'000, 1, 0,
         "You have 200,000 fighters, 1 carrier, 0 soldiers, 0 generals, and 0 heavy\ncruisers.  "
         "You do not have enough carriers to lead all your forces into\nbattle.\n"
         "Take how many soldiers?  [0]  0\nTake how many fighters?  [100,000]  0\n"},
        {100, 0, 200'000, 0, kWeaponMothership,
         "You have 200,000 fighters, 0 carriers, 100 soldiers, 0 generals, 0 heavy\n"
         "cruisers, and 1 mothership.  You do not have enough generals and carriers to\n"
         "lead all your forces into battle.\n"
         "Take how many soldiers?  [0]  0\nTake how many fighters?  [100,000]  0\n"},
        {100, 2, 900, 1, 0,
         "You have 900 fighters, 1 carrier, 100 soldiers, 2 generals, and 0 heavy\ncruisers.\n"
         "Take how many soldiers?  [100]  0\nTake how many fighters?  [900]  0\n"},
    };
    for (const Case& k : cases) {
        Empire& a = Attacker(0, "Alpha", {k.soldiers, k.generals, k.fighters, k.carriers});
        a.weaponFlags = k.weapons;
        const Empire before = a;
        EXPECT_EQ(Run("0\r0\r0\r", [&] { EXPECT_FALSE(Attack()); }),
                  std::string(k.shown) + "Take how many cruisers?  [0]  0\nABORTED\n");
        EXPECT_EQ(a, before);
    }
}

TEST_F(InvasionTest, TakingNothingAbortsButTheDissolvedTreatyStaysDissolved)
{
    const std::uint32_t atWill = Treaty{0, TreatyKind::FreeTrade, 0, 0, 0}.Word();
    At(0).treaties[1] = atWill;
    At(1).treaties[0] = atWill;
    At(0).heavyCruisers = 4;
    const std::string shown = Run("Y0\r0\r0\r", [&] { EXPECT_FALSE(Attack()); });
    EXPECT_NE(shown.find("Take how many cruisers?  [4]  0\nABORTED\n"), std::string::npos) << shown;
    // The treaty goes when the question is answered, before any forces are chosen, and the abort
    // does not bring it back.
    EXPECT_EQ(At(0).treaties[1], 0u);
    EXPECT_EQ(At(1).treaties[0], 0u);
    EXPECT_EQ(At(0).attacksToday, 0);
    // Holds when there is no battles file or when it has nothing for Bravo; the && skips the
    // reading if the file is missing.
    EXPECT_FALSE(game.Exists("Data/Battles.II") && !ReportsFor(1, kBattlesFile).empty());
}

// Any force taken makes a battle: five soldiers with five fighters, or
// with five cruisers.
TEST_F(InvasionTest, EveryForceTakenCountsTowardsABattle)
{
    for (const char* keys : {"5\r5\r0\r", "5\r0\r5\r"}) {
        UndefendedBravo(1'000);
        At(0).fighters = At(0).heavyCruisers = 10;
        At(0).carriers = 1;
        const std::string shown = Run(keys, [&] { EXPECT_TRUE(Attack()); });
        EXPECT_EQ(shown.find("ABORTED"), std::string::npos) << shown;
        EXPECT_NE(shown.find("You have won the battle!"), std::string::npos) << shown;
    }
}

// Alpha's ten soldiers meet no defender at all: no round is fought and the
// outcome is 2 (soldiers present, more than twice nothing), doubled to 4.
TEST_F(InvasionTest, AVictoryOverAnUndefendedEmpireTakesItsLastPlanets)
{
    UndefendedBravo(1000);
    Empire& a = At(0);
    Empire& b = At(1);

    // Three Enters take 10 soldiers and nothing else. No round mark appears before the result,
    // since nobody stands against them.
    EXPECT_EQ(Run("\r\r\r", [&] { EXPECT_TRUE(Attack()); }),
              "You have 0 fighters, 0 carriers, 10 soldiers, 1 general, and 0 heavy cruisers.\n"
              "Take how many soldiers?  [10]  10\n"
              "Take how many fighters?  [0]  0\n"
              "Take how many cruisers?  [0]  0\n"
              "\n\n"
              "You have won the battle!\n\n"
              "You capture 100 credits and 2 Food and 1 Ore planets.\n\n"
              "You lost nothing.  Bravo lost nothing.\n"
              "\nBravo is completely destroyed!!!\n");
    // Divisor 20 / 4 + 1 = 6: both Food planets (at least two of a type
    // with more than one), the one Ore planet, 600 / 6 credits.
    EXPECT_EQ(a.Count(3), 2);
    EXPECT_EQ(a.Count(5), 1);
    // The minimums empty Bravo: 2 / 6 and 1 / 6 are both 0, but at least 2 Food and 1 Ore are
    // taken.
    EXPECT_EQ(b.TotalPlanets(), 0);
    EXPECT_EQ(a.money.Value(), 100);
    EXPECT_EQ(b.money.Value(), 500);
    // 1000 + 4 x 100 / 10 + 17 x 3, then the victim's remaining
    // 100 - (4 x 100 / 20 + 7 x 3) = 59 as well.
    EXPECT_EQ(a.score, 1150);
    // Bravo lost 41 to the battle and, being destroyed, hands over the other 59: 1000 + 40 + 51 +
    // 59 is Alpha's 1150.
    EXPECT_EQ(b.score, 0);
    EXPECT_EQ(a.effectiveness, 37);
    EXPECT_EQ(a.commandShip, 13);
    EXPECT_EQ(b.effectiveness, 7);
    EXPECT_EQ(b.commandShip, 0);
    EXPECT_EQ(a.soldiers, 10);
    EXPECT_EQ(a.attacksToday, 1);
    // The outcome 4 picks this milder sentence; the victim's report does not mention the
    // destruction, which the news below does.
    EXPECT_EQ(ReportsFor(1, kBattlesFile),
              std::vector<std::string>{"Alpha caused considerable damage to your land in a fierce attack."});
    EXPECT_NE(News().find("Alpha completely destroyed Bravo."), std::string::npos) << News();
}

// A victory adds to the attacker's score even while that is still negative:
// only a lost battle stops at 0.
// An order whose target abdicated while the ruler answered: no battle, no
// attack counted, no report or news, and neither empire changed. The same
// order against the empire still there is fought.
TEST_F(InvasionTest, AnOrderForATargetThatLeftFightsNothing)
{
    for (const bool abdicated : {true, false}) {
        SCOPED_TRACE(abdicated ? "abdicated" : "still there");
        UndefendedBravo(1000);
        const InvasionOrder order{SeenIn(At(1)), {10, 0, 0}};
        if (abdicated) {
            for (PlanetEntry& p : At(1).planets)
                p.count = 0;
            At(1).population = -1;
        }
        const Empire attacker = At(0);
        const Empire target = At(1);
        const std::string shown = Run("", [&] { EXPECT_EQ(ApplyInvasion(At(0), order, 5, Caller()), !abdicated); });
        if (!abdicated) {
            EXPECT_EQ(At(0).attacksToday, 1);
            EXPECT_EQ(ReportsFor(1, kBattlesFile).size(), 1u);
            continue;
        }
        EXPECT_EQ(shown, "Bravo is no longer in the game.\n");
        EXPECT_EQ(At(0), attacker);
        EXPECT_EQ(At(1), target);
        EXPECT_TRUE(ReportsFor(1, kBattlesFile).empty());
        EXPECT_EQ(News(), "");
    }
}

// A victory adds to the attacker's score even while that is still negative:
// only a lost battle stops at 0.
TEST_F(InvasionTest, AVictoryLiftsANegativeScoreByItsGain)
{
    UndefendedBravo(-500);
    (void)Run("\r\r\r", [&] { EXPECT_TRUE(Attack()); });
    // The gain is the same 40 + 51 + 59 as in the test before: -500 + 150 is -350, with no reset
    // to 0 on the way.
    EXPECT_EQ(At(0).score, -500 + 150);
}

TEST_F(InvasionTest, ALostBattleCostsTheAttackerScoreAndLeadership)
{
    Empire& a = At(0);
    a.fighters = 1;
    a.carriers = 1;
    a.score = 50;
    a.effectiveness = 50;
    a.commandShip = 20;
    Empire& b = At(1);
    b.soldiers = b.heavyCruisers = 0;
    b.defenseStations = 1000;
    b.effectiveness = 10;
    b.commandShip = 30;
    const std::string shown = Run("\r\r\r", [&] { EXPECT_TRUE(Attack()); });
    // The one fighter falls to the defense stations: -2 on that pair.
    EXPECT_NE(shown.find("You have lost the battle.\nYou lost nothing.  Bravo lost "), std::string::npos) << shown;
    EXPECT_EQ(a.score, 0) << "50 less at least 110, and never below 0";
    EXPECT_EQ(a.effectiveness, 46);
    // The loss is not a fixed number: from 20, these bounds allow 7 to 17 points.
    EXPECT_GE(a.commandShip, 3);
    EXPECT_LE(a.commandShip, 13);
    EXPECT_EQ(b.effectiveness, 6);
    EXPECT_EQ(b.commandShip, 25);
    EXPECT_EQ(a.fighters, 1) << "a third of one fighter is none";
    // One hit takes 1000 / 50 + 1 = 21 stations and a third of the fallen is charged, so 3 hits
    // mean 63 fallen and 21 lost.
    EXPECT_EQ((1000 - b.defenseStations) % 7, 0) << "a third of the fallen, in steps of 21";
    // The total is -2, the lowest outcome that still reads as repelled; -3 would give the next
    // sentence.
    EXPECT_EQ(ReportsFor(1, kBattlesFile),
              std::vector<std::string>{"Alpha attacked but was repelled by your forces."});
    EXPECT_NE(News().find("Alpha unsuccessfully attacked Bravo."), std::string::npos) << News();
}

TEST_F(InvasionTest, AlliesSendTheirTreatySharesAndShareTheLosses)
{
    Empire& a = At(0);
    a.soldiers = 1000;
    // 20 generals at 50 each lead all 1000 soldiers, so the offered number is the full force.
    a.generals = 20;
    Empire& c = Add(2, "Charlie");
    c.soldiers = 1234;
    c.score = 400;
    c.treaties[1] = Treaty{0, TreatyKind::TotalDefense, 0, 40, 40}.Word();
    Empire& d = Add(3, "Delta");
    d.soldiers = 5000;
    d.treaties[1] = Treaty{0, TreatyKind::TotalDefense, TreatyAction::Proposed, 40, 40}.Word();
    Empire& b = At(1);
    b.draftRate = 10;
    b.population = 1000;
    b.soldiers = 200;
    // With no other defenders the pool is soldiers alone: 480 sent, 200 at home and 100 drafted
    // make 780.
    b.heavyCruisers = b.defenseStations = 0;
    const std::string shown = Run("\r\r\r", [&] { EXPECT_TRUE(Attack()); });
    // 1,234 / 100 x 40 soldiers; Delta's word waits on a proposal and sends
    // nothing; 1,000 / 100 x 10 are drafted, costing a tenth in population.
    EXPECT_NE(shown.find("Bravo's allies send 480 soldiers and 0 cruisers.  100 soldiers are drafted.\n"),
              std::string::npos)
        << shown;
    EXPECT_EQ(b.population, 990);
    EXPECT_EQ(d.soldiers, 5000);
    const std::int32_t allyLost = 1234 - c.soldiers;
    EXPECT_GT(allyLost, 0);
    EXPECT_EQ(ReportsFor(2, kBattlesFile),
              std::vector<std::string>{"You defended Bravo against Alpha and lost " + std::to_string(allyLost) +
                                       " soldiers and 0 cruisers."});
    EXPECT_TRUE(ReportsFor(3, kBattlesFile).empty());
    // The defenders' losses are shared by what each brought: 480 and 200 of
    // the 780; the drafted hundred's share falls on nobody.
    const std::size_t at = shown.find("Bravo lost ");
    ASSERT_NE(at, std::string::npos) << shown;
    // The prefix is 11 characters long, and stoi stops at the first non-digit. At most 780 can
    // fall, so the number has no thousands comma to cut it short.
    const std::int32_t lostDS = std::stoi(shown.substr(at + 11));
    // ShareOf rounds down on each side. If 260 were lost, Charlie would bear 160 and Bravo 66,
    // leaving 34 that no empire loses.
    EXPECT_EQ(allyLost, ShareOf(lostDS, 480, 780));
    EXPECT_EQ(200 - b.soldiers, ShareOf(lostDS, 200, 780));
}

// One round, every hit landing, against a defender whose one soldier
// falls: the attacker's forces all go to one pool, which takes three hits
// of its step, (pool + defender's) / 50 + 1, and loses a third of them. A
// general goes with every 200 soldiers lost (from 150 up, (lost + 50) /
// 200), a carrier with every 1,000 fighters (from 800 up, (lost + 200) /
// 1,000), but never more carriers than there are.
TEST_F(InvasionTest, GeneralsAndCarriersFallWithTheSoldiersAndFightersLost)
{
    struct Case {
        Forces forces;
        std::uint16_t weapons;
        Forces lost;
        const char* losses;
    };
    const Case cases[] = {
        // (7,449 + 1) / 50 + 1 = 150 a hit, 450 fallen, 150 lost: 200 / 200.
        {{7'449, 149}, 0, {150, 1}, "You lost 150 soldiers and 1 general."},
        // (7,448 + 1) / 50 + 1 = 149: 149 lost, 199 / 200 is none.
        {{7'448, 149}, 0, {149, 0}, "You lost 149 soldiers."},
        // 39,950 / 50 + 1 = 800 a hit, 800 lost: 1,000 / 1,000.
        {{0, 0, 39'950, 1}, 0, {0, 0, 800, 1}, "You lost 800 fighters and 1 carrier."},
        // 39,949 / 50 + 1 = 799: 999 / 1,000 is none.
        {{0, 0, 39'949, 1}, 0, {0, 0, 799, 0}, "You lost 799 fighters."},
        // The Mothership carries them: no carrier to lose.
        {{0, 0, 39'950, 0}, kWeaponMothership, {0, 0, 800, 0}, "You lost 800 fighters."},
        // 1,000 / 50 + 1 = 21 cruisers a hit, 21 lost.
        {{0, 0, 0, 0, 1'000}, 0, {0, 0, 0, 0, 21}, "You lost 21 heavy cruisers."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.losses);
        Empire& a = Attacker(0, "Alpha", k.forces);
        a.weaponFlags = k.weapons;
        Empire& b = Defender(1, 0);
        SeedRandom(SeedWhereDraws({kLands, kLands, kLands, AnyDraw, kLands, AnyDraw}));
        const std::string shown = Run("\r\r\r", [&] { EXPECT_TRUE(Attack()); });
        EXPECT_NE(shown.find(std::string(".\nYou have won the battle!")), std::string::npos) << shown;
        EXPECT_NE(shown.find(std::string(k.losses) + "  Bravo lost nothing.\n"), std::string::npos) << shown;
        EXPECT_EQ(a.soldiers, k.forces.soldiers - k.lost.soldiers);
        EXPECT_EQ(a.generals, k.forces.generals - k.lost.generals);
        EXPECT_EQ(a.fighters, k.forces.fighters - k.lost.fighters);
        EXPECT_EQ(a.carriers, k.forces.carriers - k.lost.carriers);
        EXPECT_EQ(a.heavyCruisers, k.forces.cruisers - k.lost.cruisers);
        EXPECT_EQ(b.soldiers, 1) << "a third of one soldier is none";
    }
}

// A lost battle worked through. Alpha sends 60 of each; Bravo's 1,910
// soldiers and cruisers stand with 990 of each from Charlie (9,900 / 100 x
// 10), and 2,900 stations. Every step is (60 + 2,900) / 50 + 1 = 60, so the
// six hits of the first round take all Alpha sent and 60 of each of
// Bravo's pools: Alpha is broken. W = -2 on each pair, -6.
// Then rnd(7) = 6 and rnd(3) = 2: the command ship loses 6 + 2 + 3 = 11;
// effectiveness 2 x -6; rnd(100) = 98: the score loses 208.
// A third of the fallen is lost: 20 of each on both sides. Charlie's share
// of Bravo's 20 is 20 x 990 / 2,900 = 6 of each, Bravo's own 20 x 1,910 /
// 2,900 = 13; Charlie loses 900 / 30 = 30 of its score and its one point of
// effectiveness. Delta's 99 soldiers and cruisers make no share to send,
// and the empty slot E sends nothing whatever its word says.
class LostBattleTest : public InvasionTest {
protected:
    LostBattleTest()
    {
        Attacker(0, "Alpha", {60, 2, 60, 1, 60}).score = 1'000;
        Empire& b = Defender(1'910, 2'900);
        b.heavyCruisers = 1'910;
        b.score = 900;
        Empire& c = Add(2, "Charlie");
        c.soldiers = c.heavyCruisers = 9'900;
        c.effectiveness = 1;
        c.score = 400;
        c.treaties[1] = Treaty{0, TreatyKind::TotalDefense, 0, 10, 10}.Word();
        Empire& d = Add(3, "Delta");
        d.soldiers = d.heavyCruisers = 99;
        d.effectiveness = 50;
        d.score = 400;
        d.treaties[1] = Treaty{0, TreatyKind::TotalDefense, 0, 40, 40}.Word();
        Empire& e = At(4);
        e.Reset(4);
        e.soldiers = e.heavyCruisers = 5'000;
        e.treaties[1] = d.treaties[1];
        Seed(false);
    }
    // The draws worked through below; the last shows the screen "LoseWar"
    // or not.
    static void Seed(bool screen)
    {
        const auto last = [screen](std::int32_t draw) { return test::RndIsExactly(5, 0)(draw) == screen; };
        SeedRandom(SeedWhereDraws({kLands, kLands, kLands, kLands, kLands, kLands, test::RndIsExactly(7, 6),
                                   test::RndIsExactly(3, 2), test::RndIsExactly(100, 98), last}));
    }
};

TEST_F(LostBattleTest, WorkedThroughForBothSidesAndTheAllies)
{
    const Empire deltaBefore = At(3);
    const Empire emptyBefore = At(4);
    EXPECT_EQ(Run("\r\r\r", [&] { EXPECT_TRUE(Attack()); }),
              "You have 60 fighters, 1 carrier, 60 soldiers, 2 generals, and 60 heavy\n"
              "cruisers.\n"
              "Take how many soldiers?  [60]  60\n"
              "Take how many fighters?  [60]  60\n"
              "Take how many cruisers?  [60]  60\n"
              "Bravo's allies send 990 soldiers and 990 cruisers.\n"
              ".\n"
              "You have lost the battle.\n"
              "You lost 20 soldiers, 20 fighters, and 20 heavy cruisers.  Bravo lost 20\n"
              "soldiers, 20 defense stations, and 20 heavy cruisers.\n");
    const Empire& a = At(0);
    EXPECT_EQ(a.soldiers, 40);
    EXPECT_EQ(a.fighters, 40);
    EXPECT_EQ(a.heavyCruisers, 40);
    EXPECT_EQ(a.generals, 2);
    EXPECT_EQ(a.carriers, 1);
    EXPECT_EQ(a.commandShip, 9);
    EXPECT_EQ(a.effectiveness, 38);
    EXPECT_EQ(a.score, 792);
    EXPECT_EQ(a.attacksToday, 1);
    const Empire& b = At(1);
    EXPECT_EQ(b.soldiers, 1'897);
    EXPECT_EQ(b.heavyCruisers, 1'897);
    EXPECT_EQ(b.defenseStations, 2'880);
    EXPECT_EQ(b.commandShip, 25);
    EXPECT_EQ(b.effectiveness, 6);
    EXPECT_EQ(b.score, 900);
    const Empire& c = At(2);
    EXPECT_EQ(c.soldiers, 9'894);
    EXPECT_EQ(c.heavyCruisers, 9'894);
    EXPECT_EQ(c.effectiveness, 0);
    EXPECT_EQ(c.score, 370);
    EXPECT_EQ(At(3), deltaBefore);
    EXPECT_EQ(At(4), emptyBefore);
    EXPECT_EQ(ReportsFor(1, kBattlesFile, true),
              std::vector<std::string>{"{15}Alpha{7} made a feeble attempt to invade your lands."});
    EXPECT_EQ(ReportsFor(2, kBattlesFile, true),
              std::vector<std::string>{"You defended {15}Bravo{7} against {14}Alpha{7} and lost {11}6{7} "
                                       "soldiers and {11}6{7} cruisers."});
    EXPECT_TRUE(ReportsFor(3, kBattlesFile).empty());
    EXPECT_TRUE(ReportsFor(4, kBattlesFile).empty());
    EXPECT_NE(PaintedNews().find("{15}Alpha{7} unsuccessfully attacked {11}Bravo{7}."), std::string::npos)
        << PaintedNews();
}

// The same battle on a stream that keeps its colours: the forces in light
// cyan (11), the allies' figures too, the attacker's losses in light red
// (12), the defender's in light cyan, the defender's name in white.
TEST_F(LostBattleTest, TheFiguresAreShownInTheirColours)
{
    test::ColorTrace out;
    caller.Type("\r\r\r");
    EXPECT_TRUE(ConventionalAttack(At(0), At(1), out));
    const std::string& text = out.Text();
    for (const char* part :
         {"You have {11}60{7} fighters, {11}1{7} carrier, {11}60{7} soldiers, {11}2{7} generals, and "
          "{11}60{7} heavy cruisers.",
          "{11}Bravo{7}'s allies send {11}990{7} soldiers and {11}990{7} cruisers.  \r\n{12}.",
          "You lost {12}20{7} soldiers, {12}20{7} fighters, and {12}20{7} heavy cruisers.  {15}Bravo{7} lost "
          "{11}20{7} soldiers, {11}20{7} defense stations, and {11}20{7} heavy cruisers."})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

// One lost battle in five shows the screen "LoseWar" first (rnd(5) = 0),
// and waits for a key after it.
TEST_F(LostBattleTest, TheLoseWarScreenComesOnceInFive)
{
    std::filesystem::create_directory("Screens");
    game.Write("Screens/LoseWar.TXT", "LOSE SCREEN\n");
    Seed(true);
    const std::string shown = Run("\r\r\rx ", [&] { EXPECT_TRUE(Attack()); });
    const std::size_t screen = shown.find("LOSE SCREEN");
    ASSERT_NE(screen, std::string::npos) << shown;
    EXPECT_LT(screen, shown.find("You have lost the battle.")) << shown;
}

// A victory worked through, with no defender, so no round: W = 2 (soldiers
// against none), doubled to 4 and cut to 4 / 3 + 1 = 2 against Bravo's 5
// planets and lower worth; divisor 20 / 2 + 1 = 11. The two Petroleum and
// two of the three Food planets go (at least two of a type with more than
// one), 600 / 11 = 54 credits; Alpha's score gains 2 x 100 / 10 + 17 x 4 =
// 88, Bravo's loses 2 x 100 / 20 + 7 x 4 = 38, and one planet is left to
// it, so it keeps its score. Bravo's command ship loses rnd(5) + 2; the
// next rnd(5) = 0 shows the screen "WinWar".
TEST_F(InvasionTest, AVictoryWorkedThrough)
{
    struct Case {
        std::int32_t commandShipDraw;
        bool screen;
        int commandShip;
    };
    const Case cases[] = {{4, false, 24}, {0, true, 28}};
    std::filesystem::create_directory("Screens");
    game.Write("Screens/WinWar.TXT", "WIN SCREEN\n");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.commandShipDraw);
        Empire& a = Attacker(0, "Alpha", {10, 1});
        a.score = 1'000;
        a.money = 0;
        Empire& b = Defender(0, 0, 3);
        b.Planets(0).count = 2;
        b.money = 600;
        b.score = 100;
        const auto screen = [&k](std::int32_t draw) { return test::RndIsExactly(5, 0)(draw) == k.screen; };
        SeedRandom(SeedWhereDraws({test::RndIsExactly(5, k.commandShipDraw), screen}));
        const std::string shown = Run(k.screen ? "\r\r\rx " : "\r\r\r", [&] { EXPECT_TRUE(Attack()); });
        const std::string result = "You have won the battle!\n\n"
                                   "You capture 54 credits and 2 Petroleum and 2 Food planets.\n\n"
                                   "You lost nothing.  Bravo lost nothing.\n";
        ASSERT_GE(shown.size(), result.size());
        EXPECT_EQ(shown.substr(shown.size() - result.size()), result) << shown;
        EXPECT_EQ(shown.find("WIN SCREEN") != std::string::npos, k.screen) << shown;
        EXPECT_EQ(a.Count(0), 2);
        EXPECT_EQ(a.Count(3), 12);
        EXPECT_EQ(b.Count(0), 0);
        EXPECT_EQ(b.Count(3), 1);
        EXPECT_EQ(a.money.Value(), 54);
        EXPECT_EQ(b.money.Value(), 546);
        EXPECT_EQ(a.score, 1'088);
        EXPECT_EQ(b.score, 62);
        EXPECT_EQ(a.effectiveness, 37);
        EXPECT_EQ(a.commandShip, 13);
        EXPECT_EQ(b.effectiveness, 7);
        EXPECT_EQ(b.commandShip, k.commandShip);
        EXPECT_EQ(ReportsFor(1, kBattlesFile, true).back(),
                  "{14}Alpha{7} attacked you and defeated your forces.");
        EXPECT_NE(PaintedNews().find("{15}Alpha{7} defeated {9}Bravo{7}."), std::string::npos) << PaintedNews();
    }
}

// The victory's screen in its colours: the credits and the captured
// planets in yellow (14), the destroyed empire's name in light red (12)
// and the rest of that line in yellow. Taking nothing shows "ABORTED" in
// light red.
TEST_F(InvasionTest, TheVictoryAndTheAbortInTheirColours)
{
    UndefendedBravo(1'000);
    test::ColorTrace out;
    caller.Type("\r\r\r");
    EXPECT_TRUE(ConventionalAttack(At(0), At(1), out));
    for (const char* part : {"You capture {14}100{7} credits and {14}2{7} Food and {14}1{7} Ore planets.",
                             "\r\n{12}Bravo{14} is completely destroyed!!!\r\n"})
        EXPECT_NE(out.Text().find(part), std::string::npos) << part << "\n" << out.Text();
    test::ColorTrace aborted;
    UndefendedBravo(1'000);
    caller.Type("0\r0\r0\r");
    EXPECT_FALSE(ConventionalAttack(At(0), At(1), aborted));
    EXPECT_NE(aborted.Text().find("{12}ABORTED{7}\r\n"), std::string::npos) << aborted.Text();
}

// drafted = population / 100 x draft rate, in light cyan, and a tenth of
// them is lost to the population; one drafted soldier is still told of.
TEST_F(InvasionTest, TheDraftTakesItsShareOfThePopulation)
{
    struct Case {
        std::int32_t population;
        int draftRate;
        const char* shown;
        std::int32_t populationAfter;
    };
    const Case cases[] = {
        {9'900, 1, "{11}99{7} soldiers are drafted.  \r\n", 9'891},
        {100, 1, "{11}1{7} soldiers are drafted.  \r\n", 100},
        {99, 1, "\r\n\r\n", 99},  // 99 / 100 is none, told of by nothing
    };
    for (const Case& k : cases) {
        UndefendedBravo(1'000);
        At(1).population = k.population;
        At(1).draftRate = static_cast<std::int8_t>(k.draftRate);
        test::ColorTrace out;
        caller.Type("\r\r\r");
        (void)ConventionalAttack(At(0), At(1), out);
        EXPECT_NE(out.Text().find(std::string("{9}[{11}0{9}]{7}  ") + k.shown), std::string::npos) << out.Text();
        EXPECT_EQ(At(1).population, k.populationAfter);
    }
}

// Allies lose effectiveness and score only when the attacker lost with W
// below 0, and gain a fortieth of the attacker's score when it won. Here
// Charlie attacks Bravo, whose ally sits in slot A. The ally sends 1% of
// its soldiers or cruisers, 1 of each hundred; every hit lands unless
// noted.
TEST_F(InvasionTest, AlliesGainOrLoseScoreByTheOutcome)
{
    struct Case {
        const char* what;
        Forces forces;
        std::int32_t score, planets;  // Charlie's
        std::int32_t targetSoldiers, stations;
        std::int32_t allySoldiers, allyCruisers;
        int allyEffectivenessBefore;
        bool lastHitLands;
        const char* shown;  // the allies' line and the outcome
        int allyEffectiveness;
        std::int32_t allyScore;
    };
    const Case cases[] = {
        // 100 fighters, steps (100 + 1,500) / 50 + 1 = 33: three hits leave
        // 1, Bravo's stations 1,434 and no soldier. W = -1 (one fighter
        // against more than twice as many): the ally loses a point of its
        // 2 and 900 / 30 = 30 of its score.
        {"W -1", {0, 0, 100, 1}, 1'000, 10, 0, 1'500, 100, 0, 2, true,
         "Bravo's allies send 1 soldiers and 0 cruisers.\n.\nYou have lost the battle.", 1, 370},
        // 12 soldiers and 100 fighters against 1 soldier, 1 cruiser sent
        // and 5,000 stations: the fighters fall to one hit of 103, the
        // soldiers to 10 of 12 (a tenth of 112 is 11): W = 2 - 2 = 0, a
        // defeat that costs the ally nothing.
        {"W 0", {12, 1, 100, 1}, 1'000, 10, 1, 5'000, 0, 100, 1, true,
         "Bravo's allies send 0 soldiers and 1 cruisers.\n.\nYou have lost the battle.", 1, 400},
        // 1,000 soldiers against 44, steps (1,000 + 44) / 50 + 1 = 21: two
        // hits leave Bravo 2 (a tenth of 44 is 4), the last misses. W = 1,
        // doubled to 2 and cut to 2 / 3 + 1 = 1 against the smaller,
        // poorer Bravo; Charlie's score 1,476 + 900 / 10 + 17 x 2 = 1,600,
        // a fortieth of it, 40, goes to the ally.
        {"W 1", {1'000, 20}, 1'476, 20, 43, 0, 100, 0, 1, false,
         "Bravo's allies send 1 soldiers and 0 cruisers.\n.\nYou have won the battle!", 1, 440},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Empire& ally = Add(0, "Alpha");
        ally.soldiers = k.allySoldiers;
        ally.heavyCruisers = k.allyCruisers;
        ally.effectiveness = static_cast<std::int8_t>(k.allyEffectivenessBefore);
        ally.score = 400;
        ally.treaties[1] = Treaty{0, TreatyKind::TotalDefense, 0, 1, 1}.Word();
        Empire& c = Attacker(2, "Charlie", k.forces, k.planets);
        c.score = k.score;
        Empire& b = Defender(k.targetSoldiers, k.stations);
        b.score = 900;
        const auto last = [&k](std::int32_t draw) { return kLands(draw) == k.lastHitLands; };
        SeedRandom(SeedWhereDraws({kLands, kLands, kLands, kLands, kLands, last}));
        const std::string shown = Run("\r\r\r", [&] { EXPECT_TRUE(ConventionalAttack(c, b, Caller())); });
        EXPECT_NE(shown.find(k.shown), std::string::npos) << shown;
        EXPECT_EQ(ally.effectiveness, k.allyEffectiveness);
        EXPECT_EQ(ally.score, k.allyScore);
        EXPECT_EQ(ReportsFor(0, kBattlesFile),
                  std::vector<std::string>{"You defended Bravo against Charlie and lost 0 soldiers and 0 cruisers."});
        std::filesystem::remove("Data/Battles.II");
    }
}

} // namespace
} // namespace qel
