/*
 * Ranks the empires by points and prints the table of winners between the dates of the tournament.
 * ShowTournamentResults gets its rows from RankTournament, which scores every slot with
 * TournamentPoints, sorts the scores and keeps those above zero.
 */
#include "galaxy/tournament_results.h"

#include <utility>

#include "terminal/caller.h"
#include "terminal/date_time.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

// A field width for the next items, as a stream manipulator.
struct Width {
    explicit Width(int w) : width(w) {}
    int width;
};
OutputStream& operator<<(OutputStream& out, Width w) { return out.Width(w.width); }

} // namespace

std::int32_t TournamentPoints(const Empire& empire)
{
    // One failed test is enough for 0 points: an empire with planets but no population scores
    // nothing, whatever its master points.
    const bool alive = empire.InUse() && empire.TotalPlanets() > 0 && empire.population > 0;
    return alive ? empire.masterPoints : 0;
}

std::vector<RankedSlot> RankTournament(const EmpireTable& empires)
{
    std::array<RankedSlot, kEmpireSlots> order{};
    // The slot travels with its points through the sort, so the empire can still be found
    // afterwards. The rank stays 0 until the sorted order is known.
    for (int slot = 0; slot < kEmpireSlots; ++slot)
        order[static_cast<std::size_t>(slot)] = {slot, TournamentPoints(empires[static_cast<std::size_t>(slot)]), 0};
    // The ranking has always been this exchange sort; keeping it keeps the
    // order of equal scores the same.
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        for (std::size_t j = i + 1; j < order.size(); ++j)
            if (order[i].points < order[j].points)
                std::swap(order[i], order[j]);
    std::vector<RankedSlot> ranked;
    // The order is descending, so the first entry without points ends the list.
    for (std::size_t i = 0; i < order.size() && order[i].points > 0; ++i) {
        RankedSlot entry = order[i];
        const bool tied = !ranked.empty() && ranked.back().points == entry.points;
        // Ties share a rank and the next lower score skips ahead: points 50, 30, 30, 10 get ranks
        // 1, 2, 2, 4.
        entry.rank = tied ? ranked.back().rank : static_cast<int>(i) + 1;
        ranked.push_back(entry);
    }
    return ranked;
}

void ShowTournamentResults(const GalaxyRecord& galaxy, const EmpireTable& empires)
{
    UserStream& out = Caller();
    out << ColorPair(14) << "\nTournament Results\n" << NormalColor;
    out << "Tournament started:  " << ColorPair(12) << DateTimeText(galaxy.firstDayOfPlay)
        << NormalColor << "\n";
    out << "Tournament ended:    " << ColorPair(12) << DateTimeText(galaxy.lastDayOfPlay)
        << NormalColor << "\n";
    const std::vector<RankedSlot> ranked = RankTournament(empires);
    if (ranked.empty()) {
        out << "There were no winners.\n";
        return;
    }
    out << "\nEmpires are listed by rank:\n"
        << " #      Empire name                          Points\n";
    for (const RankedSlot& entry : ranked) {
        const Empire& empire = empires[static_cast<std::size_t>(entry.slot)];
        // Width(0) takes the field width off again, so that the colon and the letter after the
        // rank are not padded.
        out << ColorPair(14) << Width(2) << entry.rank << Width(0) << ColorPair(6) << ":  "
            << ColorPair(12) << empire.Letter() << "  " << ColorPair(15) << Width(35)
            << empire.Name() << ColorPair(10) << Width(8) << entry.points << Width(0)
            << NormalColor << "\n";
    }
}

} // namespace qel
