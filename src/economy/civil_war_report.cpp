// What the ruler is told about riots and civil war.
#include <algorithm>

#include "config/resource.h"
#include "config/settings.h"
#include "economy/civil_war_report.h"
#include "economy/food_rules.h"
#include "empire/report_text.h"
#include "empire/wide_math.h"
#include "messages/news_stream.h"
#include "screens/help.h"
#include "terminal/output_colors.h"
#include "terminal/output_stream.h"
#include "terminal/prompts.h"
#include "terminal/random.h"
#include "terminal/text_file.h"

namespace qel {

namespace {

constexpr ColorPair kWarColor{13};
constexpr ColorPair kTotalColor{14};
constexpr ColorPair kNameColor{15};
constexpr Wide kReliefWealthLimit = 100'000'000;

void Riots(const UnrestOutcome& outcome, const UnrestReport& report, OutputStream& out)
{
    // Riots without deaths are passed over in silence; the caller still reports lost units.
    if (outcome.peopleKilled <= 0)
        return;
    out << "Your people are in riots due to " << report.cause
        << ", but your officials prevent a civil war from breaking out.";
    Highlight(out << "  However, ", outcome.peopleKilled) << " million people were killed in the riots.\n";
}

void CivilWarNews(const Empire& e)
{
    NewsStream& news = TheNews();
    news << NormalColor << kNameColor;
    news.PutUntranslated(e.Name());
    news << NormalColor << " has suffered a major civil war!\n";
}

void CivilWar(const Empire& e, const UnrestOutcome& outcome, const UnrestReport& report,
              const QuantityList& planets, OutputStream& out)
{
    // The higher the percentage, the likelier the screen; the pause follows only when a screen was
    // really shown.
    if (outcome.percent >= Rnd(100) && ShowScreen("CivilWar"))
        Pause();
    out << "Without " << report.cause << ", your empire plunges into a " << kWarColor << report.severity
        << " CIVIL WAR" << NormalColor << "!\n";
    out << "You lose " << planets << " planets (total " << kTotalColor << outcome.planetsLost << NormalColor
        << ")";
    if (outcome.peopleKilled > 0)
        Highlight(out << " and ", outcome.peopleKilled) << " million people";
    out << ".\n";
    // Only a war above 30 per cent makes the news, and only while the setting allows it.
    if (Resource(Setting::NewsCivilWar).AsBool() && outcome.percent > 30)
        CivilWarNews(e);
}

void Hint(std::string_view name) { (void)ShowHelp("civil-war", name); }

// The general, continuous and loan hints are shown to everyone; the others depend on the empire's
// planets.
void Hints(const Empire& e, OutputStream& out)
{
    out << '\n';
    Hint("general");
    if (e.Count(kOre) < e.Count(kTourism)) {
        Hint("tourism");
        // Petroleum planets outnumber what the antipollution planets offset at their current rate.
        if (Mul(e.Count(kAntipollution), e.Rate(kAntipollution)) < e.Count(kPetroleum))
            out << "Also, tourism profits decrease when you have pollution caused by petroleum planets.";
        out << '\n';
    }
    if (Mul(e.Count(kFood), e.Rate(kFood)) > FoodNeedOf(e).Total())
        Hint("long-term-food");
    Hint("continuous");
    Hint("loan");
    out << "\n\nHope this helps!\n\n";
}

bool ReliefDue(const Empire& e, const UnrestOutcome& outcome)
{
    // Summed in Wide, as several large 32-bit counts could overflow together. Generals and
    // carriers are not counted.
    const Wide forces = Wide{e.soldiers} + e.fighters + e.defenseStations + e.heavyCruisers + e.covertAgents;
    // A loan is a negative bank balance and so lowers the wealth tested here. Goodwill of at least
    // 25 ensures that the 25 points Relief takes cannot push it below 0.
    return e.goodwill > 24 && outcome.percent > 25 && Wide{e.money} + e.bank < kReliefWealthLimit
        && (forces < 2000 || e.TotalPlanets() < 300);
}

void Relief(Empire& e, OutputStream& out)
{
    out << "The Galactic Coordinator offers to give you some funds to recover from the civil war.  ";
    if (AskYesNo("Do you accept", Enter::MeansYes)) {
        // Worked out before goodwill is reduced: 200 planets at goodwill 40 bring 120,000 credits.
        // Goodwill above 100 counts as 100, so 150 planets at 140 bring 225,000.
        const Wide amount = Mul(Mul(e.TotalPlanets(), std::min(e.goodwill, 100)), 15);
        e.money += amount;
        // Paid only on acceptance; a ruler who declines keeps the goodwill.
        e.goodwill = Clamp32(Wide{e.goodwill} - 25);
        Highlight(out << "You receive ", amount) << " credits.\n";
    } else {
        out << "The Galactic Coordinator wishes you luck in rebuilding your empire!\n";
    }
    SeparatorLine(out);
}

} // namespace

// Tells of either the civil war or the riots, then of lost units in both cases. It only reads the
// empire; the losses arrive already worked out in the outcome and the two lists.
void ReportUnrest(const Empire& e, const UnrestOutcome& outcome, const UnrestReport& report,
                  const QuantityList& planets, const QuantityList& units, OutputStream& out)
{
    if (outcome.civilWar)
        CivilWar(e, outcome, report, planets, out);
    else
        Riots(outcome, report, out);
    if (!units.Empty())
        out << "You also lose " << units << ".\n";
    SeparatorLine(out);
}

void AfterCivilWar(Empire& e, const UnrestOutcome& outcome, OutputStream& out)
{
    // Only the default answer depends on how bad the war was; the hints are offered after a mild
    // one too.
    const Enter byDefault = outcome.percent > 25 ? Enter::MeansYes : Enter::MeansNo;
    if (AskYesNo("Display hints to avoid civil wars", byDefault))
        Hints(e, out);
    // Judged by the empire as it now stands, and offered whether or not the hints were read.
    // Accepting changes money and goodwill, which is why the empire is not const here.
    if (ReliefDue(e, outcome))
        Relief(e, out);
}

} // namespace qel
