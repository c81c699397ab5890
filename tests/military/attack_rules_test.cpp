// Who may be attacked, the limit per turn period, and the permission check
// with protection and treaties.
#include "diplomacy/treaty_word.h"
#include "military/attack_rules.h"
#include "military/conventional_attack.h"
#include "military/guerilla_ambush.h"
#include "military/special_weapons.h"
#include "military_fixture.h"
#include "storage/galaxy/galaxy_state.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"

namespace qel {
namespace {

using test::At;

// Alpha in slot 0 is the attacker and Bravo in slot 1 the target in nearly all of these tests. A
// test changes their fields first and then compares the answer and the text shown.
class AttackRulesTest : public test::MilitaryTest {
protected:
    bool Check() { return CheckAttackAllowed(At(0), At(1), Caller()); }
    // The treaty word that empire `of` keeps about empire `with`. Each side has its own copy, so a
    // test that needs both in agreement has to set both.
    std::uint32_t& Word(int of, int with) { return At(of).treaties[static_cast<std::size_t>(with)]; }
};

TEST_F(AttackRulesTest, TargetsAreTheEmpiresInUseOutOfProtectionButNotTheAttacker)
{
    Add(2, "Charlie").year = -3;
    Add(4, "Echo");
    // Charlie drops out for its year of -3 and slot 3 because nobody is in it. Seen from Echo in
    // slot 4, Alpha becomes a target and Echo itself does not.
    EXPECT_EQ(AttackTargets(Empires(), 0), EmpireSet::Of({1, 4}));
    EXPECT_EQ(AttackTargets(Empires(), 4), EmpireSet::Of({0, 1}));
}

// Year 0 is the first year out of protection; year -1 the last one in it.
TEST_F(AttackRulesTest, YearZeroIsATargetAndYearMinusOneIsNot)
{
    Add(2, "Charlie").year = 0;
    Add(3, "Delta").year = -1;
    EXPECT_EQ(AttackTargets(Empires(), 0), EmpireSet::Of({1, 2}));
}

// One planet and one person are enough not to have collapsed.
TEST_F(AttackRulesTest, ATargetWithOnePlanetAndOnePersonMayBeAttacked)
{
    At(1).Planets(3).count = 1;
    At(1).population = 1;
    EXPECT_EQ(Run("", [&] { EXPECT_TRUE(Check()); }), "");
}

TEST_F(AttackRulesTest, AProtectedOrCollapsedTargetIsRefused)
{
    At(1).year = -1;
    EXPECT_EQ(Run("", [&] { EXPECT_FALSE(Check()); }),
              "You can not attack Bravo because that empire is under protection!\n");
    // Each cause is put right before the next is set, so that only one reason for a refusal holds
    // at a time. No people or no planets is enough by itself for a collapse.
    At(1).year = 0;
    At(1).population = 0;
    EXPECT_EQ(Run("", [&] { EXPECT_FALSE(Check()); }), "That empire has collapsed!\n");
    At(1).population = 10;
    At(1).Planets(3).count = 0;
    EXPECT_EQ(Run("", [&] { EXPECT_FALSE(Check()); }), "That empire has collapsed!\n");
}

TEST_F(AttackRulesTest, TreatiesRefuseOrAskAndAreDissolvedOnBothSides)
{
    struct Case {
        Treaty treaty;
        const char* keys;
        bool allowed;
        const char* shown;
    };
    // A Neutrality treaty refuses whether its first number is 3 or 0. Free Trade refuses outright
    // at 4, but at 0 it only asks: "N" keeps the treaty and "Y" lets the attack go on.
    const Case cases[] = {
        {{3, TreatyKind::Neutrality, 0, 0, 0}, "", false,
         "You have a Neutrality/Peace Treaty with Bravo.\nYour Neutrality Treaty prevents you from attacking.\n"},
        {{0, TreatyKind::Neutrality, 0, 0, 0}, "", false,
         "You have a Neutrality/Peace Treaty with Bravo.\nYour Neutrality Treaty prevents you from attacking.\n"},
        {{4, TreatyKind::FreeTrade, 0, 0, 0}, "", false,
         "You have a Free Trade Agreement with Bravo.\nYou cannot attack your allies unless you first "
         "break the treaty from the\nDiplomacy Menu.\n"},
        {{0, TreatyKind::FreeTrade, 0, 0, 0}, "N", false,
         "You have a Free Trade Agreement with Bravo.\nDo you wish to continue?  [y/N]  No\n"},
        {{0, TreatyKind::FreeTrade, 0, 0, 0}, "Y", true,
         "You have a Free Trade Agreement with Bravo.\nDo you wish to continue?  [y/N]  Yes\n"},
    };
    for (const Case& k : cases) {
        // Both words are written anew for each case, and both are compared afterwards: an agreed
        // attack must clear the target's copy along with the attacker's.
        Word(0, 1) = k.treaty.Word();
        Word(1, 0) = k.treaty.Word();
        EXPECT_EQ(Run(k.keys, [&] { EXPECT_EQ(Check(), k.allowed); }), k.shown);
        const std::uint32_t after = k.allowed ? 0u : k.treaty.Word();
        EXPECT_EQ(Word(0, 1), after) << k.shown;
        EXPECT_EQ(Word(1, 0), after) << k.shown;
    }
}

TEST_F(AttackRulesTest, LeavingProtectionNeedsTwoHundredOfEachAndAConfirmation)
{
    struct Case {
        int defense, soldiers, planets;
        const char* keys;
        bool allowed;
        const char* shown;
    };
    const char* kAsk = "Are you sure you would like to void your protection by attacking?  [y/N]  ";
    // 200 of each is just enough and 199 is not. The first shortfall found is the only one named:
    // with 199, 0 and 0 the text speaks of defense alone, so defense is looked at before soldiers
    // and planets.
    const Case cases[] = {
        {199, 0, 0, "", false, "You do not have enough defense to be out of protection yet.\n"},
        {200, 199, 200, "", false, "You do not have enough soldiers to be out of protection yet.\n"},
        {200, 200, 199, "", false, "Your empire is too small to be out of protection yet.\n"},
        {200, 200, 200, "N", false, nullptr},
        {200, 200, 200, "Y", true, nullptr},
    };
    for (const Case& k : cases) {
        Empire& a = At(0);
        // Set again for every case, since a confirmed attack changes both the year and the score.
        a.year = -1;
        a.score = -40;
        a.defenseStations = k.defense;
        a.soldiers = k.soldiers;
        a.Planets(3).count = k.planets;
        // A null text stands for the question followed by its echoed answer, which differs only in
        // the "Yes" or "No" at the end.
        const std::string shown = k.shown ? k.shown : std::string(kAsk) + (k.allowed ? "Yes\n" : "No\n");
        EXPECT_EQ(Run(k.keys, [&] { EXPECT_EQ(Check(), k.allowed); }), shown);
        EXPECT_EQ(a.year, k.allowed ? 0 : -1) << shown;
        EXPECT_EQ(a.score, k.allowed ? 0 : -40) << shown;
    }
}

// An attacker in year 0 is out of protection already and is not asked; one
// that leaves it keeps no negative score, not even -1.
TEST_F(AttackRulesTest, OnlyAProtectedAttackerIsAskedAndANegativeScoreBecomesZero)
{
    Empire& a = At(0);
    a.year = 0;
    a.score = -1;
    EXPECT_EQ(Run("", [&] { EXPECT_TRUE(Check()); }), "");
    // The score is touched only on leaving protection: here the year was 0 already, so -1 stays.
    EXPECT_EQ(a.score, -1);
    a.year = -1;
    a.defenseStations = 200;
    a.soldiers = 200;
    a.Planets(3).count = 200;
    (void)Run("Y", [&] { EXPECT_TRUE(Check()); });
    EXPECT_EQ(a.year, 0);
    EXPECT_EQ(a.score, 0);
}

// The refusals' names and numbers in their colours: the treaty in light
// green (10), the target and the figures in light cyan (11), the
// Coordinator in white (15).
TEST_F(AttackRulesTest, RefusalsShowNamesAndFiguresInTheirColours)
{
    SetCallerAnsi(true);
    At(1).year = -1;
    (void)Check();
    EXPECT_NE(caller.Sent().find("You can not attack \x1b[1;36mBravo\x1b[0m because"), std::string::npos) << caller.Sent();
    // Sent text is taken away after each refusal, so the next search cannot find a name left over
    // from the one before.
    caller.TakeSent();
    At(1).year = 0;
    Word(0, 1) = Treaty{3, TreatyKind::Neutrality, 0, 0, 0}.Word();
    (void)Check();
    EXPECT_NE(caller.Sent().find("You have a \x1b[1;32mNeutrality/Peace Treaty\x1b[0m with \x1b[1;36mBravo\x1b[0m."),
              std::string::npos)
        << caller.Sent();
    caller.TakeSent();
    SetResources("Attacks.Maximum 2\n");
    At(0).attacksToday = 2;
    (void)AttackLimitReached(At(0), 5, Caller());
    EXPECT_NE(caller.Sent().find("The \x1b[1mGalactic Coordinator\x1b[0m will not let you attack more than "
                                 "\x1b[1;36m2\x1b[0m times per \x1b[1;36m5\x1b[0m"),
              std::string::npos)
        << caller.Sent();
    SetCallerAnsi(false);
}

TEST_F(AttackRulesTest, TheLimitCountsEveryEmpireAttackOfThePeriod)
{
    At(0).attacksToday = 5;
    EXPECT_EQ(Run("", [&] { EXPECT_FALSE(AttackLimitReached(At(0), 5, Caller())); }), "") << "no limit by default";
    // With a limit of 2, one attack made still leaves room and the second uses it up: the limit is
    // reached when the count equals it. A limit of 0 is therefore reached before the first attack.
    SetResources("Attacks.Maximum 2\n");
    At(0).attacksToday = 1;
    EXPECT_EQ(Run("", [&] { EXPECT_FALSE(AttackLimitReached(At(0), 5, Caller())); }), "");
    At(0).attacksToday = 2;
    EXPECT_EQ(Run("", [&] { EXPECT_TRUE(AttackLimitReached(At(0), 5, Caller())); }),
              "The Galactic Coordinator will not let you attack more than 2 times per 5\nturns.\n");
    SetResources("Attacks.Maximum 0\n");
    At(0).attacksToday = 0;
    EXPECT_EQ(Run("", [&] { EXPECT_TRUE(AttackLimitReached(At(0), 3, Caller())); }),
              "The Galactic Coordinator will not let you attack more than 0 times per 3\nturns.\n");
}

// Where an attack is carried out, after its questions, whatever changed
// since the permission refuses it in one line; nothing else is shown for
// a target that is still there and may be attacked.
TEST_F(AttackRulesTest, TheRecheckRefusesWhatChangedSinceThePermission)
{
    // Each change is made between the moment the target is noted and the recheck. It gets both
    // empires because treaties and the attack count are altered on the attacker's side, the rest
    // on the target's.
    struct Case {
        const char* name;
        void (*change)(Empire& attacker, Empire& target);
        const char* shown;  // empty: the attack goes on
    };
    const char* kGone = "Bravo is no longer in the game.\n";
    // A population of -1 with no planets means the ruler has left, while a population of 0 is a
    // collapse and has its own line. A target with the same name in the same slot still counts as
    // gone when its creation time differs. A treaty at will is refused without a question here,
    // since the permission never put it to the player.
    const Case cases[] = {
        {"unchanged", [](Empire&, Empire&) {}, ""},
        {"abdicated",
         [](Empire&, Empire& t) {
             t.Planets(3).count = 0;
             t.population = -1;
         },
         kGone},
        {"the slot cleared", [](Empire&, Empire& t) { t.Reset(1); }, kGone},
        {"a newcomer in the slot",
         [](Empire&, Empire& t) {
             t.SetName("Charlie");
             t.SetPlayer(7);
         },
         kGone},
        {"the same name, joined again", [](Empire&, Empire& t) { t.createdTime = 86'400; }, kGone},
        {"under protection", [](Empire&, Empire& t) { t.year = -1; },
         "You can not attack Bravo because that empire is under protection!\n"},
        {"in its first year out of protection", [](Empire&, Empire& t) { t.year = 0; }, ""},
        {"a neutrality treaty made",
         [](Empire& a, Empire&) { a.treaties[1] = Treaty{0, TreatyKind::Neutrality, 0, 0, 0}.Word(); },
         "Your Neutrality Treaty prevents you from attacking.\n"},
        {"a binding treaty made",
         [](Empire& a, Empire&) { a.treaties[1] = Treaty{4, TreatyKind::FreeTrade, 0, 0, 0}.Word(); },
         "You cannot attack your allies unless you first break the treaty from the\nDiplomacy Menu.\n"},
        {"a treaty at will made, never confirmed",
         [](Empire& a, Empire&) { a.treaties[1] = Treaty{0, TreatyKind::FreeTrade, 0, 0, 0}.Word(); },
         "You have a Free Trade Agreement with Bravo.\n"},
        {"collapsed, still in the game", [](Empire&, Empire& t) { t.population = 0; },
         "That empire has collapsed!\n"},
        {"one attack left of two", [](Empire& a, Empire&) { a.attacksToday = 1; }, ""},
        {"the attacks used up", [](Empire& a, Empire&) { a.attacksToday = 2; },
         "The Galactic Coordinator will not let you attack more than 2 times per 5\nturns.\n"},
    };
    // The limit of 2 holds for every case, but only the last two cases touch the attack count.
    SetResources("Attacks.Maximum 2\n");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Both empires are made afresh, because the case before may have cleared a slot, renamed
        // Bravo or left a treaty behind.
        Add(0, "Alpha");
        Add(1, "Bravo");
        // This must be taken before the change; noted afterwards, it would describe the newcomer
        // and the recheck would find nothing different.
        const TargetSeen seen = SeenIn(At(1));
        k.change(At(0), At(1));
        const bool goesOn = *k.shown == '\0';
        // A recheck that passes hands back the target's own place in the galaxy, and a refused one
        // gives null.
        EXPECT_EQ(Run("", [&] { EXPECT_EQ(RecheckAttack(At(0), seen, 5, Caller()), goesOn ? &At(1) : nullptr); }),
                  k.shown);
    }
}

// Each kind of attack on an empire looks at its target again after its
// last question: Bravo abdicating on another node while that question is
// answered leaves both empires as they were, the weapon unspent and no
// attack counted.
TEST_F(AttackRulesTest, EveryAttackKindChecksAgainAfterItsLastQuestion)
{
    using Attack = bool (*)(const Player&, Empire&, Empire&, OutputStream&);
    struct Case {
        const char* name;
        Attack attack;
        const char* lastQuestion;
        const char* keys;
    };
    // The invasion and the ambush take no player, so a lambda drops it to fit the common
    // signature; the three weapons fit as they are. The question named in each case must be the
    // last one asked, or the change would come too early to test the recheck.
    const Case cases[] = {
        {"invasion", [](const Player&, Empire& a, Empire& t, OutputStream& o) { return ConventionalAttack(a, t, o); },
         "Take how many cruisers?", "\r\r\r"},
        {"ambush", [](const Player&, Empire& a, Empire& t, OutputStream& o) { return GuerillaAmbush(a, t, o); },
         "Withdraw after loss", "\r\r"},
        {"nuclear", NuclearOffensive, "Are you sure", "Y"},
        {"chemical", ChemicalWarfare, "Are you sure", "Y"},
        {"psionic", PsionicAttack, "Are you sure", "Y"},
    };
    const Player ruler;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Add(0, "Alpha").soldiers = 100;
        At(0).generals = 2;
        At(0).weaponFlags = kWeaponNuclear | kWeaponChemical | kWeaponPsionic;
        Add(1, "Bravo").soldiers = 50;
        bool left = false;
        // The second hook stands in for the other node. It waits until the last question is on the
        // screen, then empties Bravo in the same way as the "abdicated" case above; `left` makes
        // sure this happens once.
        SetKeyWaitHooks([] {}, [&] {
            if (!left && caller.Screen().find(k.lastQuestion) != std::string::npos) {
                left = true;
                At(1).Planets(3).count = 0;
                At(1).population = -1;
            }
        });
        // A full copy taken after the setup, so the comparison below covers every field the
        // equality looks at, weapons and attack count among them.
        const Empire alpha = At(0);
        const std::string shown = Run(k.keys, [&] { EXPECT_FALSE(k.attack(ruler, At(0), At(1), Caller())); });
        // The hook refers to variables of this round, so it has to be removed before they go out
        // of scope.
        SetKeyWaitHooks(nullptr, nullptr);
        // If the question never came up, Bravo never left and the checks below would say nothing
        // about the recheck.
        ASSERT_TRUE(left) << shown;
        EXPECT_NE(shown.find("Bravo is no longer in the game.\n"), std::string::npos) << shown;
        EXPECT_EQ(At(0), alpha);
        EXPECT_EQ(At(1).soldiers, 50);
        // Bravo's battle reports stay empty too: the refusal comes before anything is written for
        // the target.
        EXPECT_TRUE(test::ReportsFor(1, kBattlesFile).empty());
    }
}

} // namespace
} // namespace qel
