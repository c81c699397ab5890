/*
 * Carries out the nuclear, chemical and psionic strikes of one empire on another. A strike first
 * goes through AimAndSpend, which asks, checks again and spends the weapon, and returns null when
 * nothing was used. The strike must then work on the empire it got back, apply the damage and
 * report the result. Nuclear strikes also share the galaxy record: each one lowers the divisor and
 * the yield limit there, until they reach their floors, so later bombs are weaker.
 */
#include "military/special_weapons.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "diplomacy/treaty_queries.h"
#include "empire/event_lines.h"
#include "messages/news_stream.h"
#include "messages/report.h"
#include "messages/report_out.h"
#include "military/attack_effects.h"
#include "military/attack_rules.h"
#include "storage/galaxy/galaxy_state.h"
#include "terminal/output_stream.h"
#include "terminal/prompts.h"
#include "terminal/random.h"

namespace qel {

namespace {

constexpr int kPossessive = 2;
constexpr int kHighestDivisor = 100;

struct Weapon {
    std::uint16_t bit;
    const char* missing;
    const char* question;
};

const Weapon kNuclear{kWeaponNuclear, "You have no nuclear weapons!\n",
                      "The Galactic Coordinator has outlawed nuclear weapons due to the environmental destruction "
                      "they cause.  By using the bomb, you will be seriously angering It.\nAre you sure you wish "
                      "to do this"};
const Weapon kChemical{kWeaponChemical, "You have no chemical weapons!\n",
                       "The Galactic Coordinator has outlawed chemical weapons.  By using the barrel of chemicals, "
                       "you will be seriously angering It.  Are you sure you wish to do this"};
const Weapon kPsionic{kWeaponPsionic, "You have no psionic bomb!\n",
                      "Are you sure you wish to attack with the psionic weapon"};

// The weapon in hand, the permission and the ruler's confirmation.
bool ReadyToUse(const Weapon& weapon, Empire& attacker, Empire& target, OutputStream& out)
{
    if ((attacker.weaponFlags & weapon.bit) == 0) {
        out << NormalColor << weapon.missing;
        return false;
    }
    return CheckAttackAllowed(attacker, target, out) && AskYesNo(weapon.question, Enter::MeansNo);
}

// The weapon is spent and the attack counted.
void Spend(const Weapon& weapon, Empire& attacker, Empire& target)
{
    DissolveTreaty(attacker, target);
    attacker.weaponFlags = static_cast<std::uint16_t>(attacker.weaponFlags & ~weapon.bit);
    ++attacker.attacksToday;
}

// The questions, then, on the answers, the weapon still in hand and the
// target checked again before the weapon is spent: the target, or null
// with nothing spent.
Empire* AimAndSpend(const Weapon& weapon, Empire& attacker, Empire& chosen, OutputStream& out)
{
    // Taken before the questions, so that RecheckAttack can set the target as it was chosen
    // against the target as it is now.
    const TargetSeen seen = SeenIn(chosen);
    if (!ReadyToUse(weapon, attacker, chosen, out))
        return nullptr;
    // The flag was tested before the question, but the record can change while the ruler answers,
    // so it is read once more.
    if ((attacker.weaponFlags & weapon.bit) == 0) {
        out << NormalColor << weapon.missing;
        return nullptr;
    }
    // From here on the returned empire counts, not the chosen one; callers must use it for the
    // damage.
    Empire* target = RecheckAttack(attacker, seen, Galaxy().turnsPerInterval, out);
    if (target != nullptr)
        Spend(weapon, attacker, *target);
    return target;
}

// "his" or "her" of the target's ruler. The record is only looked at, never
// written back.
std::string RulerPossessive(const Empire& empire)
{
    Player ruler(empire.playerNumber);
    // The text is copied before the number is set to -1, and that happens before ruler is
    // destroyed, so the player's own record is not stored.
    std::string pronoun(ruler.Pronoun(kPossessive));
    ruler.SetNumber(-1);
    return pronoun;
}

void ScreenByChance(std::string_view screen)
{
    if (Rnd(3) == 0)
        OfferScreen(screen);
}

// The strike falls on the attacker: half the population dies, rounded down, so 101 million lose
// 50, and the target loses nothing.
void ChemicalSabotaged(const Player& player, Empire& attacker, Empire& target, OutputStream& out)
{
    const std::int32_t killed = attacker.population / 2;
    attacker.population -= killed;
    const std::string_view own = player.Pronoun(kPossessive);
    {
        ReportOut report(target.empireNumber, kReportFile);
        report << ColorPair(15) << attacker.Name() << NormalColor
               << " attempted to use chemical weapons on you; your covert intelligence discovered their plot and "
                  "sabotaged "
               << own << " weapon!\n";
    }
    TheNews() << NormalColor << "The ruler of " << ColorPair(15) << attacker.Name() << NormalColor << " killed "
              << killed << " million of " << own << " own civilians with a chemical weapon!\n";
    out << NormalColor << "Your opponent sent " << RulerPossessive(target)
        << " agents to sabotage your weapon.  You kill " << killed << " million of your own civilians!\n";
}

void ChemicalStrikes(Empire& attacker, Empire& target, OutputStream& out)
{
    const std::int32_t killed = target.population / 2;
    target.population -= killed;
    {
        ReportOut report(target.empireNumber, kBattlesFile);
        report << ColorPair(11) << killed << NormalColor << " million civilians were killed by chemical attacks by "
               << ColorPair(15) << attacker.Name() << NormalColor << ".";
    }
    TheNews() << ColorPair(15) << attacker.Name() << NormalColor
              << " used chemical weapons to kill innocent civilians in " << ColorPair(9) << target.Name()
              << NormalColor << ".\n";
    ScreenByChance("ChemWar");
    out << NormalColor << "You kill " << killed << " million innocent civilians.\n";
}

} // namespace

// The bomb destroys one part in d of the planets, so a larger d is a weaker bomb. Galaxy divisor
// 10 starts d at 11. With a limit of 200 and 5000 planets d climbs to 25, since 5000 / 25 is 200.
// The climb stops at 100, so 30,000 planets still lose about 300 despite the limit.
int NuclearDivisor(int galaxyDivisor, int yieldLimit, std::int64_t victimPlanets)
{
    // A damaged galaxy record may hold a divisor of 0 or less.
    int d = 100 / std::max(galaxyDivisor, 1) + 1;
    while (victimPlanets / d > yieldLimit && d < kHighestDivisor)
        ++d;
    return d;
}

// Lowering the divisor weakens the bomb, because NuclearDivisor divides 100 by it: 10 gives 11, 9
// gives 12, and the floor of 3 gives 34. The limit falls by 30 while above 50, so 80 becomes 50
// and stays, and 51 becomes 21.
void WeakenNuclearYield(GalaxyRecord& galaxy)
{
    if (galaxy.nuclearYieldLimit > 50)
        galaxy.nuclearYieldLimit = static_cast<std::int16_t>(galaxy.nuclearYieldLimit - 30);
    if (galaxy.nuclearDivisor > 3)
        --galaxy.nuclearDivisor;
}

// Each type is divided on its own and rounded down, so with divisor 25 a type of 60 loses 2 and a
// type of 20 loses none. The return value is the real loss, which can be less than the total
// divided by the divisor.
std::int64_t DestroyPlanets(Empire& victim, int divisor)
{
    const std::int64_t before = victim.TotalPlanets();
    for (int t = 0; t < kPlanetTypes; ++t)
        victim.Planets(t).count -= victim.Count(t) / divisor;
    return before - victim.TotalPlanets();
}

bool NuclearOffensive(const Player& player, Empire& attacker, Empire& chosen, OutputStream& out)
{
    Empire* aimed = AimAndSpend(kNuclear, attacker, chosen, out);
    if (aimed == nullptr)
        return false;
    Empire& target = *aimed;
    GalaxyRecord& galaxy = Galaxy();
    // This bomb still uses the divisor from before the weakening, but the yield limit after it.
    const int divisorBefore = galaxy.nuclearDivisor;
    WeakenNuclearYield(galaxy);
    // One bomb in 33 hits its owner. The weapon is spent and the attack counted in that case too,
    // but the goodwill is kept and the target gets no report.
    const bool boobyTrapped = Rnd(33) == 0;
    Empire& victim = boobyTrapped ? attacker : target;
    const std::int64_t destroyed =
        DestroyPlanets(victim, NuclearDivisor(divisorBefore, galaxy.nuclearYieldLimit, victim.TotalPlanets()));
    if (boobyTrapped) {
        TheNews() << ColorPair(15) << attacker.Name() << NormalColor << " was hit by "
                  << player.Pronoun(kPossessive) << " own nuclear bomb!\n";
        out << NormalColor << "Your bomb was booby-trapped, and you completely destroyed " << destroyed
            << " of your own planets with the Nuclear Bomb!\n";
        return true;
    }
    {
        ReportOut report(target.empireNumber, kBattlesFile);
        report << NormalColor << "You lost " << ColorPair(11) << destroyed << NormalColor
               << " planets in a Nuclear Attack from " << ColorPair(15) << attacker.Name() << NormalColor << "!";
    }
    attacker.goodwill /= 2;
    TheNews() << ColorPair(9) << target.Name() << NormalColor << " was hit by a nuclear bomb traced to "
              << ColorPair(15) << attacker.Name() << NormalColor << ".\n";
    ScreenByChance("NukeWar");
    out << NormalColor << "You completely destroyed " << destroyed << " planets with the Nuclear Bomb!\n";
    return true;
}

bool ChemicalWarfare(const Player& player, Empire& attacker, Empire& chosen, OutputStream& out)
{
    Empire* aimed = AimAndSpend(kChemical, attacker, chosen, out);
    if (aimed == nullptr)
        return false;
    Empire& target = *aimed;
    attacker.goodwill = 0;
    // The draw is made before the agents are looked at; a target with no covert agents cannot
    // sabotage.
    const bool sabotaged = Rnd(10) == 0 && target.covertAgents > 0;
    if (sabotaged)
        ChemicalSabotaged(player, attacker, target, out);
    else
        ChemicalStrikes(attacker, target, out);
    return true;
}

bool PsionicAttack(const Player&, Empire& attacker, Empire& chosen, OutputStream& out)
{
    Empire* aimed = AimAndSpend(kPsionic, attacker, chosen, out);
    if (aimed == nullptr)
        return false;
    Empire& target = *aimed;
    // Nothing is drawn here: the insurgency goes straight to kUnderCoup whatever it was before.
    target.insurgency = kUnderCoup;
    target.effectiveness = 0;
    {
        ReportOut report(target.empireNumber, kBattlesFile);
        report << NormalColor << "A psionic weapon from " << ColorPair(15) << attacker.Name() << NormalColor
               << " devastated your population.\n";
    }
    attacker.goodwill /= 2;
    TheNews() << ColorPair(9) << target.Name() << NormalColor << " was hit by a psionic bomb from "
              << ColorPair(15) << attacker.Name() << NormalColor << ".\n";
    out << NormalColor << "You brought " << target.Name() << " down to UNDER COUP.\n";
    return true;
}

} // namespace qel
