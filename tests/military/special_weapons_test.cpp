// The nuclear, chemical and psionic weapons.
#include <string>

#include "messages/news_stream.h"
#include "messages/report.h"
#include "military/special_weapons.h"
#include "military_fixture.h"

namespace qel {
namespace {

using test::At;
using test::OneLine;
using test::ReportsFor;

// A seed whose first draw modulo n is (or is not) 0.
std::uint32_t SeedWhereFirst(std::int32_t n, bool zero)
{
    // A fresh generator is made for each candidate, so the seed found fixes only the very first
    // draw. It helps a caller only if the weapon code's first draw after SeedRandom uses the same
    // n. The loop has no upper bound and ends only when a seed fits.
    for (std::uint32_t seed = 1;; ++seed) {
        Random random(seed);
        if ((random.Below(n) == 0) == zero)
            return seed;
    }
}

class SpecialWeaponsTest : public test::MilitaryTest {
protected:
    // Empire 0 is the attacker and Bravo, with 60 planets, the victim at index 1. Goodwill starts
    // at 80 so that a halving shows as 40 and a total loss as 0. The male ruler is what puts "his"
    // into the expected news texts.
    SpecialWeaponsTest()
    {
        At(0).weaponFlags = kWeaponNuclear | kWeaponChemical | kWeaponPsionic;
        At(0).goodwill = 80;
        Add(1, "Bravo", 60, 1'000);
        ruler.SetGender(Gender::Male);
    }
    // Runs one weapon from empire 0 against empire 1 with the given keystrokes and returns what
    // was shown. The weapon's return value is checked on the way, so a test of a refusal must pass
    // false for used.
    template <typename Weapon>
    std::string Use(Weapon weapon, std::string_view keys, bool used = true)
    {
        return Run(keys, [&] { EXPECT_EQ(weapon(ruler, At(0), At(1), Caller()), used); });
    }
    // With no news file yet the result is empty, so a search in it fails as an ordinary mismatch
    // instead of reading a file that isn't there.
    std::string News() const
    {
        return game.Exists(kTodaysNewsPath) ? test::PlainReport(game.Read(kTodaysNewsPath)) : "";
    }
    Player ruler;
};

// For 3,000 planets d climbs from 6 to 12, because 3,000 / 11 = 272 is still above 270 and 3,000 /
// 12 = 250 is not. The cap of 100 stops the climb but not the start: a divisor of 0 or -4 counts
// as 1 and gives 100 / 1 + 1 = 101.
TEST(NuclearDivisor, RisesWithTheVictimsSizeToAtMost100)
{
    struct Case {
        int divisor, limit;
        std::int64_t planets;
        int d;
    };
    const Case cases[] = {
        {20, 270, 60, 6},     {20, 270, 3'000, 12}, {20, 270, 1'000'000'000, 100},
        {0, 270, 60, 101},    // a damaged galaxy's divisor of 0 counts as 1
        {-4, 270, 60, 101},   {3, 300, 0, 34},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NuclearDivisor(c.divisor, c.limit, c.planets), c.d) << c.divisor << " " << c.planets;
}

// d starts at 100 / 20 + 1 = 6 and grows while P / d is above the yield
// limit 270, so a victim at exactly 270 x 6 keeps d = 6.
TEST(NuclearDivisorByHand, AVictimAtExactlyTheLimitKeepsTheDivisor)
{
    struct Case {
        std::int64_t planets;
        int d;
    };
    // The division drops its remainder, so the step to 7 comes at 271 x 6 = 1,626 and not at
    // 1,621.
    const Case cases[] = {
        {1'620, 6},  // 1,620 / 6 = 270, not above 270
        {1'625, 6},  // 1,625 / 6 = 270 too
        {1'626, 7},  // 1,626 / 6 = 271 > 270; 1,626 / 7 = 232
    };
    for (const Case& c : cases)
        EXPECT_EQ(NuclearDivisor(20, 270, c.planets), c.d) << c.planets;
}

TEST_F(SpecialWeaponsTest, AFirstBombWithTheDefaultsDestroysASixth)
{
    // The first draw out of 33 must not be 0, or the bomb would go off at home.
    SeedRandom(SeedWhereFirst(33, false));
    // The loss below follows from these starting values: d = 100 / 20 + 1 = 6, and 60 / 6 = 10
    // planets. ASSERT ends the test here if the defaults change, before the later numbers mislead.
    ASSERT_EQ(Galaxy().nuclearYieldLimit, 300);
    ASSERT_EQ(Galaxy().nuclearDivisor, 20);
    const std::string shown = Use(NuclearOffensive, "y");
    EXPECT_NE(shown.find("You completely destroyed 10 planets with the Nuclear Bomb!\n"), std::string::npos)
        << shown;
    EXPECT_EQ(At(1).Count(3), 50);
    // A bomb also wears down the galaxy's own settings, which affects whoever bombs next. With the
    // divisor at 19, d would still start at 100 / 19 + 1 = 6.
    EXPECT_EQ(Galaxy().nuclearYieldLimit, 270);
    EXPECT_EQ(Galaxy().nuclearDivisor, 19);
    EXPECT_EQ(At(0).weaponFlags, kWeaponChemical | kWeaponPsionic);
    EXPECT_EQ(At(0).attacksToday, 1);
    EXPECT_EQ(At(0).goodwill, 40);
    EXPECT_EQ(ReportsFor(1, kBattlesFile),
              std::vector<std::string>{"You lost 10 planets in a Nuclear Attack from Alpha!"});
    EXPECT_NE(News().find("Bravo was hit by a nuclear bomb traced to Alpha."), std::string::npos) << News();
}

TEST_F(SpecialWeaponsTest, ABoobyTrappedBombHitsTheAttacker)
{
    // With 120 planets the attacker loses 120 / 6 = 20, which can't be confused with the 10 that
    // Bravo's 60 would give.
    At(0).Planets(3).count = 120;
    SeedRandom(SeedWhereFirst(33, true));
    const std::string shown = Use(NuclearOffensive, "y");
    EXPECT_NE(OneLine(shown).find("Your bomb was booby-trapped, and you completely destroyed 20 of your own planets "
                                  "with the Nuclear Bomb!"),
              std::string::npos)
        << shown;
    EXPECT_EQ(At(0).Count(3), 100);
    EXPECT_EQ(At(1).Count(3), 60);
    // Bravo gets no battle report of a bomb that never reached it; the news is where the mishap
    // shows.
    EXPECT_TRUE(ReportsFor(1, kBattlesFile).empty());
    EXPECT_NE(News().find("Alpha was hit by his own nuclear bomb!"), std::string::npos) << News();
}

TEST_F(SpecialWeaponsTest, AWeaponNotUsedIsKept)
{
    // Holding only the chemical flag shows that the nuclear check looks at its own flag and not at
    // whether there are weapons at all.
    At(0).weaponFlags = kWeaponChemical;
    EXPECT_EQ(Use(NuclearOffensive, "", false), "You have no nuclear weapons!\n");
    At(0).weaponFlags = kWeaponNuclear | kWeaponChemical | kWeaponPsionic;
    (void)Use(ChemicalWarfare, "n", false);
    (void)Use(PsionicAttack, "\r", false);
    // A year of -1 puts Bravo under protection. The refusal needs no keystroke, unlike the two
    // above, where "n" and a bare Enter both decline.
    At(1).year = -1;
    EXPECT_NE(Use(NuclearOffensive, "", false).find("because that empire is under protection!"),
              std::string::npos);
    // Four refusals in a row must cost nothing: no flag, no attack of the day and no goodwill.
    EXPECT_EQ(At(0).weaponFlags, kWeaponNuclear | kWeaponChemical | kWeaponPsionic);
    EXPECT_EQ(At(0).attacksToday, 0);
    EXPECT_EQ(At(0).goodwill, 80);
}

TEST_F(SpecialWeaponsTest, ChemicalsOnAnEmpireWithoutAgentsAreNeverSabotaged)
{
    // Sabotage depends on a random draw, so one seed would prove little; forty are tried. Each use
    // spends the weapon and halves Bravo's population, so both are set again on every pass.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        At(0).weaponFlags = kWeaponChemical;
        At(0).population = 1'000;
        At(1).population = 1'000;
        At(1).covertAgents = 0;
        SeedRandom(seed);
        const std::string shown = Use(ChemicalWarfare, "y");
        EXPECT_EQ(At(1).population, 500) << seed;
        EXPECT_EQ(At(0).population, 1'000) << seed;
        EXPECT_NE(shown.find("You kill 500 million innocent civilians.\n"), std::string::npos) << shown;
    }
    // Goodwill isn't restored between passes, so this is the state after all forty uses. Battle
    // reports add up too, one for each use.
    EXPECT_EQ(At(0).goodwill, 0);
    EXPECT_EQ(ReportsFor(1, kBattlesFile).size(), 40u);
    EXPECT_NE(News().find("Alpha used chemical weapons to kill innocent civilians in Bravo."), std::string::npos);
}

TEST_F(SpecialWeaponsTest, SabotagedChemicalsKillTheAttackersOwnPeople)
{
    // Half of 800 is 400, while half of Bravo's 1,000 would be 500, so the number shown tells
    // whose people died.
    At(0).population = 800;
    At(1).covertAgents = 1;
    // A single agent is enough for sabotage when the first draw out of 10 is 0.
    SeedRandom(SeedWhereFirst(10, true));
    const std::string shown = Use(ChemicalWarfare, "y");
    EXPECT_NE(OneLine(shown).find("Your opponent sent her agents to sabotage your weapon.  You kill 400 million of "
                                  "your own civilians!"),
              std::string::npos)
        << shown;
    EXPECT_EQ(At(0).population, 400);
    EXPECT_EQ(At(1).population, 1'000);
    // A sabotaged attack still costs the attacker all 80 points of goodwill.
    EXPECT_EQ(At(0).goodwill, 0);
    // The warning goes to the victim's general report file, and the battles file stays empty.
    EXPECT_EQ(ReportsFor(1, kReportFile),
              std::vector<std::string>{"Alpha attempted to use chemical weapons on you; your covert intelligence "
                                       "discovered their plot and sabotaged his weapon!\r\n"});
    EXPECT_TRUE(ReportsFor(1, kBattlesFile).empty());
    EXPECT_NE(News().find("The ruler of Alpha killed 400 million of his own civilians with a"),
              std::string::npos)
        << News();
}

TEST_F(SpecialWeaponsTest, APsionicBombBringsACoup)
{
    // Effectiveness is set above 0 so that its fall to 0 can be seen. Insurgency level 7 is the
    // one shown as UNDER COUP.
    At(1).effectiveness = 70;
    const std::string shown = Use(PsionicAttack, "y");
    EXPECT_NE(shown.find("You brought Bravo down to UNDER COUP.\n"), std::string::npos) << shown;
    EXPECT_EQ(At(1).insurgency, 7);
    EXPECT_EQ(At(1).effectiveness, 0);
    EXPECT_EQ(At(0).goodwill, 40);
    EXPECT_EQ(At(0).weaponFlags, kWeaponNuclear | kWeaponChemical);
    EXPECT_EQ(ReportsFor(1, kBattlesFile),
              std::vector<std::string>{"A psionic weapon from Alpha devastated your population.\r\n"});
    EXPECT_NE(News().find("Bravo was hit by a psionic bomb from Alpha."), std::string::npos) << News();
}

} // namespace
} // namespace qel
