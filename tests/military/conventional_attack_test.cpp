// The conventional invasion: the forces offered, the allies and the draft,
// a won and a lost battle with what changes hands, and who is told.
#include "diplomacy/treaty_word.h"
#include "messages/news_stream.h"
#include "military/battle.h"
#include "military/conventional_attack.h"
#include "military_fixture.h"

namespace qel {
namespace {

using test::At;
using test::ReportsFor;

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
        Empire& a = At(0);
        a.soldiers = k.soldiers;
        a.generals = k.generals;
        a.fighters = k.fighters;
        a.carriers = k.carriers;
        a.weaponFlags = k.weapons;
        a.heavyCruisers = 0;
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
    EXPECT_EQ(At(0).treaties[1], 0u);
    EXPECT_EQ(At(1).treaties[0], 0u);
    EXPECT_EQ(At(0).attacksToday, 0);
    EXPECT_FALSE(game.Exists("Data/Battles.II") && !ReportsFor(1, kBattlesFile).empty());
}

// Alpha's ten soldiers meet no defender at all: no round is fought and the
// outcome is 2 (soldiers present, more than twice nothing), doubled to 4.
TEST_F(InvasionTest, AVictoryOverAnUndefendedEmpireTakesItsLastPlanets)
{
    UndefendedBravo(1000);
    Empire& a = At(0);
    Empire& b = At(1);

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
    EXPECT_EQ(b.TotalPlanets(), 0);
    EXPECT_EQ(a.money.Value(), 100);
    EXPECT_EQ(b.money.Value(), 500);
    // 1000 + 4 x 100 / 10 + 17 x 3, then the victim's remaining
    // 100 - (4 x 100 / 20 + 7 x 3) = 59 as well.
    EXPECT_EQ(a.score, 1150);
    EXPECT_EQ(b.score, 0);
    EXPECT_EQ(a.effectiveness, 37);
    EXPECT_EQ(a.commandShip, 13);
    EXPECT_EQ(b.effectiveness, 7);
    EXPECT_EQ(b.commandShip, 0);
    EXPECT_EQ(a.soldiers, 10);
    EXPECT_EQ(a.attacksToday, 1);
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

TEST_F(InvasionTest, AVictoryLiftsANegativeScoreByItsGain)
{
    UndefendedBravo(-500);
    (void)Run("\r\r\r", [&] { EXPECT_TRUE(Attack()); });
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
    EXPECT_GE(a.commandShip, 3);
    EXPECT_LE(a.commandShip, 13);
    EXPECT_EQ(b.effectiveness, 6);
    EXPECT_EQ(b.commandShip, 25);
    EXPECT_EQ(a.fighters, 1) << "a third of one fighter is none";
    EXPECT_EQ((1000 - b.defenseStations) % 7, 0) << "a third of the fallen, in steps of 21";
    EXPECT_EQ(ReportsFor(1, kBattlesFile),
              std::vector<std::string>{"Alpha attacked but was repelled by your forces."});
    EXPECT_NE(News().find("Alpha unsuccessfully attacked Bravo."), std::string::npos) << News();
}

TEST_F(InvasionTest, AlliesSendTheirTreatySharesAndShareTheLosses)
{
    Empire& a = At(0);
    a.soldiers = 1000;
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
    const std::int32_t lostDS = std::stoi(shown.substr(at + 11));
    EXPECT_EQ(allyLost, ShareOf(lostDS, 480, 780));
    EXPECT_EQ(200 - b.soldiers, ShareOf(lostDS, 200, 780));
}

} // namespace
} // namespace qel
