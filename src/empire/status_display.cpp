/*
 * Prints the empire status screen from a read-only Empire. ShowStatus fixes the order of the lines
 * and uses the view to leave out private ones, while MoneyLine makes its own check for the bank
 * balance. The helpers write to the stream they are given and most hand it back, so a label, its
 * value and the text behind it can be chained in one expression. StatusStep is the turn loop's
 * entry and shows the private view.
 */
#include "empire/status_display.h"

#include "empire/report_text.h"
#include "empire/year_steps.h"
#include "terminal/caller.h"
#include "terminal/output_stream.h"

namespace qel {

namespace {

constexpr int kLabelWidth = 12;
constexpr ColorPair kWhite{15};
constexpr ColorPair kTitleColor{14};
constexpr ColorPair kRuleColor{1};

// The width goes back to 0 after the label, so the value that follows is not padded as well.
OutputStream& Label(OutputStream& out, std::string_view label)
{
    return out.Width(kLabelWidth).PutString(label).Width(0);
}

// An empty label still fills the 12 columns, which lines up continuation rows under the first one.
OutputStream& EmptyLabel(OutputStream& out) { return Label(out, ""); }

OutputStream& White(OutputStream& out, std::int64_t value)
{
    return out << kWhite << value << NormalColor;
}

// A value in brackets after its name, as in "[Soldiers=" 5 "]".
struct Bracketed {
    std::string_view name;
    std::int64_t value;
};

// Each item after the first closes the bracket before it, and the final "]" closes the last.
// Soldiers 5 and Fighters 3 print as "[Soldiers=5] [Fighters=3]". The list should not be empty, or
// a lone "]" appears.
void BracketedLine(OutputStream& out, std::initializer_list<Bracketed> items, std::string_view tail = "")
{
    bool first = true;
    for (const Bracketed& item : items) {
        out << (first ? "[" : "] [") << item.name;
        Highlight(out, item.value);
        first = false;
    }
    out << "]" << tail;
}

// One turn more than the used ones is taken off: with 10 per period and 3 used, 6 are left. The
// result is not held at zero, so 10 used out of 10 gives -1.
std::int32_t TurnsLeftToday(const Empire& e)
{
    return e.turnsPerPeriod - e.turnsUsedToday - 1;
}

void Title(const Empire& e, OutputStream& out)
{
    // Adding 8 to a basic colour gives its bright form, so a status background of 2 draws the
    // dashes in 2 and the stars in 10.
    const int b = Terminal().statusBackground;
    out << ColorPair{b} << '-' << ColorPair{b + 8} << '*' << kWhite << e.Name() << ColorPair{b + 8}
        << '*' << ColorPair{b} << '-' << NormalColor << '\n';
}

// The sign of the bank balance chooses between savings and loan, and a balance of 0 prints
// neither. A spy sees only the money in hand.
void MoneyLine(const Empire& e, StatusView view, OutputStream& out)
{
    Highlight(Label(out, "Money:"), e.money.Value());
    if (view == StatusView::Private && e.bank.Value() > 0) {
        Highlight(out << "   (Bank Savings=", e.bank.Value()) << ")";
    } else if (view == StatusView::Private && e.bank.Value() < 0) {
        // Widened before the sign is turned, so that even the lowest 32-bit balance has a positive
        // counterpart.
        Highlight(out << "   (Bank Loan=", -std::int64_t{e.bank.Value()}) << ")";
    }
    out << '\n';
}

// Negative years count down the protection: -5 reads as 5 turns left, -1 as the last turn, and
// from 0 on the year itself is shown.
void Protection(const Empire& e, OutputStream& out)
{
    if (e.year < -1) {
        Highlight(out << "You have ", -std::int64_t{e.year}) << " turn" << "s" << " of protection left.  ";
    } else if (e.year == -1) {
        out << "You are in the " << kWhite << "LAST" << NormalColor << " turn of protection!  ";
    } else {
        Highlight(out << "It is year ", e.year) << " after the end of protection.  ";
    }
    Highlight(out << "You have ", TurnsLeftToday(e)) << " turns left today.\n";
}

void Forces(const Empire& e, OutputStream& out)
{
    Label(out, "Military:");
    BracketedLine(out, {{"Soldiers=", e.soldiers}, {"Fighters=", e.fighters},
                        {"Defense Stations=", e.defenseStations}}, "\n");
    BracketedLine(EmptyLabel(out), {{"Generals=", e.generals}, {"Cruisers=", e.heavyCruisers},
                                    {"Carriers=", e.carriers}}, "\n");
    Highlight(EmptyLabel(out) << "[Effectiveness=", e.effectiveness);
    White(out << "%]   (Net Worth=", e.NetWorth()) << ")\n";
}

void Planets(const Empire& e, OutputStream& out)
{
    // Widens each count to the 64-bit value Bracketed holds; a braced list accepts no narrowing.
    const auto count = [&](PlanetType t) -> std::int64_t { return e.planets[t].count; };
    Label(out, "Planets:");
    BracketedLine(out, {{"Food=", count(kFood)}, {"Ore=", count(kOre)}, {"Supply=", count(kSupply)},
                        {"Tourism=", count(kTourism)}}, "\n");
    BracketedLine(EmptyLabel(out), {{"Government=", count(kGovernment)}, {"Research=", count(kResearch)},
                                    {"Education=", count(kEducation)}, {"Urban=", count(kUrban)}}, "\n");
    BracketedLine(EmptyLabel(out), {{"Petroleum=", count(kPetroleum)},
                                    {"Anti-Pollution=", count(kAntipollution)}}, "");
    // The total is asked of the empire, not added up from the counts printed above, so a new
    // planet type needs its own entry in these rows.
    White(out << "   (Total=", e.TotalPlanets()) << ")\n";
}

} // namespace

void ShowStatus(const Empire& e, StatusView view, OutputStream& out)
{
    // Decides the score, turns, covert and protection lines below. A new private line has to be
    // put behind this test, or spies will see it too.
    const bool own = view == StatusView::Private;
    out << kTitleColor << "\nEmpire Status\n";
    out.Rule(kRuleWidth, kRuleColor);
    Title(e, out);
    if (own) {
        Highlight(Label(out, "Score:"), e.score) << '\n';
        Highlight(Label(out, "Turns Left:"), TurnsLeftToday(e)) << '\n';
    }
    MoneyLine(e, view, out);
    Highlight(Label(out, "Pop:"), e.population) << " Million   (Tax Rate=" << std::int64_t{e.taxRate} << "%)\n";
    Highlight(Label(out, "Food:"), e.food) << " Megatons\n";
    if (own) {
        Highlight(Label(out, "Covert:"), e.covertAgents) << " Agents\n";
    }
    Highlight(Label(out, "Insurgency:"), e.InsurgencyName()) << '\n';
    Highlight(Label(out, "Cmd. Ship:"), e.commandShip) << "% completed\n";
    Forces(e, out);
    Planets(e, out);
    if (own) {
        Protection(e, out);
    }
    out.Rule(kRuleWidth, kRuleColor);
}

void StatusStep(const Empire& empire, OutputStream& out) { ShowStatus(empire, StatusView::Private, out); }

} // namespace qel
