// The attack menu: which kinds are offered, the preset key, the limit, the
// chooser's loop and the announcement of a wiped-out empire.
#include <cstring>

#include "messages/report.h"
#include "military/attack_menu.h"
#include "military/pirate_creation.h"
#include "military_fixture.h"
#include "storage/galaxy/player.h"

#include "terminal/caller.h"

namespace qel {
namespace {

using test::At;
using test::ReportsFor;

// Plays the attack menu with scripted keys: Run feeds them and returns the text shown, while Menu
// passes the first empire as the attacker and a preset key. A preset digit picks its item straight
// away; with 'A' or 0 the menu is printed and the choice is read from the script. Menu gives true
// when an attack or a spy report went through, and false when the player left, was refused or had
// nothing to choose from.
class AttackMenuTestBase : public test::MilitaryTest {
protected:
    bool Menu(int key) { return AttackMenu(At(0), player, key, Caller()); }
    Player player;
};

class AttackMenuTest : public AttackMenuTestBase {
protected:
    // Alpha's ten soldiers, one general to lead them, against a Bravo of
    // `planets` Food planets and no forces.
    static Empire& UndefendedBravo(int planets)
    {
        At(0).soldiers = 10;
        At(0).generals = 1;
        Empire& b = Add(1, "Bravo", planets);
        b.soldiers = b.defenseStations = b.heavyCruisers = 0;
        return b;
    }
};

// The full text when the four ordinary attacks are offered and the ruler holds no special weapon.
const char* kMenu = "\n\xC4\xC4\xC4\xC4[Attack Options]\xC4\xC4\xC4\xC4\xC4\n<1> Conventional Invasion\n"
                    "<2> Guerilla Ambush\n<3> Pirate Raid\n<4> Spy on Pirates\n"
                    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\n"
                    "Which one?  ";

TEST_F(AttackMenuTest, NothingIsShownWhenNoAttackIsOffered)
{
    SetResources("Attacks.Conventional No\nAttacks.Guerilla No\nAttacks.PirateRaid No\nAttacks.PirateSpy No\n");
    EXPECT_EQ(Run("", [&] { EXPECT_FALSE(Menu('1')); }), "");
}

TEST_F(AttackMenuTest, AnInvasionThatTakesTheLastPlanetsIsAnnouncedToEveryEmpire)
{
    UndefendedBravo(1);
    Add(2, "Charlie").year = -2;
    // The digit chooses the invasion at once; the ruler's own letter and a
    // protected empire's are not taken by the chooser.
    const std::string shown = Run("ACB\r\r\r", [&] { EXPECT_TRUE(Menu('1')); });
    EXPECT_EQ(shown.rfind("Attack Empire:\nChoose an empire:  (/ to search) (B) Bravo\nYou have", 0), 0u)
        << shown;
    EXPECT_NE(shown.find("Bravo is completely destroyed!!!\n"), std::string::npos) << shown;
    for (int slot : {0, 1, 2})
        EXPECT_EQ(ReportsFor(slot, kReportFile), std::vector<std::string>{"Bravo has been wiped out by Alpha."})
            << slot;
    EXPECT_TRUE(ReportsFor(3, kReportFile).empty());
    // The victim's name in white (15), the victor's in yellow (14).
    EXPECT_EQ(ReportsFor(0, kReportFile, true),
              std::vector<std::string>{"{15}Bravo{7} has been wiped out by {14}Alpha{7}."});
}

// A victory that leaves the target one planet announces nothing: with no
// defender, W = 2, doubled and cut to 2 against the smaller, poorer Bravo,
// divisor 11, and two of its three planets go.
TEST_F(AttackMenuTest, AnInvasionThatLeavesOnePlanetIsNotAnnounced)
{
    const Empire& b = UndefendedBravo(3);
    (void)Run("B\r\r\r", [&] { EXPECT_TRUE(Menu('1')); });
    EXPECT_EQ(b.TotalPlanets(), 1);
    EXPECT_FALSE(game.Exists("Data/Report.II") && !ReportsFor(0, kReportFile).empty());
}

// The empire in slot A is a target like any other; "Attack Empire:" is
// yellow (14).
TEST_F(AttackMenuTest, TheEmpireInSlotACanBeChosenAndWipedOut)
{
    Empire& b = At(1);
    b.soldiers = 10;
    b.generals = 1;
    Empire& a = Add(0, "Alpha", 1);
    a.soldiers = a.defenseStations = a.heavyCruisers = 0;
    SetCallerAnsi(true);
    caller.Type("A\r\r\r");
    EXPECT_TRUE(AttackMenu(b, player, '1', Caller()));
    EXPECT_NE(caller.Sent().find("\x1b[1;33mAttack Empire:"), std::string::npos) << caller.Sent();
    (void)caller.TakeSent();
    SetCallerAnsi(false);
    for (int slot : {0, 1})
        EXPECT_EQ(ReportsFor(slot, kReportFile), std::vector<std::string>{"Alpha has been wiped out by Bravo."})
            << slot;
}

TEST_F(AttackMenuTest, AnAbandonedAttackOffersTheChooserAgainAndThenTheMenu)
{
    At(0).soldiers = 10;
    At(0).generals = 1;
    // 1 picks the invasion and B picks Bravo, three zeros take no forces and abort, one Enter
    // leaves the chooser with None and the last Enter leaves the menu.
    const std::string shown = Run("1B0\r0\r0\r\r\r", [&] { EXPECT_FALSE(Menu('A')); });
    std::string menu = kMenu;
    menu.resize(menu.size() - 2);  // the screen drops the blanks at a line's end
    const std::string tail = "ABORTED\nChoose an empire:  (/ to search) None\n" + menu + "\n";
    // The substr below subtracts unsigned sizes, so a shorter text would wrap round to a huge
    // offset.
    ASSERT_GE(shown.size(), tail.size()) << shown;
    EXPECT_EQ(shown.substr(0, std::strlen(kMenu)), kMenu) << shown;
    EXPECT_EQ(shown.substr(shown.size() - tail.size()), tail) << shown;
    EXPECT_EQ(At(0).attacksToday, 0);
}

TEST_F(AttackMenuTest, TheLimitRefusesBeforeATargetIsChosen)
{
    SetResources("Attacks.Maximum 1\n");
    At(0).attacksToday = 1;
    Galaxy().turnsPerInterval = 4;
    EXPECT_EQ(Run("", [&] { EXPECT_FALSE(Menu('1')); }),
              "The Galactic Coordinator will not let you attack more than 1 times per 4\nturns.\n");
}

} // namespace
} // namespace qel

