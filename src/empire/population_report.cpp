// What the ruler is told about the year's people.
#include "empire/population.h"
#include "empire/report_text.h"
#include "terminal/output_colors.h"
#include "terminal/output_stream.h"

namespace qel {

namespace {

// Writes nothing for a count of 0, so a quiet year gives a short report.
void CountLine(std::int64_t millions, std::string_view text, OutputStream& out)
{
    if (millions > 0) {
        Highlight(out, millions) << text << '\n';
    }
}

// Apart from CountLine because the pollution deaths are named inside the sentence; they are
// already part of the total and are not added to it.
void Deaths(const PopulationChange& c, OutputStream& out)
{
    if (c.deaths <= 0) {
        return;
    }
    Highlight(out, c.deaths) << " million citizens die";
    if (c.pollutionDeaths > 0) {
        Highlight(out << ", including ", c.pollutionDeaths) << " million from galactic pollution";
    }
    out << ".\n";
}

} // namespace

void ReportPopulation(const PopulationChange& c, OutputStream& out)
{
    SeparatorLine(out);
    if (c.loved) {
        out << "Your people love thee and hope you rule forever!\n\n";
    }
    CountLine(c.births, " million people were born in your empire.", out);
    Deaths(c, out);
    CountLine(c.immigration, " million people immigrate to your empire.", out);
    CountLine(c.emigration, " million citizens emigrate from your empire.", out);
    // Only a gain needs its sign written here; a loss brings its own minus, and 0 stands without
    // one. This line appears even when all the counts above were left out.
    out << "A net population change of " << NumberColor() << (c.Net() > 0 ? "+" : "") << c.Net()
        << NormalColor << " million people.\n";
    SeparatorLine(out);
}

// The population is already changed when the report is written, which needs only the returned
// change.
PopulationChange PopulationStep(Empire& empire, OutputStream& out)
{
    const PopulationChange change = ChangePopulation(empire);
    ReportPopulation(change, out);
    return change;
}

} // namespace qel
