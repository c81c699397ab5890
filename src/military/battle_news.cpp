/*
 * Puts the result of a battle into words, once for the victim's report and once for the galaxy's
 * news. Both pick their phrase from the score `w` through thresholds tested from the highest down.
 * The news also looks at the two empires as they stand, so it must be written after the battle's
 * losses have been applied.
 */
#include "military/battle_news.h"

#include "config/resource.h"
#include "config/settings.h"
#include "messages/news_stream.h"
#include "terminal/output_stream.h"

namespace qel {

namespace {

// The first threshold met decides: 4 misses 5 and takes the line for 3, 0 counts as repelled, and
// anything below -5 gets the last line.
std::string_view VictimPhrase(int w)
{
    if (w > 10)
        return "demolished your empire and spread terror throughout the land!";
    if (w >= 5)
        return "invaded your empire and caused devastation!";
    if (w >= 3)
        return "caused considerable damage to your land in a fierce attack.";
    if (w >= 1)
        return "attacked you and defeated your forces.";
    if (w >= -2)
        return "attacked but was repelled by your forces.";
    if (w >= -5)
        return "attempted an invasion but was unable to penetrate your defenses.";
    return "made a feeble attempt to invade your lands.";
}

std::string_view VictoryVerb(int w)
{
    if (w > 10)
        return " pulverized";
    if (w >= 9)
        return " devastated";
    if (w >= 5)
        return " demolished";
    if (w >= 3)
        return " invaded";
    return " defeated";
}

bool StillExists(const Empire& empire)
{
    return empire.InUse() && empire.TotalPlanets() > 0 && empire.population > 0;
}

// Planets and net worth must point the same way. A target with fewer planets but more wealth is
// neither smaller nor larger, and "nother" joins the caller's " a" to make "another".
std::string_view SizeWord(const Empire& attacker, const Empire& target)
{
    const bool fewer = target.TotalPlanets() < attacker.TotalPlanets();
    const bool more = target.TotalPlanets() > attacker.TotalPlanets();
    if (fewer && target.NetWorth() < attacker.NetWorth())
        return " smaller";
    if (more && target.NetWorth() > attacker.NetWorth())
        return " larger";
    return "nother";
}

} // namespace

void WriteBattleVictimLine(OutputStream& report, std::string_view attackerName, int w)
{
    report << ColorPair(w > 0 ? 14 : 15) << attackerName << NormalColor << " " << VictimPhrase(w);
}

void WriteAttackNews(OutputStream& news, const Empire& attacker, const Empire& target, bool victory, int w)
{
    news << ColorPair(15) << attacker.Name() << NormalColor;
    if (!victory)
        news << " unsuccessfully attacked";
    else
        news << (StillExists(target) ? VictoryVerb(w) : std::string_view(" completely destroyed"));
    // When the setting is off, the victim stays unnamed and only its relative size is told.
    if (Resource(Setting::NewsAttackVictim).AsBool())
        news << " " << ColorPair(victory ? 9 : 11) << target.Name() << NormalColor << ".\n";
    else
        news << " a" << SizeWord(attacker, target) << " empire.\n";
}

void WriteAttackNews(const Empire& attacker, const Empire& target, bool victory, int w)
{
    WriteAttackNews(TheNews(), attacker, target, victory, w);
}

} // namespace qel
