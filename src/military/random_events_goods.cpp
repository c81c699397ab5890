// Events of money, cruisers, people, food and fumes.
#include <array>
#include <string_view>

#include "empire/event_lines.h"
#include "empire/report_text.h"
#include "empire/wide_math.h"
#include "military/event_year.h"
#include "military/pirate_roster.h"
#include "storage/galaxy/system_record.h"
#include "terminal/caller.h"
#include "terminal/output_stream.h"
#include "terminal/random.h"

namespace qel {

namespace {

constexpr std::array<std::string_view, 5> kPresents = {"potatoes and onions", "carrots and peas",
                                                       "leafy vegetables", "candy bars", "cheese"};

std::int32_t Draw(Wide n) { return Rnd(Clamp32(n)); }

// The caller must rule out a tax rate and a planet total of 0, which feed the draw and the
// division. The cuts are separate tests and add up: population 20,000 with a draw of 40 gives
// 4000, and a score of 3000 over 100 planets makes s 90, so 4000 falls to 3200, 2910 and then
// 2739.
Wide RiotDeaths(const Empire& e)
{
    const Wide k = Rnd(e.taxRate);
    Wide x = Wide{e.population} / 200 * k;
    const Wide s = Div(Mul(e.score, 3), e.TotalPlanets());
    if (s > 100)
        x = x / 2;
    if (s > 50)
        x -= x / 5;
    if (s > 10)
        x -= x / 11;
    if (s > 1)
        x -= x / 17;
    return x;
}

// FoodLost has already taken the food from the empire; here the team gains it. In the other tales
// it simply vanishes.
void FoodStolen(EventYear& y, Wide w)
{
    Gain(y.team.food, w);
    GrudgeDrops(y.team, y.e);
    if (OneIn(15))
        OfferScreen("FoodLost");
    Highlight(y.out, w) << " megatons of food were stolen by ";
    ShowPirateName(y.out, y.team) << "!";
}

void FoodLine(EventYear& y, Wide w)
{
    OutputStream& out = y.out;
    switch (Rnd(10)) {
    case 1:
        Highlight(out, w) << " megatons of food were eaten by " << ColorPair(6) << "velociraptors" << NormalColor
                          << "!";
        break;
    case 2: Highlight(out << ColorPair(6) << "Crop disease" << NormalColor << " destroyed ", w) << " megatons of food!"; break;
    case 3:
        Highlight(out << ColorPair(10) << "Arcadian locusts" << NormalColor << " destroy ", w)
            << " megatons of food!";
        break;
    case 4:
        Highlight(out << ColorPair(3) << "Orlin Vask" << NormalColor << " swallowed ", w)
            << " megatons of food in one gulp!";
        break;
    case 5:
        // For a remote caller 5 blames the sysop; otherwise it joins 0 and 6 to 9 as a theft,
        // which makes theft 6 draws in 10 instead of 5.
        if (CallerIsRemote()) {
            out << ColorPair(15) << "Your hungry Sysop" << NormalColor << ", ";
            out.PutUntranslated(System().SysopName());
            Highlight(out << "," << " ate ", w) << " megatons of food!";
            break;
        }
        FoodStolen(y, w);
        break;
    default: FoodStolen(y, w); break;
    }
    out << '\n';
}

} // namespace

void Thieves(EventYear& y)
{
    if (!(OneIn(5) && y.e.TotalPlanets() > 60 && y.AfterProtection()))
        return;
    // The draw is in hundredths of a percent, so the loss stays under 1 percent: 5,000,000 credits
    // and a draw of 40 lose 20,000. Below 10,000 credits the quotient is 0 and nothing happens.
    const Wide u = Mul(Rnd(100), y.e.money / 10'000);
    if (u <= 0)
        return;
    y.team.credits = Clamp32(AtLeastZero(Add(y.team.credits, u)));
    y.e.money -= u;
    if (OneIn(15))
        OfferScreen("Thieves");
    Highlight(BadMarker(y.out), u) << " credits were stolen by ";
    ShowPirateName(y.out, y.team) << "!\n";
}

void StolenCruisers(EventYear& y)
{
    if (!(OneIn(45) && y.e.NetWorth() > 10'000 && y.AfterProtection()))
        return;
    // At most 9 percent, in steps of 1; with fewer than 100 cruisers the quotient is 0.
    const Wide v = Wide{Rnd(10)} * (y.e.heavyCruisers / 100);
    if (v <= 0 || y.e.heavyCruisers / 5 < v)
        return;
    y.e.heavyCruisers -= static_cast<std::int32_t>(v);
    Gain(y.team.heavyCruisers, v);
    Highlight(BadMarker(y.out), v) << " cruisers were stolen by ";
    ShowPirateName(y.out, y.team) << ".\n";
}

void AuntEdna(EventYear& y)
{
    if (!(OneIn(45) && y.e.NetWorth() < 100'000))
        return;
    const Wide w = Draw(Mul(y.e.TotalPlanets(), 10));
    if (w <= 0)
        return;
    y.e.heavyCruisers = Clamp32(Add(y.e.heavyCruisers, w));
    Highlight(GoodMarker(y.out), w) << " cruisers were given to you by Aunt Edna!\n";
}

void HighTaxRiots(EventYear& y)
{
    Empire& e = y.e;
    // The chance grows with the square of the tax rate: 20 gives 400 in 8000, or 5 percent, 40
    // gives 20 percent, and from 90 up the draw cannot fail. The planet test protects the division
    // in RiotDeaths.
    if (!(Rnd(8000) < Wide{e.taxRate} * e.taxRate && e.population > 500 && e.TotalPlanets() > 0))
        return;
    const Wide x = RiotDeaths(e);
    if (x <= 0)
        return;
    e.population = Clamp32(e.population - x);
    // Each rise stops at 7.
    const bool raised = e.insurgency < 7;
    // Noted before the rises so that the closing line matches what was done here. The second and
    // third rises are drawn separately, 1 in 3 and 1 in 7.
    if (raised) {
        e.RaiseInsurgency();
        if (OneIn(3))
            e.RaiseInsurgency();
        if (OneIn(7))
            e.RaiseInsurgency();
    }
    if (OneIn(15))
        OfferScreen("HighTax");
    Highlight(BadMarker(y.out), x) << " million people were killed in riots due to high tax rates!\n";
    if (raised)
        BadMarker(y.out) << "Violence increases in your empire!\n";
}

void FoodLost(EventYear& y)
{
    if (!(OneIn(30) && y.e.TotalPlanets() > 30 && y.AfterProtection()))
        return;
    // Up to 99 seven-hundredths of the food, about 14 percent; under 700 megatons nothing is lost.
    const Wide w = Wide{Rnd(100)} * (y.e.food / 700);
    if (w <= 0)
        return;
    y.e.food = Clamp32(y.e.food - w);
    BadMarker(y.out);
    FoodLine(y, w);
}

void HarshWeather(EventYear& y)
{
    if (!(Rnd(1000) <= 50 && y.e.Count(kFood) > 100 && y.AfterProtection()))
        return;
    const Wide w = Mul(Rnd(5000) / 3, y.e.Count(kFood));
    // The loss follows the number of food planets, not the food in store, so it can exceed the
    // stock; the event is then dropped rather than cut down.
    if (w <= 0 || y.e.food < w)
        return;
    y.e.food = Clamp32(y.e.food - w);
    Highlight(BadMarker(y.out), w) << " megatons of food were destroyed due to harsh weather.\n";
}

void Birthday(EventYear& y)
{
    if (Rnd(1000) > 30)
        return;
    const Wide w = Rnd(5000);
    if (w <= 0)
        return;
    y.e.food = Clamp32(Add(y.e.food, w));
    Highlight(GoodMarker(y.out) << "You received ", w)
        << " megatons of " << kPresents[static_cast<std::size_t>(Rnd(5))] << " for your birthday.\n";
}

void PumpingAccident(EventYear& y)
{
    if (!(Rnd(1000) <= 30 && y.e.Count(kPetroleum) > 10 && y.AfterProtection()))
        return;
    // Dividing after the draw keeps the fumes below a third of the petroleum planets: 20 drawn of
    // 31 gives 6.
    const Wide b = Rnd(y.e.Count(kPetroleum)) / 3;
    if (b <= 0)
        return;
    y.e.pollution = Clamp32(Add(y.e.pollution, b));
    Highlight(BadMarker(y.out), b) << " exatons of toxic fumes were released due to a pumping accident.\n";
}

void BurpingAdvisor(EventYear& y)
{
    if (!(Rnd(1000) <= 10 && y.e.Count(kPetroleum) > 100 && y.AfterProtection()))
        return;
    const Wide b = Rnd(y.e.Count(kPetroleum)) / 10;
    if (b <= 0)
        return;
    y.e.pollution = Clamp32(Add(y.e.pollution, b));
    Highlight(BadMarker(y.out), b) << " exatons of toxic fumes were released when one of your advisors burped.\n";
}

} // namespace qel
