// The nuclear, chemical and psionic weapons.
#include <string>

#include "economy/answer_race.h"
#include "messages/news_stream.h"
#include "messages/report.h"
#include "military/special_weapons.h"
#include "military_fixture.h"
#include "terminal/system_log.h"

namespace qel {
namespace {

using test::At;
using test::OneLine;
using test::ReportsFor;

// A seed whose first draw modulo n is (or is not) 0.
std::uint32_t SeedWhereFirst(std::int32_t n, bool zero)
{
    // Seeds are tried from 1 upwards and the first match is returned, so a test gets the same seed
    // on each run. The search has no end of its own: the caller must ask for an outcome that some
    // seed can give.
    for (std::uint32_t seed = 1;; ++seed) {
        // A fresh generator for each seed makes the tested draw its first. The answer therefore
        // holds only while the weapon under test draws Below(n) before it draws anything else.
        Random random(seed);
        if ((random.Below(n) == 0) == zero)
            return seed;
    }
}

// Empire 0, Alpha, attacks empire 1, Bravo. Alpha holds all three weapons, so a test can check
// that a use spends just its own flag.
class SpecialWeaponsTest : public test::MilitaryTest {
protected:
    SpecialWeaponsTest()
    {
        At(0).weaponFlags = kWeaponNuclear | kWeaponChemical | kWeaponPsionic;
        // Well above zero, so the cost of a use can be seen: the tests expect 40 after a nuclear
        // or psionic bomb and 0 after chemicals.
        At(0).goodwill = 80;
        // Bravo's 60 planets are all of type 3, and its population of 1,000 is counted in
        // millions. The tests below rely on both figures.
        Add(1, "Bravo", 60, 1'000);
        // The news speaks of the attacker as "his own", which comes from this gender.
        ruler.SetGender(Gender::Male);
    }
    // Fires a weapon from empire 0 at empire 1 with the given keys as the ruler's input, and hands
    // back what the screen showed. The weapon's own return value is checked against used on the
    // way, so a refusal must be announced with false.
    template <typename Weapon>
    std::string Use(Weapon weapon, std::string_view keys, bool used = true)
    {
        return Run(keys, [&] { EXPECT_EQ(weapon(ruler, At(0), At(1), Caller()), used); });
    }
    std::string News() const
    {
        // With no news written yet the text is empty, so a search for a headline fails with a
        // plain message.
        return game.Exists(kTodaysNewsPath) ? test::PlainReport(game.Read(kTodaysNewsPath)) : "";
    }
    // Like News, but colour changes stay in the text as numbers in braces, such as {9}Bravo{7}.
    std::string PaintedNews() const
    {
        return game.Exists(kTodaysNewsPath) ? test::Painted(game.Read(kTodaysNewsPath)) : "";
    }
    Player ruler;
};

TEST(NuclearDivisor, RisesWithTheVictimsSizeToAtMost100)
{
    struct Case {
        int divisor, limit;
        std::int64_t planets;
        int d;
    };
    // For 3,000 planets the divisor climbs from 6: 3,000 / 11 = 272 is still above 270, 3,000 / 12
    // = 250 is not. The cap of 100 stops only this climb. A divisor counted as 1 starts at 100 / 1
    // + 1 = 101 and stays there. With 3 the start is 100 / 3 + 1 = 34, and no planets means no
    // climb.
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
    // A first rnd(33) other than 0 means the bomb is not booby-trapped.
    SeedRandom(SeedWhereFirst(33, false));
    // The figures below follow from these defaults, so the test stops here if they differ.
    ASSERT_EQ(Galaxy().nuclearYieldLimit, 300);
    ASSERT_EQ(Galaxy().nuclearDivisor, 20);
    const std::string shown = Use(NuclearOffensive, "y");
    EXPECT_NE(shown.find("You completely destroyed 10 planets with the Nuclear Bomb!\n"), std::string::npos)
        << shown;
    // 60 / 6 = 10 planets are lost. The weakened divisor of 19 would give the same 100 / 19 + 1 =
    // 6, so this figure does not show whether the yield falls before or after the strike.
    EXPECT_EQ(At(1).Count(3), 50);
    EXPECT_EQ(Galaxy().nuclearYieldLimit, 270);
    EXPECT_EQ(Galaxy().nuclearDivisor, 19);
    EXPECT_EQ(At(0).weaponFlags, kWeaponChemical | kWeaponPsionic);
    EXPECT_EQ(At(0).attacksToday, 1);
    EXPECT_EQ(At(0).goodwill, 40);
    // Comparing the whole list also proves that the victim gets exactly one report.
    EXPECT_EQ(ReportsFor(1, kBattlesFile),
              std::vector<std::string>{"You lost 10 planets in a Nuclear Attack from Alpha!"});
    EXPECT_NE(News().find("Bravo was hit by a nuclear bomb traced to Alpha."), std::string::npos) << News();
    // The figure in light cyan, the attacker in white, the victim in light
    // blue in the news.
    EXPECT_EQ(ReportsFor(1, kBattlesFile, true),
              std::vector<std::string>{"You lost {11}10{7} planets in a Nuclear Attack from {15}Alpha{7}!"});
    EXPECT_NE(PaintedNews().find("{9}Bravo{7} was hit by a nuclear bomb traced to {15}Alpha{7}."),
              std::string::npos)
        << PaintedNews();
}

TEST_F(SpecialWeaponsTest, ABoobyTrappedBombHitsTheAttacker)
{
    // Twice Bravo's holding, so the loss of 120 / 6 = 20 cannot be mistaken for the victim's 10.
    At(0).Planets(3).count = 120;
    SeedRandom(SeedWhereFirst(33, true));
    const std::string shown = Use(NuclearOffensive, "y");
    EXPECT_NE(OneLine(shown).find("Your bomb was booby-trapped, and you completely destroyed 20 of your own planets "
                                  "with the Nuclear Bomb!"),
              std::string::npos)
        << shown;
    EXPECT_EQ(At(0).Count(3), 100);
    EXPECT_EQ(At(1).Count(3), 60);
    // The intended victim gets no battle report; the mishap is told in the news.
    EXPECT_TRUE(ReportsFor(1, kBattlesFile).empty());
    EXPECT_NE(News().find("Alpha was hit by his own nuclear bomb!"), std::string::npos) << News();
    EXPECT_NE(PaintedNews().find("{15}Alpha{7} was hit by his own nuclear bomb!"), std::string::npos)
        << PaintedNews();
}

TEST_F(SpecialWeaponsTest, AWeaponNotUsedIsKept)
{
    At(0).weaponFlags = kWeaponChemical;
    // No keys are supplied, as the refusal comes before any question. The whole output is
    // compared, so nothing else may be shown.
    EXPECT_EQ(Use(NuclearOffensive, "", false), "You have no nuclear weapons!\n");
    // The two calls below are declined by the ruler: once with "n", once with Enter alone, which
    // counts as no.
    At(0).weaponFlags = kWeaponNuclear | kWeaponChemical | kWeaponPsionic;
    (void)Use(ChemicalWarfare, "n", false);
    (void)Use(PsionicAttack, "\r", false);
    // A year of -1 puts the target under protection.
    At(1).year = -1;
    EXPECT_NE(Use(NuclearOffensive, "", false).find("because that empire is under protection!"),
              std::string::npos);
    // The flags were set anew after the first refusal, so this line covers the last three. The
    // attack count and goodwill cover all four.
    EXPECT_EQ(At(0).weaponFlags, kWeaponNuclear | kWeaponChemical | kWeaponPsionic);
    EXPECT_EQ(At(0).attacksToday, 0);
    EXPECT_EQ(At(0).goodwill, 80);
}

TEST_F(SpecialWeaponsTest, ChemicalsOnAnEmpireWithoutAgentsAreNeverSabotaged)
{
    // Sabotage is a one in ten draw, so forty seeds would very likely meet it if a target without
    // agents could sabotage at all.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // Each use spends the weapon and halves the target's population, so both are put back
        // before the next seed.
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
    // Goodwill is not restored in the loop: after forty uses it rests at 0 and has not gone
    // negative.
    EXPECT_EQ(At(0).goodwill, 0);
    EXPECT_EQ(ReportsFor(1, kBattlesFile).size(), 40u);
    EXPECT_NE(News().find("Alpha used chemical weapons to kill innocent civilians in Bravo."), std::string::npos);
    EXPECT_EQ(ReportsFor(1, kBattlesFile, true).front(),
              "{11}500{7} million civilians were killed by chemical attacks by {15}Alpha{7}.");
    EXPECT_NE(PaintedNews().find("{15}Alpha{7} used chemical weapons to kill innocent civilians in {9}Bravo{7}."),
              std::string::npos)
        << PaintedNews();
}

TEST_F(SpecialWeaponsTest, SabotagedChemicalsKillTheAttackersOwnPeople)
{
    At(0).population = 800;
    // A single agent is enough to make sabotage possible; the seed then makes the rnd(10) come out
    // 0.
    At(1).covertAgents = 1;
    SeedRandom(SeedWhereFirst(10, true));
    const std::string shown = Use(ChemicalWarfare, "y");
    // "Her" is the target's ruler, while "his" in the report and the news is the attacker. Half of
    // 800 is 400.
    EXPECT_NE(OneLine(shown).find("Your opponent sent her agents to sabotage your weapon.  You kill 400 million of "
                                  "your own civilians!"),
              std::string::npos)
        << shown;
    EXPECT_EQ(At(0).population, 400);
    EXPECT_EQ(At(1).population, 1'000);
    EXPECT_EQ(At(0).goodwill, 0);
    // A foiled attack is told in the report file, and the battles file stays empty.
    EXPECT_EQ(ReportsFor(1, kReportFile),
              std::vector<std::string>{"Alpha attempted to use chemical weapons on you; your covert intelligence "
                                       "discovered their plot and sabotaged his weapon!\r\n"});
    EXPECT_TRUE(ReportsFor(1, kBattlesFile).empty());
    EXPECT_NE(News().find("The ruler of Alpha killed 400 million of his own civilians with a"),
              std::string::npos)
        << News();
    EXPECT_EQ(ReportsFor(1, kReportFile, true).front().find("{15}Alpha{7} attempted to use chemical"), 0u);
    EXPECT_NE(PaintedNews().find("The ruler of {15}Alpha{7} killed 400"), std::string::npos) << PaintedNews();
}

TEST_F(SpecialWeaponsTest, APsionicBombBringsACoup)
{
    // Set above zero so that the fall to 0 can be seen.
    At(1).effectiveness = 70;
    const std::string shown = Use(PsionicAttack, "y");
    EXPECT_NE(shown.find("You brought Bravo down to UNDER COUP.\n"), std::string::npos) << shown;
    // Level 7 is the one the screen calls UNDER COUP.
    EXPECT_EQ(At(1).insurgency, 7);
    EXPECT_EQ(At(1).effectiveness, 0);
    EXPECT_EQ(At(0).goodwill, 40);
    EXPECT_EQ(At(0).weaponFlags, kWeaponNuclear | kWeaponChemical);
    EXPECT_EQ(ReportsFor(1, kBattlesFile),
              std::vector<std::string>{"A psionic weapon from Alpha devastated your population.\r\n"});
    EXPECT_NE(News().find("Bravo was hit by a psionic bomb from Alpha."), std::string::npos) << News();
    EXPECT_EQ(ReportsFor(1, kBattlesFile, true),
              std::vector<std::string>{"A psionic weapon from {15}Alpha{7} devastated your population.\r\n"});
    EXPECT_NE(PaintedNews().find("{9}Bravo{7} was hit by a psionic bomb from {15}Alpha{7}."), std::string::npos)
        << PaintedNews();
}

// Each use lowers the galaxy's yield limit by 30 while it is above 50 and
// its divisor by 1 while it is above 3.
TEST(NuclearYield, FallsWithEachUseDownToItsFloors)
{
    struct Case {
        std::int16_t limit, divisor;
        std::int16_t limitAfter, divisorAfter;
    };
    // The limit is compared before the subtraction, so 51 drops to 21, below 50, and only then
    // stays put.
    const Case cases[] = {{51, 4, 21, 3}, {50, 3, 50, 3}, {300, 20, 270, 19}};
    for (const Case& c : cases) {
        GalaxyRecord galaxy;
        galaxy.nuclearYieldLimit = c.limit;
        galaxy.nuclearDivisor = c.divisor;
        WeakenNuclearYield(galaxy);
        EXPECT_EQ(galaxy.nuclearYieldLimit, c.limitAfter) << c.limit;
        EXPECT_EQ(galaxy.nuclearDivisor, c.divisorAfter) << c.divisor;
    }
}

// Every type loses its share, the Petroleum planets first in the list too:
// 12 / 6 = 2 of them and 60 / 6 = 10 Food.
TEST_F(SpecialWeaponsTest, EveryPlanetTypeLosesItsShare)
{
    At(1).Planets(0).count = 12;
    SeedRandom(SeedWhereFirst(33, false));
    const std::string shown = Use(NuclearOffensive, "y");
    // The message gives the sum over the types, 2 + 10 = 12.
    EXPECT_NE(shown.find("You completely destroyed 12 planets with the Nuclear Bomb!\n"), std::string::npos)
        << shown;
    EXPECT_EQ(At(1).Count(0), 10);
    EXPECT_EQ(At(1).Count(3), 50);
}

// The screens "NukeWar" and "ChemWar" come once in three (rnd(3) = 0, the
// draw after the booby trap's rnd(33) or the sabotage's rnd(10)), and wait
// for a key.
TEST_F(SpecialWeaponsTest, TheWarScreensComeOnceInThree)
{
    std::filesystem::create_directory("Screens");
    game.Write("Screens/NukeWar.TXT", "NUKE SCREEN\n");
    game.Write("Screens/ChemWar.TXT", "CHEM SCREEN\n");
    struct Case {
        bool chemical, screen;
    };
    for (const Case k : {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(std::string(k.chemical ? "chemical" : "nuclear") + (k.screen ? " shown" : " not shown"));
        // Each pass spends one of the weapons, so both are handed back.
        At(0).weaponFlags = kWeaponNuclear | kWeaponChemical;
        // Accepts a draw of 0 when the screen is wanted and any other draw when it is not.
        const auto screen = [&k](std::int32_t draw) { return test::RndIsExactly(3, 0)(draw) == k.screen; };
        SeedRandom(test::SeedWhereDraws({test::RndAtLeast(33, 1), screen}));
        // The "y" answers the question; the further keys are for the screen's wait and are given
        // only when it comes.
        const std::string shown = k.chemical ? Use(ChemicalWarfare, k.screen ? "yx " : "y")
                                             : Use(NuclearOffensive, k.screen ? "yx " : "y");
        EXPECT_EQ(shown.find(k.chemical ? "CHEM SCREEN" : "NUKE SCREEN") != std::string::npos, k.screen) << shown;
    }
}

// The target's ruler is looked up for the pronoun and left as stored: the
// player file is not written, and nothing goes to the log.
TEST_F(SpecialWeaponsTest, TheTargetsRulerIsOnlyLookedAt)
{
    // The two players differ in gender, so looking up the wrong one would give the wrong pronoun.
    for (int number : {0, 1}) {
        Player player;
        player.ResetPlayer(number);
        player.SetGender(number == 0 ? Gender::Male : Gender::Female);
    }
    At(1).SetPlayer(1);
    At(1).covertAgents = 1;
    // Taken after the set-up has written the players, so any later difference comes from the
    // weapon.
    const std::string before = game.Read("Data/Player.II");
    SeedRandom(SeedWhereFirst(10, true));
    const std::string shown = Use(ChemicalWarfare, "y");
    EXPECT_NE(shown.find("Your opponent sent her agents"), std::string::npos) << shown;
    EXPECT_EQ(game.Read("Data/Player.II"), before);
    // The log is read only if the expectation fails, when the file does exist.
    EXPECT_FALSE(game.Exists(kSystemLogPath)) << game.Read(kSystemLogPath);
}

// A weapon spent while the ruler answered the question (on another node
// of a shared game) is not used again.
TEST_F(SpecialWeaponsTest, AWeaponSpentWhileAskedIsNotUsed)
{
    // When this question appears the flags are cut to nuclear alone, as if another node had used
    // the psionic bomb meanwhile.
    test::ChangeWhileAnswering spent(caller, "Are you sure you wish to attack with the psionic weapon",
                                     [] { At(0).weaponFlags = kWeaponNuclear; });
    // The answer is yes, so the refusal must come from a second look at the flags after the
    // question.
    const std::string shown = Use(PsionicAttack, "y", false);
    // Proves that the question was reached and the change took place, so the refusal is not simply
    // the one given before asking.
    EXPECT_TRUE(spent.Changed());
    EXPECT_NE(shown.find("You have no psionic bomb!\n"), std::string::npos) << shown;
    EXPECT_EQ(At(1).insurgency, 0);
    EXPECT_EQ(At(0).attacksToday, 0);
}

} // namespace
} // namespace qel
