/*
 * Builds the score screens from the empire table. For the rankings, the empires in use are copied
 * into plain entries, and that one list is sorted again for each figure and drawn as a menu.
 * Because the list is never put back into slot order in between, each ranking depends on the ones
 * before it. The screens that read the tables directly open the galaxy themselves and close only
 * an open that succeeded.
 */
#include "galaxy/rankings.h"

#include <string>
#include <utility>

#include "empire/empire_table.h"
#include "galaxy/galaxy.h"
#include "screens/empire_search.h"
#include "screens/empire_set.h"
#include "screens/menu.h"
#include "screens/score_table.h"
#include "terminal/caller.h"
#include "terminal/prompts.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

struct Ranking {
    RankBy figure;
    const char* heading;
};

// The order is part of the result: ShowRankings and RankedThrough both sort in this sequence, so
// moving a row can change how ties are listed.
constexpr Ranking kRankings[] = {
    {RankBy::Planets, "\nEmpires Sorted by Planets"},
    {RankBy::NetWorth, "\nEmpires Sorted by Net Worth"},
    {RankBy::Score, "\nEmpires Sorted by Score"},
    {RankBy::MasterPoints, "\nEmpires Sorted by Tournament Points"},
};

long long Figure(const RankingEntry& entry, RankBy figure)
{
    switch (figure) {
    case RankBy::Planets: return entry.planets;
    case RankBy::NetWorth: return entry.netWorth;
    case RankBy::Score: return entry.score;
    case RankBy::MasterPoints: return entry.masterPoints;
    }
    return 0;
}

void DrawRanking(const std::vector<RankingEntry>& entries, RankBy figure)
{
    Menu menu("Rankings", "", {15, 8, 0, 10, 7, 3, 11, 7, 7, 7});
    int position = 0;
    for (const RankingEntry& entry : entries) {
        ++position;
        MenuItem* item = menu.AddItem("#" + std::to_string(position), SlotLetter(entry.slot), position);
        // When the menu takes no more items, the table ends here and is drawn with what it has.
        if (!item)
            break;
        item->AddTextValue(Empires()[static_cast<std::size_t>(entry.slot)].Name());
        item->AddNumberValue(Figure(entry, figure));
    }
    menu.Draw();
}

} // namespace

void ShowScores()
{
    Caller().NewLine();
    ScoreTable(OccupiedEmpires());
}

void ShowMasters()
{
    if (OpenGalaxy() == 0)
        return;
    OutputStream& out = Caller();
    for (const MasterTitle* master : kMasterTitles) {
        // `holder` is a pointer to a member, so each title reads its own slot field of the galaxy
        // record.
        const int slot = Galaxy().*master->holder;
        // A slot outside the table (a damaged record) names nobody.
        if (slot < 0 || slot >= kEmpireSlots)
            continue;
        out << NormalColor << std::string("Today's ") + master->name + " is " << ColorPair(master->color);
        out.PutUntranslated(Empires()[static_cast<std::size_t>(slot)].Name());
        out << NormalColor << "!\n";
    }
    CloseGalaxy();
}

std::vector<RankingEntry> RankingEntries(std::span<const Empire> empires)
{
    std::vector<RankingEntry> entries;
    for (std::size_t slot = 0; slot < empires.size() && slot < static_cast<std::size_t>(kEmpireSlots); ++slot) {
        const Empire& empire = empires[slot];
        // The entry keeps its slot because skipped slots shift the positions: with slots 0 and 2
        // in use, the second entry has slot 2.
        if (empire.InUse())
            entries.push_back(
                {static_cast<int>(slot), empire.TotalPlanets(), empire.NetWorth(), empire.score, empire.masterPoints});
    }
    return entries;
}

// Works on its own copy. For Score it sorts by planets, then net worth, then score, and stops
// there.
std::vector<RankingEntry> RankedThrough(std::vector<RankingEntry> entries, RankBy figure)
{
    for (const Ranking& ranking : kRankings) {
        RankEntries(entries, ranking.figure);
        if (ranking.figure == figure)
            break;
    }
    return entries;
}

// Compares each position with all later ones and swaps when the later figure is higher. A swap can
// carry an entry past its equals: A=5, B=5, C=9 becomes C, B, A, because A changes places with C.
// A stable sort would give C, A, B, so replacing this loop changes the order of ties on the
// screen.
void RankEntries(std::vector<RankingEntry>& entries, RankBy figure)
{
    for (std::size_t i = 0; i + 1 < entries.size(); ++i)
        for (std::size_t j = i + 1; j < entries.size(); ++j)
            if (Figure(entries[i], figure) < Figure(entries[j], figure))
                std::swap(entries[i], entries[j]);
}

void ShowRankings()
{
    // Remembered so that a failed open is not matched by a close; the tables then hold reset
    // records and the message about no empires appears.
    const bool opened = OpenGalaxy() > 0;
    std::vector<RankingEntry> entries = RankingEntries(Empires());
    OutputStream& out = Caller();
    if (entries.empty()) {
        out << "There are no empires in this galaxy.\n";
    } else {
        const bool tournament = Galaxy().IsTournament();
        for (const Ranking& ranking : kRankings) {
            if (ranking.figure == RankBy::MasterPoints && !tournament)
                continue;
            // Sorts the list as the previous ranking left it, not a fresh copy.
            RankEntries(entries, ranking.figure);
            out << ColorPair(14) << ranking.heading;
            DrawRanking(entries, ranking.figure);
            Pause();
        }
    }
    if (opened)
        CloseGalaxy();
}

} // namespace qel
