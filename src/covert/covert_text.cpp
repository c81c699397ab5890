/*
 * Writes coloured empire names and the news and report lines built from them, choosing the wording
 * by outcome, relative size and the news settings.
 */
#include "covert/covert_text.h"

#include "messages/news_settings.h"
#include "messages/news_stream.h"

namespace qel {

// The name is a view, not a copy, so it must be written while the empire's name still exists.
OutputStream& operator<<(OutputStream& out, const NamedEmpire& named)
{
    out << named.color;
    out.PutUntranslated(named.name);
    return out << NormalColor;
}

void FailedOpNews(const std::function<void(OutputStream&)>& write)
{
    // With the setting off, the callback is not run, so it should do nothing but write.
    if (!TheNewsSettings().failedCovertOps)
        return;
    NewsStream& news = TheNews();
    news << NormalColor;
    write(news);
}

void WriteRepelledAttackLine(OutputStream& report, std::string_view attackerName, int w)
{
    report << kCovertNameColor;
    report.PutUntranslated(attackerName);
    report << NormalColor << ' ';
    // Outcomes 0 to -2 read as repelled, -3 to -5 as a failed invasion, and -6 or lower as feeble.
    if (w >= -2)
        report << "attacked but was repelled by your forces.";
    else if (w >= -5)
        report << "attempted an invasion but was unable to penetrate your defenses.";
    else
        report << "made a feeble attempt to invade your lands.";
}

void WriteRepelledAttackNews(const Empire& attacker, const Empire& target)
{
    NewsStream& news = TheNews();
    news << NormalColor << EmpireName(attacker) << " unsuccessfully attacked";
    if (TheNewsSettings().attackVictim) {
        news << ' ' << EmpireName(target, ColorPair{11}) << ".\n";
        return;
    }
    news << " a";
    // Planets and net worth must agree: a target with fewer planets but more worth is neither, and
    // " a" plus "nother" makes "another".
    const bool smaller = target.TotalPlanets() < attacker.TotalPlanets() && target.NetWorth() < attacker.NetWorth();
    const bool larger = target.TotalPlanets() > attacker.TotalPlanets() && target.NetWorth() > attacker.NetWorth();
    news << (smaller ? " smaller" : larger ? " larger" : "nother") << " empire.\n";
}

} // namespace qel