namespace qel {
namespace {

class FullAttackMenuTest : public AttackMenuTestBase {};

TEST_F(FullAttackMenuTest, TheDigitsRunOverTheItemsShown)
{
    struct Case {
        const char* resources;
        std::uint16_t weapons;
        const char* items;
    };
    const Case cases[] = {
        {"", kWeaponNuclear | kWeaponChemical | kWeaponPsionic,
         "<1> Conventional Invasion\n<2> Guerilla Ambush\n<3> Pirate Raid\n<4> Spy on Pirates\n"
         "<5> Nuclear Offensive\n<6> Chemical Warfare\n<7> Psionic Attack\n"},
        {"Attacks.Conventional No\nAttacks.PirateRaid No\nAttacks.PirateSpy No\n", 0, "<1> Guerilla Ambush\n"},
        {"Attacks.Conventional No\nAttacks.Guerilla No\n", kWeaponChemical,
         "<1> Pirate Raid\n<2> Spy on Pirates\n<3> Chemical Warfare\n"},
        {"Attacks.Conventional No\nAttacks.Guerilla No\nAttacks.PirateRaid No\nAttacks.PirateSpy No\n",
         kWeaponPsionic, "<1> Psionic Attack\n"},
    };
    for (const Case& c : cases) {
        // Each call starts again from the defaults: the second row turns pirate raids off, yet the
        // third row expects them back.
        SetResources(c.resources);
        At(0).weaponFlags = c.weapons;
        const std::string shown = Run("q", [&] { EXPECT_FALSE(Menu(0)); });
        const std::size_t first = shown.find("<1>");
        ASSERT_NE(first, std::string::npos) << shown;
        EXPECT_EQ(shown.substr(first, std::strlen(c.items)), c.items) << shown;
        // The rule's first character must follow the last item, so an extra item at the end would
        // fail the row.
        EXPECT_EQ(shown[first + std::strlen(c.items)], '\xC4') << shown;
    }
}

TEST_F(FullAttackMenuTest, TheLimitLeavesThePiratesOpen)
{
    SetResources("Attacks.Maximum 0\n");
    NamePirateTeams(0, 0, 2, 2);
    At(0).soldiers = 10;
    EXPECT_NE(Run("", [&] { EXPECT_FALSE(Menu('2')); }).find("will not let you attack more than 0 times"),
              std::string::npos);
    // A raid backed out of brings the menu back; one fought ends the step.
    const std::string raid = Run("1\r0\r0\r0\r" "31\r\r\r\r", [&] { EXPECT_TRUE(Menu('3')); });
    // The preset 3 starts the first raid without printing the menu, so this text proves that the
    // menu came back and 3 was pressed there.
    EXPECT_NE(raid.find("Which one?  Pirate Raid"), std::string::npos) << raid;
    EXPECT_NE(raid.find("the Arcadian Gangs"), std::string::npos) << raid;
    const std::string spy = Run("", [&] { EXPECT_TRUE(Menu('4')); });
    EXPECT_NE(spy.find("[Spy Report on Pirate Teams]"), std::string::npos) << spy;
    EXPECT_EQ(At(0).attacksToday, 0);
}

TEST_F(FullAttackMenuTest, TheWeaponsUseTheRulersPronoun)
{
    // This is the only special weapon held, so it follows the four ordinary items as number 5, the
    // digit in the script.
    At(0).weaponFlags = kWeaponChemical;
    At(1).covertAgents = 5;
    player.SetGender(Gender::Male);
    // Looks for a seed whose first draw below ten is 0 and gives it to the game's generator, so
    // that the sabotage happens on every run.
    for (std::uint32_t seed = 1;; ++seed)
        if (Random(seed).Below(10) == 0) {
            SeedRandom(seed);
            break;
        }
    (void)Run("5By", [&] { EXPECT_TRUE(Menu('A')); });
    EXPECT_EQ(ReportsFor(1, kReportFile).size(), 1u);
    EXPECT_NE(ReportsFor(1, kReportFile)[0].find("sabotaged his weapon!"), std::string::npos);
    // The weapon is used up even though it was sabotaged.
    EXPECT_EQ(At(0).weaponFlags, 0);
}

} // namespace
} // namespace qel
