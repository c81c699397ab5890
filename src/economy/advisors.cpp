/*
 * Prints the briefing in a fixed order: food, economy, forces, spies, standing and then help
 * topics. Each part reads the empire record, works out its own figures and writes straight to the
 * stream; the record is const, so a visit changes nothing in it. An empire whose year is still
 * negative gets the first two parts and at most one hint, and then the visit ends. The economy
 * part draws random numbers, so two visits with the same empire can read differently.
 */
#include "economy/advisors.h"

#include <algorithm>
#include <string_view>

#include "economy/food_rules.h"
#include "empire/report_text.h"
#include "empire/wide_math.h"
#include "screens/help.h"
#include "terminal/output_stream.h"
#include "terminal/prompts.h"
#include "terminal/random.h"

namespace qel {

namespace {

constexpr ColorPair kTitleColor{10};
// Also bounds the forecast loop: with a surplus the stock would not run out, and the count stops
// here.
constexpr int kFoodYears = 30;

// Hands the stream back with the colour reset, so a caller can go on writing or pass it to
// Highlight.
OutputStream& Advisor(OutputStream& out, std::string_view title)
{
    return out << "Your " << kTitleColor << title << NormalColor;
}

void Agriculture(const Empire& e, OutputStream& out)
{
    const Wide production = Mul(e.Count(kFood), e.Rate(kFood));
    const Wide need = FoodNeedOf(e).Total();
    Highlight(Advisor(out, "Agricultural Advisor") << " reports that your food planets produce ", production)
        << " megatons of food, and your empire requires ";
    Highlight(out, need) << " megatons.";
    int years = 0;
    // Counts the yearly balances that bring the stock to zero or below. A stock of 100 with 40
    // more eaten than grown goes 60, 20, -20, which gives 3 years. An empty store gives 0 and a
    // lasting one gives 30; both leave the sentence out.
    for (Wide stock = e.food; stock > 0 && years < kFoodYears; ++years)
        stock = Add(stock, production - need);
    if (years > 0 && years < kFoodYears)
        Highlight(out << "  Your food will last for ", years) << " years.";
    out << "\n\n";
}

bool FewMoneyPlanets(const Empire& e)
{
    // Education planets count half, rounded down. The test is strict: of 100 planets, 49 earning
    // ones are too few and 50 are enough.
    const Wide earning = Wide{e.Count(kEducation)} / 2 + e.Count(kTourism) + e.Count(kPetroleum) + e.Count(kOre)
        + e.Count(kUrban);
    return earning * 2 < e.TotalPlanets();
}

void Economy(const Empire& e, OutputStream& out)
{
    if (Rnd(10) == 5) {
        Advisor(out, "Economic Advisor") << " is not in her office.  Her employees say that she is out playing "
                                            "tennis, and she will be back shortly.\n\n";
        return;
    }
    const std::int32_t efficiency = e.netIncomePerPlanet;
    Highlight(Advisor(out, "Economic Advisor") << "'s report states that your empire has an efficiency of ",
              efficiency)
        << " credits per planet (profit).";
    // A profit from 0 to 1500 gets no remark.
    if (efficiency >= 2001)
        out << "  Congratulations!";
    else if (efficiency > 1500)
        out << "  That is a respectable amount of profit.  You are a wise ruler!";
    else if (efficiency < 0)
        out << "  This is not very good for your empire!!!";
    if (FewMoneyPlanets(e))
        out << "  In her opinion, you have too few money-producing planets.";
    // The limit is 30 plus two random draws, so the same tax rate may be criticised on one visit
    // and not on the next. The low-tax remark below works the same way with smaller draws.
    const int a = Rnd(10);
    const int b = Rnd(10);
    if (b + a + 30 < e.taxRate)
        out << "  She thinks that you tax your people too much.";
    const int c = Rnd(5);
    const int d = Rnd(5);
    if (e.taxRate < d + c)
        out << "  She thinks that you should tax your people to raise revenue for the empire.";
    out << "\n\n";
}

// Returns the first weakness found, so the order of the tests is their priority; an empty view
// means that none applies.
std::string_view ProtectionHint(const Empire& e)
{
    const Wide n = e.TotalPlanets();
    if (n <= 99)
        return "no-planets";
    if (e.year >= -4)
        return "almost-ready";
    // Unlike in FewMoneyPlanets, education planets do not count here, and half is rounded down:
    // 101 planets need 50.
    if (Wide{e.Count(kTourism)} + e.Count(kOre) + e.Count(kPetroleum) + e.Count(kUrban) < n / 2)
        return "no-money";
    if (e.commandShip == 0)
        return "command-ship";
    if (e.covertAgents == 0)
        return "covert-agents";
    return {};
}

void Military(const Empire& e, OutputStream& out)
{
    if (e.year % 10 == 3) {
        Advisor(out, "Chief of Military Maneuvers") << " asks you if you have any asprin.  He seems to be ill.\n\n";
        return;
    }
    // Adding 49 rounds the division up, as a general leads 50 soldiers: 101 soldiers need 3
    // generals.
    if (e.generals < (Wide{e.soldiers} + 49) / 50) {
        Highlight(Advisor(out, "Chief of Military Maneuvers")
                      << " asks you to buy more generals to command your forces.  You have ",
                  e.soldiers)
            << " soldiers and your generals can lead ";
        Highlight(out, Mul(e.generals, 50)) << " to battle.\n\n";
    }
    // The mothership counts as one carrier in the test below: 250 fighters need 3 carriers, or 2
    // and the mothership.
    const Wide mothership = (e.weaponFlags & kWeaponMothership) != 0 ? 1 : 0;
    if (e.carriers + mothership < (Wide{e.fighters} + 99) / 100) {
        Highlight(Advisor(out, "Chief of Military Maneuvers")
                      << " asks you to buy more carriers to carry your fighters.  You have ",
                  e.fighters)
            << " fighters and your carriers can take ";
        Highlight(out, Mul(e.carriers, 100)) << " to battle.\n\n";
    }
}

void Intelligence(const Empire& e, OutputStream& out)
{
    if (e.covertAgents <= 0)
        return;
    const Wide n = e.TotalPlanets();
    const Wide agents = e.covertAgents;
    // Both sides are rounded divisions raised to at least 1, and the + 1 in each divisor rules out
    // a division by zero. With 100 planets and 500 agents, a is 550 / 101 = 5 and b is 350 / 501 =
    // 0, raised to 1, so the line shows 5:1.
    const Wide a = std::max<Wide>((n / 2 + agents) / (n + 1), 1);
    const Wide b = std::max<Wide>((n + agents / 2) / (agents + 1), 1);
    Highlight(Advisor(out, "Chief of Intelligence") << " reports that your covert agent / planet ratio is ", a)
        << ":";
    Highlight(out, b) << ".\n\n";
}

void Relations(const Empire& e, OutputStream& out)
{
    // Goodwill from -50 to 100 passes without mention, so below only the sign is needed to pick
    // the wording.
    if (e.goodwill <= 100 && e.goodwill >= -50)
        return;
    Advisor(out, "Chief of Relations") << " says that the Galactic Coordinator looks "
                                       << (e.goodwill < 0 ? "un" : "") << "favorably upon you.\n\n";
}

void Hints(const Empire& e)
{
    const struct {
        bool due;
        std::string_view name;
    } hints[] = {
        {e.insurgency > 0, "insurgency"},        {e.taxRate == 23, "tax-rate"},
        {e.soldiers == 0, "soldiers"},           {e.defenseStations == 0, "defense-stations"},
        {e.pollution != 0, "pollution"},         {e.lotteryTickets == 0, "lottery"},
        {e.researchPoints == 0, "research"},
    };
    // Unlike ProtectionHint, this shows every topic that is due, in table order.
    for (const auto& hint : hints) {
        if (hint.due)
            (void)ShowHelp("hint", hint.name);
    }
}

} // namespace

void VisitAdvisors(const Empire& e, OutputStream& out)
{
    out << '\n';
    Agriculture(e, out);
    Economy(e, out);
    if (e.year < 0) {
        if (const std::string_view hint = ProtectionHint(e); !hint.empty())
            (void)ShowHelp("hint-small-empire", hint);
        return;
    }
    Military(e, out);
    Intelligence(e, out);
    Relations(e, out);
    Hints(e);
    Pause();
}

} // namespace qel
