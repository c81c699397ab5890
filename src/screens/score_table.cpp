/*
 * Prints the score list as a heading row, a rule, one row for each slot in use and a closing rule.
 * The overload without a roster checks that a galaxy is open, builds the roster from it and hands
 * over to the one that prints. Colours and column widths are read once per table and passed down,
 * so the headings and the rows line up. EmpireAlive decides whether a row shows figures or only a
 * death notice.
 */
#include "screens/score_table.h"

#include "config/resource.h"
#include "config/settings.h"
#include "empire/empire_table.h"
#include "screens/empire_search.h"
#include "storage/galaxy/galaxy_state.h"
#include "terminal/system_log_line.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

struct ScoreColors {
    ColorPair title, line, key, brackets, col0, col1, col2, col3, col4;
};

ColorPair ScoreColor(ResourceKey resource) { return ColorPair(static_cast<int>(resource.AsInt())); }

ColorPair ScoreColor(Setting color) { return ScoreColor(Resource(color)); }

ColorPair ColumnColor(std::string_view column) { return ScoreColor(Resource(Setting::ScoresColorsCol, {column})); }

ScoreColors ReadScoreColors()
{
    // The values fill ScoreColors by position, so their order must follow the order of its
    // members.
    return {ScoreColor(Setting::ScoresColorsTitle), ScoreColor(Setting::ScoresColorsLine),
            ScoreColor(Setting::ScoresColorsKey),   ScoreColor(Setting::ScoresColorsBrackets),
            ColumnColor("0"), ColumnColor("1"), ColumnColor("2"), ColumnColor("3"), ColumnColor("4")};
}

// Column widths: the score and net-worth columns give up a character each
// during a tournament to make room for the points.
struct ScoreWidths {
    int score, netWorth, rule;
};

ScoreWidths WidthsFor(bool tournament)
{
    // The rule is the sum of the columns: 4+32+11+11+13 = 71 normally, 4+32+11+10+12+7 = 76 with
    // points. A changed width needs a changed rule, and the fixed widths stand in both Headings
    // and Row.
    return tournament ? ScoreWidths{10, 12, 76} : ScoreWidths{11, 13, 71};
}

// A heading in its colour, padded after (positive width) or before
// (negative width).
void Heading(OutputStream& out, ColorPair color, int width, const char* text)
{
    out << color;
    out.Width(width).PutString(text);
}

void Headings(OutputStream& out, const ScoreColors& colors, const ScoreWidths& widths, bool tournament)
{
    Heading(out, colors.key, 4, "ID");
    Heading(out, colors.col0, 32, "Empire");
    Heading(out, colors.col1, -11, "Planets");
    Heading(out, colors.col2, -widths.score, "Score");
    Heading(out, colors.col3, -widths.netWorth, "Net Worth");
    if (tournament)
        Heading(out, colors.col4, -7, "Points");
    out.Width(0);
    out.NewLine();
}

// Takes three characters whether marked or not; with the blank that Row adds this fills the four
// of the "ID" heading. Only an unmarked letter shows by its colour whether the empire is alive.
void Marker(OutputStream& out, const Empire& empire, bool marked, const ScoreColors& colors)
{
    if (marked) {
        out << colors.brackets << '<' << colors.key << empire.Letter() << colors.brackets << '>';
        return;
    }
    out << ColorPair(EmpireAlive(empire) ? 7 : 4) << ' ' << empire.Letter() << ' ';
}

void Row(OutputStream& out, const Empire& empire, bool marked, const ScoreColors& colors,
         const ScoreWidths& widths, bool tournament)
{
    Marker(out, empire, marked, colors);
    out << ' ' << colors.col0;
    out.Width(32);
    out.PutUntranslated(empire.Name());
    if (!EmpireAlive(empire)) {
        out << ColorPair(12);
        // Spans the planets and score columns at their normal widths, 11+11, in place of the
        // figures.
        out.RightWidth(22);
        out.PutString("DEAD!");
        out.Width(0);
        out.NewLine();
        return;
    }
    out << colors.col1;
    out.RightWidth(11).PutNumber(empire.TotalPlanets());
    out << colors.col2;
    out.RightWidth(widths.score).PutNumber(empire.score);
    out << colors.col3;
    out.RightWidth(widths.netWorth).PutNumber(empire.NetWorth());
    if (tournament) {
        out << colors.col4;
        out.RightWidth(7).PutNumber(empire.masterPoints);
    }
    out.Width(0);
    out << NormalColor;
    out.NewLine();
}

void RuleLine(OutputStream& out, int length, ColorPair color)
{
    out << color;
    for (int i = 0; i < length; ++i)
        out.PutChar(kHorizontalLine);
    out.NewLine();
}

} // namespace

bool EmpireAlive(const Empire& empire)
{
    // A slot in use that fails the planet or population test is still listed, but as dead.
    return empire.InUse() && empire.TotalPlanets() >= 1 && empire.population >= 1;
}

void ScoreTable(const EmpireRoster& roster, EmpireSet marked, OutputStream* destination)
{
    // Naming the caller's stream outright counts the same as passing null. For any other
    // destination keys aren't polled, so a waiting key can't cut a score file short.
    const bool toCaller = destination == nullptr || destination == &Caller();
    OutputStream& out = destination ? *destination : Caller();
    const ScoreColors colors = ReadScoreColors();
    const ScoreWidths widths = WidthsFor(roster.tournament);

    out << colors.title << "List of Players/Scores:\n";
    Headings(out, colors, widths, roster.tournament);
    RuleLine(out, widths.rule, colors.line);
    // Stops at the shorter of the roster and the slot limit. `marked` goes by slot number, not by
    // printed row, so skipping an unused slot doesn't shift the marks.
    for (std::size_t slot = 0; slot < roster.empires.size() && slot < kEmpireSlots; ++slot) {
        const Empire& empire = roster.empires[slot];
        if (!empire.InUse())
            continue;
        // Checked before each row, so a key already waiting leaves just the headings and the first
        // rule. The closing rule is left out too.
        if (toCaller && Keys().KeyWaiting())
            return;
        Row(out, empire, marked.Has(static_cast<int>(slot)), colors, widths, roster.tournament);
    }
    out.Rule(widths.rule, colors.line);
}

EmpireRoster GalaxyRoster()
{
    // The roster holds a span, not a copy of the empires, so it must not outlive the storage
    // behind Empires().
    return EmpireRoster{Empires(), Galaxy().IsTournament()};
}

void ScoreTable(EmpireSet marked, OutputStream* destination)
{
    // Tested first because GalaxyRoster reads the galaxy's state.
    if (!IsGalaxyOpen()) {
        AppendSystemLogLine("Galaxy not open.\n");
        return;
    }
    ScoreTable(GalaxyRoster(), marked, destination);
}

} // namespace qel
