/*
 * Prints the rules of the galaxy record it is given, line by line, and changes nothing. Lines that
 * would say nothing useful for this setup are left out, and the tournament dates come last.
 */
#include "galaxy/game_information.h"

#include "terminal/caller.h"
#include "terminal/date_time.h"
#include "terminal/output_colors.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

// Writes `before`, the number in the number colour, then `after`.
void NumberLine(const char* before, std::int64_t number, const char* after)
{
    Caller() << before << NumberColor() << number << NormalColor << after << "\n";
}

void TournamentLine(const GalaxyRecord& galaxy)
{
    // On the first day itself the text already says "started", since only an earlier day counts as
    // before the start.
    UserStream& out = Caller();
    out << "This is a tournament game that "
        << (Today() < galaxy.firstDayOfPlay ? "starts " : "started ")
        << DateTimeText(galaxy.firstDayOfPlay) << ", and ends "
        << DateTimeText(galaxy.lastDayOfPlay) << ".\n";
}

} // namespace

void ShowGameInformation(const GalaxyRecord& galaxy)
{
    UserStream& out = Caller();
    out << "\nThis is " << ColorPair(15) << galaxy.Name() << NormalColor << ".\n";
    NumberLine("There are ", galaxy.turnsPerInterval, " turns per day.");
    // With an interval of 1 a game day is a real day, so there is nothing to explain.
    if (galaxy.maintenanceInterval > 1)
        NumberLine("Each \"day\" (maintenance interval) lasts for ", galaxy.maintenanceInterval,
                   " real days.");
    NumberLine("Each empire receives ", galaxy.protectionTurns, " turns of protection.");
    NumberLine("", galaxy.planetsOnMarket, " planets are available.");
    NumberLine("", galaxy.foodOnMarket, " megatons of food are available.");
    // A negative value leaves the line out; 0 is still shown, as "0 planets can be bought each
    // turn."
    if (galaxy.planetsPerTurn >= 0)
        NumberLine("", galaxy.planetsPerTurn, " planets can be bought each turn.");
    NumberLine("The interest rate is ", galaxy.interestRate, "%.");
    out << "This game is set up with "
        << (galaxy.inflation != 0 ? "traditional inflationary economics." : "non-inflationary prices.")
        << "\n";
    if (galaxy.IsTournament())
        TournamentLine(galaxy);
}

} // namespace qel
